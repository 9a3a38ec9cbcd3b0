// The experiments dialog's rows, its count of runs and its repaint.
#include "screens/views/expdialog.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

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

// Every statistic on the row's two lines: targets with their units as the
// pull window shows them, else bare numbers; a line that cannot hold the
// rest ends in "..." (a label too long for a line).
StatLines stat_lines(const Experiment& e, int width) {
  const int font = VLPgetfont();
  VLsetfont(SMALL);
  StatLines out;
  for (bool units : {true, false}) {
    std::string line[2];
    int l = 0;
    bool fits = true;
    for (const ExperimentStat& s : e.stats) {
      const std::string item = stat_text(e, s, units);
      const std::string joined = line[l].empty() ? item : line[l] + ";  " + item;
      if (VLtextwidth(joined.c_str()) <= width || line[l].empty()) {
        line[l] = joined;
      } else if (l == 0) {
        line[++l] = item;
      } else {
        line[l] += ";  " + item;
        fits = false;
      }
      if (VLtextwidth(line[l].c_str()) > width) fits = false;
    }
    out = {line[0], line[1]};
    if (fits) break;
  }
  for (std::string* line : {&out.first, &out.second}) {
    if (VLtextwidth(line->c_str()) <= width) continue;
    while (!line->empty() && VLtextwidth((*line + "...").c_str()) > width) line->pop_back();
    *line += "...";
  }
  VLsetfont(font);
  return out;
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
