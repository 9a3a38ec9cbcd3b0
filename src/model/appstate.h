// Application state flags read and changed by the model, and the screen
// operations the model calls. The flags belong to the command table and
// screen redraw; they are defined in model/appstate.cpp until the screens
// take them over.
#pragma once

#include "common/types.h"

// [SECTION] State flags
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

// [SECTION] Screen operations (defined by the screens)
// Fills the field and draws a two-pixel bevel around it in window.
void highlightfield(const char* window, const char* field, unsigned char bgcolor, unsigned char topleft,
                    unsigned char bottomright);
// Paints one map into the current window; returns 1.
int drawlittlemap(Division datatype, const char* field, unsigned char* Colors);
// Repaints the whole application screen from the state flags; returns 1.
int redraw_all();
