// Application state: which dialogs and results are on the screen. Together
// with the flags of model/appstate.h they are all redraw_all needs to
// rebuild the screen.
#pragma once

#include "common/types.h"
#include "model/appstate.h"

extern int StateBorder;        // always 1: state borders are drawn; kept in simulation files
extern int HelpWinActive;      // the help window is up
extern int QuitWinActive;      // the quit confirmation is up
extern int DumpWinActive;      // the screen-dump dialog is up
extern int DumpResultsActive;  // the screen-dump result alert is up
extern int PickListWinActive;  // the pick list is up
extern int AlertNumber;        // simulation alert: 0 none, 1 not loaded, 2 saved, 3 not saved
extern int DumpSuccess;        // result of the last screen dump
extern BigString Helpfile;     // help file on show
extern BigString DumpFileName; // base name, then the written file's name
