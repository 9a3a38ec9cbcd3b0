// The out-of-date model map.
#pragma once

#include "screens/state/results.h"
#include "screens/views/windows.h"

// Paints the out-of-date model map with its marks into "map2"; nothing
// unless out of date.
void redrawstalemodel();
