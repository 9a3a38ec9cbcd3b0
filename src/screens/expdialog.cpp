// The experiments dialog: the runs of the log, newest first, a page at a
// time; choosing one runs it again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/settings.h"
#include "model/catalogue.h"
#include "model/targets.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/recorddialogs.h"
#include "screens/run.h"
#include "screens/sliders.h"
#include "screens/state/results.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/expdialog.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "screens/views/rowlist.h"
#include "screens/views/scatter.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

constexpr int HELP_RUN_NOT_POSSIBLE = 18;

// Catalogue index of the statistic labelled label for Datatype; -1 if none.
int stat_by_label(const std::string& label) {
  for (int i = 0; i < Stats.numstats; i++) {
    const Statnamerec& s = Stats.list[i];
    if ((Datatype == STATE ? s.state_act : s.county_act) && label == s.slabel) return i;
  }
  return -1;
}

double clamp_unit(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

constexpr int HELP_EXPERIMENTS = 22;
constexpr int HELP_NO_EXPERIMENTS = 23;

std::vector<Experiment> Runs;  // newest first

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
  for (const Experiment& e : Runs) {
    const StatLines stats = stat_lines(e, rowwd - 8);
    rows.push_back({first_line(e), stats.first, false, stats.second});
  }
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

int rerun_experiment(const Experiment& e) {
  const Division from = Datatype;
  Datatype = e.geography;
  if (!getdecadeitem((e.decade - 50) / 10, 0)) {
    Datatype = from;  // the run's data file refused: nothing changes
    return 0;
  }
  if (from != e.geography) drawdatatypehighlight();
  Rank slots[NUM_SLOTS];
  int n = 0;
  for (const ExperimentStat& st : e.stats) {
    if (n == NUM_SLOTS) break;
    const int stat = stat_by_label(st.label);
    if (stat < 0) {
      VLbell();
      VLdisplayhelpmessage(HELP_RUN_NOT_POSSIBLE);
      return 0;
    }
    const Statnamerec& s = Stats.list[stat];
    const double lo = Datatype == STATE ? s.stmin : s.cntymin, hi = Datatype == STATE ? s.stmax : s.cntymax;
    // The sliders' own fractions where the line has them, the very run again,
    // unless the target was changed in the file since: then the target.
    const bool slider = st.target_slider >= 0 && std::fabs(target_value(st.target_slider, lo, hi) - st.target) <=
                                                     0.5 * std::pow(10.0, -st.decimals) * (1 + 1e-9);
    const double target = slider ? st.target_slider : fraction_for_value(st.target, lo, hi);
    const bool knob = st.importance_slider >= 0 && std::fabs(st.importance_slider - st.importance) <= 0.005 + 1e-12;
    const double weight = knob ? st.importance_slider : clamp_unit(st.importance);
    slots[n++] = Rank{stat, target, 0.0, 1.0, weight, 0, 0};
  }
  for (int s = 0; s < NUM_SLOTS; s++) {
    if (s < n) VarStats[s] = slots[s];
    else
      VarStats[s].stat = -1;
  }
  NumRankStats = n;
  // The run's own choice: nothing of the one before was dropped or moved.
  TargetsMoved.n = 0;
  remember_chosen();
  DrawPulls = 1;
  VLenablebutton("controls", "run", 1);
  if (!scatter_is_open()) setpull();  // the scatter plot covers the pull window
  return runmodel();
}
