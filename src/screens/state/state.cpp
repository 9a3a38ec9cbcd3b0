// Initial values of the application state (screens/state/state.h).
#include "screens/state/state.h"

#include "screens/state/messages.h"

// [SECTION] Decade, geography and run
int Savemsg = HM_WELCOME;
Division Datatype = COUNTY;
int DrawPulls = 0;
int DataLoaded = 0;
int FirstDataLoaded = 0;
int ModelRun = 0;
int DecadeNumber = 0;
unsigned char DecadeButtonBGColor = 255;
unsigned char DecadeButtonTLColor = 255;
unsigned char DecadeButtonBRColor = 255;

// [SECTION] Dialogs on the screen
int StateBorder = 1;
int HelpWinActive = 0;
int QuitWinActive = 0;
int DumpWinActive = 0;
int DumpResultsActive = 0;
int PickListWinActive = 0;
int FindWinActive = 0;
char FindText[40] = "";
int AlertNumber = 0;
int DumpSuccess = 0;
BigString Helpfile = "";
BigString DumpFileName = "";
int DumpError = 0;
