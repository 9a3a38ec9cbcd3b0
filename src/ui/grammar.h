// Parser of the interface definition language: a flat list of statements,
// run twice by the loader (counting pass, then building pass).
#pragma once

constexpr int VL_WINDATA_ROWS = 100;
constexpr int VL_POPDATA_LEN = 25;

// [SECTION] Passes
// The counting pass's totals; windows and popups are the last index counted
// (-1 for none), the others counts. The loader sizes the tables from them.
struct GrammarCounts {
  int windows = -1, popups = -1;
  int msgs = 0, functions = 0, fields = 0, aliases = 0;
  int windata[VL_WINDATA_ROWS][2] = {};  // buttons (drag areas too), graphics per window
  int popdata[VL_POPDATA_LEN] = {};      // items per popup menu
};

// Every pass starts from its own clean state; the state itself is private
// to the parser.
void VLgrammar_begin_count();
void VLgrammar_begin_build();
const GrammarCounts& VLgrammar_counts();

// Reads the whole file from the scanner, running each statement's action as
// soon as its closing ")" (or its keyword) has been read. 0 when the file
// is a sequence of statements; every error ends the program before that.
int ifparse();
// Fatal: "Error on line: ..." with the scanner's line number and text.
[[noreturn]] void iferror(const char* msg);
// True once iferror has spoken: its message gave the line already.
bool VLgrammar_error_given();
