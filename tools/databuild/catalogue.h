// Per-decade statistics: computed for counties and states, written as catalogue files.
#pragma once

#include <string>
#include <vector>

#include "geography.h"

constexpr int DB_MAXSTATS = 20;        // statistics per file
constexpr int DB_MAXTEXT = 19;         // label and units length
constexpr int DB_MAXHEADERLINE = 359;  // header lines stay below this, line feed included
constexpr int DB_MAXRECORDLINE = 499;  // record lines stay below this, line feed included

// National natural-increase rate of decade d (0 = the 1950s), and the vital
// statistics it rests on: r = (births - deaths) / population at the first census.
extern const double NaturalIncrease[DB_NUMDECADES];
struct VitalStats {
  double births, deaths;  // millions, calendar years of the decade
  long start;             // population at the decade's first census
};
extern const VitalStats DecadeVitals[DB_NUMDECADES];

struct StatColumn {
  std::string label;
  std::string units;
  int decimals;  // digits written after the point
};

struct DecadeTable {
  int decade;                               // 50, 60, 70, 80
  std::vector<StatColumn> column;           // column 0 is net migration, then the statistics
  std::vector<std::vector<double>> county;  // [position][column], rounded as written
  std::vector<std::vector<double>> state;   // [code - 1][column]
};

// Computes every value of decade d (0 = the 1950s).
DecadeTable cat_build_decade(const Geography& g, int d);

// The text of NNcounty.dat (states == false) or NNstate.dat; name is used in messages.
std::string cat_write(const DecadeTable& t, bool states, const std::string& name);

// A value as the files write it: fixed decimals, no negative zero, -999 for no data.
std::string cat_format(double v, int decimals);

// statinfo.txt: one line per statistic of every decade, "NN|label|what|years|source",
// for the program's descriptions of the statistics.
std::string cat_write_statinfo(const DecadeTable tables[DB_ALLDECADES]);
