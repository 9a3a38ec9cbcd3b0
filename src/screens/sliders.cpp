// The pull window's commands: showing it, dragging its knobs and the step buttons.
#include "screens/sliders.h"

#include "model/catalogue.h"
#include "screens/scatterpanel.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/pull.h"
#include "screens/views/redraw.h"
#include "screens/views/scatter.h"
#include "ui/focus.h"
#include "ui/public.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

void setpull() {
  // The sliders come back in place of the scatter plot.
  if (scatter_is_open()) {
    scatter_hide();
    redraw_all();
    return;
  }
  drawpull();
}

// [SECTION] Dragging

namespace {

// Lives from one DRAG_INIT to the next.
struct DragState {
  Field ps, ts, ws;
  int slot, row, col;
  bool inslot;
  int firstx, lastx, oldx;
  int statindex;
};
DragState Drag = {};

bool slot_empty(int slot) { return slot < 0 || slot >= NUM_SLOTS || VarStats[slot].stat == -1; }

// Only the target slider (column 0, row 1) and the importance slider (column 1) take the mouse.
bool off_slider(const DragState& d) {
  return slot_empty(d.slot) || (d.col != 0 && d.col != 1) || (d.col == 0 && d.row != 1);
}

void drag_init(int x, int y) {
  DragState& d = Drag;
  d.ps = field("pullslot");
  d.ts = field("targetslider");
  d.ws = field("weightslider");
  const int r = (y - d.ws.y) / d.ps.ht;
  if ((r + 1) % SLOT_ROWS == 0) {
    d.inslot = false;
    VLbell();
    return;
  }
  d.row = r % SLOT_ROWS;
  d.slot = r / SLOT_ROWS;
  d.col = (x - d.ws.x) / d.ps.wd;
  // A press off the sliders leaves the flag clear, so no later move reads the slot.
  if (off_slider(d)) {
    d.inslot = false;
    VLbell();
    return;
  }
  d.oldx = -1;
  if (d.row == 0) {
    d.firstx = d.ps.x + d.ws.x + d.col * d.ps.wd;
    d.lastx = d.firstx + d.ws.wd - 3;
  } else {
    d.firstx = d.ps.x + d.ts.x;
    d.lastx = d.firstx + d.ts.wd - 3;
  }
  if (x < d.firstx - 2 || x > d.lastx) {
    VLbell();
    d.inslot = false;
    return;
  }
  d.inslot = true;
  d.statindex = VarStats[d.slot].stat;
}

void drag_process(int x) {
  DragState& d = Drag;
  if (!d.inslot || off_slider(d)) return;
  int currx;
  if (x < d.firstx) currx = 0;
  else if (x >= d.lastx)
    currx = d.lastx - d.firstx;
  else
    currx = x - d.firstx;
  if (currx == d.oldx) return;
  if (d.row == 1) {
    drawtargetslider(d.statindex, x, d.slot);
    d.oldx = currx;
  } else if (NumRankStats > 1) {
    drawimpslider(d.statindex, x, d.slot);
    d.oldx = currx;
  } else {
    VLbell();
  }
}

}  // namespace

static void slider_key(int x, int y, int key);

int dragpull(int x, int y, int status) {
  VLsetcurrentnamedwindow("pull");
  switch (status) {
    case KEY_PRESS: slider_key(x, y, VLfocuskey()); break;
    case DRAG_INIT: drag_init(x, y); break;
    case DRAG_PROCESS: drag_process(x); break;
    case MOUSE_CLICK:
      dragpull(x, y, DRAG_INIT);
      dragpull(x, y, DRAG_PROCESS);
      dragpull(x, y, DRAG_FINAL);
      break;
    case DRAG_FINAL: Drag.inslot = false; break;
    default: break;
  }
  return 1;
}

// [SECTION] Stepping

// The slot under the cursor, or -1 (with the bell) when it is outside 0..4 or empty.
static int slot_under_cursor() {
  VLsetcurrentnamedwindow("pull");
  int mx, my;
  VLgetcursorxy(&mx, &my);
  const Field ps = field("pullslot");
  const int slot = (my - ps.y) / (SLOT_ROWS * ps.ht);
  if (slot_empty(slot)) {
    VLbell();
    return -1;
  }
  return slot;
}

void changetargetbypixel(int n) {
  const int slot = slot_under_cursor();
  if (slot >= 0) drawtargetslider(VarStats[slot].stat, VarStats[slot].targpos + n, slot);
}

void changeimpbypixel(int n) {
  const int slot = slot_under_cursor();
  if (slot >= 0) drawimpslider(VarStats[slot].stat, VarStats[slot].imppos + n, slot);
}

int inctarget() {
  changetargetbypixel(1);
  return 1;
}

int dectarget() {
  changetargetbypixel(-1);
  return 1;
}

int incimp() {
  changeimpbypixel(1);
  return 1;
}

int decimp() {
  changeimpbypixel(-1);
  return 1;
}

// [SECTION] Keys

namespace {

// A slot's slider: its rectangle in the pull window (its last row left out:
// the focus ring then clears the value written below it) (where its drag area
// lies, so window and area coordinates are one), first knob x and width.
struct SliderSpot {
  int x, y, wd, ht;
  int first, width;
};

SliderSpot slider_spot(int slot, bool importance) {
  const Field ps = field("pullslot"), ts = field("targetslider"), ws = field("weightslider");
  const int top = ps.y + SLOT_ROWS * slot * ps.ht;
  if (importance) return {ps.x + ps.wd + ws.x, top + ws.y, ws.wd + 1, ws.ht, ps.x + ps.wd + ws.x, ws.wd};
  return {ps.x + ts.x, top + ps.ht + ts.y, ts.wd + 1, ts.ht, ps.x + ts.x, ts.wd};
}

// The sliders on show, in slot order, each slot's importance (row 0) before its target (row 1).
int sliders_on_show(int* slots, bool* importance) {
  int n = 0;
  for (int s = 0; s < NUM_SLOTS; s++) {
    if (slot_empty(s) || VarStats[s].stat >= Stats.numstats) continue;
    if (NumRankStats > 1) slots[n] = s, importance[n++] = true;
    slots[n] = s, importance[n++] = false;
  }
  return n;
}

std::string slider_words(int slot, bool importance) {
  const Statnamerec& rec = Stats.list[VarStats[slot].stat];
  char buf[VL_FOCUS_TEXT];
  if (importance) {
    std::snprintf(buf, sizeof buf, "%s importance, %.2f, slider", rec.slabel, VarStats[slot].weight);
  } else {
    const double lo = Datatype == STATE ? rec.stmin : rec.cntymin, hi = Datatype == STATE ? rec.stmax : rec.cntymax;
    const double t = VarStats[slot].target;
    const double value = t == 1.0 ? hi : t == 0.0 ? lo : lo + t * (hi - lo);
    std::snprintf(buf, sizeof buf, "%s target, %s, slider", rec.slabel, stat_value_text(value, rec.units).c_str());
  }
  return buf;
}

int slider_parts(int k, VLfocuspart* part) {
  int slots[2 * NUM_SLOTS];
  bool importance[2 * NUM_SLOTS];
  const int n = sliders_on_show(slots, importance);
  if (part && k >= 0 && k < n) {
    const SliderSpot spot = slider_spot(slots[k], importance[k]);
    part->x = spot.x;
    part->y = spot.y;
    part->wd = spot.wd;
    part->ht = spot.ht;
    std::snprintf(part->text, sizeof part->text, "%s", slider_words(slots[k], importance[k]).c_str());
  }
  return n;
}

}  // namespace

// Left and Down one place, Right and Up one place on; PgDn and PgUp a tenth
// of the slider; Home and End its two ends.
static void slider_key(int x, int y, int key) {
  int slots[2 * NUM_SLOTS];
  bool importance[2 * NUM_SLOTS];
  const int n = sliders_on_show(slots, importance);
  for (int k = 0; k < n; k++) {
    const SliderSpot spot = slider_spot(slots[k], importance[k]);
    if (x < spot.x || x >= spot.x + spot.wd || y < spot.y || y >= spot.y + spot.ht) continue;
    const int slot = slots[k];
    const int last = spot.width - 3;  // places 0 .. last
    const int tenth = std::max(1, (last + 5) / 10);
    const int now = (importance[k] ? VarStats[slot].imppos : VarStats[slot].targpos) - spot.first - 1;
    int place = std::clamp(now, 0, last);
    switch (key) {
      case VL_KEY_LEFT:
      case VL_KEY_DOWN: place--; break;
      case VL_KEY_RIGHT:
      case VL_KEY_UP: place++; break;
      case VL_KEY_PGDN: place -= tenth; break;
      case VL_KEY_PGUP: place += tenth; break;
      case VL_KEY_HOME: place = 0; break;
      case VL_KEY_END: place = last; break;
      default: return;
    }
    place = std::clamp(place, 0, last);
    if (place == now) {
      VLbell();
      return;
    }
    if (importance[k]) drawimpslider(VarStats[slot].stat, spot.first + 1 + place, slot);
    else
      drawtargetslider(VarStats[slot].stat, spot.first + 1 + place, slot);
    return;
  }
}

void setupsliderkeys() { VLdragareakeys("pull", "pullrect", slider_parts); }

// The step buttons by the name of their slot's statistic.
int stepbuttonwords(const char* bname, char* text, int size) {
  static const struct {
    const char* prefix;
    const char* words;
  } steps[] = {
      {"dt", "lower the target"}, {"it", "raise the target"}, {"di", "less important"}, {"ii", "more important"}};
  for (const auto& st : steps) {
    if (std::strncmp(bname, st.prefix, 2) != 0 || bname[2] < '0' || bname[2] > '4' || bname[3] != '\0') continue;
    const int slot = bname[2] - '0';
    if (slot_empty(slot) || VarStats[slot].stat >= Stats.numstats) return 0;
    std::snprintf(text, size, "%s, %s", Stats.list[VarStats[slot].stat].slabel, st.words);
    return 1;
  }
  return 0;
}
