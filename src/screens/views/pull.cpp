// The pull window: one slot of three rows per chosen statistic, with a target
// slider (mean tick and value text) and, for two or more statistics, an
// importance slider. Knob positions are pull-window x positions; the
// fractions they give are stored in the slot's Rank record.
#include "screens/views/pull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/settings.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/state/sliderscale.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/public.h"
#include "ui/records.h"

// [SECTION] Layout fields

Field field(const char* name) {
  Field f;
  VLgetfieldrect(name, &f.x, &f.y, &f.wd, &f.ht, &f.color);
  return f;
}

namespace {

constexpr int VALUE_TEXT_LEN = 40;

// The catalogue entry of a slot's statistic; null when the index lies outside
// the loaded catalogue (a slot kept from a decade with more statistics).
const Statnamerec* slot_stat(int stat) { return stat >= 0 && stat < Stats.numstats ? &Stats.list[stat] : nullptr; }

int slot_top(const Field& slot, int s) { return slot.y + SLOT_ROWS * s * slot.ht; }

// The target scale of a statistic for the current geography.
TargetScale scale_of(const Statnamerec& rec) {
  return Datatype == STATE ? target_scale(rec.stmin, rec.stmax) : target_scale(rec.cntymin, rec.cntymax);
}

// The pull-window x that puts the knob of a slider at x, width wide, on the
// place nearest to fraction f, so that drawing the window again leaves every
// fraction as it is. 0 and 1 keep the positions x and x + width.
int knob_position(int x, int width, double f) {
  if (f <= 0.0 || f >= 1.0) return (int)(width * f) + x;
  return x + 1 + (int)std::lround(f * (width - 3));
}

// An importance as it is shown: two decimals.
std::string fixed_weight(double w) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", w);
  return buf;
}

}  // namespace

// [SECTION] One slider

double getmeanposition(double datamean, double datamin, double datamax) {
  if (datamax - datamin != 0) return (datamean - datamin) / (datamax - datamin);
  return datamean >= datamin ? 1.0 : 0.0;
}

double drawslider(int x, int y, int width, int height, int scolor, int barcolor, int position, int tickmark,
                  int tickcolor) {
  VLsetcolor(scolor);
  VLwdrawline(x, y, x, y + height);
  VLwdrawline(x + width, y, x + width, y + height);
  VLwdrawline(x, y + height / 2, x + width, y + height / 2);

  if (tickmark > 0) {
    int tx = tickmark;
    if (tickmark <= x) tx = x + 1;
    else if (tickmark >= x + width)
      tx = x + width - 1;
    VLsetcolor(tickcolor);
    VLwdrawline(tx, y, tx, y + height / 2);
  }

  int offset;
  if (position <= x) offset = 0;
  else if (position > x + width - 2)
    offset = width - 3;
  else
    offset = position - x - 1;
  VLsetcolor(barcolor);
  VLwfillrect(x + offset + 1, y + 1, 2, height - 1);
  // A slider needs at least one knob place beyond the first.
  return width > 3 ? (double)offset / (double)(width - 3) : 0.0;
}

void writeslideval(int x, int y, int wd, int stat, double pos, double weight) {
  double value;
  const Statnamerec* rec = slot_stat(stat);
  if (weight != -1.0) {
    value = weight;
  } else {
    if (!rec) return;
    const double lo = Datatype == STATE ? rec->stmin : rec->cntymin;
    const double hi = Datatype == STATE ? rec->stmax : rec->cntymax;
    if (pos == 1.0) value = hi;
    else if (pos == 0.0)
      value = lo;
    else
      value = lo + pos * (hi - lo);
  }
  char text[VALUE_TEXT_LEN + 1];
  std::string shown = weight != -1.0 ? fixed_weight(value) : stat_value_text(value, rec->units);
  // The text stays between the step buttons, inside the cleared width.
  if (weight == -1.0 && VLtextwidth(shown.c_str()) > wd + 2) shown = stat_value_text(value, rec->units, true);
  std::snprintf(text, sizeof text, "%s", shown.c_str());
  VLwwritemsg(x + (wd - VLtextwidth(text)) / 2, y, text);
}

// [SECTION] A slot's two sliders

// Draws the target slider of a slot with the knob at position. A knob the
// student moved sets the target from its place on the slider's scale; the
// window's own drawing (keep set) leaves the stored target as it is, so that
// a redraw or a loaded file never changes the model.
static void draw_target(int statindex, int position, int slot, bool keep) {
  const Field ps = field("pullslot"), ts = field("targetslider"), st = field("slidertext");
  const Field tick = field("pullmeantick");
  const Statnamerec* rec = slot_stat(statindex);
  if (!rec || slot < 0 || slot >= NUM_SLOTS) return;
  const int top = slot_top(ps, slot);
  const TargetScale scale = scale_of(*rec);

  const double m = Datatype == STATE ? getmeanposition(rec->stmean, rec->stmin, rec->stmax)
                                     : getmeanposition(rec->cntymean, rec->cntymin, rec->cntymax);
  // A mean outside its range (a hand-made data file) ticks at the nearer end.
  const double mknob = knob_of_target(scale, std::clamp(m, 0.0, 1.0));
  const int meanposition = (int)(mknob * ts.wd + ps.x + ts.x + 1);

  VLwclearrect(ps.x + ts.x - 1, top + ps.ht, ts.wd + 3, 2 * ps.ht);
  VLsetcolor(st.color);
  VLsetfont(LARGE);
  VLwwritenamedmsg(ps.x + ts.x + st.x, top + ps.ht + ts.y + st.y, "target");

  VarStats[slot].targpos = position;
  const double knob =
      drawslider(ps.x + ts.x, top + ps.ht + ts.y, ts.wd, ts.ht, ps.color, ts.color, position, meanposition, tick.color);
  if (!keep) VarStats[slot].target = target_of_knob(scale, knob);
  VLsetcolor(ps.color);
  VLsetfont(SMALL);
  writeslideval(ps.x + ts.x, top + ps.ht + ts.ht + 10, ts.wd, VarStats[slot].stat, VarStats[slot].target, -1.0);
}

void drawtargetslider(int statindex, int position, int slot) { draw_target(statindex, position, slot, false); }

// The importance slider of a slot; keep as for the target slider.
static void draw_importance(int position, int slot, bool keep) {
  const Field ps = field("pullslot"), ws = field("weightslider"), st = field("slidertext");
  if (slot < 0 || slot >= NUM_SLOTS) return;
  const int top = slot_top(ps, slot);
  const int x = ps.x + ps.wd + ws.x;

  VLwclearrect(x, top + ws.y, ws.wd + 1, ws.ht + ws.y);
  // The value line under it, which runs wider than the slider.
  int fw;
  VLgetbuttonspecs("pull", "pullrect", nullptr, nullptr, &fw, nullptr, nullptr);
  VLwclearrect(x - 1, top + ws.y + ws.ht + 1, ps.x + fw - x + 1, st.ht - ws.ht + 3);

  VarStats[slot].imppos = position;
  const double knob = drawslider(x, top + ws.y, ws.wd, ws.ht, ps.color, ws.color, position, -1, ps.color);
  if (!keep) VarStats[slot].weight = knob;

  // "importance 0.45", centred under the slider.
  char text[VALUE_TEXT_LEN + 1];
  std::snprintf(text, sizeof text, "%s %s", VLgetmsg("importance"), fixed_weight(VarStats[slot].weight).c_str());
  VLsetcolor(st.color);
  VLsetfont(LARGE);
  VLwwritemsg(x + (ws.wd - VLtextwidth(text)) / 2, top + ws.y + st.ht, text);
}

void drawimpslider(int, int position, int slot) { draw_importance(position, slot, false); }

// [SECTION] The window

// Step buttons of slot s: "dt<s>", "it<s>" of the target slider and "di<s>",
// "ii<s>" of the importance slider, shown while their slider is.
static void show_step_buttons() {
  static const char* const target_steps[] = {"dt", "it"};
  static const char* const weight_steps[] = {"di", "ii"};
  char name[8];
  for (int s = 0; s < NUM_SLOTS; s++) {
    const bool chosen = slot_stat(VarStats[s].stat) != nullptr;
    for (const char* prefix : target_steps) {
      std::snprintf(name, sizeof name, "%s%d", prefix, s);
      if (chosen) VLvisiblebutton("pull", name, 0);
      else
        VLinvisiblebutton("pull", name, 0);
    }
    for (const char* prefix : weight_steps) {
      std::snprintf(name, sizeof name, "%s%d", prefix, s);
      if (chosen && NumRankStats > 1) VLvisiblebutton("pull", name, 0);
      else
        VLinvisiblebutton("pull", name, 0);
    }
  }
}

void drawpull() {
  show_step_buttons();
  show_screen_window("pull", Use_bstore);
  int fw;
  VLgetbuttonspecs("pull", "pullrect", nullptr, nullptr, &fw, nullptr, nullptr);
  const Field ps = field("pullslot"), ts = field("targetslider"), ws = field("weightslider");
  const int light = VLconvertcolor("white"), dark = VLconvertcolor("dgray");
  const int bottom_row = SLOT_ROWS * ps.ht - 1;

  for (int s = 0; s < NUM_SLOTS; s++) {
    const Statnamerec* rec = slot_stat(VarStats[s].stat);
    if (!rec) continue;
    const int top = slot_top(ps, s);
    VLsetcolor(light);
    VLwdrawline(ps.x + 1, top, ps.x + fw + 1, top);
    VLwdrawline(ps.x + 1, top, ps.x + 1, top + bottom_row);
    VLsetcolor(dark);
    VLwdrawline(ps.x + 1, top + bottom_row, ps.x + fw + 1, top + bottom_row);
    VLwdrawline(ps.x + fw + 1, top, ps.x + fw + 1, top + bottom_row);

    VLsetcolor(ps.color);
    VLsetfont(LARGE);
    VLwwritemsg(ps.x + 3, top + 15, rec->slabel);

    const double knob = knob_of_target(scale_of(*rec), VarStats[s].target);
    draw_target(VarStats[s].stat, knob_position(ps.x + ts.x, ts.wd, knob), s, true);
    if (NumRankStats > 1) draw_importance(knob_position(ps.x + ps.wd + ws.x, ws.wd, VarStats[s].weight), s, true);
  }
}
