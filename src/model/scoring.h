// The model: scores every county or state by closeness to the targets.
#pragma once

#include "common/types.h"
#include "model/decadetable.h"
#include "model/progress.h"
#include "model/records.h"

constexpr int NUM_MODELSTATS = 10;  // stored in simulation files
constexpr int MAX_MODEL_STATS = 5;  // entries the model looks at

extern Modelstruct modelstats[NUM_MODELSTATS];

// Scores the records of the decade's data file, as read into table, into
// values (one per position, -999 for no data) and refreshes DecadeValues from
// the same records. stats: at least 5 entries, ended early by a negative
// stat. Reports progress ("running", then each position). Fatal, at the first
// faulty line in file order: a line that could not be read, a field that is
// not finite, fewer columns than the chosen statistics need, an index outside
// the geography.
void model(const Modelstruct* stats, double* values, const DecadeTable* table, Progressfunc progress);

// The closeness of value v to target t for a statistic with range R:
// (R - |t - v|) / R; 1 when R is 0 and v lies on the target, else 0.
double closeness(double R, double t, double v);
