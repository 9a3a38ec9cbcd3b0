// The counties' other names, read once per data folder.
#include "screens/state/aliases.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "model/geography.h"

namespace {

struct Alias {
  int pos;  // the county's position
  std::string name;
};

// A linear search by FIPS code; its -1 makes aliases() skip the line.
int position_of_fips(long fips) {
  for (int p = 0; p < NUM_COUNTIES; p++)
    if (County[p].fips == fips) return p;
  return -1;
}

// Lines "fips|other name|why"; comments (#) and lines of an unknown county skipped.
const std::vector<Alias>& aliases() {
  static std::string folder;
  static std::vector<Alias> list;
  static bool read = false;
  // The list is kept until Datapath changes. A file that can't be opened counts as read too, so it
  // is not tried again for the same folder.
  if (read && folder == Datapath) return list;
  read = true;
  folder = Datapath;
  list.clear();
  FILE* f = std::fopen((folder + "county-aliases.txt").c_str(), "r");
  if (!f) return list;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    if (line[0] == '#') continue;
    char* end;
    const long fips = std::strtol(line, &end, 10);
    // Without digits strtol leaves end at line; otherwise the bar must follow the number directly.
    if (end == line || *end != '|') continue;
    const char* name = end + 1;
    const char* bar = std::strchr(name, '|');
    if (!bar) continue;
    const int pos = position_of_fips(fips);
    if (pos >= 0) list.push_back({pos, std::string(name, (size_t)(bar - name))});
  }
  std::fclose(f);
  return list;
}

}  // namespace

// Compares only as many characters as text has, or searches within the name when anywhere is set.
// The first match in file order wins, and an empty text matches the first alias.
int county_by_alias(const char* text, bool anywhere) {
  const size_t n = std::strlen(text);
  for (const Alias& a : aliases()) {
    const bool hit = anywhere ? strcasestr(a.name.c_str(), text) != nullptr : strncasecmp(a.name.c_str(), text, n) == 0;
    if (hit) return a.pos;
  }
  return -1;
}
