// Ten numbered simulation files, "md_000.sav" to "md_009.sav", in the
// user's folder, chosen in the dialog "simfiles": each slot shows its
// decade, geography, statistics and agreement. Saving over a used slot and
// loading over a run not saved ask first in "simask".
#pragma once

#include <string>

constexpr int NUM_SIM_SLOTS = 10;

extern int SlotsWinActive;  // 0, or the dialog's mode: SLOTS_SAVE, SLOTS_LOAD
extern int SlotAskActive;   // the question is up
extern int RunUnsaved;      // a run was made since the last save or load
enum SlotsMode { SLOTS_SAVE = 1, SLOTS_LOAD = 2 };

// "md_00n.sav".
std::string slot_name(int slot);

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

// Repaints the dialog and the question while they are up.
void redrawslots();
