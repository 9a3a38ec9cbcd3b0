// The scatter plot panel: a statistic of the decade (or the model's rank)
// against the decade's net migration (or its rank), one dot per place in
// the decade map's colours, linked to the maps through the place under the
// pointer. While open it takes the place of the pull window and the
// reading guide.
#pragma once

#include "common/types.h"
#include "screens/state/scatter.h"

// Whether the model's rank can be plotted (a run on show).
int ranks_available();
// The student's choice of horizontal axis: statistic stat, or X_RANKS.
void choose_axis(int stat);
// The first chosen statistic, else the catalogue's first.
int first_chosen();
// Position of the dot nearest window point (x, y) of the plot; -1 for none.
int dot_at(int x, int y);

// 1 while the panel is on the screen.
int scatter_is_open();
// Draws the panel again from the current data (redraw_all calls it).
void scatter_redraw();
// Outlines the dot of position p (-1: none), when the pointer is over a map.
void scatter_mark_place(int p);
