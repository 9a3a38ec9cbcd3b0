// Keyboard focus over the controls of the top level: Tab and Shift-Tab move
// it in reading order over the enabled buttons, menu openers, lists and drag
// areas of the top windows; a ring drawn around the focused control shows it
// once a key has moved it (before that nothing on the screen changes); Space
// and Enter press; arrows and the paging keys work the focused list, open
// menu or area. Each move of the focus names the control for a screen reader
// (VLPannounce).
#pragma once

#include "ui/records.h"

constexpr int VL_FOCUS_TEXT = 160;  // words of one control, terminator included

// [SECTION] Areas that take keys
// One part of a drag area that takes the focus on its own (a slider):
// rectangle relative to the area, and the words that name it and its state.
struct VLfocuspart {
  int x, y, wd, ht;
  char text[VL_FOCUS_TEXT];
};
// Fills *part with part k (from 0) when part is not null; returns the number
// of parts the area has now.
typedef int (*VLfocuspartsfunc)(int k, VLfocuspart* part);

// The drag area takes keys: the arrows, PgUp, PgDn, Home, End, Space and
// Enter reach its command as KEY_PRESS, with x, y the middle of the focused
// part (relative to the area, the pointer moved there for the call) and the
// key from VLfocuskey(). parts null: the area is one control. A list of the
// list widget takes its keys without this.
void VLdragareakeys(const char* wname, const char* daname, VLfocuspartsfunc parts);
int VLfocuskey();  // the key of the KEY_PRESS call under way
// Down past the last item of a list's page, PgDn on its last item, and the
// same upwards turn the page: turn(+1) or turn(-1), after which the focus
// takes the first or the last item of the new page. Without it the bell rings.
void VLlistpaging(const char* wname, const char* daname, void (*turn)(int direction));

// The program's own words for a control (part: the list item or area part,
// -1 for a whole control); returns 1 when it wrote them into text.
typedef int (*VLfocusnamefunc)(const char* wname, const char* bname, int part, char* text, int size);
void VLsetfocusnamefunc(VLfocusnamefunc f);

// [SECTION] Queries and commands
// 1 while a key has moved the focus and the ring is shown.
int VLfocusshown();
// The focused control: its window and button names and part; 0 when none.
int VLgetfocus(const char** wname, const char** bname, int* part);
// Moves the focus to a control of the top level and shows the ring; 0 when
// it is not an enabled control there.
int VLfocusnamedcontrol(const char* wname, const char* bname);
// Presses a button of the top level as a click on it would (a menu opener
// opens its menu with the first item highlighted); 0 with the bell when it is
// not enabled there.
int VLpressnamedbutton(const char* wname, const char* bname);
// The words for the focused control, as they were last announced ("" when none).
const char* VLfocustext();

// [SECTION] The dispatcher's side
// While on, every key goes to the key function, the focus taking none (the
// program takes typed text); a dialog or menu opened above meanwhile keeps
// its keys.
void VLfocuscapture(int on);

// The key for the focus, the open menu or the focused control; 1 when used.
int VLfocus_key(int ch);
// An open menu whose highlight the keys moved keeps it until the pointer moves.
int VLfocus_menu_by_key();
// Around every event: the ring comes off before the event draws anything and
// goes back on after it, where the focus is then.
void VLfocus_event_begin();
void VLfocus_event_end();
// Forgets the focus and the registrations (tests).
void VLfocus_reset();
