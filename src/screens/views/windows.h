// The main screen's windows and the framed fields drawn on them.
#pragma once

// Fills the field and draws a two-pixel bevel around it in window.
void highlightfield(const char* window, const char* field, unsigned char bgcolor, unsigned char topleft,
                    unsigned char bottomright);

// Draws a window of the main screen. One already on the screen keeps its
// level: a repaint under a dialog must not lift it to the dialog's level,
// where its buttons would stay dead once the dialog closes.
void show_screen_window(const char* name, int bstore);

// Three lines of text in the message window, in place of a numbered help message.
void show_message_lines(const char* l1, const char* l2, const char* l3);
