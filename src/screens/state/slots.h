// The pull window's five slots: the statistics chosen with their targets
// and importances, written by the screens alone; the model reads them
// through modelstats (loadmodelstats).
#pragma once

#include "model/records.h"

constexpr int NUM_SLOTS = 5;  // slots of the pull window

extern Rank VarStats[NUM_SLOTS];
extern Rank SaveStats[NUM_SLOTS];  // the slots as the pick list found them
extern int NumRankStats;           // non-empty slots of VarStats, 0..5

// Slot of VarStats holding stat, first found; 5 when none does.
int rankslot(int stat);

// Copies the five slots and recounts NumRankStats from dest.
void CopyRankStats(Rank* dest, const Rank* source);

// Fills modelstats from the chosen slots of VarStats.
void loadmodelstats();

// Drops the chosen statistics the loaded catalogue lacks (the 1950s have
// fewer statistics than later decades) and closes the gaps, so the pull
// window shows every chosen slot. Logged: each drop goes to the error log.
void drop_slots_past_catalogue(bool logged = true);

// The chosen statistics follow their labels into the new catalogue, where
// the same statistic may stand at another index; those it lacks are moved
// past its end, for drop_slots_past_catalogue to drop.
struct SlotLabels {
  char label[NUM_SLOTS][STAT_TEXT_LEN];
};
SlotLabels chosen_labels();
void follow_labels(const SlotLabels& l);
