// The configuration record: the values start-up reads from "config.rck"
// (app/config.cpp), with their defaults. It sits below every layer so that
// the screens read them without reaching up into the application; the model
// and the platform get what they need as arguments.
#pragma once

#include "common/types.h"

inline BigString Home = "";
inline char Config_name[14] = "config.rck";
inline BigString Datapath = "../DBASE/";  // folder of the data files and map pictures
inline BigString Infopath = "../INFO/";   // folder of the help and version files
inline BigString InterfaceFile = "drovan.inf";
inline BigString CountiesMapFile = "";
inline BigString StatesMapFile = "";
inline GraphicsModeType VideoMode = G640x480x16;
inline int Use_bstore = 0;                       // 1: windows are saved in backing stores
inline GraphicsFileType GraphFileFmt = NO_FILE;  // screen-dump format; NO_FILE hides the dump item
inline int Window_scale = 0;                     // integer window scale for the SDL backend; 0 = choose
// Folder of the files the program writes for the user (simulations, pictures,
// the experiment log, exports), with its trailing "/"; empty: the working
// folder. An installed program works in the user's data folder and sets it
// to that folder, so bare names and Userpath + name land in the same place.
inline char Userpath[4096] = "";
inline BigString Picturestem = "corvenna";  // picture names: stem + "00".."99" + extension
