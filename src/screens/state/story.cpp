// Every decade's net migration of every place, kept per geography.
#include "screens/state/story.h"

#include <cmath>
#include <cstring>

#include "common/settings.h"
#include "model/datafile.h"
#include "model/decadetable.h"

namespace {

struct StoryTable {
  BigString datapath;  // the folder it was read from; empty before the first read
  double value[NUM_DECADES][NUM_COUNTIES];
};

StoryTable Tables[2];  // counties, states

StoryTable& table_of(Division geo) { return Tables[geo == COUNTY ? 0 : 1]; }

// The net migration column of one decade's file into values, by position.
void read_decade(double* values, int item, Division geo) {
  const int n = division_count(geo);
  for (int p = 0; p < n; p++) values[p] = NO_DATA;
  char digits[8];
  decade_digits(digits, sizeof digits, decade_number(item));
  BigString fname;
  datafile_name(fname, Datapath, digits, geo);
  static DecadeTable t;
  if (!readdecadetable(&t, fname, geo)) return;
  const int lines = t.failline ? t.failline - NUM_HEADER_LINES - 1 : n;
  for (int p = 0; p < lines && p < n; p++) {
    if (t.ncols[p] <= COL_NET_MIGRATION || (t.badfield[p] && t.badfield[p] <= COL_NET_MIGRATION + 1)) continue;
    const double index = std::trunc(t.cols[p][COL_INDEX]);
    if (index < 1 || index > n) continue;
    values[(int)index - 1] = t.cols[p][COL_NET_MIGRATION];
  }
}

}  // namespace

PlaceStory place_story(int pos, Division geo) {
  StoryTable& t = table_of(geo);
  if (t.datapath[0] == '\0' || std::strcmp(t.datapath, Datapath) != 0) {
    for (int item = 0; item < NUM_DECADES; item++) read_decade(t.value[item], item, geo);
    std::memcpy(t.datapath, Datapath, sizeof t.datapath);
  }
  PlaceStory s;
  for (int item = 0; item < NUM_DECADES; item++)
    s.value[item] = pos >= 0 && pos < division_count(geo) ? t.value[item][pos] : NO_DATA;
  return s;
}
