// The quit question's window.
#pragma once

// Draws the window "quit" (or draws it again, redraw set) with the warning
// that a simulation not saved is lost while the run on the screen is not saved.
void drawquit(int redraw);
