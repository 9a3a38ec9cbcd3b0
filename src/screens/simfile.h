// Simulation files: the whole program state, saved and loaded in one go.
#pragma once

#include <cstdio>

#include "common/types.h"

extern BigString Savefile;  // simulation loaded by the "loadsim" active function

int savenamedfile(const char* filename);
int loadnamedfile(const char* filename);
// Loads filename and repaints; on failure raises the load alert. 1 or 0.
int loadsimulation(const char* filename);
int save();
int load();
int loadsim();
int ret_tut();
