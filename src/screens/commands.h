// The application's command table, bound by name to the interface file.
#pragma once

#include "ui/command.h"

constexpr int NUM_COMMANDS = 52;
