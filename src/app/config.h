// Configuration globals, read once from "config.rck" at start-up.
#pragma once

#include "common/types.h"
#include "io/reader.h"

extern BigString Home;
extern char Config_name[14];
extern BigString Datapath;
extern BigString Infopath;
extern BigString InterfaceFile;
extern BigString CountiesMapFile;
extern BigString StatesMapFile;
extern GraphicsModeType VideoMode;
extern int Use_bstore;
extern GraphicsFileType GraphFileFmt;
extern int Window_scale;  // integer window scale for the SDL backend; 0 = choose

constexpr int WINDOW_SCALE_MAX = 4;  // largest scale the settings may ask for

// Reads Home + Config_name. A folder or file value is joined to Home unless
// it is an absolute path.
void configure();
int config_reader(char* buffer, ReaderStatusType status, void* data);
