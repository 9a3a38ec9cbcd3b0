// The File menu's dialogs over the user's files: the experiments dialog,
// the export of the places on show, and the slot dialog (simslots.h).
#pragma once

#include "screens/state/explog.h"

#include "screens/state/state.h"

// Commands of the experiments dialog: open, page, close, its list.
int experiments();
int expearlier();
int explater();
int expclose();
int dragexp(int x, int y, int status);

// The command that writes the places on show to a CSV file.
int exportcsv();

// Sets geography, decade, statistics, targets and importances back as in e
// and runs the model. 0 (with the bell and a help message) when the decade's
// catalogue lacks one of e's statistics.
int rerun_experiment(const Experiment& e);
