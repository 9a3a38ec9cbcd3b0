// The scatter plot panel's commands (the panel: screens/views/scatter.h).
#pragma once

#include "screens/views/scatter.h"

// Commands of the interface file.
int openscatter();                          // the map title's "Scatter plot" button
int closescatter();                         // the panel's Close button
int scatteraxis(const char* itemName);      // an item of the "scatterx" menu
int dragscatter(int x, int y, int status);  // the plot's drag area: pointing at dots

// Takes the panel off without drawing, when the pull window comes back.
void scatter_hide();
