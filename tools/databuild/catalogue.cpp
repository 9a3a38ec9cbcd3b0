/*
 * Builds the statistics tables of each decade and writes them as text separated by "|".
 * cat_build_decade chooses a decade's columns from the StatDef lists, computes the county rows and
 * then the state rows, many of which are means over the county rows. cat_write turns either half
 * of the table into a file with five header lines and numbered records. cat_write_statinfo pairs
 * each column with a description by label and decade. Values are rounded while the table is built,
 * and DB_MISSING marks a gap from the first calculation to the written file.
 */
#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "attributes.h"
#include "recent.h"

const double NaturalIncrease[DB_NUMDECADES] = {0.165, 0.115, 0.069, 0.074};
const VitalStats DecadeVitals[DB_NUMDECADES] = {
    {40.5, 15.5, 151325798}, {38.8, 18.2, 179323175}, {33.3, 19.3, 203211926}, {37.5, 20.8, 226545805}};

// ---------------------------------------------------------------------------
// The statistics
// ---------------------------------------------------------------------------

enum StatKind { K_POP, K_DENSITY, K_GROWTH, K_GROWTH30, K_DISTANCE, K_ERS, K_NCOVR, K_NCOVR1960, K_RECENT };

// Describes one column after net migration, which has no entry here. The kind selects the branch
// in county_value and state_value, and sub the measure within that branch.
struct StatDef {
  const char* label;
  const char* units;  // "%d" takes the census year of the income and poverty data
  // Decides the rounding of the stored values as well as their printed form; the means in the
  // header get two digits more.
  int decimals;
  StatKind kind;
  int sub;  // ERS_... or NC_... index
};

// These take columns 1 to 10 in every decade, since column 0 is net migration. The decade's own
// list follows from column 11.
static const StatDef CommonStats[] = {
    {"Population", "persons", 0, K_POP, 0},
    {"Density", "per square mile", 2, K_DENSITY, 0},
    {"Growth prev decade", "percent", 2, K_GROWTH, 0},
    {"January temperature", "degrees F", 1, K_ERS, ERS_JANTEMP},
    {"January sunshine", "hours in month", 1, K_ERS, ERS_JANSUN},
    {"July temperature", "degrees F", 1, K_ERS, ERS_JULTEMP},
    {"July humidity", "percent", 1, K_ERS, ERS_JULHUM},
    {"Topography", "code 1-21", 1, K_ERS, ERS_TOPO},
    {"Water area", "percent of area", 2, K_ERS, ERS_WATER},
    {"Natural amenities", "sum of z-scores", 2, K_ERS, ERS_AMENITY},
};
// New statistics go at the end of a decade's list: simulation files refer to
// statistics by their place in the catalogue.
static const StatDef Added1950s[] = {
    {"Growth 1930-40", "percent", 2, K_GROWTH30, 0},
    {"Distance big county", "miles, 250,000+", 1, K_DISTANCE, 0},
    {"Median age 1960", "years", 1, K_NCOVR1960, NC_MEDAGE},
    {"Black pop. 1960", "percent", 2, K_NCOVR1960, NC_BLACK},
};
// Kept apart from SocialStats and appended after it, so the nine social columns stay at 11 to 19
// and the distance takes column 20.
static const StatDef AddedLater[] = {
    {"Distance big county", "miles, 250,000+", 1, K_DISTANCE, 0},
};
// The 2000s and 2010s: the measures the later sources give, at the decade's start.
static const StatDef Added2000s[] = {
    {"Distance big county", "miles, 250,000+", 1, K_DISTANCE, 0},
    {"Bachelor's degree", "percent 2000", 2, K_RECENT, RS_BACH2000},
    {"Birth rate", "per 1,000 people", 2, K_RECENT, RS_BIRTH2001},
    {"Death rate", "per 1,000 people", 2, K_RECENT, RS_DEATH2001},
};
// The first four entries stand in the same places as in Added2000s; unemployment, which that list
// lacks, follows at column 15.
static const StatDef Added2010s[] = {
    {"Distance big county", "miles, 250,000+", 1, K_DISTANCE, 0},
    {"Bachelor's degree", "percent 2014-18", 2, K_RECENT, RS_BACH2014},
    {"Birth rate", "per 1,000 people", 2, K_RECENT, RS_BIRTH2011},
    {"Death rate", "per 1,000 people", 2, K_RECENT, RS_DEATH2011},
    {"Unemployment", "percent", 2, K_RECENT, RS_UNEMP2010},
};
// Used for the 1960s to the 1990s. The labels are also the keys into Abouts, so renaming one here
// needs the same change there.
static const StatDef SocialStats[] = {
    {"Unemployment", "percent", 2, K_NCOVR, NC_UNEMP},
    {"Median age", "years", 1, K_NCOVR, NC_MEDAGE},
    {"Median family inc", "%d dollars", 0, K_NCOVR, NC_INCOME},
    {"Family poverty", "percent %d", 2, K_NCOVR, NC_POVERTY},
    {"Black population", "percent", 2, K_NCOVR, NC_BLACK},
    {"Income inequality", "Gini index %d", 4, K_NCOVR, NC_GINI},
    {"Female-headed hh", "percent", 2, K_NCOVR, NC_FEMHEAD},
    {"Divorced", "percent", 2, K_NCOVR, NC_DIVORCED},
    {"Homicide rate", "per 100,000", 2, K_NCOVR, NC_HOMICIDE},
};

// The test for a missing value is an exact comparison, so the mark must arrive unchanged and must
// not pass through arithmetic first.
std::string cat_format(double v, int decimals) {
  if (v == DB_MISSING) return "-999";
  std::string s = dbformat("%.*f", decimals, v);
  // Drops the sign of a value that rounds to zero: -0.004 with two decimals prints as "-0.00" and
  // becomes "0.00", while -0.04 keeps its sign.
  if (s[0] == '-' && strtod(s.c_str(), nullptr) == 0) s.erase(0, 1);
  return s;
}

// Rounds as the file will hold it, so that the header's figures match the records.
static double rounded(double v, int decimals) {
  if (v == DB_MISSING) return v;
  // Reading the printed text back gives the number a reader of the file would get, even where
  // rounding by arithmetic would settle a tie differently. With two decimals 12.3456 becomes
  // 12.35.
  return strtod(cat_format(v, decimals).c_str(), nullptr);
}

// Net migrants in percent of the starting population.
static double migration_rate(double netmig, double p0) {
  // A base of zero would divide by zero and a negative one stands for no count, so both give a
  // gap. 500 migrants on 20,000 people give 2.5.
  if (netmig == DB_MISSING || p0 <= 0) return DB_MISSING;
  return netmig / p0 * 100.0;
}

constexpr double BIG_COUNTY = 250000;  // persons at the decade's start
constexpr double EARTH_RADIUS_MILES = 3958.8;

// Uses the haversine formula, which stays accurate for counties close together. Two points one
// degree of latitude apart come out at about 69.1 miles.
static double miles_between(const CountyUnit& a, const CountyUnit& b) {
  const double rad = M_PI / 180;
  double dlat = (b.lat - a.lat) * rad, dlon = (b.lon - a.lon) * rad;
  double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
             std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::sin(dlon / 2) * std::sin(dlon / 2);
  // Rounding can lift the root slightly above 1 for points on opposite sides of the globe, and
  // asin would then return NaN; min prevents that.
  return 2 * EARTH_RADIUS_MILES * std::asin(std::min(1.0, std::sqrt(h)));
}

// Great-circle miles from each county to the nearest county of at least
// BIG_COUNTY people at the decade's start (0 for such a county itself).
static std::vector<double> big_county_distance(const Geography& g, int d) {
  // The big counties are gathered once, so the search below compares each county with this short
  // list and not with all the others. A county without a point cannot be measured from and is left
  // out.
  std::vector<int> big;
  for (int i = 0; i < DB_NUMCOUNTIES; i++)
    if (g.county[i].has_point && county_start(g.county[i], d) >= BIG_COUNTY) big.push_back(i);
  // A county keeps DB_MISSING if it has no point of its own or if no county qualifies as big.
  std::vector<double> out(DB_NUMCOUNTIES, DB_MISSING);
  for (int i = 0; i < DB_NUMCOUNTIES; i++) {
    if (!g.county[i].has_point) continue;
    for (int b : big) {
      double m = miles_between(g.county[i], g.county[b]);
      // DB_MISSING also means "nothing found yet" here, so it is tested before the comparison. A
      // big county meets itself in the list and gets 0.
      if (out[i] == DB_MISSING || m < out[i]) out[i] = m;
    }
  }
  return out;
}

// A negative count stands for none, and a start of zero has no percentage. A fall to zero is still
// valid and gives -100; 50,000 growing to 60,000 gives 20.
static double growth_rate(double before, double now) {
  if (before <= 0 || now < 0) return DB_MISSING;
  return (now - before) / before * 100.0;
}

// Returns the unrounded value of one county in one decade, or DB_MISSING. The distance comes in
// ready-made because it depends on all counties, while the other kinds need just this unit or
// recent_growth.
static double county_value(const Geography& g, const CountyUnit& u, const StatDef& s, int d, double distance) {
  double p = county_start(u, d);
  switch (s.kind) {
    case K_POP: return p < 0 ? DB_MISSING : p;
    // The condition covers both tests: without a count or without a positive area there is no
    // density.
    case K_DENSITY: return p < 0 || u.area <= 0 ? DB_MISSING : p / u.area;
    case K_GROWTH:
      // Decades past the first DB_NUMDECADES must leave here, before noncomparable and pop are
      // indexed with d.
      if (d >= DB_NUMDECADES) return recent_growth(g, u, d);
      // pop starts one census before the first decade, so pop[d] is the count ten years before
      // decade d begins: for the 1950s, pop[0] is 1940. A county marked noncomparable gets a gap.
      return u.noncomparable[d] ? DB_MISSING : growth_rate(u.pop[d], p);
    case K_GROWTH30: return growth_rate(u.pop1930, u.pop[0]);
    case K_DISTANCE: return distance;
    case K_ERS: return u.has_ers ? u.ers[s.sub] : DB_MISSING;
    // The measures begin with 1960, one decade after the catalogue, hence d - 1: the 1960s read
    // ncovr[0]. The 1950s have no such row, so d must be at least 1.
    case K_NCOVR: return d >= 1 && u.has_ncovr ? u.ncovr[d - 1][s.sub] : DB_MISSING;
    // The 1950s borrow the 1960 figures, the same row that the 1960s use as their starting values.
    case K_NCOVR1960: return u.has_ncovr ? u.ncovr[0][s.sub] : DB_MISSING;
    case K_RECENT: return u.recent[s.sub];
  }
  return DB_MISSING;
}

// State value: the state row for counts and rates of the census, land area
// summed for density, otherwise the mean of its counties weighted by population.
static double state_value(const Geography& g, int code, const StatDef& s, int d,
                          const std::vector<std::vector<double>>& county, int col) {
  const StateUnit& st = g.state[code];
  if (!st.real) return DB_MISSING;
  double p = state_start(st, d);
  // The state's counties lie next to each other in g.county, from first up to but not including
  // end.
  int from = st.first, to = st.end;
  switch (s.kind) {
    case K_POP: return p < 0 ? DB_MISSING : p;
    // The 1950s have no earlier decade to ask for a start, so the growth before them is taken from
    // pop[0], the 1940 count.
    case K_GROWTH: return growth_rate(d > 0 ? state_start(st, d - 1) : st.pop[0], p);
    case K_GROWTH30: return growth_rate(st.pop1930, st.pop[0]);
    case K_DENSITY: {
      double area = 0;
      // Counties without a known area add nothing to the sum, while the population is still that
      // of the whole state.
      for (int i = from; i < to; i++)
        if (g.county[i].area > 0) area += g.county[i].area;
      return p < 0 || area <= 0 ? DB_MISSING : p / area;
    }
    // A county without a value or without people is left out of both sums, so it does not pull the
    // mean towards zero. Values of 10 for 1,000 people and 20 for 3,000 give 17.5.
    default: {
      double sum = 0, weight = 0;
      for (int i = from; i < to; i++) {
        double v = county[i][col], w = county_start(g.county[i], d);
        if (v == DB_MISSING || w <= 0) continue;
        sum += v * w;
        weight += w;
      }
      return weight > 0 ? sum / weight : DB_MISSING;
    }
  }
}

// Takes d from 0 for the 1950s to 6 for the 2010s. The county rows must be complete before the
// state rows, because state_value reads its means from them.
DecadeTable cat_build_decade(const Geography& g, int d) {
  DecadeTable t;
  // Runs from 50 to 110 and is not cut to two digits here: the units below need the full year, and
  // the file names take the remainder by 100.
  t.decade = 50 + 10 * d;
  std::vector<StatDef> defs(CommonStats, CommonStats + sizeof CommonStats / sizeof CommonStats[0]);
  // 5 and 6 are tested before the wider d >= 1, which would otherwise give the last two decades
  // the social columns of 1960 to 1990.
  if (d == 5) {
    defs.insert(defs.end(), Added2000s, Added2000s + sizeof Added2000s / sizeof Added2000s[0]);
  } else if (d == 6) {
    defs.insert(defs.end(), Added2010s, Added2010s + sizeof Added2010s / sizeof Added2010s[0]);
  } else if (d >= 1) {
    defs.insert(defs.end(), SocialStats, SocialStats + sizeof SocialStats / sizeof SocialStats[0]);
    defs.insert(defs.end(), AddedLater, AddedLater + sizeof AddedLater / sizeof AddedLater[0]);
  } else {
    defs.insert(defs.end(), Added1950s, Added1950s + sizeof Added1950s / sizeof Added1950s[0]);
  }

  // The 1950s rates are estimates throughout; later state rates are published.
  t.column.push_back({"Net migration", d == 0 ? "percent, estimated" : "percent", 2});
  // Label and units are copied before they are changed, so the shared definitions stay the same
  // for the next decade.
  for (const StatDef& s : defs) {
    std::string label = s.label, units = s.units;
    // The 1959 census counted families under $3,000, before there was a poverty line.
    if (s.kind == K_NCOVR && s.sub == NC_POVERTY && d == 1) label = "Families < $3,000";
    // Income and poverty refer to the year before the census: for d = 1 this is 1900 + 60 - 1, and
    // "%d dollars" becomes "1959 dollars".
    if (units.find("%d") != std::string::npos) units = dbformat(s.units, 1900 + t.decade - 1);
    // NCOVR counts divorced men (of 14 and over); the older files keep their units text.
    if (s.kind == K_NCOVR && s.sub == NC_DIVORCED && d >= DB_NUMDECADES) units = "percent of men 14+";
    t.column.push_back({label, units, s.decimals});
  }
  const int ncol = (int)t.column.size();
  const std::vector<double> distance = big_county_distance(g, d);

  // Everything starts as missing, so a row or column skipped below is written as a gap and not as
  // zero.
  t.county.assign(DB_NUMCOUNTIES, std::vector<double>(ncol, DB_MISSING));
  for (int i = 0; i < DB_NUMCOUNTIES; i++) {
    const CountyUnit& u = g.county[i];
    // Later decades bring their own base population in mig_base. Earlier ones divide by pop[d +
    // 1], the count at the decade's start, and leave a gap if that census is marked noncomparable.
    if (d >= DB_NUMDECADES) t.county[i][0] = rounded(migration_rate(u.netmig[d], u.mig_base[d]), 2);
    else if (!u.noncomparable[d + 1])
      t.county[i][0] = rounded(migration_rate(u.netmig[d], u.pop[d + 1]), 2);
    // A city merged into its county before the decade's start is no place of it.
    if (d > DB_NUMDECADES && county_start(u, d) < 0 && u.pop[5] > 0) continue;
    // Statistic k goes to column k + 1, after net migration. A county skipped just above keeps
    // gaps in these columns but has its migration rate already.
    for (size_t k = 0; k < defs.size(); k++)
      t.county[i][k + 1] = rounded(county_value(g, u, defs[k], d, distance[i]), defs[k].decimals);
  }
  t.state.assign(DB_NUMSTATES, std::vector<double>(ncol, DB_MISSING));
  // State codes start at 1 and rows at 0. A code that is no real state keeps a row of gaps, so the
  // record number in the file still equals the code.
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    const StateUnit& st = g.state[code];
    if (!st.real) continue;
    t.state[code - 1][0] = rounded(migration_rate(st.netmig[d], state_start(st, d)), 2);
    // Passes the column number along with the definition, because the weighted mean reads that
    // column of the county rows, already rounded.
    for (size_t k = 0; k < defs.size(); k++)
      t.state[code - 1][k + 1] = rounded(state_value(g, code, defs[k], d, t.county, (int)k + 1), defs[k].decimals);
  }
  return t;
}

// ---------------------------------------------------------------------------
// Writing a catalogue file
// ---------------------------------------------------------------------------

static void check_text(const std::string& name, int line, const std::string& text, const char* what) {
  // The limit itself is allowed, and an empty text is refused as well as one that is too long.
  if (text.empty() || text.size() > DB_MAXTEXT)
    dbfail(name, line, "%s \"%s\" is %zu characters (1 to %d allowed)", what, text.c_str(), text.size(), DB_MAXTEXT);
  // A "|" inside a text would shift the later fields by one, and a line break would split the
  // header line.
  if (text.find_first_of("|\n") != std::string::npos)
    dbfail(name, line, "%s \"%s\" holds a separator", what, text.c_str());
}

// The line break counts towards the limit, and the total must stay below it: a limit of 100 allows
// 98 characters and the break.
static void add_line(std::string* out, const std::string& name, int line, std::string text, int limit) {
  text += '\n';
  if ((int)text.size() >= limit) dbfail(name, line, "line of %zu characters, the limit is %d", text.size(), limit - 1);
  *out += text;
}

std::string cat_write(const DecadeTable& t, bool states, const std::string& name) {
  const int ncol = (int)t.column.size();
  const std::vector<std::vector<double>>& rows = states ? t.state : t.county;
  // Net migration is not counted as a statistic, hence ncol - 1.
  if (ncol - 1 > DB_MAXSTATS) dbfail(name, 1, "%d statistics, at most %d allowed", ncol - 1, DB_MAXSTATS);

  std::string labels = "Index", units = "units";
  for (int k = 0; k < ncol; k++) {
    check_text(name, 1, t.column[k].label, "label");
    check_text(name, 2, t.column[k].units, "units");
    labels += "|" + t.column[k].label;
    units += "|" + t.column[k].units;
  }
  // The first field stands under the record number. The means also start with a fixed 0 for net
  // migration, which is why the loop adds none for column 0.
  std::string mins = "0", maxs = "0", means = "0|0";
  for (int k = 0; k < ncol; k++) {
    double lo = 0, hi = 0, sum = 0;
    int n = 0;
    for (const std::vector<double>& row : rows) {
      double v = row[k];
      if (v == DB_MISSING) continue;
      // The first value found sets both ends. Starting from the 0 above would give a column of
      // positive values a false minimum of 0.
      if (n == 0 || v < lo) lo = v;
      if (n == 0 || v > hi) hi = v;
      sum += v;
      n++;
    }
    // A column with no values gets the missing mark in all three lines, which also avoids a
    // division by zero.
    int dec = t.column[k].decimals;
    mins += "|" + cat_format(n ? lo : DB_MISSING, dec);
    maxs += "|" + cat_format(n ? hi : DB_MISSING, dec);
    if (k > 0) means += "|" + cat_format(n ? sum / n : DB_MISSING, dec + 2);
  }
  std::string out;
  add_line(&out, name, 1, labels, DB_MAXHEADERLINE);
  add_line(&out, name, 2, units, DB_MAXHEADERLINE);
  add_line(&out, name, 3, mins, DB_MAXHEADERLINE);
  add_line(&out, name, 4, maxs, DB_MAXHEADERLINE);
  add_line(&out, name, 5, means, DB_MAXHEADERLINE);
  for (size_t i = 0; i < rows.size(); i++) {
    std::string rec = dbformat("%zu", i + 1);
    for (int k = 0; k < ncol; k++) rec += "|" + cat_format(rows[i][k], t.column[k].decimals);
    add_line(&out, name, (int)i + 6, rec, DB_MAXRECORDLINE);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Descriptions
// ---------------------------------------------------------------------------

namespace {

// When a statistic was measured, from the decade's first census year y.
enum When { AT_START, YEAR_BEFORE, DECADE_BEFORE, NORMALS, TIMELESS, OWN };

// Describes one label over a range of decades, with both ends included. Several entries may share
// a label if its meaning or source changes over time.
struct About {
  const char* label;
  int from, to;  // decades (0 = the 1950s) this entry is for
  const char* what;
  When when;
  const char* years;  // OWN: the entry's own text
  const char* source;
};

// Every column of every decade needs an entry here under its final label, after cat_build_decade
// has adjusted it: the 1960s look for "Families < $3,000", the later ones for "Family poverty".
// Ranges of one label should not overlap, as the later entry would win.
const About Abouts[] = {
    {"Net migration", 0, 0,
     "People who moved in minus people who moved out over the ten years, in percent of the people at the start. "
     "Estimated for counties and states from the census counts.",
     DECADE_BEFORE, "", "Census counts (Forstall 1995), estimated"},
    {"Net migration", 1, 3,
     "People who moved in minus people who moved out over the ten years, in percent of the people at the start. "
     "States: published; counties: estimated from the census counts and the state totals.",
     DECADE_BEFORE, "", "States: APL, UW-Madison; counties: estimated"},
    {"Net migration", 4, 4,
     "People who moved in minus people who moved out over the ten years, in percent of the people at the start. "
     "States: published; counties: the Census Bureau's figures mixed with an estimate, adding up to the state "
     "totals.",
     DECADE_BEFORE, "", "States: APL, UW-Madison; counties: Census Bureau and estimate"},
    {"Net migration", 5, 6,
     "People who moved in minus people who moved out over the ten years, in percent of the people at the start. "
     "States: published; counties: from the censuses and the Census Bureau's births and deaths.",
     DECADE_BEFORE, "", "States: APL, UW-Madison; counties: Census Bureau"},
    {"Population", 0, 4, "People counted by the census.", AT_START, "", "Census counts (Forstall 1995)"},
    {"Population", 5, 6, "People counted by the census, in today's county boundaries.", AT_START, "",
     "Census Bureau estimates base"},
    {"Density", 0, 6, "People per square mile of land.", AT_START, "", "Census counts, TIGER land area"},
    {"Growth prev decade", 0, 6,
     "Change of the population over the ten years before; mostly earlier migration: momentum, not a cause.", OWN, "",
     "Census counts"},
    {"January temperature", 0, 6, "Average January temperature.", NORMALS, "", "USDA ERS natural amenities"},
    {"January sunshine", 0, 6, "Average hours of sun in January.", NORMALS, "", "USDA ERS natural amenities"},
    {"July temperature", 0, 6, "Average July temperature.", NORMALS, "", "USDA ERS natural amenities"},
    {"July humidity", 0, 6, "Average July relative humidity.", NORMALS, "", "USDA ERS natural amenities"},
    {"Topography", 0, 6, "Land-surface form, from 1 (flat plains) to 21 (high mountains).", TIMELESS, "",
     "USDA ERS natural amenities"},
    {"Water area", 0, 6, "Share of the area that is water.", TIMELESS, "", "USDA ERS natural amenities"},
    {"Natural amenities", 0, 6,
     "Climate, landscape and water in one score; 0 is the U.S. average, higher is more pleasant.", NORMALS, "",
     "USDA ERS (McGranahan 1999)"},
    {"Unemployment", 1, 4, "Share of the labour force out of work, as the census counted it.", AT_START, "",
     "NCOVR (Messner et al. 2000)"},
    {"Unemployment", 6, 6, "Share of the labour force out of work, average of the year.", AT_START, "",
     "BLS local area unemployment statistics (USDA ERS)"},
    {"Median age", 1, 4, "Half the people are older than this.", AT_START, "", "NCOVR (Messner et al. 2000)"},
    {"Median family inc", 1, 4, "Half the families earn more than this, in dollars of that year.", YEAR_BEFORE, "",
     "NCOVR (Messner et al. 2000)"},
    {"Families < $3,000", 1, 1,
     "Share of families with an income under $3,000 (the 1960 census had no poverty line yet).", YEAR_BEFORE, "",
     "NCOVR (Messner et al. 2000)"},
    {"Family poverty", 2, 4, "Share of families below the poverty line.", YEAR_BEFORE, "",
     "NCOVR (Messner et al. 2000)"},
    {"Black population", 1, 4, "Share of the people who are Black.", AT_START, "", "NCOVR (Messner et al. 2000)"},
    {"Income inequality", 1, 1,
     "Gini index of family income: 0 all equal, 1 one family has all. The 1959 index is not comparable with "
     "those of 1969 and 1979: compare counties within the 1960s only.",
     YEAR_BEFORE, "", "NCOVR (Messner et al. 2000)"},
    {"Income inequality", 2, 4, "Gini index of family income: 0 all equal, 1 one family has all.", YEAR_BEFORE, "",
     "NCOVR (Messner et al. 2000)"},
    {"Female-headed hh", 1, 4, "Share of households headed by a woman.", AT_START, "", "NCOVR (Messner et al. 2000)"},
    {"Divorced", 1, 4, "Share of men aged 14 and over who are divorced.", AT_START, "", "NCOVR (Messner et al. 2000)"},
    {"Homicide rate", 1, 4, "Homicides a year per 100,000 people (three years around the census).", AT_START, "",
     "NCOVR (Messner et al. 2000)"},
    {"Distance big county", 0, 6, "Miles to the nearest county of 250,000 people or more (0 for such a county).",
     AT_START, "", "Census counts, TIGER points"},
    {"Growth 1930-40", 0, 0, "Population change from 1930 to 1940, the decade before the one before.", OWN, "1930-1940",
     "Census counts (Forstall 1995)"},
    {"Median age 1960", 0, 0,
     "Half the people are older than this, at the 1960 census: the END of the decade (the sources have no 1950 "
     "figure).",
     OWN, "1960", "NCOVR (Messner et al. 2000)"},
    {"Black pop. 1960", 0, 0,
     "Share of the people who are Black, at the 1960 census: the END of the decade (the sources have no 1950 "
     "figure).",
     OWN, "1960", "NCOVR (Messner et al. 2000)"},
    {"Bachelor's degree", 5, 5, "Share of adults (25 and over) with a bachelor's degree or more.", AT_START, "",
     "Census 2000 (USDA ERS)"},
    {"Bachelor's degree", 6, 6,
     "Share of adults (25 and over) with a bachelor's degree or more; a survey of 2014-18, the middle of the "
     "decade, as there is no county figure of 2010.",
     OWN, "2014-2018", "American Community Survey (USDA ERS)"},
    {"Birth rate", 5, 6, "Babies born in a year per 1,000 people.", OWN, "", "Census Bureau estimates"},
    {"Death rate", 5, 6, "Deaths in a year per 1,000 people.", OWN, "", "Census Bureau estimates"},
};

// Derives the years from the decade so that one entry can serve several. With y = 1970,
// YEAR_BEFORE gives "1969" and DECADE_BEFORE "1970-1980"; TIMELESS leaves the field empty.
std::string years_of(const About& a, int d) {
  int y = db_decade_year(d);
  switch (a.when) {
    case AT_START: return dbformat("%d", y);
    case YEAR_BEFORE: return dbformat("%d", y - 1);
    case DECADE_BEFORE: return dbformat("%d-%d", y, y + 10);
    case NORMALS: return "1941-1970";
    case TIMELESS: return "";
    case OWN: break;
  }
  // An entry's own text comes first, then the growth label. Whatever is left gets the July to June
  // text, so a new OWN entry with empty years would get it too.
  if (a.years[0]) return a.years;
  if (!strcmp(a.label, "Growth prev decade")) return dbformat("%d-%d", y - 10, y);
  return dbformat("July %d - June %d", y, y + 1);  // birth and death rates
}

}  // namespace

// Needs the finished tables of all decades, because it goes by their columns and writes one line
// for each, in the order of the catalogue files.
std::string cat_write_statinfo(const DecadeTable tables[DB_ALLDECADES]) {
  std::string out =
      "# What each statistic of each decade measures: decade (as in the file names),\n"
      "# label (as in the catalogue files), what it is, its year or years, its source;\n"
      "# fields separated by |.\n";
  for (int d = 0; d < DB_ALLDECADES; d++)
    for (const StatColumn& c : tables[d].column) {
      const About* found = nullptr;
      for (const About& a : Abouts)
        if (c.label == a.label && d >= a.from && d <= a.to) found = &a;
      // A column without a description ends the build, so a new statistic cannot reach the data
      // folder unexplained.
      if (!found) dbfail("statinfo.txt", 0, "no description of \"%s\" for the %ds", c.label.c_str(), db_decade_year(d));
      // The decade is written as in the file names, so the 2000s appear as "00".
      out += dbformat("%02d|%s|%s|%s|%s\n", tables[d].decade % 100, c.label.c_str(), found->what,
                      years_of(*found, d).c_str(), found->source);
    }
  return out;
}
