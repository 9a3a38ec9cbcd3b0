// Ten numbered simulation files, "md_000.sav" to "md_009.sav", in the
// user's folder, chosen in the dialog "simfiles": each slot shows its
// decade, geography, statistics and agreement. Saving over a used slot and
// loading over a run not saved ask first in "simask".
#pragma once

#include "screens/state/simslots.h"

// Saves into, or loads from, a slot at once and raises the alert that says
// how it went. 1 or 0.
int savetoslot(int slot);
int loadfromslot(int slot);

// Commands: the dialogs for saving and loading, its cancel button, its list,
// and the question's two buttons.
int savedialog();
int loaddialog();
int slotscancel();
int dragslots(int x, int y, int status);
int slotaskyes();
int slotaskno();
// A simulation file handed in from outside (the browser's upload) at path:
// refused with the load alert when it would not load, else the slot dialog
// opens for it; the chosen slot gets a copy, and the file at path goes.
// 0 while a dialog is open (nothing done), else 1.
int takefile(const char* path);
// The File menu's Save and Load: slot 0 at once.
int save();
int load();
