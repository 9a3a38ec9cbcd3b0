// The statistics catalogue of the loaded decade and geography.
#pragma once

#include "model/records.h"

struct Statnamelist {
  int numstats;       // entries in list
  Statnamerec* list;  // owned; replaced at every load
};

extern Statnamelist Stats;
extern CountyMigrationStruct DecadeMig;  // range of the net migration column

// Load the county / state catalogue of decade ("50" .. "80") from the data
// folder datapath into Stats and set DecadeMig; return 1. Every failure ends
// the program.
int getdata(const char* datapath, const char* Decade);
int getstatedata(const char* datapath, const char* Decade);

// Replaces the catalogue by n zeroed entries (fatal message of getdata when
// memory runs out). Loading a simulation uses it too.
void allocstats(int n);
