// Configuration globals, read once from "config.rck" at start-up.
#pragma once

#include "common/types.h"
#include "io/reader.h"

#include <string>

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
extern int Window_scale;
// The folder of the files a user keeps (simulations, pictures, the
// experiment log, exports), with its trailing "/"; empty: the working folder.
extern BigString Userpath;
extern BigString Picturestem;  // picture names: stem + "00".."99" + extension  // integer window scale for the SDL backend; 0 = choose

void configure();
// out = Userpath + name; 0 (out empty) when that does not fit in a BigString.
int userfile(char* out, const char* name);
// The folder Userpath names, absolute, for telling the user where a file went.
std::string userfolder();
int config_reader(char* buffer, ReaderStatusType status, void* data);
