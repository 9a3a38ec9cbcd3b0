// The full-screen redraw and the small commands of the command table.
// highlightfield, drawlittlemap and redraw_all are declared in model/appstate.h.
#pragma once

#include "model/appstate.h"
#include "screens/state.h"

int initialize();     // active function: counties, five empty slots
int standard_menu();  // "help", "quit": remembers the message, shows 17
int mycancel();       // a menu closed without a choice: message Savemsg again
int no_op();
