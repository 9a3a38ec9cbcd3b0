// Initial values of the application state flags.
#include "model/appstate.h"

int Savemsg = 1;
Division Datatype = COUNTY;
int DrawPulls = 0;
int DataLoaded = 0;
int FirstDataLoaded = 0;
int ModelRun = 0;
int DecadeNumber = 0;
unsigned char DecadeButtonBGColor = 255;
unsigned char DecadeButtonTLColor = 255;
unsigned char DecadeButtonBRColor = 255;
