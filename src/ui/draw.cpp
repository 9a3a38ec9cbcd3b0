// Drawing of windows, buttons, graphics and popup menus.
//
// [SECTION] State
// [SECTION] Drawing-state guard
// [SECTION] Windows
// [SECTION] Buttons
// [SECTION] Graphics
// [SECTION] Popup menus
// [SECTION] Modal switching
// [SECTION] Last control and shaded frame
#include "ui/draw.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "io/log.h"
#include "platform/platform.h"
#include "ui/events.h"
#include "ui/help.h"
#include "ui/public.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

int PopUpSaveCurrWinNum = 0;
// The help message removepopup shows again once the menu is gone.
int PopupSaveMsg = -1;
// These three are highlight_row's memory: the menu, row and item it handled last. The row counts
// visible items only, so it can differ from the item's index.
int oldpopup = -1;
int olditemslot = -1;
int olditem = -1;

constexpr int LABEL_INSET_LEFT = 5;
constexpr int LABEL_INSET_RIGHT = 6;
constexpr int ARROW_MARGIN = 4;
constexpr int LABEL_LINE_MAX = 80;   // room for the first line of a two-line label
constexpr int DRAW_TEXT_MAX = 1024;  // longest text handed to the surface at once
constexpr int ITEM_INSET = 5;
// Items of a checklist start further right, which leaves room for the "*" at CHECK_MARK_X.
constexpr int ITEM_INSET_CHECKLIST = 15;
constexpr int CHECK_MARK_X = 6;

// ---------------------------------------------------------------------------
// [SECTION] Drawing-state guard
// ---------------------------------------------------------------------------

namespace {

// Saves colour, font and line width, sets the line width to 1, and puts all
// three back when it goes out of scope.
struct PenGuard {
  int color, font, linesize;
  // The initializers read the old line width before the body sets it to 1, so the destructor puts
  // back the caller's value.
  PenGuard() : color(VLgetcolor()), font(VLPgetfont()), linesize(VLPgetlinesize()) { VLsetlinesize(1); }
  ~PenGuard() {
    VLsetlinesize(linesize);
    VLsetfont(font);
    VLsetcolor(color);
  }
};

// The surface blanks control bytes in the string it draws, so it gets a copy.
void draw_text(int x, int y, const char* s) {
  char buf[DRAW_TEXT_MAX];
  // Null draws as an empty string, and text beyond DRAW_TEXT_MAX - 1 bytes is cut.
  snprintf(buf, sizeof buf, "%s", s ? s : "");
  VLPdraw_string(x, y, buf);
}

int text_width(const char* s) { return VLtextwidth(s ? s : ""); }

// Depends on the font set at the time, so drawbutton calls it only after choosing the label's
// font. It is the same for every label in that font, which keeps their lines level.
int text_ascent() { return VLtextheight(""); }

// Half of v rounded away from zero.
int half_away(int v) { return v / 2 + (v % 2 > 0 ? 1 : (v % 2 < 0 ? -1 : 0)); }

// Hidden items take up no row, so this count gives the menu's height and the range in which the
// pointer can hit a row.
int visible_items(const Popupmenu* m) {
  int n = 0;
  for (int i = 0; i < m->numitems; i++)
    if (m->item[i].active != INVISIBLE) n++;
  return n;
}

void fill_menu_row(const Popupmenu* m, int slot, int color) {
  VLsetcolor(color);
  // One pixel is left free at each side so that the menu's frame survives the fill.
  VLPfill_rect(m->x + 1, m->y + VL_MENU_ROW_HT * slot + VL_MENU_TOP_OFFSET, m->wd - 2, VL_MENU_ROW_HT);
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Windows
// ---------------------------------------------------------------------------

void VLPsetcurrentwindow(int winnum) {
  const VLWindow& w = Win[winnum];
  InfState.cw = winnum;
  // Drawing is clipped to the area inside the border. A window at x 100, 80 wide with a border of
  // 2, gets a clip from 102 that is 76 wide.
  VLPset_clip_rect(w.x + w.bordersize, w.y + w.bordersize, w.wd - 2 * w.bordersize, w.ht - 2 * w.bordersize);
}

void drawwindowborders(int num, int color) {
  const VLWindow& w = Win[num];
  PenGuard pen;
  // The border lies outside the usual clip, so the clip is widened to the whole window here and
  // narrowed again at the end. InfState.cw is not changed; drawwindow makes num current
  // beforehand.
  VLPset_clip_rect(w.x, w.y, w.wd, w.ht);
  VLsetcolor(color);
  // A border wider than half the window has covered it by then.
  for (int i = 0; i < w.bordersize && 2 * i < w.wd && 2 * i < w.ht; i++)
    VLPframe_rect(w.x + i, w.y + i, w.wd - 2 * i, w.ht - 2 * i);
  VLPset_clip_rect(w.x + w.bordersize, w.y + w.bordersize, w.wd - 2 * w.bordersize, w.ht - 2 * w.bordersize);
}

// Paints from back to front: background, border, buttons, then graphics, which therefore lie over
// the buttons. The window stays current afterwards.
void drawwindow(int num) {
  const VLWindow& w = Win[num];
  PenGuard pen;
  VLPsetcurrentwindow(num);
  VLsetcolor(w.bgcolor);
  VLPfill_rect(w.x, w.y, w.wd, w.ht);
  drawwindowborders(num, w.bordercolor);
  for (int b = 0; b < w.numbuttons; b++)
    if (w.wb[b].active != INVISIBLE) drawbutton(num, b, 0);
  // drawgraphic gets no window number and works from InfState.cw, which was set to num above.
  for (int g = 0; g < w.numgraphics; g++) drawgraphic(&w.graphics[g]);
}

void removewindow(int winnum) {
  VLWindow& w = Win[winnum];
  // Done before the test, so window 0 is current on return even when the window was not up.
  VLPsetcurrentwindow(0);
  if (w.active == 0) return;
  if (w.bstore == 1) {
    InfState.backingstore[w.bstore_to_use].inuse = 0;
    if (!VLPfrom_bstore(w.bstore_to_use, w.x, w.y)) VLelog(-1, "Error restoring backing store for window %s\n", w.name);
  }
  if (w.popup) {
    InfState.level--;
    // The level has already been lowered, so this finds the windows of the level that is now on
    // top. Going from level 3 to 2, windows whose active is 2 get their buttons back.
    for (int i = 0; i < InfState.numwindows; i++)
      if (Win[i].active == InfState.level) enable_buttons_after_popup(i);
  }
  w.active = 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Buttons
// ---------------------------------------------------------------------------

namespace {

// Frame in buttonborder, two bevel colours and the two corner pixels.
void draw_bevel(int x, int y, int w, int h, int tl, int br, int toprightpix, int botleftpix) {
  VLsetcolor(InfState.buttonborder);
  VLPframe_rect(x, y, w, h);
  VLsetcolor(tl);
  VLPline(x + 1, y + 1, x + w - 2, y + 1);
  VLPline(x + 1, y + 1, x + 1, y + h - 2);
  VLsetcolor(br);
  // These lines start at x + 2 and y + 2, so the pixels where the two bevels meet first take the
  // top left colour. The top right one is then repainted in its own colour.
  VLPline(x + 2, y + h - 2, x + w - 2, y + h - 2);
  VLPline(x + w - 2, y + 2, x + w - 2, y + h - 2);
  VLsetcolor(toprightpix);
  VLPdraw_pixel(x + w - 2, y + 1);
  VLsetcolor(botleftpix);
  VLPdraw_pixel(x + 1, y + h - 1);
}

void button_corner(int wnum, int bnum, int* x, int* y) {
  *x = Win[wnum].x + Win[wnum].wb[bnum].x;
  *y = Win[wnum].y + Win[wnum].wb[bnum].y;
}

// Left end of a label line of width twd, by the button's label position.
int label_x(const VLButton& b, int x, int twd, int awd, int amarg) {
  // The arrow's width and margin count as part of the label, so text and arrow are placed
  // together. Without an arrow, 20 pixels of text in a button 60 wide start at x + 5, x + 34 or x
  // + 20 for left, right and centre.
  switch (b.labpos) {
    case LEFT: return x + LABEL_INSET_LEFT;
    case RIGHT: return x + b.wd - twd - awd - amarg - LABEL_INSET_RIGHT;
    default: return x + (b.wd - twd - awd - amarg) / 2;  // CENTER, and any unknown placement
  }
}

}  // namespace

// With textonly set the face is left as it is and only the label is drawn over it, which is enough
// for a change of text colour. The clip is not set here: drawwindow and switch_buttons make the
// window current first.
void drawbutton(int wnum, int bnum, int textonly) {
  const VLButton& b = Win[wnum].wb[bnum];
  int x, y;
  button_corner(wnum, bnum, &x, &y);
  const int w = b.wd, h = b.ht;
  PenGuard pen;

  if (!textonly) {
    VLsetcolor(b.bgcolor);
    VLPfill_rect(x, y, w, h);
    if (b.border)
      draw_bevel(x, y, w, h, InfState.buttonTLcolor, InfState.buttonBRcolor, VL_BEVEL_LIGHT_PIXEL, VL_BEVEL_DARK_PIXEL);
  }
  // Such buttons get their face but no label, arrow or diagonal; the PenGuard still restores the
  // pen on this return.
  if (b.drag || b.text == nullptr || strcmp(b.text, "@@") == 0) return;

  // A button disabled only for a popup takes the disabled colour too, but the diagonal further
  // down is kept for DISABLED alone.
  VLsetcolor(b.active == ENABLED ? b.efgcolor : b.dfgcolor);
  VLsetfont(b.tsize);
  // These stay 0 without an arrow, so label_x needs no separate case. With one, a button 20 by 20
  // leaves a box of 12 by 12 for it.
  int amarg = 0, awd = 0, aht = 0;
  if (b.arrow != NO_ARROW_SYM) {
    amarg = ARROW_MARGIN;
    awd = w - 2 * ARROW_MARGIN;
    aht = h - 2 * ARROW_MARGIN;
  }
  const int tht = text_ascent();
  // The first '@' splits the label into two lines; a later one is drawn as part of the second
  // line. An arrow is drawn only beside a one-line label.
  const char* at = strchr(b.text, '@');
  if (at == nullptr) {
    const int twd = text_width(b.text);
    const int xt = label_x(b, x, twd, awd, amarg);
    // Centres the line vertically, with an odd pixel going above the text: height 21 and text
    // height 10 give y + 10 + 6.
    const int yt = y + tht + half_away(h - tht);
    draw_text(xt, yt, b.text);
    // Without text the arrow is placed from the button's own edge, because drawarrow adds
    // ARROW_MARGIN itself. In a centred button 20 wide, label_x gives x + 2, which would push the
    // arrow 2 pixels off centre.
    if (b.arrow != NO_ARROW_SYM) drawarrow(wnum, bnum, twd > 0 ? xt : x, twd, awd, aht);
  } else {
    char first[LABEL_LINE_MAX + 1];
    size_t n = (size_t)(at - b.text);
    // Leaves room for the terminator in first, which holds one byte more than LABEL_LINE_MAX.
    if (n > LABEL_LINE_MAX) n = LABEL_LINE_MAX;
    memcpy(first, b.text, n);
    first[n] = '\0';
    const char* second = at + 1;
    // The two lines and a 2-pixel allowance are centred as one block. With h 30 and tht 10 the
    // lines are drawn at y + 14 and y + 24.
    const int yt = y + tht + (h - 2 * tht - 2) / 2;
    draw_text(label_x(b, x, text_width(first), awd, amarg), yt, first);
    draw_text(label_x(b, x, text_width(second), awd, amarg), yt + tht, second);
  }
  if (b.active == DISABLED && InfState.diagonals && b.border) {
    VLsetcolor(InfState.buttonborder);
    VLPline(x, y + h - 1, x + w - 1, y);
  }
}

void make_triang(int* t, int x1, int y1, int x2, int y2, int x3, int y3) {
  t[0] = x1;
  t[1] = y1;
  t[2] = x2;
  t[3] = y2;
  t[4] = x3;
  t[5] = y3;
}

void drawarrow(int wnum, int bnum, int tx, int twd, int awd, int aht) {
  const VLButton& b = Win[wnum].wb[bnum];
  // The arrow fills the largest square that fits its box, centred in it. A box of 20 by 12 gives a
  // side of 12, moved 4 pixels right, plus the margin. The fill uses the pen colour the caller has
  // set.
  const int dim = awd < aht ? awd : aht;
  const int left = tx + twd + (awd - dim) / 2 + ARROW_MARGIN;
  const int top = (Win[wnum].y + b.y) + (aht - dim) / 2 + ARROW_MARGIN;
  const int right = left + dim, bottom = top + dim;
  const int mx = (left + right) / 2, my = (top + bottom) / 2;
  int t[6];
  switch (b.arrow) {
    case UP_ARROW_SYM: make_triang(t, mx, top, left, bottom, right, bottom); break;
    case DOWN_ARROW_SYM: make_triang(t, mx, bottom, left, top, right, top); break;
    case LEFT_ARROW_SYM: make_triang(t, left, top, left, bottom, right, my); break;
    case RIGHT_ARROW_SYM: make_triang(t, left, my, right, top, right, bottom); break;
    // Returns before the fill, since t has not been given any points.
    default: return;
  }
  VLPfillpoly(3, t);
}

namespace {

void draw_button_look(int wnum, int bnum, int pressed) {
  // The button's window need not be the current one: it is made current for its clip, and the
  // caller's window is put back at the end.
  const int saved = InfState.cw;
  VLPsetcurrentwindow(wnum);
  const VLButton& b = Win[wnum].wb[bnum];
  if (b.border) {
    PenGuard pen;
    int x, y;
    button_corner(wnum, bnum, &x, &y);
    // Pressing swaps the two bevel colours and the corner pixels, so the light seems to fall on
    // the other side. The label is not redrawn or moved, and a button without a border shows no
    // change.
    if (pressed)
      draw_bevel(x, y, b.wd, b.ht, InfState.buttonBRcolor, InfState.buttonTLcolor, VL_BEVEL_DARK_PIXEL,
                 VL_BEVEL_LIGHT_PIXEL);
    else
      draw_bevel(x, y, b.wd, b.ht, InfState.buttonTLcolor, InfState.buttonBRcolor, VL_BEVEL_LIGHT_PIXEL,
                 VL_BEVEL_DARK_PIXEL);
  }
  VLPsetcurrentwindow(saved);
}

}  // namespace

void VLPdraw_depressed_button(int wnum, int bnum) { draw_button_look(wnum, bnum, 1); }
void VLPdraw_released_button(int wnum, int bnum) { draw_button_look(wnum, bnum, 0); }

void erasebutton(int wnum, int bnum) {
  int x, y;
  button_corner(wnum, bnum, &x, &y);
  // The pen keeps the window's background colour afterwards, as there is no PenGuard here. The
  // button's record is untouched, so drawwindow paints it again unless it has been made INVISIBLE.
  VLsetcolor(Win[wnum].bgcolor);
  VLPfill_rect(x, y, Win[wnum].wb[bnum].wd, Win[wnum].wb[bnum].ht);
}

// ---------------------------------------------------------------------------
// [SECTION] Graphics
// ---------------------------------------------------------------------------

void drawgraphic(const GraphicType* gr) {
  const int wx = Win[InfState.cw].x, wy = Win[InfState.cw].y;
  const int x = wx + gr->x, y = wy + gr->y;
  PenGuard pen;
  VLsetcolor(gr->color);
  switch (gr->type) {
    // For lines, wd and ht hold the end point within the window, not a size: x 5 with wd 50 runs
    // from 5 to 50.
    case GR_THIN_LINE: VLPline(x, y, wx + gr->wd, wy + gr->ht); break;
    case GR_THICK_LINE:
      VLPline(x, y, wx + gr->wd, wy + gr->ht);
      // The second stroke goes to the right of an upright line, where x equals wd; any other line
      // is taken as level and gets it one pixel below.
      if (gr->x == gr->wd) VLPline(x + 1, y, x + 1, wy + gr->ht);
      else
        VLPline(x, y + 1, wx + gr->wd, y + 1);
      break;
    case GR_SINGLE_FRAME:
      if (gr->attrib == 1) VLPfill_rect(x, y, gr->wd, gr->ht);
      else
        VLPframe_rect(x, y, gr->wd, gr->ht);
      break;
    case GR_DOUBLE_FRAME:
      if (gr->attrib == 1) {
        VLPfill_rect(x, y, gr->wd, gr->ht);
      } else {
        VLPframe_rect(x, y, gr->wd, gr->ht);
        VLPframe_rect(x + 1, y + 1, gr->wd - 2, gr->ht - 2);
      }
      break;
    case GR_LARGE_TEXT:
    case GR_SMALL_TEXT:
      VLsetfont(gr->type == GR_LARGE_TEXT ? LARGE : SMALL);
      // 255 means no shadow. The shadow is drawn first, one pixel right and down, so that the text
      // covers it, and the text colour is then set again.
      if (gr->shadowcolor != 255) {
        VLsetcolor(gr->shadowcolor);
        draw_text(x + 1, y + 1, gr->text);
        VLsetcolor(gr->color);
      }
      draw_text(x, y, gr->text);
      break;
    default: break;  // 0 and 5 draw nothing
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Popup menus
// ---------------------------------------------------------------------------

void createpopupmenu(int num) {
  Popupmenu& m = Popups[num];
  // Must be read before root is made current on the next line; removepopup returns to this window.
  PopUpSaveCurrWinNum = InfState.cw;
  VLsetcurrentnamedwindow("root");
  InfState.activepopupwindow = num;
  InfState.level++;
  m.active = 1;
  // Worked out at each opening, because items may have been hidden or shown since the last one.
  m.ht = VL_MENU_ROW_HT * visible_items(&m) + VL_MENU_EXTRA_HT;
  if (InfState.backingstore[1].inuse) VLelog(-1, "Error - bstore %d is already occupied.\n", 1);
  InfState.backingstore[1].inuse = 1;
  // The screen under the menu is saved before anything is painted, or removepopup would put back
  // the menu itself. Slot 1 holds a single menu's background, hence the check above.
  if (!VLPto_bstore(1, m.x, m.y, m.wd, m.ht))
    VLelog(-1, "Error putting Popupwindow into backing store: %d %d %d %d\n", m.x, m.y, m.wd, m.ht);
  PenGuard pen;
  VLsetcolor(m.bg);
  VLPfill_rect(m.x, m.y, m.wd, m.ht);
  VLsetcolor(m.bcolor);
  VLPframe_rect(m.x, m.y, m.wd, m.ht);
  int slot = 0;
  for (int i = 0; i < m.numitems; i++)
    if (m.item[i].active != INVISIBLE) display_popup_label(num, i, slot++);
}

void display_popup_label(int popnum, int itemnum, int slotnum) {
  const Popupmenu& m = Popups[popnum];
  const Menuitem& it = m.item[itemnum];
  PenGuard pen;
  VLsetcolor(it.active == ENABLED ? m.enablefg : m.disablefg);
  VLsetfont(LARGE);
  const int offset = m.checklist ? ITEM_INSET_CHECKLIST : ITEM_INSET;
  // The text stands at the lower end of its row, so row 0 is written one row height below the
  // menu's top.
  const int yb = m.y + VL_MENU_ROW_HT * slotnum + VL_MENU_ROW_HT;
  draw_text(m.x + offset + 1, yb, it.text);
  if (it.checked) draw_text(m.x + CHECK_MARK_X, yb, "*");
}

void removepopup() {
  const int num = InfState.activepopupwindow;
  if (num < 0) return;  // no menu open
  Popupmenu& m = Popups[num];
  InfState.level--;
  VLPsetcurrentwindow(0);
  m.active = 0;
  if (!VLPfrom_bstore(1, m.x, m.y)) VLelog(-1, "Error restoring backing store for popupmenu\n");
  InfState.backingstore[1].inuse = 0;
  // From here on highlight, highlightitem and a second removepopup find no open menu and return at
  // once.
  InfState.activepopupwindow = -1;
  VLdisplayhelpmessage(PopupSaveMsg);
  VLPsetcurrentwindow(PopUpSaveCurrWinNum);
}

// Highlights row of the open menu n (item its item; -1 none) and takes the
// highlight off the row highlighted before.
static void highlight_row(int n, int row, int item) {
  const Popupmenu& m = Popups[n];
  PenGuard pen;
  // The old row is restored only within the same menu, as its numbers mean nothing in another. If
  // the pointer stays on its row, neither block draws, which avoids needless repainting.
  if (n == oldpopup && row != olditemslot && olditemslot != -1 && olditem >= 0 && m.item[olditem].active != INVISIBLE) {
    fill_menu_row(&m, olditemslot, m.bg);
    display_popup_label(n, olditem, olditemslot);
  }
  if (row != -1 && row != olditemslot && item >= 0 && m.item[item].active != INVISIBLE) {
    fill_menu_row(&m, row, InfState.highlight);
    display_popup_label(n, item, row);
  }
  // Stored even when nothing was drawn: after the pointer leaves, the row is -1, so coming back to
  // the same row highlights it again.
  olditem = item;
  olditemslot = row;
  oldpopup = n;
}

void highlight(int cx, int cy) {
  const int n = InfState.activepopupwindow;
  if (n < 0) return;
  const Popupmenu& m = Popups[n];
  const int visible = visible_items(&m);
  int row = -1, item = -1;
  // The bounds are strict, so the frame's left and right edges do not count as a row: with x 10
  // and wd 50, cx must lie in 11 to 58 or on the last inner column's neighbour 59.
  if (m.x < cx && cx < m.x + m.wd && m.y + 1 < cy && cy < m.y + VL_MENU_ROW_HT * visible + 2) {
    row = pickitemslot(cy, n);
    item = pickitem(cy, n);
  }
  highlight_row(n, row, item);
}

int menuitemrow(int popnum, int itemnum) {
  const Popupmenu& m = Popups[popnum];
  if (itemnum < 0 || itemnum >= m.numitems || m.item[itemnum].active == INVISIBLE) return -1;
  int row = 0;
  // Counts the visible items before this one: with item 1 of four hidden, item 3 is on row 2.
  for (int i = 0; i < itemnum; i++)
    if (m.item[i].active != INVISIBLE) row++;
  return row;
}

void highlightitem(int itemnum) {
  const int n = InfState.activepopupwindow;
  if (n < 0) return;
  const int row = menuitemrow(n, itemnum);
  // An item that is out of range or hidden has no row, and passing -1 takes the present highlight
  // away.
  highlight_row(n, row, row == -1 ? -1 : itemnum);
}

void toggle_check(int popnum, int itemnum, int tcolor) {
  Popupmenu& m = Popups[popnum];
  Menuitem& it = m.item[itemnum];
  // The mark changes even when the menu is closed or the item hidden; only the painting below is
  // skipped then.
  it.checked = it.checked == 0 ? 1 : 0;
  if (popnum != InfState.activepopupwindow || it.active == INVISIBLE) return;
  int row = 0;
  for (int i = 0; i < itemnum; i++)
    if (m.item[i].active != INVISIBLE) row++;
  // A row under the pointer keeps the highlight colour instead of tcolor.
  if (row == pickitemslot(Cursy, popnum)) tcolor = InfState.highlight;
  // The whole row is filled first, because a "*" that has been switched off can only be removed by
  // painting over it.
  fill_menu_row(&m, row, tcolor);
  display_popup_label(popnum, itemnum, row);
}

// ---------------------------------------------------------------------------
// [SECTION] Modal switching
// ---------------------------------------------------------------------------

namespace {

void switch_buttons(int winnum, ButtonStatusType from, ButtonStatusType to) {
  const int saved = InfState.cw;
  VLPsetcurrentwindow(winnum);
  VLWindow& w = Win[winnum];
  for (int b = 0; b < w.numbuttons; b++) {
    // Only buttons in the state from are changed, and drag areas are left alone. The face stays
    // the same, so drawbutton is asked for the text only.
    if (w.wb[b].active != from || w.wb[b].drag) continue;
    w.wb[b].active = to;
    drawbutton(winnum, b, 1);
  }
  VLPsetcurrentwindow(saved);
}

}  // namespace

// TMP_DISABLED marks the buttons switched off here, so enable_buttons_after_popup does not wake
// those that were DISABLED before the popup.
void disable_buttons_for_popup(int winnum) { switch_buttons(winnum, ENABLED, TMP_DISABLED); }
void enable_buttons_after_popup(int winnum) { switch_buttons(winnum, TMP_DISABLED, ENABLED); }

// ---------------------------------------------------------------------------
// [SECTION] Last control and shaded frame
// ---------------------------------------------------------------------------

void setlastcontrol(controlgrouptype type, const char* groupname, const char* controlname, int controlnum) {
  ControlType& lc = InfState.lastcontrol;
  lc.type = type;
  snprintf(lc.gname, sizeof lc.gname, "%s", groupname ? groupname : "");
  time_t now = time(nullptr);
  struct tm tmv;
  // If the time cannot be converted or does not fit, the text is left empty.
  if (localtime_r(&now, &tmv) == nullptr || strftime(lc.time, sizeof lc.time, "%H:%M:%S", &tmv) == 0) lc.time[0] = '\0';
  // type decides which part of control is filled in, so a reader must check it first: the name for
  // WINDOW, the number otherwise, with -1 for any type but MENU.
  switch (type) {
    case WINDOW: snprintf(lc.control.name, sizeof lc.control.name, "%s", controlname ? controlname : ""); break;
    case MENU: lc.control.number = controlnum; break;
    default: lc.control.number = -1; break;
  }
}

// The frame lies outside the rectangle, in coordinates of the current window: a field at x 10, 20
// wide, gets a frame from 8 to 31. The caller must leave two pixels free around it.
void drawshadedframe(int x, int y, int wd, int ht, int tlcolor, int brcolor) {
  const int color = VLgetcolor(), linesize = VLPgetlinesize();
  VLsetlinesize(1);
  VLsetcolor(tlcolor);
  VLwdrawline(x - 1, y - 1, x + wd, y - 1);
  VLwdrawline(x - 2, y - 2, x + wd + 1, y - 2);
  VLwdrawline(x - 1, y - 1, x - 1, y + ht);
  VLwdrawline(x - 2, y - 2, x - 2, y + ht + 1);
  VLsetcolor(brcolor);
  // The lower and right lines start further in, so the corners they share with the other two sides
  // keep tlcolor.
  VLwdrawline(x, y + ht, x + wd, y + ht);
  VLwdrawline(x - 1, y + ht + 1, x + wd + 1, y + ht + 1);
  VLwdrawline(x + wd, y, x + wd, y + ht);
  VLwdrawline(x + wd + 1, y - 1, x + wd + 1, y + ht + 1);
  VLsetlinesize(linesize);
  VLsetcolor(color);
}
