// The event dispatcher: the interface library's main loop. Turns the
// platform's VLEvents into button presses and repeats, drag and hover calls,
// popup menu choices, key calls, repaints and active function calls.
#pragma once

#include "platform/platform.h"
#include "ui/records.h"

// [SECTION] Constants and state
enum EventLoopState { NORMAL_STATE = 0, MOUSEDOWN_STATE = 1 };

constexpr int VL_DRAG_SLOTS = 10;          // drag areas the cursor may be inside at once
constexpr int VL_REPEAT_FIRST_MS = 1000;   // hold time before the first repeat call
constexpr int VL_REPEAT_SLOW_MS = 500;     // interval of the next VL_REPEAT_SLOW_CALLS calls
constexpr int VL_REPEAT_FAST_MS = 200;     // interval of the VL_REPEAT_FAST_CALLS calls after those
constexpr int VL_REPEAT_SLOW_CALLS = 4;
constexpr int VL_REPEAT_FAST_CALLS = 4;

constexpr int VL_KEY_CTRL_Q = 17;  // ends the program with a fatal report
constexpr int VL_KEY_CTRL_T = 20;  // toggles Fast

extern int Cursx, Cursy;  // the cursor in surface coordinates, as last reported by an event
extern int Fast;          // toggled by Control-T

extern EventLoopState CurrState;
extern int CurrWinnum, CurrButtnum;
extern VLButton* CurrButt;      // the pressed button's record; null when the press went to a menu
extern int ButtonSaveCurrWinNum;
extern int Depressed;
extern int InDragProcess;
extern int Drag_initx, Drag_inity;
extern int FirstPressed;
extern int holding;
extern int threshold;
extern int tused;
extern int Oldx, Oldy;
extern int FirstExposeSeen;
extern int lastw[VL_DRAG_SLOTS], lastb[VL_DRAG_SLOTS];  // -1: free slot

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
