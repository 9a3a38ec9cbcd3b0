#include "recent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "attributes.h"
#include "csvtable.h"

const CityMerge CityMerges[] = {
    {51780, 51083, 1995, "South Boston city, VA, into Halifax County (1995)"},
    {51560, 51005, 2001, "Clifton Forge city, VA, into Alleghany County (2001)"},
    {51515, 51019, 2013, "Bedford city, VA, into Bedford County (2013)"},
};
const int NumCityMerges = sizeof CityMerges / sizeof CityMerges[0];

// Share of the residual method with state and age in the 1990s figures (the
// rest: the Census figures shifted to the state totals).
const double Blend1990s = 0.75;
const double BlendGrid[5] = {0, 0.25, 0.5, 0.75, 1};

// Boundary years of the sources.
constexpr int Y_CENSUS1990 = 1990, Y_CENSUS2000 = 2000, Y_BASE2000 = 2009, Y_CENSUS2010 = 2010, Y_BASE2010 = 2019;

double county_start(const CountyUnit& u, int d) {
  if (d < DB_NUMDECADES + 1) return u.pop[d + 1];
  return d == DB_NUMDECADES + 1 ? u.b2000 : u.b2010;
}

double state_start(const StateUnit& s, int d) {
  if (d < DB_NUMDECADES + 1) return s.pop[d + 1];
  return d == DB_NUMDECADES + 1 ? s.c2000 : s.c2010;
}

// Count of county i in boundaries of year `from` seen from a source of year
// `to`: cities merged in between are added into their host; -1 for such a city.
static double as_of(const Geography& g, int i, double own, int from, int to, double (*count)(const CountyUnit&)) {
  int fips = g.county[i].fips;
  double v = own;
  for (int k = 0; k < NumCityMerges; k++) {
    const CityMerge& m = CityMerges[k];
    if (m.year <= from || m.year > to) continue;
    if (m.city == fips) return -1;
    auto city = g.index_of.find(m.city);
    if (m.host == fips && v >= 0 && city != g.index_of.end()) {
      double c = count(g.county[city->second]);
      if (c > 0) v += c;
    }
  }
  return v;
}

static double count1990(const CountyUnit& u) { return u.pop[5]; }
static double count_b2000(const CountyUnit& u) { return u.b2000; }

static double growth(double before, double now) {
  if (before <= 0 || now < 0) return DB_MISSING;
  return (now - before) / before * 100.0;
}

double recent_growth(const Geography& g, const CountyUnit& u, int d) {
  int i = g.index_of.at(u.fips);
  if (d == DB_NUMDECADES) return u.noncomparable[4] ? DB_MISSING : growth(u.pop[4], u.pop[5]);
  if (d == DB_NUMDECADES + 1) return growth(as_of(g, i, u.pop[5], Y_CENSUS1990, Y_CENSUS2000, count1990), u.c2000);
  // The 2010 census against the 2000 one in the later boundaries (Broomfield).
  return growth(as_of(g, i, u.b2000, Y_BASE2000, Y_CENSUS2010, count_b2000), u.c2010);
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

// A number that may carry thousands separators, blanks or a dollar sign; false if empty.
static bool loose_number(const std::string& text, double* v) {
  std::string t;
  for (char c : text)
    if (c != ',' && c != ' ' && c != '$') t += c;
  return !t.empty() && db_parse_number(t, v);
}

static int column_trimmed(const CsvTable& t, const std::string& name) {
  for (size_t i = 0; i < t.header.size(); i++) {
    std::string h = t.header[i];
    while (!h.empty() && h.front() == ' ') h.erase(0, 1);
    while (!h.empty() && h.back() == ' ') h.pop_back();
    if (h == name) return (int)i;
  }
  dbfail(t.path, 1, "no column \"%s\" in the header", name.c_str());
}

static double field(const CsvTable& t, size_t r, int col) {
  double v;
  if (!loose_number(t.rows[r][col], &v))
    dbfail(t.path, t.lines[r], "column \"%s\": \"%s\" is not a number", t.header[col].c_str(), t.rows[r][col].c_str());
  return v;
}

// The county of a later source's code; -1: outside the 50 states and DC, or a state row.
static int unit_of(const CsvTable& t, size_t r, int fips, const Geography& g) {
  if (fips % 1000 == 0) return -1;
  int unit = geo_unit_of(g, fips);
  if (unit == -2) dbfail(t.path, t.lines[r], "unknown FIPS code %05d", fips);
  return unit;
}

static void add(double* to, double v) { *to = *to < 0 ? v : *to + v; }

// Census counts: GEO_ID "0500000USsscccc", P001001; by_code: each row's own count.
static void read_census(const std::string& path, Geography* g, double CountyUnit::*field_of,
                        std::map<int, double>* by_code) {
  CsvTable t = csv_read(path);
  int cid = csv_column(t, "GEO_ID"), cpop = csv_column(t, "P001001");
  for (size_t r = 0; r < t.rows.size(); r++) {
    const std::string& id = t.rows[r][cid];
    if (id.size() != 14 || id.compare(0, 9, "0500000US") != 0)
      dbfail(path, t.lines[r], "bad GEO_ID \"%s\"", id.c_str());
    int fips = atoi(id.c_str() + 9);
    int unit = unit_of(t, r, fips, *g);
    if (unit < 0) continue;
    double pop = csv_number(t, r, cpop);
    (*by_code)[fips] = pop;
    add(&(g->county[unit].*field_of), pop);
  }
}

// Rows of a co-est file: county rows only, with their unit.
static std::vector<std::pair<size_t, int>> coest_rows(const CsvTable& t, const Geography& g) {
  int clev = csv_column(t, "SUMLEV"), cst = csv_column(t, "STATE"), cco = csv_column(t, "COUNTY");
  std::vector<std::pair<size_t, int>> out;
  for (size_t r = 0; r < t.rows.size(); r++) {
    if (csv_number(t, r, clev) != 50) continue;
    int fips = (int)csv_number(t, r, cst) * 1000 + (int)csv_number(t, r, cco);
    int unit = unit_of(t, r, fips, g);
    if (unit >= 0) out.push_back({r, unit});
  }
  return out;
}

// Sum of columns stem+first .. stem+last, plus `tail` times the last one (the
// months of the decade after the last estimate year).
static double year_sum(const CsvTable& t, size_t r, const char* stem, int first, int last, double tail) {
  double s = 0;
  for (int y = first; y <= last; y++) s += field(t, r, csv_column(t, dbformat("%s%d", stem, y).c_str()));
  return s + tail * field(t, r, csv_column(t, dbformat("%s%d", stem, last).c_str()));
}

// Events of a year per 1,000 of the mean population of its two estimate dates.
struct RateParts {
  std::vector<double> events, pop;
};
static void rate_parts(const CsvTable& t, size_t r, int unit, const char* stem, int year, RateParts* p) {
  double mean = (field(t, r, csv_column(t, dbformat("POPESTIMATE%d", year - 1).c_str())) +
                 field(t, r, csv_column(t, dbformat("POPESTIMATE%d", year).c_str()))) /
                2;
  p->events[unit] += field(t, r, csv_column(t, dbformat("%s%d", stem, year).c_str()));
  p->pop[unit] += mean;
}
static void rate_store(const RateParts& p, Geography* g, int stat) {
  const int NC = (int)g->county.size();
  for (int i = 0; i < NC; i++) g->county[i].recent[stat] = p.pop[i] > 0 ? p.events[i] / p.pop[i] * 1000 : DB_MISSING;
}

// The fixed-column file of the 1990s estimates: block number, FIPS, the
// 1990-99 total, then the years back from 1998-99.
void recent_read_co99(const std::string& path, const Geography& g, std::vector<double>* nm) {
  const int NC = (int)g.county.size();
  std::string data = db_read_file(path);
  size_t pos = 0;
  long lineno = 0;
  std::vector<bool> seen[2] = {std::vector<bool>(NC), std::vector<bool>(NC)};
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    if (nl == std::string::npos) nl = data.size();
    std::string line = data.substr(pos, nl - pos);
    pos = nl + 1;
    lineno++;
    if (lineno == 1) continue;  // header
    char* end;
    long block = strtol(line.c_str(), &end, 10);
    long fips = strtol(end, &end, 10);
    double total = strtod(end, &end), last = strtod(end, &end);
    if (block != 6 && block != 8) dbfail(path, lineno, "block %ld, expected 6 or 8", block);
    if (fips < 1000 || fips % 1000 == 0) continue;  // states
    int unit = geo_unit_of(g, (int)fips);
    if (unit == -2) dbfail(path, lineno, "unknown FIPS code %05ld", fips);
    if (unit < 0) continue;
    if (g.county[unit].fips == fips) {
      std::vector<bool>& s = seen[block == 6 ? 0 : 1];
      if (s[unit]) dbfail(path, lineno, "county %05ld listed twice", fips);
      s[unit] = true;
    }
    // April 1990 to July 1999, plus three quarters of the last year to April 2000.
    double& to = (*nm)[unit];
    to = (to == DB_MISSING ? 0 : to) + total + 0.75 * last;
  }
}

// An ERS county table: preamble lines, then the header starting with first_column.
CsvTable recent_read_table(const std::string& path, const char* first_column) {
  std::string data = db_read_file(path);
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  size_t at = 0;
  long skipped = 0;
  while (at < data.size() && data.compare(at, strlen(first_column), first_column) != 0) {
    size_t nl = data.find('\n', at);
    if (nl == std::string::npos) dbfail(path, 0, "no header line starting with \"%s\"", first_column);
    at = nl + 1;
    skipped++;
  }
  std::string tmp = data.substr(at);
  // csv_read reads files; the table is parsed from a copy without the preamble.
  CsvTable t = csv_parse(path, tmp);
  for (long& l : t.lines) l += skipped;
  return t;
}

Components recent_read(const std::string& sources, Geography* g) {
  const int NC = (int)g->county.size();
  for (CountyUnit& u : g->county) {
    u.c2000 = u.c2010 = u.b2000 = u.b2010 = -1;
    for (double& v : u.recent) v = DB_MISSING;
    for (double& v : u.mig_base) v = -1;
  }
  std::map<int, double> by_code2000, by_code2010;
  read_census(sources + "/census-county-2000.csv", g, &CountyUnit::c2000, &by_code2000);
  read_census(sources + "/census-county-2010.csv", g, &CountyUnit::c2010, &by_code2010);
  attr_weight_points(by_code2010, g);

  Components c;
  c.nm1990s.assign(NC, DB_MISSING);
  c.ni2000s.assign(NC, DB_MISSING);
  c.ni2010s.assign(NC, DB_MISSING);
  recent_read_co99(sources + "/census-co-99-8-migration.txt", *g, &c.nm1990s);

  RateParts birth01{std::vector<double>(NC), std::vector<double>(NC)};
  RateParts death01 = birth01, birth11 = birth01, death11 = birth01;
  // One vintage of the estimates: each county's estimates base of the
  // decade's first year, its natural increase over the decade's years (the
  // last one's share `last` of a year), the births and deaths of its first year.
  auto vintage = [&](const char* file, int start, double last, double CountyUnit::*base, std::vector<double>* ni,
                     RateParts* births, RateParts* deaths) {
    CsvTable t = csv_read(sources + "/" + file);
    int cbase = csv_column(t, ("ESTIMATESBASE" + std::to_string(start)).c_str());
    for (auto [r, unit] : coest_rows(t, *g)) {
      add(&(g->county[unit].*base), field(t, r, cbase));
      const double n = year_sum(t, r, "NATURALINC", start, start + 9, last);
      (*ni)[unit] = ((*ni)[unit] == DB_MISSING ? 0 : (*ni)[unit]) + n;
      rate_parts(t, r, unit, "BIRTHS", start + 1, births);
      rate_parts(t, r, unit, "DEATHS", start + 1, deaths);
    }
  };
  // April 2000 to July 2009, and three quarters of the last year to April 2010.
  vintage("census-co-est2009-alldata.csv", 2000, 0.75, &CountyUnit::b2000, &c.ni2000s, &birth01, &death01);
  vintage("census-co-est2019-alldata.csv", 2010, 0, &CountyUnit::b2010, &c.ni2010s, &birth11, &death11);
  {
    // July 2019 to July 2020 from the next vintage: three quarters of it reach April 2020.
    CsvTable t = csv_read(sources + "/census-co-est2020-2020-columns.csv");
    int cni = csv_column(t, "NATURALINC2020");
    std::vector<bool> got(NC);
    for (auto [r, unit] : coest_rows(t, *g)) {
      if (c.ni2010s[unit] == DB_MISSING)
        dbfail(t.path, t.lines[r], "county %05d has no 2010-2019 components", g->county[unit].fips);
      c.ni2010s[unit] += 0.75 * field(t, r, cni);
      got[unit] = true;
    }
    for (int i = 0; i < NC; i++)
      if (c.ni2010s[i] != DB_MISSING && !got[i])
        dbfail(t.path, 0, "county %05d has no 2020 components", g->county[i].fips);
  }
  {
    // The 2020 census as the base of the 2021 estimates.
    CsvTable t = csv_read(sources + "/census-co-est2021-alldata.csv");
    int cbase = csv_column(t, "ESTIMATESBASE2020");
    c.p2020.assign(NC, -1);
    for (auto [r, unit] : coest_rows(t, *g)) add(&c.p2020[unit], field(t, r, cbase));
  }
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    StateUnit& s = g->state[code];
    s.c2000 = s.c2010 = -1;
    if (!s.real) continue;
    s.c2000 = s.c2010 = 0;
    for (int i = s.first; i < s.end; i++) {
      if (g->county[i].b2000 > 0) s.c2000 += g->county[i].b2000;
      if (g->county[i].b2010 > 0) s.c2010 += g->county[i].b2010;
    }
  }
  rate_store(birth01, g, RS_BIRTH2001);
  rate_store(death01, g, RS_DEATH2001);
  rate_store(birth11, g, RS_BIRTH2011);
  rate_store(death11, g, RS_DEATH2011);

  {
    // Bachelor's degree or more: the share of the adults of 25 and over, merged units summed.
    CsvTable t = recent_read_table(sources + "/ers-education.csv", "FIPS Code");
    int cfips = csv_column(t, "FIPS Code");
    static const char* const Parts[4] = {"Less than a high school diploma", "High school diploma only",
                                         "Some college or associate's degree", "Bachelor's degree or higher"};
    const struct {
      const char* year;
      int stat;
    } years[2] = {{"2000", RS_BACH2000}, {"2014-18", RS_BACH2014}};
    std::vector<double> sum[2][2];
    for (auto& a : sum)
      for (auto& b : a) b.assign(NC, 0);
    for (size_t r = 0; r < t.rows.size(); r++) {
      double code;
      if (!loose_number(t.rows[r][cfips], &code)) dbfail(t.path, t.lines[r], "bad FIPS code");
      int fips = (int)code;
      double adults[2] = {0, 0}, bach[2] = {0, 0};
      bool has[2] = {true, true};
      for (int y = 0; y < 2; y++)
        for (int k = 0; k < 4; k++) {
          double v;
          int col = column_trimmed(t, std::string(Parts[k]) + ", " + years[y].year);
          if (!loose_number(t.rows[r][col], &v)) has[y] = false;
          adults[y] += v;
          if (k == 3) bach[y] = v;
        }
      // Units of 1970 and 1980 that hold no data of these years are left out.
      if (fips % 1000 == 0 || (geo_unit_of(*g, fips) == -2 && !has[0] && !has[1])) continue;
      int unit = unit_of(t, r, fips, *g);
      if (unit < 0) continue;
      for (int y = 0; y < 2; y++)
        if (has[y]) {
          sum[y][0][unit] += bach[y];
          sum[y][1][unit] += adults[y];
        }
    }
    for (int y = 0; y < 2; y++)
      for (int i = 0; i < NC; i++)
        if (sum[y][1][i] > 0) g->county[i].recent[years[y].stat] = sum[y][0][i] / sum[y][1][i] * 100;
  }
  {
    // Unemployment 2010 (BLS LAUS): unemployed over the civilian labour force.
    CsvTable t = recent_read_table(sources + "/ers-unemployment.csv", "FIPS");
    int cfips = csv_column(t, "FIPS");
    int cun = column_trimmed(t, "Unemployed_2010"), clf = column_trimmed(t, "Civilian_labor_force_2010");
    std::vector<double> un(NC), lf(NC);
    for (size_t r = 0; r < t.rows.size(); r++) {
      double code, a, b;
      if (!loose_number(t.rows[r][cfips], &code)) dbfail(t.path, t.lines[r], "bad FIPS code");
      int unit = unit_of(t, r, (int)code, *g);
      if (unit < 0 || !loose_number(t.rows[r][cun], &a) || !loose_number(t.rows[r][clf], &b)) continue;
      un[unit] += a;
      lf[unit] += b;
    }
    for (int i = 0; i < NC; i++)
      if (lf[i] > 0) g->county[i].recent[RS_UNEMP2010] = un[i] / lf[i] * 100;
  }
  return c;
}

// ---------------------------------------------------------------------------
// The estimate
// ---------------------------------------------------------------------------

namespace {

// One decade's county inputs: start population (the rate's base), end
// population where known, the Census figure of net migration.
struct DecadeInput {
  std::vector<double> p0, p1, nm;
};

// Net migration of the 1990s by the residual method with each state's natural
// increase (from its published total) and a median-age term (1990 median age,
// slope fitted on the sample); counties add up to the state total. nm: with the
// slope of all the sample, nm_cv: each state with the slope fitted without it.
double age_method(const Geography& g, const AplSample& apl, const AplRow* const total[], const DecadeInput& x,
                  std::vector<double>* nm, std::vector<double>* nm_cv) {
  const int d = DB_NUMDECADES;
  std::vector<MigUnit> unit[DB_NUMSTATES + 1];
  std::vector<int> where[DB_NUMSTATES + 1];
  double ni[DB_NUMSTATES + 1] = {};
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    const StateUnit& st = g.state[code];
    if (!st.real || !total[code]) continue;
    double p0 = 0, p1 = 0;
    for (int i = st.first; i < st.end; i++) {
      if (x.p0[i] <= 0 || x.p1[i] < 0) continue;
      const CountyUnit& u = g.county[i];
      unit[code].push_back({x.p0[i], x.p1[i], u.has_ncovr ? u.medage[3] : 0});
      where[code].push_back(i);
      p0 += x.p0[i];
      p1 += x.p1[i];
    }
    ni[code] = p0 > 0 ? (p1 - p0 - total[code]->netmig[d]) / p0 : 0;
  }
  std::vector<FitPoint> points;
  for (const AplRow& r : apl.counties) {
    int i = geo_unit_of(g, r.fips);
    if (i < 0 || r.netmig[d] == DB_MISSING || x.p0[i] <= 0 || x.p1[i] < 0) continue;
    if (r.endpop[d] != DB_MISSING && std::fabs(r.endpop[d] / x.p1[i] - 1) > APL_SAME_AREA) continue;
    const CountyUnit& u = g.county[i];
    int code = u.fips / 1000;
    if (!u.has_ncovr) continue;
    double y = (x.p1[i] - x.p0[i] - r.netmig[d]) / x.p0[i] - ni[code];
    points.push_back({u.medage[3] - mig_mean_age(unit[code]), y, code});
  }
  double slope = mig_fit_slope(points);
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    if (unit[code].empty()) continue;
    double target = total[code]->netmig[d];
    std::vector<double> a = mig_spread(unit[code], mig_unit_increase(unit[code], ni[code], slope), target);
    std::vector<double> b =
        mig_spread(unit[code], mig_unit_increase(unit[code], ni[code], mig_fit_slope(points, code)), target);
    for (size_t k = 0; k < a.size(); k++) {
      (*nm)[where[code][k]] = a[k];
      (*nm_cv)[where[code][k]] = b[k];
    }
  }
  return slope;
}

}  // namespace

RecentReport recent_estimate(const AplSample& apl, const Components& c, Geography* gp) {
  Geography& g = *gp;
  const int NC = (int)g.county.size();
  RecentReport rep;
  const AplRow* total[DB_NUMSTATES + 1] = {};
  for (const AplRow& r : apl.states) total[r.fips / 1000] = &r;
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    const StateUnit& st = g.state[code];
    for (int d = DB_NUMDECADES; d < DB_ALLDECADES && st.real; d++)
      if (!total[code] || total[code]->netmig[d] == DB_MISSING)
        dbfail("apl-netmigration-sample.csv", total[code] ? total[code]->line : 0, "no %ds total for %s",
               db_decade_year(d), st.name.c_str());
  }

  for (int code = 1; code <= DB_NUMSTATES; code++) {
    const StateUnit& st = g.state[code];
    if (!st.real) continue;
    for (int d = 1; d < DB_ALLDECADES; d++) rep.published_end[d] += total[code]->endpop[d];
    for (int d = 1; d < DB_NUMDECADES; d++) rep.census_end[d] += st.pop[d + 2];
    for (int i = st.first; i < st.end; i++) {
      const CountyUnit& u = g.county[i];
      if (u.c2000 > 0) rep.census_end[DB_NUMDECADES] += u.c2000;
      if (u.c2010 > 0) rep.census_end[DB_NUMDECADES + 1] += u.c2010;
      if (c.p2020[i] > 0) rep.census_end[DB_NUMDECADES + 2] += c.p2020[i];
    }
  }

  DecadeInput in[3];
  for (DecadeInput& x : in) x.p0 = x.p1 = x.nm = std::vector<double>(NC, -1);
  const double none = -1e300;  // no Census figure
  for (int i = 0; i < NC; i++) {
    const CountyUnit& u = g.county[i];
    // 1990s: 1990 counts against the 2000 census, the Census figure to April 2000.
    in[0].p0[i] = as_of(g, i, u.pop[5], Y_CENSUS1990, Y_CENSUS2000, count1990);
    in[0].p1[i] = u.c2000;
    in[0].nm[i] = c.nm1990s[i] == DB_MISSING ? none : c.nm1990s[i];
    // 2000s and 2010s: the residual of two censuses and the county's own natural increase.
    in[1].p0[i] = u.b2000;
    in[1].p1[i] = u.c2010;
    in[1].nm[i] = u.b2000 > 0 && u.c2010 >= 0 && c.ni2000s[i] != DB_MISSING ? u.c2010 - u.b2000 - c.ni2000s[i] : none;
    in[2].p0[i] = u.b2010;
    in[2].p1[i] = c.p2020[i];
    in[2].nm[i] =
        u.b2010 > 0 && c.p2020[i] >= 0 && c.ni2010s[i] != DB_MISSING ? c.p2020[i] - u.b2010 - c.ni2010s[i] : none;
  }

  for (int k = 0; k < 3; k++) {
    const int d = DB_NUMDECADES + k;
    const DecadeInput& x = in[k];
    RecentAccuracy& a = rep.decade[k];
    // The Census figures, shifted within each state to its published total.
    std::vector<double> shifted(NC, DB_MISSING);
    double census_sum = 0, target_sum = 0, shift_sq = 0;
    int nshift = 0;
    for (int code = 1; code <= DB_NUMSTATES; code++) {
      StateUnit& st = g.state[code];
      if (!st.real) continue;
      double target = total[code]->netmig[d];
      st.netmig[d] = target;
      double sum = 0, p0 = 0;
      for (int i = st.first; i < st.end; i++)
        if (x.p0[i] > 0 && x.nm[i] != none) {
          sum += x.nm[i];
          p0 += x.p0[i];
        }
      double shift = p0 > 0 ? (target - sum) / p0 : 0;
      census_sum += sum;
      target_sum += target;
      for (int i = st.first; i < st.end; i++)
        if (x.p0[i] > 0 && x.nm[i] != none) {
          shifted[i] = x.nm[i] + shift * x.p0[i];
          shift_sq += 1e4 * shift * shift;
          nshift++;
        }
    }
    a.adjust_share = census_sum != 0 ? std::fabs(target_sum - census_sum) / std::fabs(census_sum) : 0;
    a.adjust_rmse = nshift ? std::sqrt(shift_sq / nshift) : 0;

    std::vector<double> age_nm, age_cv;
    if (k == 0) {
      age_nm.assign(NC, DB_MISSING);
      age_cv.assign(NC, DB_MISSING);
      a.slope = age_method(g, apl, total, x, &age_nm, &age_cv);
    }
    auto blend = [&](const std::vector<double>& age, int i) {
      if (shifted[i] == DB_MISSING) return DB_MISSING;
      if (age.empty() || age[i] == DB_MISSING) return shifted[i];
      return (1 - Blend1990s) * shifted[i] + Blend1990s * age[i];
    };
    for (int i = 0; i < NC; i++) {
      CountyUnit& u = g.county[i];
      u.netmig[d] = blend(age_nm, i);
      u.mig_base[d] = u.netmig[d] == DB_MISSING ? -1 : x.p0[i];
    }

    // Against the published sample rows.
    std::vector<double> rates;
    for (const CountyUnit& u : g.county)
      if (u.netmig[d] != DB_MISSING) rates.push_back(u.netmig[d] / u.mig_base[d] * 100);
    double limits[4];
    class_limits(rates, limits);
    std::vector<double> pub, built, census_only, age_only;
    std::vector<int> state_of;
    bool seen[DB_NUMSTATES + 1] = {};
    for (const AplRow& r : apl.counties) {
      int i = geo_unit_of(g, r.fips);
      if (i < 0 || r.netmig[d] == DB_MISSING) continue;
      const CountyUnit& u = g.county[i];
      if (u.netmig[d] == DB_MISSING) continue;
      if (r.endpop[d] != DB_MISSING && x.p1[i] > 0 && std::fabs(r.endpop[d] / x.p1[i] - 1) > APL_SAME_AREA) {
        if (k == 0) rep.other_areas.push_back(dbformat("%05d %s", r.fips, r.name.c_str()));
        continue;
      }
      double p0 = x.p0[i];
      pub.push_back(r.netmig[d] / p0 * 100);
      built.push_back((k == 0 ? blend(age_cv, i) : u.netmig[d]) / p0 * 100);
      census_only.push_back(shifted[i] / p0 * 100);
      if (k == 0) age_only.push_back((age_cv[i] == DB_MISSING ? shifted[i] : age_cv[i]) / p0 * 100);
      state_of.push_back(u.fips / 1000);
      if (!seen[u.fips / 1000]) a.states++;
      seen[u.fips / 1000] = true;
    }
    if (k == 0) {
      // The weight too chosen without the state: the grid's best on the other states.
      a.weight_cv = std::vector<double>(pub.size());
      for (size_t j = 0; j < pub.size(); j++) {
        double best = 0, best_sq = -1;
        for (double w : BlendGrid) {
          double sq = 0;
          for (size_t m = 0; m < pub.size(); m++) {
            if (state_of[m] == state_of[j]) continue;
            double e = (1 - w) * census_only[m] + w * age_only[m] - pub[m];
            sq += e * e;
          }
          if (best_sq < 0 || sq < best_sq) best = w, best_sq = sq;
        }
        a.weight_cv[j] = best;
        built[j] = (1 - best) * census_only[j] + best * age_only[j];
      }
    }
    a.built = mig_accuracy(built, pub, limits);
    a.census = mig_accuracy(census_only, pub, limits);
    if (k == 0) a.age = mig_accuracy(age_only, pub, limits);
  }
  return rep;
}
