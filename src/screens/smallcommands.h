// The small commands of the command table.
#pragma once

int initialize();     // active function: counties, five empty slots
int standard_menu();  // "help", "quit": remembers the message, shows 17
int mycancel();       // a menu closed without a choice: message Savemsg again
int no_op();
