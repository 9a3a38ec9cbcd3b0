// The experiments dialog: the runs of the log, newest first, a page at a
// time; choosing one runs it again.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/explog.h"
#include "screens/recorddialogs.h"
#include "screens/redraw.h"
#include "screens/rowlist.h"
#include "screens/simslots.h"
#include "screens/state.h"
#include "screens/stattext.h"
#include "ui/help.h"
#include "ui/public.h"

int ExperimentsWinActive = 0;

namespace {

constexpr int HELP_EXPERIMENTS = 22;
constexpr int HELP_NO_EXPERIMENTS = 23;

std::vector<Experiment> Runs;  // newest first

std::string first_line(const Experiment& e) {
  char text[96];
  std::snprintf(text, sizeof text, "%-7s 19%ds, %s   %s", e.agreement.c_str(), e.decade,
                e.geography == STATE ? "states" : "counties", e.time.c_str());
  return text;
}

// One statistic: its label, its target, with units or as a bare number,
// and its importance where it has one.
std::string stat_text(const Experiment& e, const ExperimentStat& s, bool units) {
  std::string t = s.label + " " + (units ? stat_value_text(s.target, s.units.c_str()) : number_text(s.target));
  if (e.stats.size() > 1) {
    char v[32];
    std::snprintf(v, sizeof v, " (%.2f)", s.importance);
    t += v;
  }
  return t;
}

// The statistics as they fit the row's width: targets with their units as
// the pull window shows them, else bare numbers, else as many statistics as
// fit and how many more there are.
std::string second_line(const Experiment& e, int width) {
  const int font = VLPgetfont();
  VLsetfont(SMALL);
  std::string t;
  for (bool units : {true, false}) {
    t.clear();
    for (const ExperimentStat& s : e.stats) t += (t.empty() ? "" : ";  ") + stat_text(e, s, units);
    if (VLtextwidth(t.c_str()) <= width) break;
  }
  for (size_t shown = e.stats.size() - 1; VLtextwidth(t.c_str()) > width && shown > 0; shown--) {
    t.clear();
    for (size_t k = 0; k < shown; k++) t += (t.empty() ? "" : ";  ") + stat_text(e, e.stats[k], false);
    t += ";  and " + std::to_string(e.stats.size() - shown) + " more";
  }
  VLsetfont(font);
  return t;
}

void set_paging_buttons() {
  const int first = rowlist_first(), page = rowlist_pagesize(), n = rowlist_count();
  if (first > 0) VLenablebutton("experiments", "explater", 1);
  else
    VLdisablebutton("experiments", "explater", 1);
  if (first + page < n) VLenablebutton("experiments", "expearlier", 1);
  else
    VLdisablebutton("experiments", "expearlier", 1);
}

// "Runs 11 to 20 of 34".
void show_count() {
  int x, y, wd, ht, color;
  VLsetcurrentnamedwindow("experiments");
  VLgetfieldrect("expcount", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(SMALL);
  const int first = rowlist_first(), n = rowlist_count();
  const int last = std::min(first + rowlist_pagesize(), n);
  char text[80];
  if (n == 0) std::snprintf(text, sizeof text, "%s", VLgetmsg("noruns"));
  else
    std::snprintf(text, sizeof text, "%s %d %s %d %s %d", VLgetmsg("runsfrom"), first + 1, VLgetmsg("runsto"), last,
                  VLgetmsg("runsof"), n);
  VLwwritemsg(x, y + 10, text);
  set_paging_buttons();
}

void chose_run(int item) {
  if (item < 0 || item >= (int)Runs.size()) return;
  const Experiment e = Runs[item];
  expclose();
  rerun_experiment(e);
}

void scroll(int by) {
  rowlist_show(rowlist_first() + by);
  show_count();
}

}  // namespace

int experiments() {
  Runs = read_experiments();
  std::reverse(Runs.begin(), Runs.end());
  // The second line is written from x 3 and clipped 4 pixels short of the row's end.
  int rowwd = 0;
  VLgetfieldrect("explab", nullptr, nullptr, &rowwd, nullptr, nullptr);
  std::vector<ListRow> rows;
  for (const Experiment& e : Runs) rows.push_back({first_line(e), second_line(e, rowwd - 8), false});
  ExperimentsWinActive = 1;
  VLdisplayhelpmessage(Runs.empty() ? HELP_NO_EXPERIMENTS : HELP_EXPERIMENTS);
  setdecadelook(1);
  VLdrawnamedwindow("experiments", Use_bstore, 1);
  rowlist_open("experiments", "exprect", "explab", "expdim", rows, chose_run);
  show_count();
  return 1;
}

int expearlier() {
  scroll(rowlist_pagesize());
  return 1;
}

int explater() {
  scroll(-rowlist_pagesize());
  return 1;
}

int expclose() {
  VLremovenamedwindow("experiments");
  ExperimentsWinActive = 0;
  rowlist_close();
  if (!Use_bstore) redraw_all();
  setdecadelook(0);
  VLdisplayhelpmessage(Savemsg);
  return 1;
}

int dragexp(int x, int y, int status) { return rowlist_drag(x, y, status); }

void redrawrecorddialogs() {
  redrawslots();
  if (ExperimentsWinActive) {
    VLredrawnamedwindow("experiments");
    rowlist_redraw();
    show_count();
  }
}
