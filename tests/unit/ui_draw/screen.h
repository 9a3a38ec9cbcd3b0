// A small interface built by hand for the drawing tests, and helpers that
// read the surface back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/pixels.h"

#include "ui/records.h"

// Palette indices of the test screen.
enum TestColor {
  C_BLACK = 0,
  C_BORDER = 4,   // buttonborder
  C_TL = 5,       // buttonTLcolor
  C_BR = 6,       // buttonBRcolor
  C_FACE = 7,     // button faces
  C_WINBG = 8,    // window interiors
  C_FRAME = 9,    // window frames
  C_EFG = 10,     // enabled labels
  C_DFG = 11,     // disabled labels
  C_HILITE = 12,  // menu row highlight
  C_MENUBG = 13,
  C_TEXT = 14,  // window text (fgcolor)
  C_WHITE = 15,
};

// Window indices of the test screen.
enum TestWindow { W_ROOT, W_MESSAGE, W_ALERT, W_HELP, W_DIALOG, W_PANEL, W_COUNT };

// Opens the platform once, installs a 16-colour palette, and rebuilds every
// record of the test screen with its start values; the surface is cleared to 0.
void build_screen();

// Pixels of a surface rectangle, row by row.
// The rectangle as text: one character per pixel from legend (index -> char),
// '?' for an index missing from it; rows separated by '\n'.
std::string art(int x, int y, int wd, int ht, const std::string& legend);
// Number of pixels of colour c inside the rectangle.
int count_color(int x, int y, int wd, int ht, int c);
// Bounding box of the pixels of colour c inside the rectangle; false when none.
bool ink_box(int x, int y, int wd, int ht, int c, int* left, int* top, int* right, int* bottom);

// Index of window/button/menu by name.
int win(const char* name);
int button(int w, const char* name);

// Text of the error log written so far.
std::string error_log();
// Command calls seen by the test command table, as "name" texts.
extern std::vector<std::string> Calls;

// The fatal path echoes its message on standard output; a death test reads
// standard error, so the dying child sends one to the other.
#define EXPECT_FATAL(statement, regex)      \
  EXPECT_EXIT(                              \
      {                                     \
        fflush(stdout);                     \
        dup2(STDERR_FILENO, STDOUT_FILENO); \
        statement;                          \
      },                                    \
      ::testing::ExitedWithCode(255), regex)
