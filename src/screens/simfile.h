// Simulation files: the whole program state, saved and loaded in one go.
#pragma once

#include <cstdio>

#include "common/types.h"
#include "screens/state/state.h"

int savenamedfile(const char* filename);
int loadnamedfile(const char* filename);
// 1 when loadnamedfile would take filename (the same checks, nothing
// loaded); else 0, with the reason in the error log.
int checknamedfile(const char* filename);
// Puts a copy of simulation file from (checked already) at to, kept as a
// save is. 1 or 0, the reason in the error log.
int copysimfile(const char* from, const char* to);
// Loads filename and repaints; on failure raises the load alert. 1 or 0.
int loadsimulation(const char* filename);
int loadsim();
int ret_tut();
