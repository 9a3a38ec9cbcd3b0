// The experiments dialog's rows, its count of runs and its repaint.
#include "screens/views/expdialog.h"

#include <algorithm>
#include <cstdio>

#include "model/decades.h"
#include "platform/platform.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/rowlist.h"
#include "screens/views/simslots.h"
#include "ui/public.h"

std::string first_line(const Experiment& e) {
  char text[96], decade[16];
  decade_name(decade, sizeof decade, e.decade);
  std::snprintf(text, sizeof text, "%-7s %s, %s   %s", e.agreement.c_str(), decade,
                e.geography == STATE ? "states" : "counties", e.time.c_str());
  return text;
}

namespace {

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

}  // namespace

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

namespace {

void set_paging_buttons() {
  const int first = rowlist_first(), page = rowlist_pagesize(), n = rowlist_count();
  if (first > 0) VLenablebutton("experiments", "explater", 1);
  else
    VLdisablebutton("experiments", "explater", 1);
  if (first + page < n) VLenablebutton("experiments", "expearlier", 1);
  else
    VLdisablebutton("experiments", "expearlier", 1);
}

}  // namespace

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

void redrawrecorddialogs() {
  redrawslots();
  if (ExperimentsWinActive) {
    VLredrawnamedwindow("experiments");
    rowlist_redraw();
    show_count();
  }
}
