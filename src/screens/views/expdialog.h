// The experiments dialog's rows, its count of runs and its repaint.
#pragma once

#include <string>

#include "screens/state/explog.h"

// A run's first row line: agreement, decade, geography and time.
std::string first_line(const Experiment& e);
// The statistics as they fit the row's width.
std::string second_line(const Experiment& e, int width);
// "Runs 11 to 20 of 34", and the paging buttons enabled as they apply.
void show_count();
// Repaints whichever of the record dialogs are up (the screen's redraw).
void redrawrecorddialogs();
