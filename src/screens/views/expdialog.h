// The experiments dialog's rows, its count of runs and its repaint.
#pragma once

#include <string>

#include "screens/state/explog.h"

// A run's first row line: agreement, decade, geography and time.
std::string first_line(const Experiment& e);
// Every statistic of a run on the row's second and third lines, width wide.
struct StatLines {
  std::string first, second;
};
StatLines stat_lines(const Experiment& e, int width);
// "Runs 11 to 20 of 34", and the paging buttons enabled as they apply.
void show_count();
// Repaints whichever of the record dialogs are up (the screen's redraw).
void redrawrecorddialogs();
