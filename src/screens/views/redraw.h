// The full-screen redraw.
#pragma once

#include "screens/state/state.h"
#include "screens/views/windows.h"

// Repaints the whole application screen from the state flags; returns 1.
int redraw_all();
