// Scanner of the interface definition language: keywords, names, numbers,
// strings between vertical bars and the two parentheses. Blanks, tabs,
// commas and comments are dropped; line breaks are counted.
#pragma once

#include <cstdio>

enum IfToken {
  TK_EOF = 0,
  TK_ERROR = 256,  // parser's error token; the scanner gives it for a NUL byte
  TK_PALETTE = 258,
  TK_END = 259,
  TK_ALIAS = 260,
  TK_HIGHLIGHT = 261,
  TK_SPEEDUP = 262,
  TK_BUTTONSTUFF = 263,
  TK_CANCEL = 264,
  TK_FUNCTION = 265,
  TK_REDRAWFUNC = 266,
  TK_POPUP = 267,
  TK_PLABEL = 268,
  TK_WINDOW = 269,
  TK_FIELD = 270,
  TK_RECT = 271,
  TK_LINE = 272,
  TK_DRAGAREA = 273,
  TK_MSG = 274,
  TK_COLORLIST = 275,
  TK_NUMBER = 276,
  TK_LABEL = 277,   // "label" 1, "labels" 0
  TK_BUTTON = 278,  // "button" 1, "buttons" 0
  TK_NAME = 279,
  TK_STRING = 280,
};

union YYSTYPE {
  int val;
  char* text;  // heap copy in the building pass; unset in the counting pass
};

constexpr int VL_LINEBUF_LEN = 256;
constexpr int VL_LINEBUF_KEEP = 254;  // longer lines are cut in lineBuf

extern YYSTYPE iflval;
extern char* iftext;  // the current token's characters
extern int ifleng;
extern FILE* ifin;  // standard input until ifrestart
extern FILE* ifout;
// A pass over a file: the line count starts again, counting (1) or
// building (0) as told; copies of names and strings are made only when
// building. The counters themselves are the scanner's.
void ifbeginpass(int counting);
int ifline();              // line breaks passed since the pass began
const char* iflinetext();  // the current line, cut to VL_LINEBUF_KEEP characters
int ifcounting();          // 1 in the counting pass

// The next token's code, its value in iflval; 0 at the end of the file.
int iflex();
// Points the scanner at file and drops everything buffered before.
void ifrestart(FILE* file);
// No further file follows the current one.
int ifwrap();
