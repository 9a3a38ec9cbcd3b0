// Parser of the interface definition language: a flat list of statements,
// run twice by the loader (counting pass, then building pass).
#pragma once

constexpr int VL_WINDATA_ROWS = 100;
constexpr int VL_POPDATA_LEN = 25;

// [SECTION] Counting pass
extern int windows, popups;                    // last index counted; start at -1
extern int msgs, functions, fields, aliases;   // counts; start at 0
extern int windata[VL_WINDATA_ROWS][2];        // buttons (drag areas too), graphics per window
extern int popdata[VL_POPDATA_LEN];            // items per popup menu

// [SECTION] Building pass
extern int currwin, currpop, currmsg, currfield, currfunc;  // last record filled; start at -1
extern int currbutt, currgraphic;  // of the current window; -1 after every window
extern int currplab;               // of the current popup menu; -1 after every popup
extern int clist, curr_alias;      // colour lists and aliases stored so far

// [SECTION] Parser
extern int ifchar;   // look-ahead token
extern int ifnerrs;  // syntax errors seen

// Reads the whole file from the scanner, running each statement's action as
// soon as its closing ")" (or its keyword) has been read. 0 when the file
// is a sequence of statements; every error ends the program before that.
int ifparse();
// Fatal: "Error on line: ..." with the scanner's line number and text.
[[noreturn]] void iferror(const char* msg);
