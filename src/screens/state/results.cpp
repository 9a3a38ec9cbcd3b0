// The last run's settings and the statistics chosen as of the previous event.
#include "screens/state/results.h"

#include <cstdio>
#include <cstring>

#include "model/catalogue.h"
#include "screens/state/state.h"

Settings current_settings() {
  Settings s;
  s.decade = DecadeNumber;
  s.geo = Datatype;
  for (int k = 0; k < NUM_SLOTS; k++) s.slots[k] = VarStats[k];
  return s;
}

bool same_settings(const Settings& a, const Settings& b) {
  if (a.decade != b.decade || a.geo != b.geo) return false;
  for (int k = 0; k < NUM_SLOTS; k++) {
    const Rank &x = a.slots[k], &y = b.slots[k];
    if (x.stat != y.stat) return false;
    if (x.stat != -1 && (x.target != y.target || x.weight != y.weight)) return false;
  }
  return true;
}

bool Remembered = false;  // LastRun holds the settings of the result on show
int RunsSeen = 0;         // RunsMade when LastRun was taken
bool Stale = false;       // that result no longer matches
Settings LastRun;
Chosen Before;

void remember_chosen() {
  Before.decade = DecadeNumber;
  Before.geo = Datatype;
  Before.n = 0;
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s < 0 || s >= Stats.numstats) continue;
    std::snprintf(Before.label[Before.n], STAT_TEXT_LEN, "%s", Stats.list[s].slabel);
    Before.n++;
  }
}

bool still_chosen(const char* label) {
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s >= 0 && s < Stats.numstats && std::strcmp(Stats.list[s].slabel, label) == 0) return true;
  }
  return false;
}

// An out-of-date run of the other geography is not shown beside its maps.
int model_on_show() { return ModelRun || (Remembered && Stale && LastRun.geo == Datatype); }
int model_out_of_date() { return !ModelRun && Remembered && Stale && LastRun.geo == Datatype; }
int model_elsewhere() { return !ModelRun && Remembered && Stale && LastRun.geo != Datatype; }
Division model_geography() { return ModelRun || !Remembered ? Datatype : LastRun.geo; }

void results_reset() {
  Remembered = false;
  Stale = false;
  remember_chosen();
}
