// The File menu's dialogs over the user's files: the experiments dialog,
// the export of the places on show, and the slot dialog (simslots.h).
#pragma once

extern int ExperimentsWinActive;  // the experiments dialog is up

// Commands of the experiments dialog: open, page, close, its list.
int experiments();
int expearlier();
int explater();
int expclose();
int dragexp(int x, int y, int status);

// The command that writes the places on show to a CSV file.
int exportcsv();

// Repaints whichever of these dialogs are up (the screen's redraw).
void redrawrecorddialogs();
