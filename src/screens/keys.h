// The keyboard and the window's close button.
#pragma once

constexpr int VL_KEY_CTRL_F = 6;

// The key function (the keys the focus does not take): Esc cancels the
// dialog or menu on top, Enter presses the dialog's default button, F1 opens
// the help on the controls at the page of the focused control, the left and
// right arrows step the decade; on the main screen the letters D, S, R, C, T,
// P, F and H press Decade..., Statistics..., Run model, County, State,
// Scatter plot, File and Help, and / or Control-F opens "Find a place".
// Other keys do nothing. Returns 1.
int handlekey(int key);
// Tells the interface library which areas take keys, how lists page and
// the words for controls that need the program's own: once at start-up.
void setupkeys();
// The window's close button: asks as File, Quit does. Returns 1.
int closewindow();
