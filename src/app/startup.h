// The program's start-up: configuration, interface, logs, geography, map
// pictures, then the event loop.
#pragma once

#include "app/cmdline.h"
#include "platform/platform.h"

// Brings the program up in order and enters the event loop; args (argv[0]
// and the arguments that are no options) go on to the platform untouched.
// An installed program works in the user's folders (app/paths.h).
int WinMain(const VLPstartargs* args, const CommandLine& options);
