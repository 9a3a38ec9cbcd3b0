// The scatter plot panel: axes, dots, correlations and the dot under the pointer.
#include "screens/views/scatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decades.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "model/scatter.h"
#include "platform/platform.h"
#include "screens/state/messages.h"
#include "screens/state/place.h"
#include "screens/state/records.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/progress.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"
#include "ui/records.h"

constexpr int COUNTY_DOT = 2;  // dot side, pixels
constexpr int STATE_DOT = 4;
constexpr int PICK_RADIUS = 5;  // a dot this near the pointer is under it
constexpr int TICK = 3;         // tick length, pixels

// [SECTION] State
static ScatterState& S = ScatterPanel;
static ScatterPlot Plot;
static double Xs[NUM_COUNTIES], Ys[NUM_COUNTIES];

int scatter_is_open() { return S.open; }

// [SECTION] Values

static int places() { return Datatype == COUNTY ? NUM_COUNTIES : NUM_STATES; }
static int dot_size() { return Datatype == COUNTY ? COUNTY_DOT : STATE_DOT; }

// Statistic stat of the decade on show into out, by position.
static void read_statistic(int stat, double* out) { decadestatistic(decade_records(), stat, out); }

int ranks_available() { return ModelRun; }

// The student's choice of horizontal axis: the model's rank, or a statistic
// by its label, as another decade's catalogue may hold it at another index.
// Where the choice can't be shown (no run on show, a decade without the
// statistic), the first chosen statistic stands in and the choice stays.
static bool WantRanks = false;
static char XLabel[STAT_TEXT_LEN];

void choose_axis(int stat) {
  WantRanks = stat == X_RANKS;
  if (stat >= 0 && stat < Stats.numstats) snprintf(XLabel, sizeof XLabel, "%s", Stats.list[stat].slabel);
}

// The first chosen statistic, else the catalogue's first.
int first_chosen() {
  for (const Rank& r : VarStats)
    if (r.stat >= 0 && r.stat < Stats.numstats) return r.stat;
  return 0;
}

static void follow_choice() {
  if (WantRanks) {
    S.xstat = ranks_available() ? X_RANKS : first_chosen();
    return;
  }
  for (int i = 0; i < Stats.numstats; i++)
    if (std::strcmp(Stats.list[i].slabel, XLabel) == 0) {
      S.xstat = i;
      return;
    }
  S.xstat = first_chosen();
}

// State positions whose code names no state: no place, so neither shown nor counted.
static int is_place(int p) { return Datatype == COUNTY || State[p + 1].abbrev[0] != 0; }
static int NonPlaces;  // positions of the plot's range that are no place

static void finish_plot(int n, bool xlog) {
  NonPlaces = 0;
  for (int p = 0; p < n; p++)
    if (!is_place(p)) {
      Xs[p] = NO_DATA;
      NonPlaces++;
    }
  scatter_build(&Plot, Xs, Ys, n, xlog, false);
}

static void load_values() {
  const int n = places();
  follow_choice();
  if (S.xstat == X_RANKS) {
    // The ranks the place panel and the export give: from the top, over the
    // places with data. Both orders turned round leave Spearman the agreement.
    static int model_ranks[NUM_COUNTIES], real_ranks[NUM_COUNTIES];
    top_ranks(n, model_ranks, ModelValues);
    top_ranks(n, real_ranks, DecadeValues);
    for (int p = 0; p < n; p++) {
      bool ok = ModelValues[p] != NO_DATA && DecadeValues[p] != NO_DATA;
      Xs[p] = ok ? model_ranks[p] : NO_DATA;
      Ys[p] = ok ? real_ranks[p] : NO_DATA;
    }
    finish_plot(n, false);
    return;
  }
  read_statistic(S.xstat, Xs);
  for (int p = 0; p < n; p++) Ys[p] = DecadeValues[p];
  const Statnamerec& s = Stats.list[S.xstat];
  double lo = Datatype == COUNTY ? s.cntymin : s.stmin, hi = Datatype == COUNTY ? s.cntymax : s.stmax;
  finish_plot(n, scatter_wants_log(lo, hi));
}

// [SECTION] Texts

static double tick_step(const ScatterAxis& a) {
  if (a.log || a.nticks < 2) return a.log ? 1 : std::fabs(a.ticks[0]) > 0 ? std::fabs(a.ticks[0]) : 1;
  return a.ticks[1] - a.ticks[0];
}

static void decade_start(char* buf, int size) { snprintf(buf, (size_t)size, "%d", decade_start_year(DecadeNumber)); }

static void x_title(char* buf, int size) {
  if (S.xstat == X_RANKS) {
    snprintf(buf, (size_t)size, "Model rank (1 = best score)");
    return;
  }
  const Statnamerec& s = Stats.list[S.xstat];
  snprintf(buf, (size_t)size, "%s (%s)%s", s.slabel, s.units, Plot.x.log ? ", log scale" : "");
}

static void y_title(char* buf, int size) {
  char start[16];
  decade_start(start, sizeof start);
  if (S.xstat == X_RANKS) snprintf(buf, (size_t)size, "Real rank (1 = gained most)");
  else
    snprintf(buf, (size_t)size, "Net migration, %% of %s population", start);
}

// [SECTION] Drawing

static void centred(int cx, int y, const char* text) { VLwwritemsg(cx - VLtextwidth(text) / 2, y, text); }

static void draw_axes(int fx, int fy, int fw, int fh) {
  const int ink = VLconvertcolor("ink");
  char buf[64];
  VLsetfont(SMALL);
  VLsetcolor(ink);
  double xstep = tick_step(Plot.x), ystep = tick_step(Plot.y);
  for (int i = 0; i < Plot.x.nticks; i++) {
    int x = fx + 2 + scatter_pixel(&Plot.x, Plot.x.ticks[i], fw - 4);
    VLwdrawline(x, fy + fh, x, fy + fh + TICK);
    scatter_tick_text(Plot.x.ticks[i], xstep, buf, sizeof buf);
    int w = VLtextwidth(buf), left = x - w / 2;
    if (left + w > fx + fw + 8) left = fx + fw + 8 - w;
    VLwwritemsg(left, fy + fh + TICK + 11, buf);
  }
  for (int i = 0; i < Plot.y.nticks; i++) {
    int y = fy + fh - 3 - scatter_pixel(&Plot.y, Plot.y.ticks[i], fh - 4);
    VLwdrawline(fx - TICK, y, fx, y);
    scatter_tick_text(Plot.y.ticks[i], ystep, buf, sizeof buf);
    VLwwritemsg(fx - TICK - 2 - VLtextwidth(buf), y + 4, buf);
  }
  // The zero line of net migration, where it falls inside the plot.
  if (S.xstat != X_RANKS && Plot.y.lo < 0 && Plot.y.hi > 0) {
    int y = fy + fh - 3 - scatter_pixel(&Plot.y, 0.0, fh - 4);
    VLsetcolor(VLconvertcolor("shadow"));
    VLwdrawline(fx + 1, y, fx + fw - 1, y);
  }
  VLsetcolor(ink);
  x_title(buf, sizeof buf);
  centred(fx + fw / 2, fy + fh + TICK + 25, buf);
  y_title(buf, sizeof buf);
  VLwwritemsg(4, fy - 5, buf);
}

static void draw_dots(int fx, int fy, int fw, int fh) {
  const int DOT = dot_size();
  std::memset(S.hasdot, 0, sizeof S.hasdot);
  for (int i = 0; i < Plot.shown; i++) {
    int p = Plot.index[i];
    int x = fx + 2 + scatter_pixel(&Plot.x, Xs[p], fw - 4) - DOT / 2;
    int y = fy + fh - 3 - scatter_pixel(&Plot.y, Ys[p], fh - 4) - DOT / 2;
    S.dotx[p] = x;
    S.doty[p] = y;
    S.hasdot[p] = 1;
    VLsetcolor(DecadeColors[p]);
    VLwfillrect(x, y, DOT, DOT);
  }
}

// Line k of the information field, 12 pixels apart.
static void side_line(int k, const char* text) {
  int x, y;
  VLgetfieldrect("scatterinfo", &x, &y, nullptr, nullptr, nullptr);
  VLwwritemsg(x, y + 10 + 12 * k, text);
}

static void draw_side() {
  VLredrawnamedwindow("scatterside");
  int color;
  VLgetfieldrect("scatterinfo", nullptr, nullptr, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(SMALL);
  char line[96], shown[32], left[32];
  snprintf(line, sizeof line, "Spearman %.3f    Pearson %.3f%s", Plot.spearman, Plot.pearson,
           Plot.x.log ? " (log)" : "");
  side_line(0, line);
  if (!VLcommanum_text(Plot.shown, shown, sizeof shown)) shown[0] = 0;
  if (!VLcommanum_text(Plot.left_out - NonPlaces, left, sizeof left)) left[0] = 0;
  const char* what = Datatype == COUNTY ? "counties" : "states";
  snprintf(line, sizeof line, "%s %s shown, %s without data", shown, what, left);
  side_line(1, line);
  side_line(3, "Dots take the decade map's colours.");
  side_line(4, "Point at a dot to name its place;");
  side_line(5, "point at a map to find its dot.");
}

static void fill_axis_menu();

void scatter_redraw() {
  if (!S.open) return;
  fill_axis_menu();
  load_values();
  S.marked = -1;
  show_screen_window("scatter", 0);
  int fx, fy, fw, fh, bg;
  VLgetfieldrect("scatterplot", &fx, &fy, &fw, &fh, &bg);
  VLsetcolor(bg);
  VLwfillrect(fx, fy, fw, fh);
  VLsetcolor(VLconvertcolor("black"));
  VLwdrawrect(fx - 1, fy - 1, fw + 2, fh + 2);
  draw_axes(fx, fy, fw, fh);
  draw_dots(fx, fy, fw, fh);
  show_screen_window("scatterside", 0);
  draw_side();
  // The pinned place's dot in the new plot.
  Division geo;
  const int pinned = pinned_place(&geo);
  if (pinned >= 0 && geo == Datatype) scatter_mark_place(pinned);
}

// [SECTION] Marking a dot

static void unmark() {
  if (S.marked < 0) return;
  VLsetcurrentnamedwindow("scatter");
  for (int j = 0; j < MARK; j++)
    for (int i = 0; i < MARK; i++) {
      VLsetcolor(S.saved[j * MARK + i]);
      VLwdrawpoint(S.savedx + i, S.savedy + j);
    }
  S.marked = -1;
}

void scatter_mark_place(int p) {
  if (!S.open || p == S.marked) return;
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  unmark();
  if (p >= 0 && p < NUM_COUNTIES && S.hasdot[p]) {
    const int DOT = dot_size();
    VLsetcurrentnamedwindow("scatter");
    S.savedx = S.dotx[p] - (MARK - DOT) / 2;
    S.savedy = S.doty[p] - (MARK - DOT) / 2;
    for (int j = 0; j < MARK; j++)
      for (int i = 0; i < MARK; i++) S.saved[j * MARK + i] = (unsigned char)VLwgetpoint(S.savedx + i, S.savedy + j);
    VLsetcolor(VLconvertcolor("black"));
    VLwdrawrect(S.savedx, S.savedy, MARK, MARK);
    VLsetcolor(VLconvertcolor("white"));
    VLwdrawrect(S.savedx + 1, S.savedy + 1, MARK - 2, MARK - 2);
    VLsetcolor(DecadeColors[p]);
    VLwfillrect(S.dotx[p], S.doty[p], DOT, DOT);
    S.marked = p;
  }
  VLsetcurrentnamedwindow(current);
}

// Position of the dot nearest window point (x, y) within PICK_RADIUS; -1 for none.
int dot_at(int x, int y) {
  const int DOT = dot_size();
  int best = -1, bestd = PICK_RADIUS * PICK_RADIUS + 1;
  for (int i = 0; i < Plot.shown; i++) {
    int p = Plot.index[i];
    int dx = S.dotx[p] + DOT / 2 - x, dy = S.doty[p] + DOT / 2 - y;
    int d = dx * dx + dy * dy;
    if (d < bestd) {
      bestd = d;
      best = p;
    }
  }
  return best;
}

// [SECTION] Commands

static void fill_axis_menu() {
  char name[8];
  for (int i = 0; i < MAX_STATS; i++) {
    snprintf(name, sizeof name, "x%02d", i);
    if (i < Stats.numstats) {
      VLsetmenuitemtext("scatterx", name, Stats.list[i].slabel);
      VLvisiblemenuitem("scatterx", name);
      VLenablemenuitem("scatterx", name);
    } else {
      VLinvisiblemenuitem("scatterx", name);
    }
  }
  if (ranks_available()) VLenablemenuitem("scatterx", "xrk");
  else
    VLdisablemenuitem("scatterx", "xrk");
}
