// The program's start-up: configuration, interface, logs, geography, map
// pictures, then the event loop.
#pragma once

#include "platform/platform.h"

// Brings the program up in order and enters the event loop; the platform's
// start-up values are handed on untouched.
int WinMain(const VLPstartargs* args);
