// The library's look-ups by name, the registered command table and the
// calls of stored commands; the global tables are in ui/records.h
// (defined in ui/lookup.cpp).
#pragma once

#include "ui/command.h"

// Index of the record named reqname in a table whose records start with a
// char* name; -1 when absent (fatal when type names the kind). A name found
// before, asked for again with the same text at the same address, is found
// without a search.
int getname(const void* stuff, int structlen, int structnum, const char* reqname, const char* type);
// Forgets the names found so far: the tables are being built anew.
void VLforget_names();
// The registered command named fname (a leading "@" skipped); an unknown
// name is fatal. getcommandexact takes the name as it is ("@" included).
VLcommand getfunctionptr(const char* fname);
VLcommand getcommandexact(const char* fname);
// The slot of popup menu num under the pointer's y, and the visible item
// there (-1 when none).
int pickitemslot(int y, int num);
int pickitem(int y, int num);
// A copy of oldstr in new memory (null for null).
char* str_dup(const char* oldstr);
