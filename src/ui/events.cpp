// The event dispatcher.
//
// [SECTION] State
// [SECTION] Main loop
// [SECTION] One event
// [SECTION] Expose
// [SECTION] Press, hold, release
// [SECTION] Popup menus
// [SECTION] Keys
// [SECTION] Hit tests, drag tracking, active functions

#include "ui/events.h"

#include <cstdio>
#include <cstdlib>

#include "io/log.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/public.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

int Cursx = 0, Cursy = 0;
int Fast = 0;

EventLoopState CurrState = NORMAL_STATE;
int CurrWinnum = 0, CurrButtnum = 0;
VLButton* CurrButt = nullptr;
int ButtonSaveCurrWinNum = 0;
int Depressed = 0;
int InDragProcess = 0;
int Drag_initx = 0, Drag_inity = 0;
int FirstPressed = 0;
int holding = 0;
int threshold = 0;
int tused = 0;
int Oldx = 0, Oldy = 0;
int FirstExposeSeen = 0;
int lastw[VL_DRAG_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int lastb[VL_DRAG_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Scan position and result of the button search at a press.
static int nextwinnum = 0, nextbuttnum = 0;
static VLButton* nextbutton = nullptr;
static int gotbutton = 0;

// The command behind VLcharfunc; InfState.keyfunc then points at charfunc_call.
static VLcommand Charcommand = nullptr;
// The command behind VLclosefunc: what the window's close button does.
static VLcommand Closecommand = nullptr;

void VLPreset_dispatcher() {
  Cursx = Cursy = 0;
  Fast = 0;
  CurrState = NORMAL_STATE;
  CurrWinnum = CurrButtnum = 0;
  CurrButt = nullptr;
  ButtonSaveCurrWinNum = 0;
  Depressed = InDragProcess = 0;
  Drag_initx = Drag_inity = 0;
  FirstPressed = holding = threshold = tused = 0;
  Oldx = Oldy = 0;
  FirstExposeSeen = 0;
  for (int s = 0; s < VL_DRAG_SLOTS; s++) lastw[s] = lastb[s] = -1;
  nextwinnum = nextbuttnum = 0;
  nextbutton = nullptr;
  gotbutton = 0;
  Charcommand = nullptr;
  Closecommand = nullptr;
}

// Cursor relative to a drag area's top left corner.
static int relx(int cursx, int w, const VLButton* b) { return cursx - (Win[w].x + b->x); }
static int rely(int cursy, int w, const VLButton* b) { return cursy - (Win[w].y + b->y); }

// Drag-area call at the release, which also carries the area's name.
static void call_drag_named(const VLButton* b, int x, int y, int status) {
  if (!b->func) return;
  CommandCall call = {CALL_DRAG, b->name, x, y, status};
  b->func(&call);
}

// ---------------------------------------------------------------------------
// [SECTION] Main loop
// ---------------------------------------------------------------------------

void VLinterface() {
  VLmouseinit();
  VLPdo_events_forever();
}

void VLmouseinit() {
  Cursx = Maxx / 2;
  Cursy = Maxy / 2;
  if (!mouse_present()) {
    fputs("You must have a mouse installed to run this program.\n", stdout);
    fflush(stdout);
    exit(-1);
  }
}

void VLPdo_events_forever() {
  VLEvent ev = {};
  // Clicks, keys and ticks before the first repaint have no effect.
  do {
    VLPnext_event(&ev);
  } while (ev.type != EV_EXPOSE);
  FirstExposeSeen = 1;
  VLPdo_one_event(&ev);
  for (;;) {
    VLPnext_event(&ev);
    VLPdo_one_event(&ev);
  }
}

void VLdoeventsandreturn() {
  VLEvent ev = {};
  while (VLPnext_event(&ev)) {
    VLPdo_one_event(&ev);
    VLPflush();
  }
}

// ---------------------------------------------------------------------------
// [SECTION] One event
// ---------------------------------------------------------------------------

void VLPdo_one_event(const VLEvent* event) {
  Oldx = Cursx;
  Oldy = Cursy;
  if (event->type != EV_EXPOSE) {
    Cursx = event->mousex;
    Cursy = event->mousey;
  }
  switch (event->type) {
    case EV_EXPOSE: VLPdo_evexpose(); break;
    case EV_MOUSEDOWN: VLPdo_evmousedown(); break;
    case EV_MOUSEUP: VLPdo_evmouseup(); break;
    case EV_KEY: VLPkeyevent(Cursx, Cursy, event->key); break;
    case EV_NONE: VLPdo_evnone(); break;
    case EV_CLOSE: VLPcloseevent(); break;
    default: break;
  }
  if (InfState.activepopupwindow != -1) highlight(Cursx, Cursy);
  if (Cursx != Oldx || Cursy != Oldy) VLPprocessmouseinside(Cursx, Cursy);
  VLPdoactivefuncts(Cursx, Cursy);
}

// ---------------------------------------------------------------------------
// [SECTION] Expose
// ---------------------------------------------------------------------------

void VLPdo_evexpose() {
  int savecolor = VLgetcolor();
  int savesize = VLPgetlinesize();
  int savewin = InfState.cw;

  VLcall_plain(InfState.redrawfunc);

  if (InfState.activepopupwindow != -1) {
    int pnum = InfState.activepopupwindow;
    Popupmenu* p = &Popups[pnum];
    VLsetlinesize(1);
    VLsetcurrentnamedwindow("root");
    VLsetcolor(p->bg);
    VLPfill_rect(p->x, p->y, p->wd, p->ht);
    VLsetcolor(p->bcolor);
    VLPframe_rect(p->x, p->y, p->wd, p->ht);
    int slot = 0;
    for (int i = 0; i < p->numitems; i++) {
      if (p->item[i].active == INVISIBLE) continue;
      display_popup_label(pnum, i, slot);
      slot++;
    }
  }

  VLsetcolor(savecolor);
  VLPsetcurrentwindow(savewin);
  VLsetlinesize(savesize);
}

// ---------------------------------------------------------------------------
// [SECTION] Press, hold, release
// ---------------------------------------------------------------------------

void VLPdo_evmousedown() {
  if (CurrState == MOUSEDOWN_STATE) return;
  if (InfState.activepopupwindow != -1) {
    // The choice is made at the release; no button is held.
    CurrState = MOUSEDOWN_STATE;
    CurrButt = nullptr;
    return;
  }

  int candw = -1, candb = -1;
  nextwinnum = nextbuttnum = 0;
  gotbutton = 0;
  while (VLPgetbutton(Cursx, Cursy, &nextwinnum, &nextbuttnum)) {
    nextbutton = &Win[nextwinnum].wb[nextbuttnum];
    if (nextbutton->active == ENABLED) {
      gotbutton = 1;
      candw = nextwinnum;
      candb = nextbuttnum;
    }
    nextbuttnum++;
  }
  int found = gotbutton;
  nextwinnum = nextbuttnum = 0;
  nextbutton = nullptr;
  gotbutton = 0;

  if (!found) {
    VLbell();
    return;
  }

  CurrState = MOUSEDOWN_STATE;
  CurrWinnum = candw;
  CurrButtnum = candb;
  CurrButt = &Win[candw].wb[candb];
  ButtonSaveCurrWinNum = InfState.cw;
  VLPsetcurrentwindow(candw);
  InfState.cb = candb;

  if (CurrButt->drag) {
    Drag_initx = Cursx;
    Drag_inity = Cursy;
    // A drag left unfinished by an area disabled mid-drag does not carry over.
    InDragProcess = 0;
  } else {
    Depressed = 1;
    VLPdraw_depressed_button(candw, candb);
    if (CurrButt->repeatable) FirstPressed = 1;
  }
}

int VLPrepeat_interval(int calls_made) {
  if (calls_made < VL_REPEAT_SLOW_CALLS) return VL_REPEAT_SLOW_MS;
  if (calls_made < VL_REPEAT_SLOW_CALLS + VL_REPEAT_FAST_CALLS) return VL_REPEAT_FAST_MS;
  return 0;
}

static void hold_repeat(VLButton* b) {
  if (FirstPressed) {
    VLPstart_timer();
    holding = 0;
    threshold = VL_REPEAT_FIRST_MS;
    FirstPressed = 0;
    return;
  }
  tused = VLPread_timer() * InfState.speedup;
  if (tused > threshold) {
    setlastcontrol(WINDOW, Win[CurrWinnum].name, b->name, 0);
    VLcall_name(b->func, b->name);
    threshold = VLPrepeat_interval(holding);
    VLPstart_timer();
    holding += 1;
  }
}

static void hold_drag(VLButton* b) {
  if (InDragProcess) {
    if (Cursx != Oldx || Cursy != Oldy)
      VLcall_drag(b->func, relx(Cursx, CurrWinnum, b), rely(Cursy, CurrWinnum, b), DRAG_PROCESS);
  } else if (Cursx != Drag_initx || Cursy != Drag_inity) {
    InDragProcess = 1;
    setlastcontrol(WINDOW, Win[CurrWinnum].name, b->name, 0);
    VLcall_drag(b->func, relx(Cursx, CurrWinnum, b), rely(Cursy, CurrWinnum, b), DRAG_INIT);
  }
}

void VLPdo_evnone() {
  if (CurrState != MOUSEDOWN_STATE || InfState.activepopupwindow != -1) return;
  VLButton* b = CurrButt;
  if (!b) return;

  if (VLPinside_button(Cursx, Cursy, CurrWinnum, CurrButtnum) && b->active == ENABLED) {
    VLPsetcurrentwindow(CurrWinnum);
    if (b->drag) {
      hold_drag(b);
      return;
    }
    if (!Depressed) {
      VLPdraw_depressed_button(CurrWinnum, CurrButtnum);
      Depressed = 1;
    }
    if (b->repeatable) hold_repeat(b);
  } else if (!b->drag && Depressed) {
    VLPdraw_released_button(CurrWinnum, CurrButtnum);
    Depressed = 0;
  }
}

static void release_drag(VLButton* b) {
  setlastcontrol(WINDOW, Win[CurrWinnum].name, b->name, 0);
  int x = relx(Cursx, CurrWinnum, b), y = rely(Cursy, CurrWinnum, b);
  if (InDragProcess) {
    InDragProcess = 0;
    call_drag_named(b, x, y, DRAG_FINAL);
  } else if (VLPinside_button(Cursx, Cursy, CurrWinnum, CurrButtnum)) {
    call_drag_named(b, x, y, MOUSE_CLICK);
  }
}

static void release_button(VLButton* b) {
  if (Depressed) {
    VLPdraw_released_button(CurrWinnum, CurrButtnum);
    Depressed = 0;
  }
  if (!VLPinside_button(Cursx, Cursy, CurrWinnum, CurrButtnum)) return;
  setlastcontrol(WINDOW, Win[CurrWinnum].name, b->name, 0);
  VLPsetcurrentwindow(ButtonSaveCurrWinNum);
  PopupSaveMsg = VLgetcurrmsg();
  VLcall_name(b->func, b->name);
  // Read after the call: the command may have changed the button's menu.
  if (b->popupmenunum != -1) createpopupmenu(b->popupmenunum);
}

void VLPdo_evmouseup() {
  if (CurrState == NORMAL_STATE) return;
  CurrState = NORMAL_STATE;
  if (InfState.activepopupwindow != -1) {
    VLPhandle_popups(Cursy, VLPget_popup_item(Cursx, Cursy));
  } else if (CurrButt && CurrButt->active == ENABLED) {
    if (CurrButt->drag)
      release_drag(CurrButt);
    else
      release_button(CurrButt);
  }
  CurrWinnum = CurrButtnum = 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Popup menus
// ---------------------------------------------------------------------------

int VLPget_popup_item(int currx, int curry) {
  int pnum = InfState.activepopupwindow;
  if (pnum == -1) return -1;
  const Popupmenu* p = &Popups[pnum];
  if (currx < p->x || currx > p->x + p->wd) return -1;
  if (curry < p->y || curry > p->y + p->ht) return -1;
  return pickitem(curry, pnum);
}

int VLPhandle_popups(int curry, int itemnum) {
  int pnum = InfState.activepopupwindow;
  if (pnum == -1) return 0;
  Popupmenu* p = &Popups[pnum];

  if (curry <= p->y + 1 || itemnum >= p->numitems || itemnum == -1) {
    setlastcontrol(NONE, "", "", -1);
    removepopup();
    VLcall_plain(p->func);
    return 0;
  }
  Menuitem* it = &p->item[itemnum];
  if (it->active == DISABLED) {
    VLbell();
    setlastcontrol(NONE, "", "", -1);
    return 0;
  }
  if (!it->func) return 1;
  if (p->checklist) {
    toggle_check(pnum, itemnum, InfState.highlight);
  } else {
    setlastcontrol(NONE, "", "", -1);
    removepopup();
  }
  setlastcontrol(MENU, p->name, "", itemnum);
  VLcall_name(it->func, it->name);
  return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Keys
// ---------------------------------------------------------------------------

void VLPkeyevent(int cursx, int cursy, int ch) {
  if (ch == VL_KEY_CTRL_Q) {
    VLelog(-1, "Program terminated by the user pressing 'Control-Q'.");
  }
  if (ch == VL_KEY_CTRL_T) {
    Fast = !Fast;
    return;
  }
  if (InfState.keyfunc) {
    const VLWindow* w = &Win[InfState.cw];
    InfState.keyfunc(cursx - w->x, cursy - w->y, (char)ch);
  }
}

static int charfunc_call(int x, int y, char key) {
  if (!Charcommand) return 0;
  CommandCall call = {CALL_ACTIVE, nullptr, x, y, key};
  return Charcommand(&call);
}

void VLcharfunc(const char* name) {
  int k = getname(InfState.funcs, sizeof(Function), InfState.numfuncs, name, "function");
  Charcommand = InfState.funcs[k].func;
  InfState.keyfunc = charfunc_call;
}

void VLclearcharfunc() {
  Charcommand = nullptr;
  InfState.keyfunc = nullptr;
}

int VLclosepopupmenu() {
  if (InfState.activepopupwindow == -1) return 0;
  VLPhandle_popups(Popups[InfState.activepopupwindow].y, -1);  // as a release outside the menu
  return 1;
}

// [SECTION] The window's close button

void VLclosefunc(const char* name) {
  int k = getname(InfState.funcs, sizeof(Function), InfState.numfuncs, name, "function");
  Closecommand = InfState.funcs[k].func;
}

void VLPcloseevent() {
  if (!Closecommand) VLquit(nullptr);
  VLcall_active(Closecommand, Cursx, Cursy);
}

// ---------------------------------------------------------------------------
// [SECTION] Hit tests, drag tracking, active functions
// ---------------------------------------------------------------------------

int VLPinside_button(int cursx, int cursy, int winnum, int bnum) {
  const VLButton* b = &Win[winnum].wb[bnum];
  int left = Win[winnum].x + b->x;
  int top = Win[winnum].y + b->y;
  return left < cursx && cursx < left + b->wd && top < cursy && cursy < top + b->ht;
}

int VLPgetbutton(int x, int y, int* i, int* j) {
  for (; *i < InfState.numwindows; (*i)++, *j = 0) {
    if (Win[*i].active != InfState.level) continue;
    for (; *j < Win[*i].numbuttons; (*j)++)
      if (VLPinside_button(x, y, *i, *j)) return 1;
  }
  return 0;
}

// Slot already holding area (w, b), else the first free slot, else -1.
static int drag_slot(int w, int b) {
  int freeslot = -1;
  for (int s = 0; s < VL_DRAG_SLOTS; s++) {
    if (lastw[s] == w && lastb[s] == b) return s;
    if (lastw[s] == -1 && freeslot == -1) freeslot = s;
  }
  return freeslot;
}

void VLPprocessmouseinside(int cursx, int cursy) {
  int savewin = InfState.cw;

  for (int s = 0; s < VL_DRAG_SLOTS; s++) {
    int w = lastw[s], b = lastb[s];
    if (w == -1) continue;
    if (Win[w].active != InfState.level) {
      // A window or menu was opened above it: no call.
      lastw[s] = lastb[s] = -1;
    } else if (!VLPinside_button(cursx, cursy, w, b)) {
      const VLButton* area = &Win[w].wb[b];
      VLPsetcurrentwindow(w);
      VLcall_drag(area->func, relx(cursx, w, area), rely(cursy, w, area), MOUSE_OUTSIDE);
      lastw[s] = lastb[s] = -1;
    }
  }

  int i = 0, j = 0;
  while (VLPgetbutton(cursx, cursy, &i, &j)) {
    const VLButton* area = &Win[i].wb[j];
    if (area->drag) {
      int s = drag_slot(i, j);
      if (s == -1) {
        VLelog(0, "processmouseinside: Too many overlapping drag areas.");
        VLelog(-1, "Max = |%d|\n", VL_DRAG_SLOTS);
      }
      lastw[s] = i;
      lastb[s] = j;
      VLPsetcurrentwindow(i);
      VLcall_drag(area->func, relx(cursx, i, area), rely(cursy, i, area), MOUSE_INSIDE);
    }
    j++;
  }

  VLPsetcurrentwindow(savewin);
}

void VLPdoactivefuncts(int cursx, int cursy) {
  for (int k = 0; k < InfState.numfuncs; k++)
    if (InfState.funcs[k].active) VLcall_active(InfState.funcs[k].func, cursx, cursy);
}
