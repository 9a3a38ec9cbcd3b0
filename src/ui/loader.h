// Bringing the interface library up: error log, platform, the two passes over
// the interface definition file, palette and backing stores.
#pragma once

#include "platform/platform.h"
#include "ui/records.h"

// Opens the error log with elog_file_mode, starts the platform with appl_name
// and args (handed on untouched), reads ifile in a counting and a building
// pass, installs the palette and sizes the backing stores. bstore 1 lets
// windows be saved; graphmode 256 gives 256 colours, anything else 16.
// Every failure is fatal through VLelog(-1, ...).
void VLinterfaceinit(const char* appl_name, const char* ifile, int bstore, const char* elog_file_mode, int graphmode,
                     const VLPstartargs* args);

// The counting pass and the allocation of every table.
void readfilepass1(const char* InterfaceFile);
// The building pass.
void readinterfacefile(const char* InterfaceFile);

// How far VLinterfaceinit got: nothing yet, the display open, the interface
// palette installed too.
enum InterfaceStage { STAGE_NONE = 0, STAGE_DISPLAY = 1, STAGE_PALETTE = 2 };
int VLinterface_stage();
