// The pull window's commands.
#pragma once

#include "screens/views/pull.h"

// Shows the pull window; it takes the scatter plot's place when that is open.
void setpull();
int dragpull(int x, int y, int status);
void changetargetbypixel(int n);
void changeimpbypixel(int n);
int inctarget();
int dectarget();
int incimp();
int decimp();
