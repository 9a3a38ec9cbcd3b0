// The county set: 1990 census units, merges, recodes and boundary-change rules.
#include "geography.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "csvtable.h"

// ---------------------------------------------------------------------------
// Rule tables
// ---------------------------------------------------------------------------

// Units added into the 1990 unit that holds them (counts are summed).
const UnitRule MergeRules[] = {
    {"15005", "Kalawao County, HI", 15009, "1990 unit, merged into Maui County"},
    {"30113", "Yellowstone National Park, MT", 30067, "1990 unit, merged into Park County, MT"},
    {"56047", "Yellowstone National Park (part), WY", 56029, "counted in Park County, WY from 1980"},
    {"2030", "Angoon division, AK", 2231, "1970 census division"},
    {"2060.1", "Cordova-McCarthy division, AK", 2261, "1960-1970 census division"},
    {"2190", "Outer Ketchikan division, AK", 2201, "1970 census division"},
    {"2210", "Seward division, AK", 2122, "1960-1970 census division"},
    {"2250", "Upper Yukon division, AK", 2290, "1960-1970 census division"},
    {"46001", "Armstrong County, SD", 46041, "merged into Dewey County 1952"},
    {"46131", "Washabaugh County, SD", 46071, "merged into Jackson County 1983"},
    {"46133", "Washington County, SD", 46113, "merged into Shannon County 1943"},
    {"51055", "Elizabeth City County, VA", 51650, "merged into Hampton 1952"},
    {"51123", "Nansemond County, VA", 51800, "merged into Suffolk 1974"},
    {"51129", "Norfolk County, VA", 51550, "became Chesapeake 1963"},
    {"51151", "Princess Anne County, VA", 51810, "merged into Virginia Beach 1963"},
    {"51189", "Warwick County, VA", 51700, "merged into Newport News 1958"},
    {"51785", "South Norfolk city, VA", 51550, "merged into Chesapeake 1963"},
    {"13041", "Campbell County, GA", 13121, "merged into Fulton County 1932"},
    {"13203", "Milton County, GA", 13121, "merged into Fulton County 1932"},
};
// merge_rule compares codes as text, so "2060.1" matches its own row here and is not confused with
// the whole code 2060, which BoundaryRules uses for a county.
const int NumMergeRules = sizeof MergeRules / sizeof MergeRules[0];

// Ids of the TIGER file and of the 2017 map that are later than 1990.
const UnitRule RecodeRules[] = {
    {"12086", "Miami-Dade County, FL", 12025, "renamed and recoded 1997"},
    {"46102", "Oglala Lakota County, SD", 46113, "renamed and recoded 2015"},
    {"8014", "Broomfield County, CO", 8013, "formed 2001, added into Boulder County"},
    {"2158", "Kusilvak Census Area, AK", 2270, "renamed and recoded 2015"},
    {"2195", "Petersburg Borough, AK", 2280, "split off 2008-2013"},
    {"2275", "Wrangell City and Borough, AK", 2280, "split off 2008"},
    {"2198", "Prince of Wales-Hyder Census Area, AK", 2201, "recoded 2008"},
    {"2105", "Hoonah-Angoon Census Area, AK", 2231, "split off 1992-2007"},
    {"2230", "Skagway Municipality, AK", 2231, "split off 1992-2007"},
    {"2282", "Yakutat City and Borough, AK", 2231, "split off 1992"},
    {"2232", "Skagway-Hoonah-Angoon Census Area, AK", 2231, "split off 1992, split 2007"},
    {"2068", "Denali Borough, AK", 2290, "formed 1990 from Yukon-Koyukuk"},
    {"2063", "Chugach Census Area, AK", 2261, "split off 2019"},
    {"2066", "Copper River Census Area, AK", 2261, "split off 2019"},
};
const int NumRecodeRules = sizeof RecodeRules / sizeof RecodeRules[0];

// Historical units that lie in several 1990 units: those units get no counts
// for the years the historical unit was enumerated.
const SplitRule SplitRules[] = {
    {"2900.1", "First Division, AK", {0, 0, 0}, true},
    {"2900.2", "Second Division, AK", {0, 0, 0}, true},
    {"2900.3", "Third Division, AK", {0, 0, 0}, true},
    {"2900.4", "Fourth Division, AK", {0, 0, 0}, true},
    {"2160", "Kuskokwim division, AK", {2050, 2290, 0}, false},
    {"2165.1", "Lynn Canal-Icy Straits division, AK", {2100, 2231, 0}, false},
};
const int NumSplitRules = sizeof SplitRules / sizeof SplitRules[0];

// clang-format off
// 1990 units formed within a decade out of a parent county, and large annexations.
const BoundaryRule BoundaryRules[] =
    {
        {35028, 35043, 0}, {35028, 35049, 0},  // Los Alamos 1949
        {51570, 51041, 0}, {51610, 51059, 0}, {51820, 51015, 0}, {51580, 51005, 1}, {51640, 51077, 1},
        {51640, 51035, 1}, {51720, 51195, 1}, {51780, 51083, 1}, {51710, 51550, 1},  // Norfolk city annexed part of
                                                                                     // Norfolk County 1955 and 1959
        {51515, 51019, 2}, {51595, 51081, 2}, {51600, 51059, 2}, {51620, 51175, 2}, {51678, 51163, 2},
        {51775, 51161, 2}, {55078, 55115, 2}, {55078, 55083, 2}, {2240, 2090, 2},   {2060, 2070, 2},
        {2201, 2130, 2},  // Outer Ketchikan division formed out of Ketchikan by 1970
        {51683, 51153, 3}, {51685, 51153, 3}, {51735, 51199, 3}, {4012, 4027, 4},   {35006, 35061, 4},
        {2013, 2016, 4},   {2164, 2070, 4},   {2164, 2016, 4},
};
// clang-format on
const int NumBoundaryRules = sizeof BoundaryRules / sizeof BoundaryRules[0];

// Census rows passed over because they have no count from 1940 on and neither a merge nor a split
// rule names them. geo_read_census resets it and counts anew on each call.
int CensusRowsBefore1940 = 0;

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

struct NameFix {
  int fips;
  const char* name;
};
// Names the census file cuts short.
static const NameFix NameFixes[] = {
    {2201, "Prince of Wales-Outer Ketchikan Census Area"},
    {2231, "Skagway-Yakutat-Angoon Census Area"},
};

// Names as they are spelt today where the 1990 census spelt them otherwise
// (or the county was renamed since); the census names stay as aliases.
const TodayName TodayNames[] = {
    {2020, "Anchorage Municipality, AK", "spelling of the 2010 census"},
    {2110, "Juneau City and Borough, AK", "spelling of the 2010 census"},
    {2220, "Sitka City and Borough, AK", "spelling of the 2010 census"},
    {2270, "Kusilvak Census Area, AK", "renamed 2015"},
    {12025, "Miami-Dade County, FL", "renamed 1997"},
    {15009, "Maui County, HI (with Kalawao)", "Kalawao County merged into Maui here"},
    {17099, "LaSalle County, IL", "spelling of the 2010 census"},
    {18033, "DeKalb County, IN", "spelling of the 2010 census"},
    {18087, "LaGrange County, IN", "spelling of the 2010 census"},
    {18091, "LaPorte County, IN", "spelling of the 2010 census"},
    {35011, "De Baca County, NM", "spelling of the 2010 census"},
    {42083, "McKean County, PA", "spelling of the 2010 census"},
    {46113, "Oglala Lakota County, SD", "renamed 2015"},
};
// The key is the 1990 code even where a newer one exists: Oglala Lakota is listed under 46113,
// since the lookup runs on the codes of the census file.
const int NumTodayNames = sizeof TodayNames / sizeof TodayNames[0];

static bool ends_with(const std::string& s, const char* tail) {
  size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// "AL Autauga County" -> "Autauga County, AL", abbreviations spelt out.
static std::string county_name(int fips, const std::string& abbrev, const std::string& rest) {
  std::string n = rest;
  for (const NameFix& f : NameFixes)
    if (f.fips == fips) n = f.name;
  struct {
    const char* cut;
    const char* full;
  } tails[] = {{" C.A.", " Census Area"}, {" Bor.", " Borough"}, {" Par.", " Parish"}};
  // At most one tail matches, as no spelt-out form ends in another abbreviation: "Acadia Par."
  // with LA gives "Acadia Parish, LA".
  for (auto& t : tails)
    if (ends_with(n, t.cut)) n = n.substr(0, n.size() - strlen(t.cut)) + t.full;
  return n + ", " + abbrev;
}

// ---------------------------------------------------------------------------
// Reading the census file
// ---------------------------------------------------------------------------

static const char* const CensusHeader[] = {"pop1900", "pop1910", "pop1920", "pop1930", "pop1940", "pop1950",
                                           "pop1960", "pop1970", "pop1980", "pop1990", "fips",    "name"};
constexpr int CENSUS_FIRST_KEPT = 4;  // column of pop1940

struct CensusRow {
  std::string code;  // fips text as written
  long fips;         // integer part
  // Tests only for a decimal part: 2030 is a whole code, so it is not flagged here although
  // MergeRules folds it away as a 1970 division.
  bool historical;   // decimal code: a unit that no longer exists
  double pop[10];    // 1900..1990, -1 missing
  std::string abbrev, rest;
  long line;
};

// Turns one table row into a CensusRow or stops with its line. It reads fields 0 to 11 by
// position, so geo_read_census must have checked the header first; the table reader has already
// made every row as wide as the header.
static CensusRow parse_row(const CsvTable& t, size_t r) {
  CensusRow row;
  const std::vector<std::string>& f = t.rows[r];
  row.line = t.lines[r];
  for (int i = 0; i < 10; i++) {
    if (f[i] == ".") {
      row.pop[i] = -1;
      continue;
    }
    double v;
    if (!db_parse_number(f[i], &v) || v < 0 || v != (long)v)
      dbfail(t.path, row.line, "%s: \"%s\" is not a count", CensusHeader[i], f[i].c_str());
    row.pop[i] = v;
  }
  row.code = f[10];
  double code;
  if (!db_parse_number(row.code, &code) || code < 0 || code >= 57000)
    dbfail(t.path, row.line, "bad FIPS code \"%s\"", row.code.c_str());
  row.fips = (long)code;
  // 2060.1 is cut to 2060 above and differs from it, so it is historical. The code text is kept as
  // well, because the cut number could no longer tell the two apart.
  row.historical = code != (double)row.fips;
  const std::string& name = f[11];
  if (name.size() < 4 || name[2] != ' ' || name[0] < 'A' || name[0] > 'Z' || name[1] < 'A' || name[1] > 'Z')
    dbfail(t.path, row.line, "name \"%s\" does not start with a state abbreviation", name.c_str());
  row.abbrev = name.substr(0, 2);
  row.rest = name.substr(3);
  return row;
}

// True when the row has a count for 1940 or later; 0 is a count, and only -1 is missing. It
// decides whether a row that no rule places is an error or can be passed over.
static bool has_kept_data(const CensusRow& row) {
  for (int i = CENSUS_FIRST_KEPT; i < 10; i++)
    if (row.pop[i] >= 0) return true;
  return false;
}

static const UnitRule* merge_rule(const std::string& code) {
  for (int i = 0; i < NumMergeRules; i++)
    if (code == MergeRules[i].from) return &MergeRules[i];
  return nullptr;
}

static const SplitRule* split_rule(const std::string& code) {
  for (int i = 0; i < NumSplitRules; i++)
    if (code == SplitRules[i].code) return &SplitRules[i];
  return nullptr;
}

// Fills g from the census file in passes: state rows and 1990 counties, then merges, splits,
// boundary marks, and last the position range of each state. All rows are parsed before g is
// cleared, so a bad header or row leaves the old contents alone, while a failure after that leaves
// g partly filled.
void geo_read_census(const std::string& path, Geography* g) {
  CsvTable t = csv_read(path);
  if (t.header.size() != 12) dbfail(path, 1, "expected 12 columns, found %zu", t.header.size());
  for (int i = 0; i < 12; i++)
    if (t.header[i] != CensusHeader[i])
      dbfail(path, 1, "column %d is \"%s\", expected \"%s\"", i + 1, t.header[i].c_str(), CensusHeader[i]);

  std::vector<CensusRow> rows;
  for (size_t r = 0; r < t.rows.size(); r++) rows.push_back(parse_row(t, r));

  *g = Geography{};
  CensusRowsBefore1940 = 0;
  // States and the 1990 units.
  for (const CensusRow& row : rows) {
    if (row.historical || row.fips == 0) continue;
    // A whole thousand is a state: 15000 is state 15. Its totals are taken as they stand; the
    // merges and splits below change counties only.
    if (row.fips % 1000 == 0) {
      int code = (int)(row.fips / 1000);
      if (code < 1 || code > DB_NUMSTATES) dbfail(path, row.line, "unknown FIPS code %ld", row.fips);
      StateUnit& s = g->state[code];
      if (s.real) dbfail(path, row.line, "state %d listed twice", code);
      s.real = true;
      s.name = row.rest;
      s.abbrev = row.abbrev;
      for (int y = 0; y < DB_NUMYEARS; y++) s.pop[y] = row.pop[CENSUS_FIRST_KEPT + y];
      s.pop1930 = row.pop[CENSUS_FIRST_KEPT - 1];
      continue;
    }
    // A county needs a 1990 count and no merge rule. Kalawao, 15005, is a 1990 unit but is left
    // out here so that its counts can be added to 15009 later.
    if (row.pop[9] < 0 || merge_rule(row.code)) continue;
    CountyUnit u{};
    u.fips = (int)row.fips;
    u.name = u.census_name = county_name(u.fips, row.abbrev, row.rest);
    for (int k = 0; k < NumTodayNames; k++)
      if (TodayNames[k].fips == u.fips) u.name = TodayNames[k].name;
    for (int y = 0; y < DB_NUMYEARS; y++) u.pop[y] = row.pop[CENSUS_FIRST_KEPT + y];
    u.pop1930 = row.pop[CENSUS_FIRST_KEPT - 1];
    u.area = -1;
    g->county.push_back(u);
  }
  // Sorting by code puts the counties of a state next to each other, which the first and end
  // positions below rely on. It must come before index_of is filled, because that map stores
  // positions in this vector.
  std::sort(g->county.begin(), g->county.end(),
            [](const CountyUnit& a, const CountyUnit& b) { return a.fips < b.fips; });
  for (size_t i = 0; i < g->county.size(); i++) {
    int fips = g->county[i].fips;
    if (g->index_of.count(fips)) dbfail(path, 0, "county %05d listed twice", fips);
    if (!g->state[fips / 1000].real) dbfail(path, 0, "county %05d has no state row", fips);
    g->index_of[fips] = (int)i;
  }
  // The loops that set the state ranges run to DB_NUMCOUNTIES, not to the vector's size, so any
  // other count must stop here.
  if ((int)g->county.size() != DB_NUMCOUNTIES)
    dbfail(path, 0, "%zu counties of 1990 after the merges, expected %d", g->county.size(), DB_NUMCOUNTIES);

  // Merges, then splits (a split overrides what a merge added).
  for (const CensusRow& row : rows) {
    if (row.fips == 0 || (!row.historical && row.fips % 1000 == 0)) continue;
    // The test for a decimal code matters: 2060.1 has the integer part of county 2060 and would be
    // dropped as already read, losing its counts for 2261.
    if (!row.historical && g->index_of.count(row.fips)) continue;
    if (const UnitRule* m = merge_rule(row.code)) {
      auto it = g->index_of.find(m->into);
      if (it == g->index_of.end()) dbfail(path, row.line, "merge target %05d is no county", m->into);
      CountyUnit& u = g->county[it->second];
      // Year -1 stands for 1930: CENSUS_FIRST_KEPT - 1 is column 3, pop1930, which has a field of
      // its own in the unit.
      for (int y = -1; y < DB_NUMYEARS; y++) {
        double p = row.pop[CENSUS_FIRST_KEPT + y];
        double& to = y < 0 ? u.pop1930 : u.pop[y];
        if (p < 0) continue;
        // A missing target takes the count itself, since adding to the marker would turn a count
        // of 500 into 499. Several units can share one target, as 51129 and 51785 do with 51550.
        to = to < 0 ? p : to + p;
      }
    } else if (!split_rule(row.code)) {
      if (has_kept_data(row))
        dbfail(path, row.line, "unknown FIPS code %s (%s): not a 1990 county and no rule places it", row.code.c_str(),
               row.rest.c_str());
      CensusRowsBefore1940++;
    }
  }
  // A separate pass, because a merge handled after a split would write a count over the -1. County
  // 2290 shows this: it takes in 2250 by a merge and is blanked by the split of 2160 for the years
  // that unit has counts.
  for (const CensusRow& row : rows) {
    const SplitRule* s = split_rule(row.code);
    if (!s) continue;
    for (CountyUnit& u : g->county) {
      // A state-wide rule compares state numbers: 2900.1 has integer part 2900, so it reaches
      // every county of state 2. Unused target slots hold 0, which is no county's code.
      bool target = s->state_wide ? u.fips / 1000 == row.fips / 1000
                                  : (u.fips == s->into[0] || u.fips == s->into[1] || u.fips == s->into[2]);
      if (!target) continue;
      for (int y = 0; y < DB_NUMYEARS; y++)
        if (row.pop[CENSUS_FIRST_KEPT + y] >= 0) u.pop[y] = -1;
      if (row.pop[CENSUS_FIRST_KEPT - 1] >= 0) u.pop1930 = -1;
    }
  }
  for (int i = 0; i < NumBoundaryRules; i++) {
    const BoundaryRule& r = BoundaryRules[i];
    auto p = g->index_of.find(r.parent), c = g->index_of.find(r.child);
    if (p == g->index_of.end() || c == g->index_of.end())
      dbfail(path, 0, "boundary rule %05d from %05d names no county", r.child, r.parent);
    // Both sides are marked, as a transfer between them distorts the change of each. The decade
    // index starts with the 1940s here, as the table gives 0 to Los Alamos in 1949 and 1 to the
    // annexations of 1955 and 1959, unlike db_decade_year, where 0 is the 1950s.
    g->county[p->second].noncomparable[r.decade] = true;
    g->county[c->second].noncomparable[r.decade] = true;
  }

  // First-county positions.
  for (int s = 1; s <= DB_NUMSTATES; s++) g->state[s].first = -1;
  // Running downwards, the last write for a state is its lowest position; the upward loop below
  // leaves one past its highest. Counties at positions 10 to 14 give first 10 and end 15.
  for (int i = DB_NUMCOUNTIES - 1; i >= 0; i--) g->state[g->county[i].fips / 1000].first = i;
  for (int i = 0; i < DB_NUMCOUNTIES; i++) g->state[g->county[i].fips / 1000].end = i + 1;
  for (int s = 1; s <= DB_NUMSTATES; s++)
    if (g->state[s].real && g->state[s].first < 0) dbfail(path, 0, "state %d has no county", s);
}

// Finds the position in g.county for a county code that may be newer or older than 1990. Returns
// -1 when the state is outside 1 to 56 or has no state row, and -2 when the state is there but the
// code leads to no county. geo_read_census must have filled g.
int geo_unit_of(const Geography& g, int fips) {
  int st = fips / 1000;
  if (st < 1 || st > DB_NUMSTATES || !g.state[st].real) return -1;
  std::string code = dbformat("%d", fips);
  // The code text is rewritten along with fips so that the merge lookup after the loop sees the
  // recoded unit. 12086 becomes 12025, whose position index_of then gives.
  for (int i = 0; i < NumRecodeRules; i++)
    if (code == RecodeRules[i].from) code = dbformat("%d", fips = RecodeRules[i].into);
  if (const UnitRule* m = merge_rule(code)) fips = m->into;
  auto it = g.index_of.find(fips);
  return it == g.index_of.end() ? -2 : it->second;
}
