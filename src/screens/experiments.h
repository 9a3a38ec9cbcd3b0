// Adding the run just made to the experiment log (screens/state/explog.h).
#pragma once

#include "screens/state/explog.h"

// Adds the run just made to the log; on failure raises the alert that says
// so. 1 or 0.
int record_experiment();
