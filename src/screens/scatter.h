// The scatter plot panel: a statistic of the decade (or the model's rank)
// against the decade's net migration (or its rank), one dot per place in
// the decade map's colours, linked to the maps through the place under the
// pointer. While open it takes the place of the pull window and the
// reading guide.
#pragma once

// Commands of the interface file.
int openscatter();                          // the map title's "Scatter plot" button
int closescatter();                         // the panel's Close button
int scatteraxis(const char* itemName);      // an item of the "scatterx" menu
int dragscatter(int x, int y, int status);  // the plot's drag area: pointing at dots

// 1 while the panel is on the screen.
int scatter_is_open();
// Draws the panel again from the current data (redraw_all calls it).
void scatter_redraw();
// Takes the panel off without drawing, when the pull window comes back.
void scatter_hide();
// Outlines the dot of position p (-1: none), when the pointer is over a map.
void scatter_mark_place(int p);
