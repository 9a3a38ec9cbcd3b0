// Public operations of the interface library: everything the application
// and the library's higher parts (list widget, help screens) do to the
// screen, addressed by the names of the interface definition file.
// A name that is not found ends the program through getname's fatal message,
// unless an operation says otherwise. Null result/value pointers are skipped.
#pragma once

#include "ui/records.h"

// [SECTION] Named windows (kind word "window")
void VLdrawnamedwindow(const char* name, int bstore, int popup);
void VLredrawnamedwindow(const char* name);
int VLredrawactivewindows();  // the default redraw command; always 1
void VLremovenamedwindow(const char* name);
void VLremovetopwindow();  // quiet: never fails
void VLsetactivenamedwindow(const char* name);
void VLsetdeactivenamedwindow(const char* name);
void VLsetcurrentnamedwindow(const char* name);
// Copies the current window's name into name (room for VL_CONTROL_TEXT
// characters, terminator included) and returns name.
char* VLgetcurrentwindowname(char* name);
void VLgetwindowspecs(const char* wname, int* x, int* y, int* wd, int* ht, int* active);
void VLsetwindowspecs(const char* wname, const int* x, const int* y, const int* wd, const int* ht);

// [SECTION] Buttons (kind words "window", then "button")
void VLenablebutton(const char* wname, const char* bname, int draw);
void VLdisablebutton(const char* wname, const char* bname, int draw);
void VLvisiblebutton(const char* wname, const char* bname, int draw);
void VLinvisiblebutton(const char* wname, const char* bname, int draw);
void VLgetbuttonspecs(const char* wname, const char* bname, int* x, int* y, int* wd, int* ht, int* status);
void VLsetbuttonspecs(const char* wname, const char* bname, const int* x, const int* y, const int* wd, const int* ht,
                      const int* bgColor);
void VLsetbuttontext(const char* wName, const char* bName, const char* newText);

// [SECTION] Drag areas (kind words "window", then "button") and fields ("field")
void VLgetdragareaspecs(const char* wname, const char* bname, int* x, int* y, int* wd, int* ht, int* status,
                        int* bgcolor);
void VLsetdragareaspecs(const char* wName, const char* daName, const int* x, const int* y, const int* wd, const int* ht,
                        const int* bgColor);
void VLgetfieldrect(const char* name, int* x, int* y, int* wd, int* ht, int* color);
void VLsetfieldrect(const char* fName, const int* x, const int* y, const int* wd, const int* ht, const int* color);
void VLframefield(const char* window, const char* field, int tlcolor, int brcolor);
void VLframedragarea(const char* window, const char* dragarea, int tlcolor, int brcolor);

// [SECTION] Popup menus ("popup") and their items ("item", "menu item")
void VLcreatenamedpopup(const char* pname);
void VLenablemenuitem(const char* pname, const char* iname);
void VLdisablemenuitem(const char* pname, const char* iname);
void VLvisiblemenuitem(const char* pname, const char* iname);
void VLinvisiblemenuitem(const char* pname, const char* iname);
// Replaces an item's text; the menu widens to fit it.
void VLsetmenuitemtext(const char* pname, const char* iname, const char* newText);
void VLtogglecheck(const char* menuname, const char* itemname);
int VLgetmenuitemnum(const char* menuname, const char* itemname);
const char* VLgetmenuitemname(const char* menuname, int itemnum);  // null when out of range
void VLsetmenuorigin(const char* mname, const int* x, const int* y);

// [SECTION] Text in the current window (y is the baseline; text starts at x + 1)
void VLwwritemsg(int x, int y, const char* string);
void VLwwritenamedmsg(int x, int y, const char* msgname);
void VLwwriteclippedmsg(int clip_x, int clip_y, int clip_wd, int clip_ht, int msg_x, int msg_y, const char* string);
void VLwwritecommanum(int x, int y, double num);
void VLwwritereal(int width, int precision, int x, int y, double num);
void VLwwriteint(int width, int x, int y, long num);
// The text VLwwritecommanum draws: "%.0f" of num grouped in threes with commas.
// Returns 0 (and leaves buf empty) when the rounded text is longer than 60 characters.
int VLcommanum_text(double num, char* buf, int size);

// [SECTION] Drawing in the current window (window-relative coordinates)
void VLwdrawpoint(int x0, int y0);
int VLwgetpoint(int x0, int y0);
void VLwdrawline(int x0, int y0, int x1, int y1);
void VLwdrawrect(int x0, int y0, int wd, int ht);
void VLwdrawellipse(int x0, int y0, int wd, int ht);
void VLwfillrect(int x, int y, int wd, int ht);
void VLwfillellipse(int x, int y, int wd, int ht);
void VLwclearrect(int x, int y, int wd, int ht);
void VLwfastrow(int x, int y, const unsigned char* row, int n);
void VLwfillpoly(int numpoints, int* polypoints);  // shifts the points to surface coordinates in place
void VLwsetmouseposition(int x, int y);

// [SECTION] Exclusive-or figures (drawn in "white"; twice restores the screen)
void VLdrawxorbox(int x, int y, int wd, int ht);
void VLdrawxorline(int x0, int y0, int x1, int y1);
void VLdrawinvertbox(int x, int y, int wd, int ht);
void VLdrawinvertline(int x0, int y0, int x1, int y1);

// [SECTION] Last control
void VLgetlastcontrol(ControlType* control);
void VLclearlastcontrol();

// [SECTION] Active functions (kind word "function")
void VLactivatefunction(const char* name);
void VLdeactivatefunction(const char* name);

// [SECTION] Others
void VLgetcursorxy(int* x, int* y);
int VLgetlistcolor(int lnum, int num);
const char* VLgetmsg(const char* name);  // "" when there is no such message
// Index of word in list (ends at the first null or empty entry), ignoring case; -1 when absent.
int VLiselword(const char* word, char* const* list);
// The event loop's entries, implemented by the dispatcher (ui/events.cpp).
void VLinterface();
void VLmouseinit();
// VLquit is the platform's (platform/platform.h).
