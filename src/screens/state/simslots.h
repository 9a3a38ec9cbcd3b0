// The simulation files of the slot dialog as data: ten numbered files,
// "md_000.sav" to "md_009.sav", in the user's folder, and what the dialog
// shows of each.
#pragma once

#include <string>
#include <vector>

#include "common/types.h"

constexpr int NUM_SIM_SLOTS = 10;
// Save the simulation, load one, or put a file handed in (the browser's
// upload) into a slot.
enum SlotsMode { SLOTS_SAVE = 1, SLOTS_LOAD = 2, SLOTS_TAKE = 3 };

// What the slot list shows of a file.
struct SlotSummary {
  bool exists = false, readable = false;
  int decade = 0;
  int geography = COUNTY;
  bool run = false;
  double khat = 0;
  std::vector<std::string> stats;
  std::string saved;  // when the file was last written, local time: "2027-01-04 09:41"
};

// "md_00n.sav".
std::string slot_name(int slot);

// The summary of a slot's file, read from the user's folder.
SlotSummary read_slot(int slot);

extern int AskedSlot;                       // the slot the question is about
extern std::string TakenFile;               // the file handed in, while its slot is chosen
extern std::vector<SlotSummary> Summaries;  // the slots on show, by number
