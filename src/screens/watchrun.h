// Whether the model map still matches the choice, and what the program
// tells the student about changes it makes on its own: statistics that a
// decade change drops are named in the message window.
#pragma once

#include "screens/state/results.h"

// The active function "watchrun": compares the state with the last run's
// after every event. Returns 1.
int watchrun();
