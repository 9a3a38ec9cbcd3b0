// The last run's settings: whether the model map on show still matches the
// choice. A run's settings (decade, geography, slots) are remembered; once
// they change, or the model result is given up (ModelRun cleared), the map
// and the agreement stay on show, faded and marked out of date, until the
// next run.
#pragma once

#include "common/types.h"
#include "model/records.h"
#include "screens/state/slots.h"

// What a run depends on.
struct Settings {
  int decade;
  Division geo;
  Rank slots[NUM_SLOTS];
};

// The settings on the screen now, and whether two are the same run.
Settings current_settings();
bool same_settings(const Settings& a, const Settings& b);

// The chosen statistics as of the previous event, with their labels, to
// name the ones a decade change drops.
struct Chosen {
  int decade = 0;
  Division geo = COUNTY;
  int n = 0;
  char label[NUM_SLOTS][STAT_TEXT_LEN];
};

extern bool Remembered;  // LastRun holds the settings of the result on show
extern int RunsSeen;     // RunsMade when LastRun was taken
extern bool Stale;       // that result no longer matches
extern Settings LastRun;
extern Chosen Before;  // the chosen statistics as of the previous event

// Takes the chosen statistics' labels into Before.
void remember_chosen();
// A statistic is chosen still when a slot holds one of the same label.
bool still_chosen(const char* label);

// 1 while a model map is on show, current (ModelRun) or out of date.
int model_on_show();
// 1 while the model map on show is out of date.
int model_out_of_date();
// 1 while the last run is of the other geography: no model map is on show.
int model_elsewhere();
// Geography of the model map on show.
Division model_geography();

// Forgets the last run (a simulation was loaded: the file decides).
void results_reset();
