// Application state: the flags of the command table and the dialogs and
// results on the screen. They, with the rest of screens/state/screen.h, are
// all redraw_all needs to rebuild the screen; their initial values are in
// screens/state/state.cpp. The pull window's slots are in
// screens/state/slots.h.
#pragma once

#include "common/types.h"
#include "screens/state/screen.h"

// [SECTION] Decade, geography and run
extern int Savemsg;          // help message to show again after a dialog
extern Division Datatype;    // geography shown and modelled
extern int DrawPulls;        // 1: pull window drawn, a run is allowed
extern int DataLoaded;       // 1: a decade's catalogue is loaded
extern int FirstDataLoaded;  // 1 once decade colours were loaded; never cleared
extern int ModelRun;         // 1: the model map shows a result of the current choice
extern int DecadeNumber;     // 50, 60, 70, 80; 0 before the first decade
// Current look of the decade status field; 255 = no look set yet.
extern unsigned char DecadeButtonBGColor;
extern unsigned char DecadeButtonTLColor;
extern unsigned char DecadeButtonBRColor;

// [SECTION] Dialogs on the screen
extern int StateBorder;         // always 1: state borders are drawn; kept in simulation files
extern int HelpWinActive;       // the help window is up
extern int QuitWinActive;       // the quit confirmation is up
extern int DumpWinActive;       // the screen-dump dialog is up
extern int DumpResultsActive;   // the screen-dump result alert is up
extern int PickListWinActive;   // the pick list is up
extern int FindWinActive;       // "Find a place" takes the keys typed
extern char FindText[40];       // the name typed so far
extern int AlertNumber;         // file alert on show (FileAlert of screens/views/filealerts.h); 0 none
extern int DumpSuccess;         // result of the last screen dump
extern BigString Helpfile;      // help file on show
extern BigString DumpFileName;  // the written picture's name, without its folder
extern int DumpError;           // why the last screen dump failed (VLdumpscreen_as's error)
