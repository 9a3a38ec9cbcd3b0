// Drawing of windows, buttons, drag areas, graphics and popup menus, the
// backing stores behind them, modal switching of buttons, the last control
// record and the shaded frame. Surface coordinates unless stated; all
// drawing is clipped to the current window's interior.
#pragma once

#include "ui/records.h"

// [SECTION] Popup-menu state
extern int PopUpSaveCurrWinNum;  // current window when the menu opened
extern int PopupSaveMsg;         // help message to show again when the menu closes
extern int oldpopup;             // menu, row and item that highlight() drew last; -1 at start
extern int olditemslot;
extern int olditem;

// [SECTION] Fixed drawing constants
constexpr int VL_MENU_ROW_HT = 15;       // popup menu row height
constexpr int VL_MENU_TOP_OFFSET = 3;    // first row below the menu's top edge
constexpr int VL_MENU_EXTRA_HT = 7;      // menu height = 15 * visible items + 7
constexpr int VL_BEVEL_LIGHT_PIXEL = 3;  // palette index of the raised bevel's top-right corner
constexpr int VL_BEVEL_DARK_PIXEL = 1;   // palette index of the raised bevel's bottom-left corner

// [SECTION] Windows
void VLPsetcurrentwindow(int winnum);  // sets InfState.cw and clips to the interior
void drawwindow(int num);              // leaves the window current
void drawwindowborders(int num, int color);
void removewindow(int winnum);  // leaves window 0 current

// [SECTION] Buttons and graphics
void drawbutton(int wnum, int bnum, int textonly);
void drawarrow(int wnum, int bnum, int tx, int twd, int awd, int aht);
void make_triang(int* t, int x1, int y1, int x2, int y2, int x3, int y3);  // t holds 6 ints
void VLPdraw_depressed_button(int wnum, int bnum);
void VLPdraw_released_button(int wnum, int bnum);
void erasebutton(int wnum, int bnum);  // leaves the colour changed
void drawgraphic(const GraphicType* gr);

// [SECTION] Popup menus
void createpopupmenu(int num);
void removepopup();
void display_popup_label(int popnum, int itemnum, int slotnum);
void highlight(int cx, int cy);
// Highlights an item of the open menu as the cursor over it would (-1: none).
void highlightitem(int itemnum);
// Row of an item in its menu, counting the visible items from 0; -1 when hidden or out of range.
int menuitemrow(int popnum, int itemnum);
void toggle_check(int popnum, int itemnum, int tcolor);

// [SECTION] Modal switching, last control, shaded frame
void disable_buttons_for_popup(int winnum);
void enable_buttons_after_popup(int winnum);
void setlastcontrol(controlgrouptype type, const char* groupname, const char* controlname, int controlnum);
// Window-relative rectangle; a two-pixel bevel outside it.
void drawshadedframe(int x, int y, int wd, int ht, int tlcolor, int brcolor);
