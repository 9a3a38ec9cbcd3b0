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
// The sliders take the focus one by one and move by key (Left, Right, Up,
// Down a place; PgUp, PgDn a tenth; Home, End the ends).
void setupsliderkeys();
// The words of step button bname ("dt0" ..) for a screen reader, with its
// slot's statistic; 0 when it names no step button of a chosen statistic.
int stepbuttonwords(const char* bname, char* text, int size);
