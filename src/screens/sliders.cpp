// The pull window's commands: showing it, dragging its knobs and the step buttons.
#include "screens/sliders.h"

#include "model/catalogue.h"
#include "screens/scatterpanel.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/pull.h"
#include "screens/views/redraw.h"
#include "screens/views/scatter.h"
#include "ui/public.h"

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

int dragpull(int x, int y, int status) {
  VLsetcurrentnamedwindow("pull");
  switch (status) {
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
