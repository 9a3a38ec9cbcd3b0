// Initial values of the rest of the application state (screens/state/screen.h).
#include "screens/state/screen.h"

// [SECTION] Decade and run
BigString DecadeString = "";
int RunsMade = 0;

// [SECTION] Dialogs over the user's files
int ExperimentsWinActive = 0;
int SlotsWinActive = 0;
int SlotAskActive = 0;
int RunUnsaved = 0;
std::string FileOnShow = "md_000.sav";
int FileErrorOnShow = 0;
std::string FaultOnShow;
BigString Savefile = "";

// [SECTION] Pick list
int OldModelRun = 0;
int gPickList = -1;
int Picklistpage = 1;
int picksPerPage = 1;
int Picknumitems = 0;
int Picknumpages = 0;

// [SECTION] Maps and progress window
VLPicture Countiespic;
VLPicture Statespic;
int oldbarwd = 0;
