// The 1990s, 2000s and 2010s: census counts of 2000 and 2010, the Census
// Bureau's county components of change, and the measures of the later sources.
#pragma once

#include <string>
#include <vector>

#include "csvtable.h"
#include "geography.h"
#include "netmigration.h"

// Measures in CountyUnit::recent, in this order.
enum RecentStat { RS_BACH2000, RS_BACH2014, RS_BIRTH2001, RS_DEATH2001, RS_BIRTH2011, RS_DEATH2011, RS_UNEMP2010 };
constexpr int RS_COUNT = 7;

// A 1990 city merged into its county later: from the first source whose
// boundaries are of `year` or later the city is part of the host.
struct CityMerge {
  int city, host;
  int year;
  const char* note;
};
extern const CityMerge CityMerges[];
extern const int NumCityMerges;

// Population at the start of decade d (0 = the 1950s .. 6 = the 2010s); -1 missing.
double county_start(const CountyUnit& u, int d);
double state_start(const StateUnit& s, int d);

// Growth over the decade before decade d (d >= DB_NUMDECADES), percent;
// merged cities counted in their host on both sides.
double recent_growth(const Geography& g, const CountyUnit& u, int d);

// What the Census Bureau's components give each county (persons).
struct Components {
  std::vector<double> nm1990s;  // net migration April 1990 - April 2000 (international + domestic)
  std::vector<double> ni2000s;  // natural increase April 2000 - April 2010
  std::vector<double> ni2010s;  // natural increase April 2010 - April 2020
  std::vector<double> p2020;    // the 2020 census (the base of the 2021 estimates), -1 missing
};

// The fixed-column CO-99-8 blocks 6 and 8 (net international, net domestic
// migration): adds each county's April 1990 - July 1999 total and three
// quarters of its 1998-99 figure into nm (DB_MISSING: none yet), by 1990 unit.
void recent_read_co99(const std::string& path, const Geography& g, std::vector<double>* nm);

// A table behind preamble lines (and a byte-order mark): its header is the
// first line starting with first_column; rows keep their line numbers.
CsvTable recent_read_table(const std::string& path, const char* first_column);

// Reads the counts, the components and the measures; fills c2000, b2000, c2010,
// b2010 and recent[] of every county and c2000, c2010 of every state.
Components recent_read(const std::string& sources, Geography* g);

struct RecentAccuracy {
  Accuracy built;   // the data set's figures (1990s: with the age slope cross-validated)
  Accuracy census;  // the Census Bureau's figures shifted to the state totals
  Accuracy age;     // 1990s: the residual method with state and age, cross-validated
  int states = 0;
  double slope = 0;               // 1990s: the age method's b (fraction per year)
  std::vector<double> weight_cv;  // 1990s: the weight each sample county's figure was checked with
  double adjust_share = 0;        // |state totals - sum of the Census figures| / |sum|, national
  double adjust_rmse = 0;         // the shift to the state totals, percentage points, RMS over counties
};

struct RecentReport {
  RecentAccuracy decade[3];              // the 1990s, 2000s, 2010s
  std::vector<std::string> other_areas;  // sample rows of the 1990s left out: another area
  // Decades 1 (the 1960s) .. 6: the published end populations (expected plus
  // migrants) summed over the states, and the census count at the decade's end.
  double published_end[DB_ALLDECADES] = {}, census_end[DB_ALLDECADES] = {};
};

// Share of the residual method with state and age in the 1990s figures: the
// best of BlendGrid on the published sample.
extern const double Blend1990s;
extern const double BlendGrid[5];

// Net migration of every county and state for the 1990s-2010s: the Census
// Bureau's county figures, shifted within each state so that they add up to
// the published state total (the 1990s blended with the residual method with
// state and age). Fails when a state total is missing.
RecentReport recent_estimate(const AplSample& apl, const Components& c, Geography* g);
