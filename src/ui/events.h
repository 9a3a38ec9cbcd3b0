// The event dispatcher: the interface library's main loop. Turns the
// platform's VLEvents into button presses and repeats, drag and hover calls,
// popup menu choices, key calls, repaints and active function calls.
#pragma once

#include "platform/platform.h"
#include "ui/records.h"

// [SECTION] Constants and state
enum EventLoopState { NORMAL_STATE = 0, MOUSEDOWN_STATE = 1 };

constexpr int VL_DRAG_SLOTS = 10;         // drag areas the cursor may be inside at once
constexpr int VL_REPEAT_FIRST_MS = 1000;  // hold time before the first repeat call
constexpr int VL_REPEAT_SLOW_MS = 500;    // interval of the next VL_REPEAT_SLOW_CALLS calls
constexpr int VL_REPEAT_FAST_MS = 200;    // interval of the VL_REPEAT_FAST_CALLS calls after those
constexpr int VL_REPEAT_SLOW_CALLS = 4;
constexpr int VL_REPEAT_FAST_CALLS = 4;

constexpr int VL_KEY_CTRL_Q = 17;  // ends the program with a fatal report
constexpr int VL_KEY_CTRL_T = 20;  // toggles Fast

// The pointer in surface coordinates, as last reported by an event; the
// public operations read it too.
extern int Cursx, Cursy;

// The dispatcher's own state, private to ui/events.cpp; tests read it
// through VLdispatcher_state.
struct DispatcherState {
  int Fast = 0;  // toggled by Control-T
  EventLoopState CurrState = NORMAL_STATE;
  int CurrWinnum = 0, CurrButtnum = 0;  // the pressed button
  VLButton* CurrButt = nullptr;         // its record; null when the press went to a menu
  int ButtonSaveCurrWinNum = 0;         // the current window when the press came
  int Depressed = 0;                    // the pressed button is drawn down
  int InDragProcess = 0;                // a drag area has the pointer
  int Drag_initx = 0, Drag_inity = 0;   // where the drag began
  int FirstPressed = 0;                 // the next hold step starts the repeat timer
  int holding = 0;                      // repeat calls made while held
  int threshold = 0;                    // time before the next repeat call, ms
  int tused = 0;                        // time held since the last call, ms
  int Oldx = 0, Oldy = 0;               // the pointer at the last drag call
  int FirstExposeSeen = 0;              // events before the first expose are dropped
  int lastw[VL_DRAG_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // drag areas holding the
  int lastb[VL_DRAG_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // pointer; -1: free slot
  int nextwinnum = 0, nextbuttnum = 0;                                  // scan position of the button search at a press
  VLButton* nextbutton = nullptr;                                       // and its result
  int gotbutton = 0;
  VLcommand Charcommand = nullptr;   // behind VLcharfunc (InfState.keyfunc calls it)
  VLcommand Closecommand = nullptr;  // behind VLclosefunc: the window's close button
};
const DispatcherState& VLdispatcher_state();

// [SECTION] Entry points
// Start-up's last call: VLmouseinit, then the main loop. Never returns.
void VLinterface();
// Cursor to the middle of the surface; without a mouse the program exits with -1.
void VLmouseinit();
// Throws events away until the first expose, then handles every event. Never returns.
[[noreturn]] void VLPdo_events_forever();
// Handles events while VLPnext_event returns non-zero.
void VLdoeventsandreturn();
// Puts every dispatcher global back to its start value (for tests of the dispatcher).
void VLPreset_dispatcher();

// [SECTION] One event
void VLPdo_one_event(const VLEvent* event);
void VLPdo_evexpose();
void VLPdo_evmousedown();
void VLPdo_evmouseup();
void VLPdo_evnone();
void VLPkeyevent(int cursx, int cursy, int ch);

// [SECTION] Hit tests and tracking
// 1 when (cursx, cursy) lies strictly inside button bnum of window winnum.
int VLPinside_button(int cursx, int cursy, int winnum, int bnum);
// Next button under (x, y) of a top-level window, from window *i, button *j on;
// 1 with *i, *j on it, 0 when the windows run out.
int VLPgetbutton(int x, int y, int* i, int* j);
void VLPprocessmouseinside(int cursx, int cursy);
void VLPdoactivefuncts(int cursx, int cursy);
// Interval before the repeat call that follows call number calls_made (0-based).
int VLPrepeat_interval(int calls_made);

// [SECTION] Popup menus
// Item index under the point in the open menu (edges included), or -1.
int VLPget_popup_item(int currx, int curry);
// The release over an open menu: 1 when an item's command was reached or the
// item has none, 0 when the menu was dismissed or the item is disabled.
int VLPhandle_popups(int curry, int itemnum);

// [SECTION] Key function
// The active function declared under name becomes the key function; it is
// called as a CALL_ACTIVE command with the key in status.
void VLcharfunc(const char* name);
void VLclearcharfunc();
// Closes the open popup menu as a click beside it would (its dismissal
// command runs); 1 if a menu was open.
int VLclosepopupmenu();

// [SECTION] The window's close button
// The function declared under name answers the close button from now on;
// without one, the close button ends the program.
void VLclosefunc(const char* name);
void VLPcloseevent();
