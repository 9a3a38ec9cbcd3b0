// Whether the model map still matches the choice, and what the program
// tells the student about changes it makes on its own.
//
// A run's settings (decade, geography, slots) are remembered; once they
// change, or the model result is given up (ModelRun cleared), the map and
// the agreement stay on show, faded and marked out of date, until the next
// run. Statistics that a decade change drops are named in the message window.
#pragma once

#include "common/types.h"

// The active function "watchrun": compares the state with the last run's
// after every event. Returns 1.
int watchrun();

// 1 while a model map is on show, current (ModelRun) or out of date.
int model_on_show();
// 1 while the model map on show is out of date.
int model_out_of_date();
// Geography of the model map on show.
Division model_geography();

// Forgets the last run (a simulation was loaded: the file decides).
void results_reset();

// Paints the out-of-date model map with its marks into "map2"; nothing
// unless out of date.
void redrawstalemodel();

// Three lines of text in the message window, in place of a numbered help message.
void show_message_lines(const char* l1, const char* l2, const char* l3);
