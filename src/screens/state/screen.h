// The rest of the application state: the decade's text and the runs made,
// the dialogs over the user's files, the pick list's pages, the maps'
// pictures and the progress bar. Initial values in screens/state/screen.cpp.
#pragma once

#include <string>

#include "common/types.h"
#include "io/picture.h"

// [SECTION] Decade and run
extern BigString DecadeString;  // DecadeNumber as text: "50" .. "80"
extern int RunsMade;            // runs so far: a run and a change of the choice may come in one event

// [SECTION] Dialogs over the user's files
extern int ExperimentsWinActive;  // the experiments dialog is up
extern int SlotsWinActive;        // 0, or the slot dialog's mode: SLOTS_SAVE, SLOTS_LOAD, SLOTS_TAKE
extern int SlotAskActive;         // the slot dialog's question is up
extern int RunUnsaved;            // a run was made since the last save or load
extern std::string FileOnShow;    // the file the alert on show speaks of: a name in the user's folder
extern int FileErrorOnShow;       // errno of the failure that alert reports; 0: the file's contents
extern std::string FaultOnShow;   // what is wrong with the decade's data file the alert speaks of
extern BigString Savefile;        // simulation loaded by the "loadsim" active function

// [SECTION] Pick list
extern int OldModelRun;   // ModelRun when the list opened
extern int gPickList;     // list widget handle
extern int Picklistpage;  // page on show, from 1
extern int picksPerPage;
extern int Picknumitems;
extern int Picknumpages;

// [SECTION] Maps and progress window
extern VLPicture Countiespic;
extern VLPicture Statespic;
extern int oldbarwd;  // the progress bar's drawn width; 0 when the window opens
