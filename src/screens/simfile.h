// Simulation files: the whole program state, saved and loaded in one go.
#pragma once

#include <cstdio>

#include "common/types.h"
#include "screens/state/state.h"

int savenamedfile(const char* filename);
int loadnamedfile(const char* filename);
// Loads filename and repaints; on failure raises the load alert. 1 or 0.
int loadsimulation(const char* filename);
int loadsim();
int ret_tut();
