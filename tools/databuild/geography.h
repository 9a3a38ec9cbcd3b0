// The county set of the data set and everything the sources say about each unit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dbcommon.h"

constexpr int DB_NUMERS = 7;         // climate and landscape measures
constexpr int DB_NUMNCOVR = 9;       // social and economic measures per decade
constexpr int DB_NCOVR_DECADES = 4;  // the 1960s .. the 1990s (values of 1960 .. 1990)

// One row of the TIGER file that lies in a county of the set.
struct TigerPiece {
  int fips;         // the row's own code
  double lat, lon;  // its interior point
};

struct CountyUnit {
  int fips;                 // 1990 FIPS code
  std::string name;         // "Autauga County, AL", as spelt today
  std::string census_name;  // as the 1990 census spelt it
  double pop[DB_NUMYEARS];  // census counts 1940..1990, -1 missing
  double pop1930;           // census count of 1930, -1 missing
  bool noncomparable[5];    // decade 1940s..1980s: boundary change, no rate
  double area;              // land area in square miles, -1 missing
  bool has_point;
  double lat, lon;                 // TIGER interior point, degrees
  std::vector<TigerPiece> pieces;  // the TIGER rows of the unit
  bool has_ers;
  double ers[DB_NUMERS];  // see ErsColumns in attributes.cpp
  bool has_ncovr;
  double ncovr[DB_NCOVR_DECADES][DB_NUMNCOVR];  // see NcovrColumns in attributes.cpp
  double medage[DB_NUMDECADES];                 // NCOVR median age at each decade's end (1960..1990)
  double netmig[DB_ALLDECADES];                 // net migrants per decade, persons; DB_MISSING none
  // From the 1990s on (see recent.h): counts, the rate's base, added measures.
  double c2000, c2010;             // census counts in the boundaries of their census, -1 missing
  double b2000, b2010;             // the same censuses in the Census Bureau's later estimate boundaries
  double mig_base[DB_ALLDECADES];  // population the decade's rate is taken of (1990s on), -1 missing
  double recent[8];                // see RecentStat in recent.h; DB_MISSING none
};

struct StateUnit {
  bool real;                // a state (or DC) with this code exists
  std::string name;         // "Alabama"
  std::string abbrev;       // "AL"
  double pop[DB_NUMYEARS];  // census counts of the state row
  double pop1930;
  int first;                     // array position of the state's first county
  int end;                       // array position after its last county
  double netmig[DB_ALLDECADES];  // net migrants per decade, persons; DB_MISSING none
  double c2000, c2010;           // census counts of 2000 and 2010: the sums of the counties' b2000, b2010
};

struct Geography {
  std::vector<CountyUnit> county;     // ascending FIPS, DB_NUMCOUNTIES of them
  StateUnit state[DB_NUMSTATES + 1];  // by state code; 0 unused
  std::map<int, int> index_of;        // 1990 FIPS -> array position
};

// A county-set rule, kept in one table so that the report can list it.
struct UnitRule {
  const char* from;  // code as the census file writes it (historical unit, merged
                     // 1990 unit, or later TIGER / map id)
  const char* from_name;
  int into;  // the 1990 unit that holds it
  const char* note;
};

// A county's name of today where the 1990 census's differs.
struct TodayName {
  int fips;
  const char* name;
  const char* note;
};
extern const TodayName TodayNames[];
extern const int NumTodayNames;

// Historical or split-off units and their 1990 holders.
extern const UnitRule MergeRules[];
extern const int NumMergeRules;
// Later ids of the TIGER file and the map recoded to 1990 units.
extern const UnitRule RecodeRules[];
extern const int NumRecodeRules;

// A historical unit split among several 1990 units (state_wide: all of the state).
struct SplitRule {
  const char* code;  // its code in the census file, e.g. "2160"
  const char* name;
  int into[3];  // 1990 units whose counts are not comparable while it existed
  bool state_wide;
};
extern const SplitRule SplitRules[];
extern const int NumSplitRules;

// Two 1990 units whose common boundary moved within a decade (a unit formed out of
// a parent, or a large annexation): neither gets a rate for that decade.
struct BoundaryRule {
  int child;   // the unit formed or grown
  int parent;  // the unit it took its area from
  int decade;  // 0 = the 1940s .. 4 = the 1980s
};
extern const BoundaryRule BoundaryRules[];
extern const int NumBoundaryRules;

// Historical rows of the census file that end before 1940 and are not used.
extern int CensusRowsBefore1940;

// Reads the census file into the county set and the state rows.
void geo_read_census(const std::string& path, Geography* g);

// The 1990 unit of a code seen in a later source (recodes and merges applied);
// -1 when the code is outside the 50 states and DC.
int geo_unit_of(const Geography& g, int fips);
