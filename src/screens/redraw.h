// The full-screen redraw and the small commands of the command table.
#pragma once

#include "screens/state.h"

// Fills the field and draws a two-pixel bevel around it in window.
void highlightfield(const char* window, const char* field, unsigned char bgcolor, unsigned char topleft,
                    unsigned char bottomright);
// Repaints the whole application screen from the state flags; returns 1.
int redraw_all();

// Draws a window of the main screen. One already on the screen keeps its
// level: a repaint under a dialog must not lift it to the dialog's level,
// where its buttons would stay dead once the dialog closes.
void show_screen_window(const char* name, int bstore);

int initialize();     // active function: counties, five empty slots
int standard_menu();  // "help", "quit": remembers the message, shows 17
int mycancel();       // a menu closed without a choice: message Savemsg again
int no_op();
