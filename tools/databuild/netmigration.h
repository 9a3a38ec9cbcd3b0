// Net migration per decade: the published state totals of the 1960s-1980s, and
// residual estimates for counties (and for the 1950s) from the census counts,
// each state's natural increase and the counties' median age.
#pragma once

#include <string>
#include <vector>

#include "geography.h"

// One row of the published net-migration sample.
struct AplRow {
  int fips;                      // as published; a state total: state code x 1000
  std::string name;              // "Pinellas County, Florida", "Florida"
  double netmig[DB_ALLDECADES];  // persons, the sum of the age groups; DB_MISSING where not
                                 // published (the 1950s always)
  double endpop[DB_ALLDECADES];  // expected population plus net migrants: the place's
                                 // population at the decade's end as the series has it
  long line;
};

struct AplSample {
  std::vector<AplRow> states;    // one per state; DC's one county row stands for it
  std::vector<AplRow> counties;  // the sampled county rows (DC's excluded)
};

// A sample county is compared with a county of the data set only when the
// series' end population is within this share of the census count: a later or
// combined area is left out.
constexpr double APL_SAME_AREA = 0.10;

// Reads the sample file (no header; name, place, FIPS, then six decades of
// 16 rates, 16 net migrants and 16 expected populations, the 2010s first).
AplSample apl_read(const std::string& path);

// A county as the estimate sees it in one decade.
struct MigUnit {
  double p0, p1;  // census counts at the decade's start and end
  double age;     // median age at the decade's end; <= 0: not known
};

// Mean median age of the units with one, weighted by their end population; 0 if none.
double mig_mean_age(const std::vector<MigUnit>& u);

// Natural increase of each unit (a fraction of p0 over the decade): ni, plus
// slope x (age - mig_mean_age) for the units with an age.
std::vector<double> mig_unit_increase(const std::vector<MigUnit>& u, double ni, double slope);

// Net migrants p1 - p0 (1 + ni + shift) of each unit, with the one shift that
// makes them add up to target.
std::vector<double> mig_spread(const std::vector<MigUnit>& u, const std::vector<double>& ni, double target);

// One county of the sample: x its median age minus its state's, y its natural
// increase minus its state's; group: the state code.
struct FitPoint {
  double x, y;
  int group;
};

// Least-squares slope of y on x (with an intercept), leaving out the points of
// group leave_out; 0 when the x values do not vary.
double mig_fit_slope(const std::vector<FitPoint>& points, int leave_out = -1);

// Agreement of estimated with published county rates.
struct Accuracy {
  int n = 0;
  double rmse = 0, median_abs = 0, spearman = 0, same_class = 0;  // points; share 0..1
};

// Accuracy of the pairs; class_limits: the four lower limits of colour classes 2 to 5.
Accuracy mig_accuracy(const std::vector<double>& estimate, const std::vector<double>& published,
                      const double class_limits[4]);

struct Difference {
  int county;                  // array position
  int decade;                  // 1..3
  double estimate, published;  // percent of the starting population
  double age_gap;              // median age minus the state's, years
};

struct MigrationReport {
  double slope[DB_NUMDECADES] = {};                       // natural increase per year of median age, fraction;
                                                          // the 1950s use the 1960s' slope
  double state_ni[DB_NUMDECADES][DB_NUMSTATES + 1] = {};  // natural increase of each state
  Accuracy cv[DB_NUMDECADES];                             // leave-one-state-out, decades 1..3
  Accuracy state_only[DB_NUMDECADES];                     // the state's natural increase without the age term
  Accuracy national[DB_NUMDECADES];                       // the national rate for every county, for comparison
  std::vector<Difference> largest;                        // the ten largest cross-validated differences
  int sample_states[DB_NUMDECADES] = {};
  int sample_rows = 0;                   // county rows of the sample
  std::vector<std::string> other_areas;  // rows left out: not a county of the data set
};

// Fills netmig of every county and state of g (DB_MISSING where counts are
// missing) and returns the fit and its accuracy. Fails when a state total is missing.
MigrationReport mig_estimate(const AplSample& apl, Geography* g);

// The four lower limits of colour classes 2 to 5 over the rates, as the maps rank them.
void class_limits(std::vector<double> rates, double limits[4]);
