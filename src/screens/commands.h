// The application's command table, bound by name to the interface file.
#pragma once

#include "screens/command_list.h"
#include "ui/command.h"

#define CV_COUNT_ENTRY(name, command) +1
constexpr int NUM_COMMANDS = 0 CV_COMMAND_LIST(CV_COUNT_ENTRY);
#undef CV_COUNT_ENTRY

// The program's command table (screens/command_list.h), registered with the
// library at start-up through VLsetcommands.
extern IntrFunction FuncNames[NUM_COMMANDS];
extern int NumFuncs;
