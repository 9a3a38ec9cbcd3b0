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
#include "screens/stattext.h"
#include "screens/state.h"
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

std::string second_line(const Experiment& e) {
  std::string t;
  for (const ExperimentStat& s : e.stats) {
    // The target as the pull window shows it; the importance where it has one.
    t += (t.empty() ? "" : ";  ") + s.label + " " + stat_value_text(s.target, s.units.c_str());
    if (e.stats.size() > 1) {
      char v[32];
      std::snprintf(v, sizeof v, " (%.2f)", s.importance);
      t += v;
    }
  }
  return t;
}

void set_paging_buttons() {
  const int first = rowlist_first(), page = rowlist_pagesize(), n = rowlist_count();
  if (first > 0) VLenablebutton("experiments", "explater", 1);
  else VLdisablebutton("experiments", "explater", 1);
  if (first + page < n) VLenablebutton("experiments", "expearlier", 1);
  else VLdisablebutton("experiments", "expearlier", 1);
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
  else std::snprintf(text, sizeof text, "%s %d %s %d %s %d", VLgetmsg("runsfrom"), first + 1, VLgetmsg("runsto"), last,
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
  std::vector<ListRow> rows;
  for (const Experiment& e : Runs) rows.push_back({first_line(e), second_line(e), false});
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
