// The statistics catalogue of the loaded decade and geography.
#pragma once

#include <string>

#include "common/types.h"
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

// The catalogue of decade's data file for type, without touching Stats:
// into *list (freed with freecatalogue) and *mig. "" when it could be read,
// else what is wrong, in the words getdata's fatal end uses.
std::string readcatalogue(const char* datapath, const char* decade, Division type, Statnamelist* list,
                          CountyMigrationStruct* mig);
void freecatalogue(Statnamelist* list);

// Replaces the catalogue by n zeroed entries (fatal message of getdata when
// memory runs out). Loading a simulation uses it too.
void allocstats(int n);
