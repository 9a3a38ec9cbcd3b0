// The pull window's five slots: the statistics chosen with their targets
// and importances, written by the screens alone; the model reads them
// through modelstats (loadmodelstats).
#pragma once

#include "common/types.h"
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
// past its end, for drop_slots_past_catalogue to drop. A target keeps its
// value in the statistic's units, clamped to the new range.
struct SlotLabels {
  char label[NUM_SLOTS][STAT_TEXT_LEN];
  double lo[NUM_SLOTS], hi[NUM_SLOTS];  // the range the target was set in
};
// The chosen statistics of the loaded catalogue, with their ranges for geo.
SlotLabels chosen_labels(Division geo);
// Follows the labels into the loaded catalogue and carries the targets into
// its ranges for Datatype; TargetsMoved says which went to an end.
void follow_labels(const SlotLabels& l);

// The targets the last decade or geography change moved to an end of their
// new range, until the screen has named them.
struct TargetMoves {
  int n;
  char label[NUM_SLOTS][STAT_TEXT_LEN];
  char units[NUM_SLOTS][STAT_TEXT_LEN];
  int end[NUM_SLOTS];       // -1 the lowest, 1 the highest
  double value[NUM_SLOTS];  // the target now, in units
};
extern TargetMoves TargetsMoved;

// A statistic's range for geo.
void stat_range(const Statnamerec& s, Division geo, double* lo, double* hi);
