// The screen-dump dialog: choosing a picture format and writing the screen.
#pragma once

#include "screens/views/dumpdialog.h"

int confirmdump();
int gfformat();
int set_format(const char* itemName);
int dumpscreen();
int canceldump();
