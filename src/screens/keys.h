// The keyboard and the window's close button.
#pragma once

// The key function: Esc cancels the dialog or menu on top, Enter presses the
// dialog's default button, F1 opens the help on the controls, the left and
// right arrows step the decade. Other keys do nothing. Returns 1.
int handlekey(int key);
// The window's close button: asks as File, Quit does. Returns 1.
int closewindow();
