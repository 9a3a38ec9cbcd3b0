// The application's command table, bound by name to the interface file.
#pragma once

#include "ui/command.h"

constexpr int NUM_COMMANDS = 52;

// The program's command table (screens/command_list.h), registered with the
// library at start-up through VLsetcommands.
extern IntrFunction FuncNames[NUM_COMMANDS];
extern int NumFuncs;
