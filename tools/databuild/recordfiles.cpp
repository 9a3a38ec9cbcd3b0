/*
 * Renders the geography as the text of the county, county name, state and alias files, building
 * each in memory and handing it back as a string. Counties keep the order of g.county, so an index
 * means the same county here as in the other tables. Values that would break a file's layout go to
 * dbfail.
 */
#include "recordfiles.h"

#include <algorithm>

const char* const StateColorName = "lgray";

constexpr size_t MAX_NAMES_TEXT = 65535;  // positions are 16-bit
constexpr size_t MAX_STATE_NAME = 21;

void rec_write_counties(const Geography& g, std::string* qdf, std::string* names) {
  names->clear();
  std::string pairs;
  for (const CountyUnit& u : g.county) {
    // Names are told apart only by their line feed, so one inside a name would cut it short.
    if (u.name.find('\n') != std::string::npos || u.name.find('\0') != std::string::npos)
      dbfail("county.txt", 0, "name of county %05d holds a line end", u.fips);
    // The offset is taken before the name is appended: the first is 0, and after "Autauga County,
    // AL" (18 bytes and a line feed) the next is 19.
    pairs += dbformat("%d %zu\n", u.fips, names->size());
    *names += u.name + "\n";
  }
  if (names->size() > MAX_NAMES_TEXT)
    dbfail("county.txt", 0, "names text of %zu bytes, positions allow %zu", names->size(), MAX_NAMES_TEXT);
  *qdf =
      "database= ZUN_qdf\n"
      "# The counties of the data set in index order (index 1 is the first pair).\n"
      "# fipscode: state code times 1000 plus county code.\n"
      "# position: byte offset of the county's name in county.txt; every name\n"
      "# there is ended by a line feed.\n";
  *qdf += dbformat("namelen= %zu\n", names->size());
  *qdf += "format= fipscode position tamrof\n" + pairs + "endformat\n";
}

std::string rec_write_states(const Geography& g) {
  std::string out =
      "database= ZUN_qdf\n"
      "# The states by FIPS state code: name and abbreviation end at a tab;\n"
      "# position is the array position of the state's first county.\n"
      "format= fipscode name abbrev position color tamrof\n";
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    const StateUnit& s = g.state[code];
    // Codes without a state get no record, so a record's place in the file is not its code.
    if (!s.real) continue;
    if (s.name.empty() || s.name.size() > MAX_STATE_NAME || s.name.find("  ") != std::string::npos)
      dbfail("state.qdf", 0, "state name \"%s\" does not fit a record", s.name.c_str());
    out += dbformat("%d\t%s\t%s\t%d\t%s\n", code, s.name.c_str(), s.abbrev.c_str(), s.first, StateColorName);
  }
  return out + "endformat\n";
}

std::string rec_write_aliases(const Geography& g) {
  struct Alias {
    int fips;
    std::string name, why;
  };
  std::vector<Alias> list;
  for (int k = 0; k < NumTodayNames; k++) {
    const TodayName& t = TodayNames[k];
    const CountyUnit& u = g.county[g.index_of.at(t.fips)];
    list.push_back({t.fips, u.census_name, dbformat("1990 census name; %s", t.note)});
  }
  for (int k = 0; k < NumMergeRules; k++) {
    // Only the start of the note is compared; rules with other notes give no alias.
    const UnitRule& m = MergeRules[k];
    // The 1990 units merged into a county of the set.
    if (std::string(m.note).compare(0, 9, "1990 unit") == 0) list.push_back({m.into, m.from_name, m.note});
  }
  // Stable, so a county's census name stays ahead of its merged units, as they were added.
  std::stable_sort(list.begin(), list.end(), [](const Alias& a, const Alias& b) { return a.fips < b.fips; });
  std::string out =
      "# Other names of the counties of county.txt, for finding a county by name.\n"
      "# Fields separated by |: the county's FIPS code (as in county.qdf), another\n"
      "# name it is known by (1990 census spelling, former name, merged unit), why.\n";
  for (const Alias& a : list) {
    if (a.name.find_first_of("|\n") != std::string::npos) dbfail("county-aliases.txt", 0, "alias holds a separator");
    out += dbformat("%05d|%s|%s\n", a.fips, a.name.c_str(), a.why.c_str());
  }
  return out;
}
