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
#include "ui/focus.h"
#include "ui/help.h"
#include "ui/public.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

int Cursx = 0, Cursy = 0;

namespace {

// Carries a press across events: VLPdo_evmousedown records the button, VLPdo_evnone works on it
// while it is held, and VLPdo_evmouseup ends the press.
DispatcherState D;

}  // namespace

const DispatcherState& VLdispatcher_state() { return D; }

// The fresh DispatcherState fills lastw and lastb with -1. Zeros would read as slots that all hold
// button 0 of window 0.
void VLPreset_dispatcher() {
  Cursx = Cursy = 0;
  D = DispatcherState{};
  VLfocus_reset();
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
  // Maxx and Maxy must already hold the surface size. The division drops the remainder, so a Maxx
  // of 639 puts the cursor at 319.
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
  D.FirstExposeSeen = 1;
  // The expose that ended the wait is handled as well; otherwise the first repaint would be lost.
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
  VLfocus_event_begin();
  // Saved before Cursx and Cursy are overwritten, so Oldx and Oldy hold the position before this
  // event. hold_drag and the test below compare against them to detect movement.
  D.Oldx = Cursx;
  D.Oldy = Cursy;
  // An expose leaves the pointer where it was; its mouse fields are not read.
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
  // A highlight the keys moved stays until the pointer moves.
  if (InfState.activepopupwindow != -1 && !VLfocus_menu_by_key()) highlight(Cursx, Cursy);
  // Runs after the handler, so a window or menu opened by this very event already counts when the
  // drag areas are checked. A still pointer produces no hover calls.
  if (Cursx != D.Oldx || Cursy != D.Oldy) VLPprocessmouseinside(Cursx, Cursy);
  VLPdoactivefuncts(Cursx, Cursy);
  VLfocus_event_end();
}

// ---------------------------------------------------------------------------
// [SECTION] Expose
// ---------------------------------------------------------------------------

void VLPdo_evexpose() {
  int savecolor = VLgetcolor();
  int savesize = VLPgetlinesize();
  int savewin = InfState.cw;

  // The windows are repainted first because the open menu lies on top of them and has to be drawn
  // last.
  VLcall_plain(InfState.redrawfunc);

  if (InfState.activepopupwindow != -1) {
    int pnum = InfState.activepopupwindow;
    Popupmenu* p = &Popups[pnum];
    VLsetlinesize(1);
    // Drawing is clipped to the current window's interior, so root is made current to keep the
    // menu from being cut off at some smaller window.
    VLsetcurrentnamedwindow("root");
    VLsetcolor(p->bg);
    VLPfill_rect(p->x, p->y, p->wd, p->ht);
    VLsetcolor(p->bcolor);
    VLPframe_rect(p->x, p->y, p->wd, p->ht);
    // Counts only the visible items, so hidden ones leave no gap: with item 1 of three invisible,
    // items 0 and 2 get slots 0 and 1.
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
  if (D.CurrState == MOUSEDOWN_STATE) return;
  if (InfState.activepopupwindow != -1) {
    // The choice is made at the release; no button is held.
    D.CurrState = MOUSEDOWN_STATE;
    // With no button recorded, the release does nothing if the menu has been closed in the
    // meantime, for example by VLclosepopupmenu.
    D.CurrButt = nullptr;
    return;
  }

  int candw = -1, candb = -1;
  D.nextwinnum = D.nextbuttnum = 0;
  D.gotbutton = 0;
  // The scan goes on after a hit, so the last enabled button under the pointer wins: if buttons 2
  // and 5 of one window overlap there, 5 is pressed. Disabled buttons are passed over.
  while (VLPgetbutton(Cursx, Cursy, &D.nextwinnum, &D.nextbuttnum)) {
    D.nextbutton = &Win[D.nextwinnum].wb[D.nextbuttnum];
    if (D.nextbutton->active == ENABLED) {
      D.gotbutton = 1;
      candw = D.nextwinnum;
      candb = D.nextbuttnum;
    }
    // VLPgetbutton starts its search at the given button, so without this step it would return the
    // same one forever.
    D.nextbuttnum++;
  }
  int found = D.gotbutton;
  D.nextwinnum = D.nextbuttnum = 0;
  D.nextbutton = nullptr;
  D.gotbutton = 0;

  if (!found) {
    // CurrState stays NORMAL_STATE here, so the matching release is ignored.
    VLbell();
    return;
  }

  D.CurrState = MOUSEDOWN_STATE;
  D.CurrWinnum = candw;
  D.CurrButtnum = candb;
  D.CurrButt = &Win[candw].wb[candb];
  // Kept because the next line changes the current window; release_button puts it back before
  // running the command.
  D.ButtonSaveCurrWinNum = InfState.cw;
  VLPsetcurrentwindow(candw);
  InfState.cb = candb;

  if (D.CurrButt->drag) {
    // Nothing is called at the press. hold_drag compares the pointer with this point to tell a
    // drag from a click.
    D.Drag_initx = Cursx;
    D.Drag_inity = Cursy;
    // A drag left unfinished by an area disabled mid-drag does not carry over.
    D.InDragProcess = 0;
  } else {
    D.Depressed = 1;
    VLPdraw_depressed_button(candw, candb);
    if (D.CurrButt->repeatable) D.FirstPressed = 1;
  }
}

// Calls 0 to 3 give 500 ms, calls 4 to 7 give 200 ms, and from call 8 on the result is 0, so the
// command repeats at any hold step where measurable time has passed.
int VLPrepeat_interval(int calls_made) {
  if (calls_made < VL_REPEAT_SLOW_CALLS) return VL_REPEAT_SLOW_MS;
  if (calls_made < VL_REPEAT_SLOW_CALLS + VL_REPEAT_FAST_CALLS) return VL_REPEAT_FAST_MS;
  return 0;
}

static void hold_repeat(VLButton* b) {
  // The first hold step only starts the timer. The first repeat call comes after
  // VL_REPEAT_FIRST_MS, at a later step.
  if (D.FirstPressed) {
    VLPstart_timer();
    D.holding = 0;
    D.threshold = VL_REPEAT_FIRST_MS;
    D.FirstPressed = 0;
    return;
  }
  // The measured time is scaled, not the threshold: with a speedup of 2, the 1000 ms wait is over
  // once the timer reads more than 500.
  D.tused = VLPread_timer() * InfState.speedup;
  if (D.tused > D.threshold) {
    setlastcontrol(WINDOW, Win[D.CurrWinnum].name, b->name, 0);
    VLcall_name(b->func, b->name);
    // Uses the count before it is incremented, so the wait after the first repeat call is
    // VLPrepeat_interval(0), 500 ms.
    D.threshold = VLPrepeat_interval(D.holding);
    // Restarted after the command returns, so the time the command takes does not count towards
    // the next interval.
    VLPstart_timer();
    D.holding += 1;
  }
}

static void hold_drag(VLButton* b) {
  if (D.InDragProcess) {
    // Once a drag is under way, a hold step with an unmoved pointer makes no call.
    if (Cursx != D.Oldx || Cursy != D.Oldy)
      VLcall_drag(b->func, relx(Cursx, D.CurrWinnum, b), rely(Cursy, D.CurrWinnum, b), DRAG_PROCESS);
  } else if (Cursx != D.Drag_initx || Cursy != D.Drag_inity) {
    // The first hold step away from the press point starts the drag. DRAG_INIT carries the
    // pointer's present position, not the point of the press.
    D.InDragProcess = 1;
    setlastcontrol(WINDOW, Win[D.CurrWinnum].name, b->name, 0);
    VLcall_drag(b->func, relx(Cursx, D.CurrWinnum, b), rely(Cursy, D.CurrWinnum, b), DRAG_INIT);
  }
}

void VLPdo_evnone() {
  if (D.CurrState != MOUSEDOWN_STATE || InfState.activepopupwindow != -1) return;
  VLButton* b = D.CurrButt;
  if (!b) return;

  // Leaving a plain button only draws it released. The press itself stays recorded, so coming back
  // draws it down again. A drag area gets no calls from here while the pointer is outside, but its
  // drag stays open and continues on return.
  if (VLPinside_button(Cursx, Cursy, D.CurrWinnum, D.CurrButtnum) && b->active == ENABLED) {
    VLPsetcurrentwindow(D.CurrWinnum);
    if (b->drag) {
      hold_drag(b);
      return;
    }
    if (!D.Depressed) {
      VLPdraw_depressed_button(D.CurrWinnum, D.CurrButtnum);
      D.Depressed = 1;
    }
    if (b->repeatable) hold_repeat(b);
  } else if (!b->drag && D.Depressed) {
    VLPdraw_released_button(D.CurrWinnum, D.CurrButtnum);
    D.Depressed = 0;
  }
}

static void release_drag(VLButton* b) {
  setlastcontrol(WINDOW, Win[D.CurrWinnum].name, b->name, 0);
  int x = relx(Cursx, D.CurrWinnum, b), y = rely(Cursy, D.CurrWinnum, b);
  // A drag that has started gets its DRAG_FINAL even when released outside the area, so x and y
  // may be negative or exceed its size. Without a drag, a release inside counts as a click.
  if (D.InDragProcess) {
    D.InDragProcess = 0;
    call_drag_named(b, x, y, DRAG_FINAL);
  } else if (VLPinside_button(Cursx, Cursy, D.CurrWinnum, D.CurrButtnum)) {
    call_drag_named(b, x, y, MOUSE_CLICK);
  }
}

static void release_button(VLButton* b) {
  if (D.Depressed) {
    VLPdraw_released_button(D.CurrWinnum, D.CurrButtnum);
    D.Depressed = 0;
  }
  // Sliding off the button before letting go cancels the press: no command runs and no menu opens.
  if (!VLPinside_button(Cursx, Cursy, D.CurrWinnum, D.CurrButtnum)) return;
  setlastcontrol(WINDOW, Win[D.CurrWinnum].name, b->name, 0);
  VLPsetcurrentwindow(D.ButtonSaveCurrWinNum);
  // Read before the command runs, since the command may change the current message.
  PopupSaveMsg = VLgetcurrmsg();
  VLcall_name(b->func, b->name);
  // Read after the call: the command may have changed the button's menu.
  if (b->popupmenunum != -1) createpopupmenu(b->popupmenunum);
}

void VLPdo_evmouseup() {
  if (D.CurrState == NORMAL_STATE) return;
  // Cleared before any command runs, so a command that handles events itself through
  // VLdoeventsandreturn can take a new press.
  D.CurrState = NORMAL_STATE;
  // An open menu takes the release even if the press began on a button, as when a repeating
  // command opened the menu meanwhile.
  if (InfState.activepopupwindow != -1) {
    VLPhandle_popups(Cursy, VLPget_popup_item(Cursx, Cursy));
  } else if (D.CurrButt && D.CurrButt->active == ENABLED) {
    if (D.CurrButt->drag) release_drag(D.CurrButt);
    else
      release_button(D.CurrButt);
  }
  D.CurrWinnum = D.CurrButtnum = 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Popup menus
// ---------------------------------------------------------------------------

int VLPget_popup_item(int currx, int curry) {
  int pnum = InfState.activepopupwindow;
  if (pnum == -1) return -1;
  const Popupmenu* p = &Popups[pnum];
  // Both edges count, unlike in VLPinside_button: a menu at x 100 with width 80 accepts 100 to
  // 180.
  if (currx < p->x || currx > p->x + p->wd) return -1;
  if (curry < p->y || curry > p->y + p->ht) return -1;
  return pickitem(curry, pnum);
}

int VLPhandle_popups(int curry, int itemnum) {
  int pnum = InfState.activepopupwindow;
  if (pnum == -1) return 0;
  Popupmenu* p = &Popups[pnum];

  // The top two pixel rows also dismiss: for a menu at y 50, a release at 51 or above closes it
  // whatever the item. VLclosepopupmenu relies on this by passing the menu's own y.
  if (curry <= p->y + 1 || itemnum >= p->numitems || itemnum == -1) {
    setlastcontrol(NONE, "", "", -1);
    // The menu is removed before its dismissal command runs, so that command may open another one.
    // p is still read afterwards, so removepopup must leave the record in place.
    removepopup();
    VLcall_plain(p->func);
    return 0;
  }
  Menuitem* it = &p->item[itemnum];
  // A disabled item beeps and leaves the menu open for another choice.
  if (it->active == DISABLED) {
    VLbell();
    setlastcontrol(NONE, "", "", -1);
    return 0;
  }
  if (!it->func) return 1;
  // A checklist stays open, so several items can be toggled in a row; any other menu is closed
  // before the item's command runs.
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
  // Tested ahead of everything else, so neither the help pages, an open menu nor a key function
  // can take this key.
  if (ch == VL_KEY_CTRL_Q) {
    // The user's own end: the fatal path's log and exit, without the alert
    // that waits for a key after an error.
    VLlog_set_fatal_alert(nullptr);
    VLelog(-1, "Program terminated by the user pressing 'Control-Q'.");
  }
  if (ch == VL_KEY_CTRL_T) {
    D.Fast = !D.Fast;
    return;
  }
  // The help pages, the open menu and the focused control come first.
  if (VLhelpkey(ch) || VLfocus_key(ch)) return;
  if (InfState.keyfunc) {
    const VLWindow* w = &Win[InfState.cw];
    // The key function gets the pointer relative to the current window's corner, whether or not
    // the pointer is inside that window.
    InfState.keyfunc(cursx - w->x, cursy - w->y, (char)ch);
  }
}

static int charfunc_call(int x, int y, char key) {
  // Adapts the key function's three arguments to the CommandCall that declared functions take; the
  // key travels in the status field.
  if (!D.Charcommand) return 0;
  CommandCall call = {CALL_ACTIVE, nullptr, x, y, key};
  return D.Charcommand(&call);
}

void VLcharfunc(const char* name) {
  int k = getname(InfState.funcs, sizeof(Function), InfState.numfuncs, name, "function");
  // Both settings belong together: keyfunc points to the adapter, and the adapter calls
  // Charcommand.
  D.Charcommand = InfState.funcs[k].func;
  InfState.keyfunc = charfunc_call;
}

void VLclearcharfunc() {
  D.Charcommand = nullptr;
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
  D.Closecommand = InfState.funcs[k].func;
}

void VLPcloseevent() {
  if (!D.Closecommand) VLquit(nullptr);
  VLcall_active(D.Closecommand, Cursx, Cursy);
}

// ---------------------------------------------------------------------------
// [SECTION] Hit tests, drag tracking, active functions
// ---------------------------------------------------------------------------

int VLPinside_button(int cursx, int cursy, int winnum, int bnum) {
  const VLButton* b = &Win[winnum].wb[bnum];
  int left = Win[winnum].x + b->x;
  int top = Win[winnum].y + b->y;
  // Edge pixels do not count: a button with left 100 and width 20 is hit from 101 to 119. Of two
  // buttons meeting at 120, neither is hit there.
  return left < cursx && cursx < left + b->wd && top < cursy && cursy < top + b->ht;
}

int VLPgetbutton(int x, int y, int* i, int* j) {
  for (; *i < InfState.numwindows; (*i)++, *j = 0) {
    // Windows not at the current level are skipped, which keeps those beneath a modal window from
    // being hit. Going on to the next window also resets *j to 0.
    if (Win[*i].active != InfState.level) continue;
    for (; *j < Win[*i].numbuttons; (*j)++)
      if (VLPinside_button(x, y, *i, *j)) return 1;
  }
  return 0;
}

// Slot already D.holding area (w, b), else the first free slot, else -1.
static int drag_slot(int w, int b) {
  int freeslot = -1;
  for (int s = 0; s < VL_DRAG_SLOTS; s++) {
    // The whole table is searched before a free slot is used, so an area already held in slot 3 is
    // not entered again in an empty slot 0.
    if (D.lastw[s] == w && D.lastb[s] == b) return s;
    if (D.lastw[s] == -1 && freeslot == -1) freeslot = s;
  }
  return freeslot;
}

void VLPprocessmouseinside(int cursx, int cursy) {
  int savewin = InfState.cw;

  // Areas the pointer has left are told first, which also frees their slots before the areas now
  // under it are entered below.
  for (int s = 0; s < VL_DRAG_SLOTS; s++) {
    int w = D.lastw[s], b = D.lastb[s];
    if (w == -1) continue;
    if (Win[w].active != InfState.level) {
      // A window or menu was opened above it: no call.
      D.lastw[s] = D.lastb[s] = -1;
    } else if (!VLPinside_button(cursx, cursy, w, b)) {
      const VLButton* area = &Win[w].wb[b];
      // A drag command runs with its own window current; the caller's window is restored at the
      // end of the function.
      VLPsetcurrentwindow(w);
      VLcall_drag(area->func, relx(cursx, w, area), rely(cursy, w, area), MOUSE_OUTSIDE);
      D.lastw[s] = D.lastb[s] = -1;
    }
  }

  int i = 0, j = 0;
  while (VLPgetbutton(cursx, cursy, &i, &j)) {
    const VLButton* area = &Win[i].wb[j];
    // Overlapping drag areas are all called, and again at each pointer movement inside them, not
    // just on entry.
    if (area->drag) {
      int s = drag_slot(i, j);
      // Reached when an eleventh area would have to be held at once, since there are ten slots.
      if (s == -1) {
        VLelog(0, "processmouseinside: Too many overlapping drag areas.");
        VLelog(-1, "Max = |%d|\n", VL_DRAG_SLOTS);
      }
      D.lastw[s] = i;
      D.lastb[s] = j;
      VLPsetcurrentwindow(i);
      VLcall_drag(area->func, relx(cursx, i, area), rely(cursy, i, area), MOUSE_INSIDE);
    }
    j++;
  }

  VLPsetcurrentwindow(savewin);
}

void VLPdoactivefuncts(int cursx, int cursy) {
  // Runs after every handled event, idle ones included, so active functions should return quickly.
  for (int k = 0; k < InfState.numfuncs; k++)
    if (InfState.funcs[k].active) VLcall_active(InfState.funcs[k].func, cursx, cursy);
}
