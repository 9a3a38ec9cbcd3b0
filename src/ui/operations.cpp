// The interface library's operations (ui/public.h): on the named windows,
// buttons, fields and menus of the interface file, and drawing in the current
// window.
//
// [SECTION] Look-ups
// [SECTION] Named windows
// [SECTION] Buttons
// [SECTION] Drag areas and fields
// [SECTION] Popup menus and items
// [SECTION] Text in the current window
// [SECTION] Drawing in the current window
// [SECTION] Exclusive-or figures
// [SECTION] Last control
// [SECTION] Active functions
// [SECTION] Others
#include "ui/public.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "io/reader.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/events.h"
#include "ui/help.h"

// Carries out the interface's operations by looking names up in the tables built at load time
// (windows, buttons, fields, popup menus, messages, functions) and changing the records found or
// drawing from them. The look-up helpers end in a fatal error for an unknown name, so the callers
// index the tables without a check; where absence is allowed, getname is called with a null type
// instead. Drawing calls take coordinates relative to the current window, InfState.cw, and add its
// origin before handing them to the platform layer. InfState.level ties the windows together: a
// popup window raises it, and redrawing and button disabling go by it. Most setters change the
// record without drawing, so a change shows at the next draw.
constexpr int TEXT_MAX = 1024;           // longest text handed to the surface at once
constexpr int NUMBER_TEXT = 81;          // formatted numbers
// Sixty digits take 19 commas, 79 characters in all, so the grouped text and its terminator fit in
// NUMBER_TEXT. Raise the two constants together.
constexpr int COMMANUM_DIGITS_MAX = 60;  // longest rounded text VLwwritecommanum groups

// ---------------------------------------------------------------------------
// [SECTION] Look-ups
// ---------------------------------------------------------------------------

namespace {

int find_window(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }

// Button names are looked up within one window, so two windows may use the same button name. w
// must be a valid index, as find_window gives it.
int find_button(int w, const char* name) {
  return getname(Win[w].wb, sizeof(VLButton), Win[w].numbuttons, name, "button");
}

// Gives the record itself, so writes through the reference change the interface. wout may be null
// when the window's index is not needed.
VLButton& named_button(const char* wname, const char* bname, int* wout) {
  const int w = find_window(wname);
  const int b = find_button(w, bname);
  if (wout) *wout = w;
  return Win[w].wb[b];
}

FieldType& named_field(const char* name) {
  return InfState.fields[getname(InfState.fields, sizeof(FieldType), InfState.numfields, name, "field")];
}

int find_popup(const char* name) { return getname(Popups, sizeof(Popupmenu), InfState.numpopups, name, "popup"); }

// kind is the word that the fatal message uses for the item; it has no part in the search.
int find_item(int p, const char* name, const char* kind) {
  return getname(Popups[p].item, sizeof(Menuitem), Popups[p].numitems, name, kind);
}

Function& named_function(const char* name) {
  return InfState.funcs[getname(InfState.funcs, sizeof(Function), InfState.numfuncs, name, "function")];
}

// cw is 0 after start-up, so until another window is made current, coordinates are relative to the
// first window of the table.
const VLWindow& current() { return Win[InfState.cw]; }

// Origin setters: keeps the rectangle left of (and above) the surface's far edge.
void clamp_origin(int* pos, int size, int limit, const int* want) {
  // A null want leaves the position alone. With size 200 and limit 640, a wanted 300 is taken as
  // it is, while 500 would end at 700 and becomes 440. A rectangle as large as the limit or larger
  // keeps its old position when the wanted one does not fit.
  if (want == nullptr) return;
  if (size + *want < limit) *pos = *want;
  else if (size < limit)
    *pos = limit - size;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Named windows
// ---------------------------------------------------------------------------

void VLdrawnamedwindow(const char* name, int bstore, int popup) {
  const int num = find_window(name);
  VLWindow& w = Win[num];
  // A window with store number 0 has no backing store: the bstore argument is ignored for it and
  // the screen beneath is not saved.
  if (w.bstore_to_use != 0) {
    w.bstore = bstore;
    if (bstore == 1) {
      if (InfState.winbstore != 1)
        VLelog(-1,
               "Error - interface was not initialized withbacking store.\n"
               "In VLinterfaceinit, pass BSTORE as the bstore argument.\n");
      BackingStoreSlot& slot = InfState.backingstore[w.bstore_to_use];
      // Windows share the stores by number, so two windows with the same number cannot both be
      // saved at once. The slot has to be released before the second one is drawn with bstore 1.
      if (slot.inuse) VLelog(-1, "Error - backing store %d is already occupied.\n", w.bstore_to_use);
      slot.inuse = 1;
      // The screen under the window must be copied before drawwindow below paints over it; later
      // the store would hold the window itself.
      if (!VLPto_bstore(w.bstore_to_use, w.x, w.y, w.wd, w.ht))
        VLelog(-1, "Error backing Window |%s| to b-store (%ld): %d %d %d %d\n", w.name, (long)slot.bsize, w.x, w.y,
               w.wd, w.ht);
    }
  }
  w.popup = popup;
  // The loop must run before the level goes up, since it picks the windows that stand on the level
  // being covered. With level 1, their buttons are disabled, the level becomes 2 and the new
  // window is marked active at 2. A window that is no popup joins the present level and leaves the
  // others' buttons as they are.
  if (popup) {
    for (int i = 0; i < InfState.numwindows; i++)
      if (i != num && Win[i].active == InfState.level) disable_buttons_for_popup(i);
    InfState.level++;
  }
  w.active = InfState.level;
  drawwindow(num);
}

// A window that is not active is skipped. Unlike VLdrawnamedwindow this neither saves the screen
// nor touches the level, so it can be repeated freely.
void VLredrawnamedwindow(const char* name) {
  const int num = find_window(name);
  if (Win[num].active > 0) drawwindow(num);
}

// Goes up from level 1 so that popup windows are painted over the windows they cover; within a
// level the table order decides. The loader installs it as the redraw command, which is why it
// returns an int.
int VLredrawactivewindows() {
  for (int level = 1; level <= InfState.level; level++)
    for (int i = 0; i < InfState.numwindows; i++)
      if (Win[i].active == level) drawwindow(i);
  return 1;
}

void VLremovenamedwindow(const char* name) {
  if (VLstricmp(name, "alert") == 0) AlertUp = 0;
  removewindow(find_window(name));
}

void VLremovetopwindow() {
  // The null type makes a missing "alert" window give -1 instead of a fatal error, as an interface
  // need not declare one. The comparison with cw has to come before removewindow, which is handed
  // that same index.
  const int alert = getname(Win, sizeof(VLWindow), InfState.numwindows, "alert", nullptr);
  if (alert >= 0 && alert == InfState.cw) AlertUp = 0;
  removewindow(InfState.cw);
}

// Puts the window on the present level, whatever level it had before, and gives its buttons back.
// Nothing is drawn.
void VLsetactivenamedwindow(const char* name) {
  const int num = find_window(name);
  Win[num].active = InfState.level;
  enable_buttons_after_popup(num);
}

void VLsetdeactivenamedwindow(const char* name) { Win[find_window(name)].active = 0; }

void VLsetcurrentnamedwindow(const char* name) { VLPsetcurrentwindow(find_window(name)); }

// The caller's buffer must hold VL_CONTROL_TEXT bytes; a longer name is cut to one less and
// terminated. Returns the buffer for use within an expression.
char* VLgetcurrentwindowname(char* name) {
  const char* s = current().name;
  const size_t n = strnlen(s, VL_CONTROL_TEXT - 1);  // cut as snprintf would
  memcpy(name, s, n);
  name[n] = '\0';
  return name;
}

// Null output pointers are skipped, so a caller asks just for what it needs. active receives the
// window's level, not merely 0 or 1.
void VLgetwindowspecs(const char* wname, int* x, int* y, int* wd, int* ht, int* active) {
  const VLWindow& w = Win[find_window(wname)];
  if (x) *x = w.x;
  if (y) *y = w.y;
  if (wd) *wd = w.wd;
  if (ht) *ht = w.ht;
  if (active) *active = w.active;
}

void VLsetwindowspecs(const char* wname, const int* x, const int* y, const int* wd, const int* ht) {
  // The null type leaves the error to the next line, whose message names the operation.
  const int num = getname(Win, sizeof(VLWindow), InfState.numwindows, wname, nullptr);
  if (num < 0) VLelog(-1, "Invalid window |%s| in set window origin.\n", wname);
  VLWindow& w = Win[num];
  // The size is set before the origin because the clamping uses the new size. Widening a window to
  // 300 and asking for x 400 on a screen 640 wide gives x 340. Sizes of zero or less are ignored,
  // and a new size without an origin leaves the origin as it was.
  if (wd && *wd > 0) w.wd = *wd;
  if (ht && *ht > 0) w.ht = *ht;
  clamp_origin(&w.x, w.wd, Maxx, x);
  clamp_origin(&w.y, w.ht, Maxy, y);
}

// ---------------------------------------------------------------------------
// [SECTION] Buttons
// ---------------------------------------------------------------------------

namespace {

// Sets the state, makes the window current, and draws (1) or erases (-1) when asked.
void set_button_state(const char* wname, const char* bname, ButtonStatusType state, int draw, int erase) {
  // The window becomes current even when nothing is drawn, and stays so after the call. Only draw
  // equal to 1 reaches the screen; erase then chooses between erasing and drawing.
  int w;
  VLButton& b = named_button(wname, bname, &w);
  b.active = state;
  VLPsetcurrentwindow(w);
  if (draw != 1) return;
  // The drawing calls take the button's index, which is recovered from its place in the window's
  // table.
  const int bnum = (int)(&b - Win[w].wb);
  if (erase) erasebutton(w, bnum);
  else
    drawbutton(w, bnum, 0);
}

void get_specs(const VLButton& b, int* x, int* y, int* wd, int* ht, int* status) {
  if (x) *x = b.x;
  if (y) *y = b.y;
  if (wd) *wd = b.wd;
  if (ht) *ht = b.ht;
  if (status) *status = b.active;
}

// Null pointers leave their values alone. Positions and sizes are stored unchecked, but the colour
// is narrowed to one byte, so 300 would be kept as 44.
void set_specs(VLButton& b, const int* x, const int* y, const int* wd, const int* ht, const int* bg) {
  if (x) b.x = *x;
  if (y) b.y = *y;
  if (wd) b.wd = *wd;
  if (ht) b.ht = *ht;
  if (bg) b.bgcolor = (unsigned char)*bg;
}

}  // namespace

void VLenablebutton(const char* wname, const char* bname, int draw) {
  set_button_state(wname, bname, ENABLED, draw, 0);
}
void VLdisablebutton(const char* wname, const char* bname, int draw) {
  set_button_state(wname, bname, DISABLED, draw, 0);
}
// Visible means enabled here: a button that was disabled before it was hidden comes back enabled.
void VLvisiblebutton(const char* wname, const char* bname, int draw) {
  set_button_state(wname, bname, ENABLED, draw, 0);
}
void VLinvisiblebutton(const char* wname, const char* bname, int draw) {
  set_button_state(wname, bname, INVISIBLE, draw, 1);
}

void VLgetbuttonspecs(const char* wname, const char* bname, int* x, int* y, int* wd, int* ht, int* status) {
  get_specs(named_button(wname, bname, nullptr), x, y, wd, ht, status);
}

void VLsetbuttonspecs(const char* wname, const char* bname, const int* x, const int* y, const int* wd, const int* ht,
                      const int* bgColor) {
  set_specs(named_button(wname, bname, nullptr), x, y, wd, ht, bgColor);
}

void VLsetbuttontext(const char* wName, const char* bName, const char* newText) {
  VLButton& b = named_button(wName, bName, nullptr);
  // The copy is made before the old text is freed, so newText may be the button's own present
  // text. The record owns its text, which therefore has to come from malloc. A null text becomes
  // an empty one.
  char* copy = str_dup(newText ? newText : "");
  if (copy == nullptr) VLelog(-1, "Out of memory for the text of button |%s|\n", b.name);
  free(b.text);
  b.text = copy;
}

// ---------------------------------------------------------------------------
// [SECTION] Drag areas and fields
// ---------------------------------------------------------------------------

void VLgetdragareaspecs(const char* wname, const char* bname, int* x, int* y, int* wd, int* ht, int* status,
                        int* bgcolor) {
  // Drag areas are kept in the same table as the window's buttons, so the button look-up and
  // getter serve them too.
  const VLButton& b = named_button(wname, bname, nullptr);
  get_specs(b, x, y, wd, ht, status);
  if (bgcolor) *bgcolor = b.bgcolor;
}

void VLsetdragareaspecs(const char* wName, const char* daName, const int* x, const int* y, const int* wd, const int* ht,
                        const int* bgColor) {
  set_specs(named_button(wName, daName, nullptr), x, y, wd, ht, bgColor);
}

void VLgetfieldrect(const char* name, int* x, int* y, int* wd, int* ht, int* color) {
  const FieldType& f = named_field(name);
  if (x) *x = f.x;
  if (y) *y = f.y;
  if (wd) *wd = f.wd;
  if (ht) *ht = f.ht;
  if (color) *color = f.color;
}

void VLsetfieldrect(const char* fName, const int* x, const int* y, const int* wd, const int* ht, const int* color) {
  FieldType& f = named_field(fName);
  if (x) f.x = *x;
  if (y) f.y = *y;
  if (wd) f.wd = *wd;
  if (ht) f.ht = *ht;
  if (color) f.color = (unsigned char)*color;
}

void VLframefield(const char* window, const char* field, int tlcolor, int brcolor) {
  const int saved = InfState.cw;
  // A null window means that the field is framed in the window that is current already.
  if (window) VLsetcurrentnamedwindow(window);
  if (field == nullptr) {
    VLelog(0, "NULL passed to parameter field in VLframefield; \n");
    VLelog(0, "frame not drawn.\n");
    return;
  }
  int x, y, wd, ht;
  VLgetfieldrect(field, &x, &y, &wd, &ht, nullptr);
  drawshadedframe(x, y, wd, ht, tlcolor, brcolor);
  VLPsetcurrentwindow(saved);
}

void VLframedragarea(const char* window, const char* dragarea, int tlcolor, int brcolor) {
  // Both names are checked before the current window is changed, so a refused call leaves it as it
  // was. The log calls with 0 report and go on, unlike those with -1.
  if (window == nullptr) {
    VLelog(0, "NULL passed to parameter window in VLframedragarea\n");
    VLelog(0, "frame not drawn.\n");
    return;
  }
  if (dragarea == nullptr) {
    VLelog(0, "NULL passed to parameter dragarea in VLframedragarea\n");
    VLelog(0, "frame not drawn.\n");
    return;
  }
  const int saved = InfState.cw;
  VLsetcurrentnamedwindow(window);
  int x, y, wd, ht;
  VLgetdragareaspecs(window, dragarea, &x, &y, &wd, &ht, nullptr, nullptr);
  drawshadedframe(x, y, wd, ht, tlcolor, brcolor);
  VLPsetcurrentwindow(saved);
}

// ---------------------------------------------------------------------------
// [SECTION] Popup menus and items
// ---------------------------------------------------------------------------

void VLcreatenamedpopup(const char* pname) {
  const int p = find_popup(pname);
  // The help message number is noted before the menu is made, so it is the one that stood before
  // the menu opened.
  PopupSaveMsg = VLgetcurrmsg();
  createpopupmenu(p);
}

namespace {

// Records the state without drawing. Invisible items take up no slot in pickitem: with item 1
// hidden, slot 1 belongs to item 2.
void set_item_state(const char* pname, const char* iname, ButtonStatusType state) {
  const int p = find_popup(pname);
  Popups[p].item[find_item(p, iname, "item")].active = state;
}

}  // namespace

void VLenablemenuitem(const char* pname, const char* iname) {
  if (iname == nullptr) VLelog(-1, "Error: no name given to 'VLenablemenuitem'.\n");
  set_item_state(pname, iname, ENABLED);
}

void VLdisablemenuitem(const char* pname, const char* iname) {
  if (iname == nullptr) VLelog(-1, "Error: no name given to 'VLdisablemenuitem'.\n");
  set_item_state(pname, iname, DISABLED);
}

// These two have no null check of their own; a null item name ends in getname's fatal error.
void VLvisiblemenuitem(const char* pname, const char* iname) { set_item_state(pname, iname, ENABLED); }
void VLinvisiblemenuitem(const char* pname, const char* iname) { set_item_state(pname, iname, INVISIBLE); }

void VLsetmenuitemtext(const char* pname, const char* iname, const char* newText) {
  const int p = find_popup(pname);
  Menuitem& it = Popups[p].item[find_item(p, iname, "menu item")];
  if (newText == nullptr) newText = "";
  if (it.text != nullptr && std::strcmp(it.text, newText) == 0) return;  // a repaint sets the same texts again
  // Copied before the old text is freed, since newText may point into it.
  char* copy = str_dup(newText);
  if (copy == nullptr) VLelog(-1, "Out of memory for the text of menu item |%s|\n", it.name);
  free(it.text);
  it.text = copy;
  // The menu is as wide as its widest item, as when it was loaded.
  int oldfont = VLPgetfont();
  // The width is measured in the LARGE font whatever font is set now, and the caller's font is put
  // back afterwards.
  VLsetfont(LARGE);
  // A text 120 pixels wide needs a menu of 130, or 140 in a checklist menu, which has 10 more for
  // the check mark.
  int w = VLtextwidth(it.text) + 10 + (Popups[p].checklist ? 10 : 0);
  VLsetfont(oldfont);
  // The menu grows but does not shrink, because another item may still need the present width.
  if (w > Popups[p].wd) Popups[p].wd = w;
}

void VLtogglecheck(const char* menuname, const char* itemname) {
  const int p = find_popup(menuname);
  toggle_check(p, find_item(p, itemname, "menu item"), Popups[p].bg);
}

int VLgetmenuitemnum(const char* menuname, const char* itemname) {
  return find_item(find_popup(menuname), itemname, "menu item");
}

// Returns the record's own name, not a copy, so the caller must not free it. An index out of range
// gives null, while an unknown menu is fatal.
const char* VLgetmenuitemname(const char* menuname, int itemnum) {
  const Popupmenu& m = Popups[find_popup(menuname)];
  if (itemnum < 0 || itemnum >= m.numitems) return nullptr;
  return m.item[itemnum].name;
}

void VLsetmenuorigin(const char* mname, const int* x, const int* y) {
  const int num = getname(Popups, sizeof(Popupmenu), InfState.numpopups, mname, nullptr);
  if (num < 0) VLelog(-1, "Invalid popup |%s| in set menu origin.\n", mname);
  Popupmenu& m = Popups[num];
  // The same clamping as for windows, with the menu's present size; a null x or y keeps that
  // coordinate.
  clamp_origin(&m.x, m.wd, Maxx, x);
  clamp_origin(&m.y, m.ht, Maxy, y);
}

// ---------------------------------------------------------------------------
// [SECTION] Text in the current window
// ---------------------------------------------------------------------------

void VLwwritemsg(int x, int y, const char* string) {
  char buf[TEXT_MAX];
  // Formatting through "%s" keeps percent signs in the text literal and cuts it to 1023
  // characters. A null string is written as an empty one.
  snprintf(buf, sizeof buf, "%s", string ? string : "");
  VLPdraw_string(current().x + x + 1, current().y + y, buf);
}

void VLwwritenamedmsg(int x, int y, const char* msgname) {
  const int m = getname(InfState.msgs, sizeof(Message), InfState.nummsgs, msgname, "message");
  VLwwritemsg(x, y, InfState.msgs[m].text);
}

void VLwwriteclippedmsg(int clip_x, int clip_y, int clip_wd, int clip_ht, int msg_x, int msg_y, const char* string) {
  const VLWindow& w = current();
  // The height is needed below because the clip rectangle starts one text height above clip_y.
  const int tht = VLtextheight(string ? string : "");
  int bad = 0;
  // The checks do not return at once, so one call logs every bad argument before it gives up.
  if (clip_x < 0) {
    VLelog(0, "Negative value passed to clip_x in VLwwriteclippedmsg\n");
    bad = 1;
  }
  if (clip_y < 0) {
    VLelog(0, "Negative value passed to clip_y in VLwwriteclippedmsg\n");
    bad = 1;
  }
  if (clip_wd < 1) {
    VLelog(0, "Non-positive value passed to clip_wd in VLwwriteclippedmsg\n");
    bad = 1;
  }
  if (clip_ht < 1) {
    VLelog(0, "Non-positive value passed to clip_ht in VLwwriteclippedmsg\n");
    bad = 1;
  }
  if (clip_x >= w.wd) {
    VLelog(0, "Value passed to clip_x is beyond right edge of window in");
    VLelog(0, " VLwwriteclippedmsg\n");
    bad = 1;
  }
  if (clip_y >= w.ht) {
    VLelog(0, "Value passed to clip_y is beyond bottom edge of window in");
    VLelog(0, " VLwwriteclippedmsg\n");
    bad = 1;
  }
  // Cuts the clip area at the window's right edge: in a window 200 wide, clip_x 150 with width 80
  // leaves 50. If clip_x itself lies beyond the edge the result is not positive, but bad is set by
  // then and the next line returns.
  if (clip_x + clip_wd >= w.wd) clip_wd = w.wd - clip_x;
  if (bad) return;
  VLPset_clip_rect(w.x + clip_x + 1, w.y + clip_y - tht, clip_wd - 2, clip_ht);
  VLwwritemsg(msg_x, msg_y, string);
  // Puts the clip back to the window's inside, within its border; otherwise later drawing would
  // stay confined to the small rectangle.
  VLPset_clip_rect(w.x + w.bordersize, w.y + w.bordersize, w.wd - 2 * w.bordersize, w.ht - 2 * w.bordersize);
}

int VLcommanum_text(double num, char* buf, int size) {
  char digits[NUMBER_TEXT];
  // size must be at least 1. Clearing the buffer first means that a refused number leaves an empty
  // text.
  buf[0] = '\0';
  const int len = snprintf(digits, sizeof digits, "%.0f", num);
  // snprintf returns the length the whole number needs, even when digits could not hold it, so
  // this test also keeps the loop from reading a cut text.
  if (len < 0 || len > COMMANUM_DIGITS_MAX) return 0;
  // The sign takes no part in the grouping.
  const int start = digits[0] == '-' ? 1 : 0;
  int o = 0;
  for (int i = 0; i < len && o < size - 1; i++) {
    buf[o++] = digits[i];
    // Counts the digits still to come; a comma follows when that is a multiple of three. 1234567
    // gets commas after the 1 (six left) and the 4 (three left), giving 1,234,567. For -123456 the
    // sign also has six characters after it, and the test against start prevents "-,123,456".
    const int rest = len - 1 - i;
    if (i >= start && rest > 0 && rest % 3 == 0 && o < size - 1) buf[o++] = ',';
  }
  buf[o] = '\0';
  return 1;
}

void VLwwritecommanum(int x, int y, double num) {
  char text[NUMBER_TEXT];
  if (!VLcommanum_text(num, text, sizeof text)) {
    VLelog(0, "Number too long for VLwwritecommanum\n");
    return;
  }
  VLwwritemsg(x, y, text);
}

void VLwwritereal(int width, int precision, int x, int y, double num) {
  char text[NUMBER_TEXT];
  // width is the least number of characters, padded with blanks on the left, so a column of
  // numbers lines up in a fixed-width font. Text beyond 80 characters is cut.
  snprintf(text, sizeof text, "%*.*f", width, precision, num);
  VLwwritemsg(x, y, text);
}

void VLwwriteint(int width, int x, int y, long num) {
  char text[NUMBER_TEXT];
  snprintf(text, sizeof text, "%*ld", width, num);
  VLwwritemsg(x, y, text);
}

// ---------------------------------------------------------------------------
// [SECTION] Drawing in the current window
// ---------------------------------------------------------------------------

void VLwdrawpoint(int x0, int y0) { VLPdraw_pixel(current().x + x0, current().y + y0); }
int VLwgetpoint(int x0, int y0) { return VLPget_pixel(current().x + x0, current().y + y0); }

void VLwdrawline(int x0, int y0, int x1, int y1) {
  const int wx = current().x, wy = current().y;
  VLPline(wx + x0, wy + y0, wx + x1, wy + y1);
}

// A rectangle of zero width or height is drawn as its one line, as the
// window system's outline of such a rectangle is.
void VLwdrawrect(int x0, int y0, int wd, int ht) {
  // With both sides zero nothing is drawn, not even a point.
  if (wd == 0 && ht == 0) return;
  const int x = current().x + x0, y = current().y + y0;
  if (wd == 0) VLPline(x, y, x, y + ht);
  else if (ht == 0)
    VLPline(x, y, x + wd, y);
  else
    VLPframe_rect(x, y, wd, ht);
}

void VLwdrawellipse(int x0, int y0, int wd, int ht) {
  // Skipped only when both sides are zero; a filled figure below is skipped as soon as one side
  // is, having no area.
  if (wd == 0 && ht == 0) return;
  VLPframe_ellipse(current().x + x0, current().y + y0, wd, ht);
}

void VLwfillrect(int x, int y, int wd, int ht) {
  if (wd == 0 || ht == 0) return;
  VLPfill_rect(current().x + x, current().y + y, wd, ht);
}

void VLwfillellipse(int x, int y, int wd, int ht) {
  if (wd == 0 || ht == 0) return;
  VLPfill_ellipse(current().x + x, current().y + y, wd, ht);
}

void VLwclearrect(int x, int y, int wd, int ht) {
  const int color = VLgetcolor();
  VLsetcolor(current().bgcolor);
  // Clears one pixel inside the rectangle on each side, so that its outline survives: 100 by 40
  // clears 98 by 38 starting at x + 1, y + 1. The drawing colour is set back afterwards.
  VLPfill_rect(current().x + x + 1, current().y + y + 1, wd - 2, ht - 2);
  VLsetcolor(color);
}

void VLwfastrow(int x, int y, const unsigned char* row, int n) { VLPfastrow(current().x + x, current().y + y, row, n); }

void VLwfillpoly(int numpoints, int* polypoints) {
  for (int i = 0; i < numpoints; i++) {
    // polypoints holds x, y pairs, 2 * numpoints ints, and is moved to screen coordinates in the
    // caller's own array. Fill it anew before another call, or the window's origin is added twice.
    polypoints[2 * i] += current().x;
    polypoints[2 * i + 1] += current().y;
  }
  VLPfillpoly(numpoints, polypoints);
}

void VLwsetmouseposition(int x, int y) { set_mouse_position(current().x + x, current().y + y); }

// ---------------------------------------------------------------------------
// [SECTION] Exclusive-or figures
// ---------------------------------------------------------------------------

namespace {

// Draws one figure in a temporary drawing mode, then restores the colour and switches the mode off
// so that later drawing is normal. Drawing the same figure again in such a mode takes it off the
// screen, so the second call needs the same arguments and the same current window.
void xor_figure(void (*mode)(int), void (*figure)(int, int, int, int), int a, int b, int c, int d) {
  const int color = VLgetcolor();
  mode(1);
  VLsetcolor(VLconvertcolor("white"));
  figure(a, b, c, d);
  VLsetcolor(color);
  mode(0);
}

}  // namespace

void VLdrawxorbox(int x, int y, int wd, int ht) { xor_figure(VLPxormode, VLwdrawrect, x, y, wd, ht); }
void VLdrawxorline(int x0, int y0, int x1, int y1) { xor_figure(VLPxormode, VLwdrawline, x0, y0, x1, y1); }
void VLdrawinvertbox(int x, int y, int wd, int ht) { xor_figure(VLPinvertmode, VLwdrawrect, x, y, wd, ht); }
void VLdrawinvertline(int x0, int y0, int x1, int y1) { xor_figure(VLPinvertmode, VLwdrawline, x0, y0, x1, y1); }

// ---------------------------------------------------------------------------
// [SECTION] Last control
// ---------------------------------------------------------------------------

void VLgetlastcontrol(ControlType* control) {
  const ControlType& lc = InfState.lastcontrol;
  control->type = lc.type;
  memcpy(control->gname, lc.gname, sizeof control->gname);
  memcpy(control->time, lc.time, sizeof control->time);
  // The type decides which member of control is valid: a window is recorded by name, other
  // controls by number. Copying the wrong one would hand over meaningless data.
  if (lc.type == WINDOW) memcpy(control->control.name, lc.control.name, sizeof control->control.name);
  else
    control->control.number = lc.control.number;
}

// Sets the same type and number as at start-up, so a caller can tell that no control has been used
// since. The time is left as it was.
void VLclearlastcontrol() {
  ControlType& lc = InfState.lastcontrol;
  lc.type = NONE;
  lc.gname[0] = '\0';
  lc.control.number = -1;
}

// ---------------------------------------------------------------------------
// [SECTION] Active functions
// ---------------------------------------------------------------------------

void VLactivatefunction(const char* name) { named_function(name).active = 1; }
void VLdeactivatefunction(const char* name) { named_function(name).active = 0; }

// ---------------------------------------------------------------------------
// [SECTION] Others
// ---------------------------------------------------------------------------

void VLgetcursorxy(int* x, int* y) {
  // The result is negative when the cursor is left of or above the current window.
  if (x) *x = Cursx - current().x;
  if (y) *y = Cursy - current().y;
}

int VLgetlistcolor(int lnum, int num) {
  // An index out of range gives 0, which cannot be told from a stored 0.
  if (lnum < 0 || lnum >= VL_MAX_COLORLISTS || num < 0 || num >= VL_COLORLIST_LEN) return 0;
  return InfState.colorlist[lnum][num];
}

// Unlike VLwwritenamedmsg, an unknown name is not fatal and gives an empty text. A text that is
// found belongs to the message table and must not be freed.
const char* VLgetmsg(const char* name) {
  const int m = getname(InfState.msgs, sizeof(Message), InfState.nummsgs, name, nullptr);
  return m < 0 ? "" : InfState.msgs[m].text;
}

int VLiselword(const char* word, char* const* list) {
  // The list must end with a null or an empty entry, since no length is passed. In "on", "off", ""
  // the word "off" gives 1; the first match wins.
  for (int i = 0; list[i] != nullptr && list[i][0] != '\0'; i++)
    if (VLstricmp(word, list[i]) == 0) return i;
  return -1;
}
