// Keyboard focus, its ring and the words for a screen reader.
//
// [SECTION] State
// [SECTION] The controls that take the focus
// [SECTION] Words
// [SECTION] The ring
// [SECTION] Acting on a control
// [SECTION] Keys
// [SECTION] Around each event
#include "ui/focus.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/events.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

namespace {

enum StopKind { STOP_BUTTON, STOP_LIST, STOP_AREA, STOP_PART, STOP_PLAIN_AREA };

// One place the focus can be: a button, a list, a drag area or a part of one.
struct Stop {
  int w = -1, b = -1;
  int part = -1;  // the list's item, or the area's part; -1 the whole control
  StopKind kind = STOP_BUTTON;
  int x = 0, y = 0, wd = 0, ht = 0;  // surface rectangle of the control (a list: the area)
};

struct KeyArea {
  std::string window, area;
  VLfocuspartsfunc parts;
};

struct ListPaging {
  std::string window, area;
  void (*turn)(int direction);
};

struct RingPixel {
  int16_t x, y;
  uint8_t under, ring;
};

constexpr int MAX_LEVELS = 16;
constexpr int LINE_SLACK = 6;  // controls whose tops lie this close read as one line
constexpr int RING = 3;        // ring width: one pixel of halo outside two of ring

struct FocusState {
  bool shown = false;  // a key moved the focus: the ring is drawn
  int level = 0;       // the level the focus belongs to
  Stop cur;            // w -1: none
  int index = -1;      // cur's place in the order when it was last found
  Stop mem[MAX_LEVELS];
  std::vector<RingPixel> ring;  // on the screen now, with what lies under it
  std::vector<RingPixel> lifted;
  bool changed_before = false;  // the surface's changed mark before the ring came off
  int said_w = -1, said_b = -1;
  std::string said;  // words last announced
  int key = 0;       // key of the KEY_PRESS under way
  bool menu_key = false;
  int menu_item = -1;
  int menu_cx = 0, menu_cy = 0;
  bool key_event = false;
  int hover_w = -1, hover_b = -1;  // the area the keys last sent the pointer into
  bool capture = false;            // typed text: the key function has every key
  int capture_level = 0;           // on the level it began on
};

FocusState F;
std::vector<KeyArea> KeyAreas;
std::vector<ListPaging> Pagings;
VLfocusnamefunc NameFunc = nullptr;

bool same(const char* a, const std::string& b) { return a && strcasecmp(a, b.c_str()) == 0; }

const KeyArea* key_area(int w, int b) {
  for (const KeyArea& k : KeyAreas)
    if (same(Win[w].name, k.window) && same(Win[w].wb[b].name, k.area)) return &k;
  return nullptr;
}

const ListPaging* list_paging(int w, int b) {
  for (const ListPaging& p : Pagings)
    if (same(Win[w].name, p.window) && same(Win[w].wb[b].name, p.area)) return &p;
  return nullptr;
}

// The list of the list widget that fills area b of window w, or -1.
int list_of(int w, int b) {
  for (int h = 0; h < VL_MAX_LISTS; h++) {
    const VLlistType* l = Lists[h];
    if (l && l->wname && l->daname && strcasecmp(l->wname, Win[w].name) == 0 &&
        strcasecmp(l->daname, Win[w].wb[b].name) == 0)
      return h;
  }
  return -1;
}

}  // namespace

void VLdragareakeys(const char* wname, const char* daname, VLfocuspartsfunc parts) {
  for (KeyArea& k : KeyAreas)
    if (same(wname, k.window) && same(daname, k.area)) {
      k.parts = parts;
      return;
    }
  KeyAreas.push_back({wname, daname, parts});
}

void VLlistpaging(const char* wname, const char* daname, void (*turn)(int direction)) {
  for (ListPaging& p : Pagings)
    if (same(wname, p.window) && same(daname, p.area)) {
      p.turn = turn;
      return;
    }
  Pagings.push_back({wname, daname, turn});
}

int VLfocuskey() { return F.key; }
void VLsetfocusnamefunc(VLfocusnamefunc f) { NameFunc = f; }

void VLfocus_reset() {
  F = FocusState{};
  KeyAreas.clear();
  Pagings.clear();
  NameFunc = nullptr;
}

// ---------------------------------------------------------------------------
// [SECTION] The controls that take the focus
// ---------------------------------------------------------------------------

namespace {

// A list's cell of item, in surface coordinates; false when it is not on show.
bool list_cell(int h, int w, int b, int item, int* x, int* y, int* wd, int* ht) {
  const VLlistType* l = Lists[h];
  if (item < l->firstitem || item >= l->firstitem + l->currpagesize) return false;
  const VLButton& area = Win[w].wb[b];
  const int n = item - l->firstitem;
  *x = Win[w].x + area.x + (n % l->cols) * (l->itemwd + l->colgap) + l->itemx;
  *y = Win[w].y + area.y + (n / l->cols) * (l->itemht + l->rowgap) + l->itemy;
  *wd = l->itemwd;
  *ht = l->itemht;
  return true;
}

// The controls of one window that take the focus, in reading order: lines
// from the top, each from the left; the interface file's order where the
// positions do not tell.
void window_stops(int w, std::vector<Stop>* out) {
  std::vector<Stop> own;
  const VLWindow& win = Win[w];
  for (int b = 0; b < win.numbuttons; b++) {
    const VLButton& bt = win.wb[b];
    if (bt.active != ENABLED || bt.wd <= 0 || bt.ht <= 0) continue;
    Stop s;
    s.w = w;
    s.b = b;
    s.x = win.x + bt.x;
    s.y = win.y + bt.y;
    s.wd = bt.wd;
    s.ht = bt.ht;
    if (!bt.drag) {
      s.kind = STOP_BUTTON;
      own.push_back(s);
      continue;
    }
    const KeyArea* k = key_area(w, b);
    if (k && k->parts) {
      const int n = k->parts(0, nullptr);
      for (int p = 0; p < n; p++) {
        VLfocuspart part = {};
        k->parts(p, &part);
        if (part.wd <= 0 || part.ht <= 0) continue;
        Stop ps = s;
        ps.kind = STOP_PART;
        ps.part = p;
        ps.x = s.x + part.x;
        ps.y = s.y + part.y;
        ps.wd = part.wd;
        ps.ht = part.ht;
        own.push_back(ps);
      }
      continue;
    }
    s.kind = list_of(w, b) >= 0 ? STOP_LIST : k ? STOP_AREA : STOP_PLAIN_AREA;
    own.push_back(s);
  }
  std::stable_sort(own.begin(), own.end(), [](const Stop& a, const Stop& c) { return a.y < c.y; });
  std::vector<int> line(own.size());
  int top = 0, n = -1;
  for (size_t i = 0; i < own.size(); i++) {
    if (n < 0 || own[i].y > top + LINE_SLACK) {
      n++;
      top = own[i].y;
    }
    line[i] = n;
  }
  std::vector<size_t> order(own.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t c) { return line[a] != line[c] ? line[a] < line[c] : own[a].x < own[c].x; });
  for (size_t i : order) out->push_back(own[i]);
}

// Every control of the top level that takes the focus, windows in the file's order.
std::vector<Stop> stops() {
  std::vector<Stop> all;
  if (InfState.activepopupwindow != -1) return all;  // a menu holds the keys
  for (int w = 0; w < InfState.numwindows; w++)
    if (Win[w].active == InfState.level) window_stops(w, &all);
  return all;
}

int index_of(const std::vector<Stop>& all, const Stop& s) {
  for (size_t i = 0; i < all.size(); i++)
    if (all[i].w == s.w && all[i].b == s.b && (all[i].kind != STOP_PART || all[i].part == s.part)) return (int)i;
  return -1;
}

// A list's item on show that the focus takes when it comes to the list.
int entry_item(int w, int b) {
  const int h = list_of(w, b);
  if (h < 0) return -1;
  const VLlistType* l = Lists[h];
  if (l->currpagesize <= 0) return -1;
  if (l->oldslot >= l->firstitem && l->oldslot < l->firstitem + l->currpagesize) return l->oldslot;
  return l->firstitem;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Words
// ---------------------------------------------------------------------------

namespace {

// The name of a control: the program's words, the message "say_<name>"
// (or "say_" and the name without its closing digits), else its label.
std::string control_name(int w, int b, int part) {
  const VLButton& bt = Win[w].wb[b];
  char buf[VL_FOCUS_TEXT];
  if (NameFunc && NameFunc(Win[w].name, bt.name, part, buf, sizeof buf)) return buf;
  std::string key = std::string("say_") + bt.name;
  for (int pass = 0; pass < 2; pass++) {
    if (getname(InfState.msgs, sizeof(Message), InfState.nummsgs, key.c_str(), nullptr) >= 0) {
      const char* m = VLgetmsg(key.c_str());
      if (m && *m) return m;
    }
    while (key.size() > 4 && key.back() >= '0' && key.back() <= '9') key.pop_back();
  }
  std::string label = bt.text ? bt.text : "";
  std::replace(label.begin(), label.end(), '@', ' ');
  return label.empty() ? std::string(bt.name) : label;
}

std::string list_row_words(int w, int b, int item) {
  const int h = list_of(w, b);
  if (h < 0 || item < 0) return "";
  const VLlistType* l = Lists[h];
  char buf[VL_FOCUS_TEXT];
  std::string row;
  if (NameFunc && NameFunc(Win[w].name, Win[w].wb[b].name, item, buf, sizeof buf)) row = buf;
  else if (l->label_func) {
    const char* s = l->label_func(item);
    row = s ? s : "";
  }
  std::snprintf(buf, sizeof buf, ", %d of %d", item - l->firstitem + 1, l->currpagesize);
  return row + buf;
}

std::string words_of(const Stop& s, bool entering) {
  const VLButton& bt = Win[s.w].wb[s.b];
  switch (s.kind) {
    case STOP_BUTTON: return control_name(s.w, s.b, -1) + (bt.popupmenunum != -1 ? ", menu" : ", button");
    case STOP_PART: {
      const KeyArea* k = key_area(s.w, s.b);
      VLfocuspart part = {};
      if (k && k->parts && s.part < k->parts(0, nullptr)) k->parts(s.part, &part);
      part.text[VL_FOCUS_TEXT - 1] = '\0';
      return part.text;
    }
    case STOP_LIST: {
      std::string area = control_name(s.w, s.b, -1) + ", list";
      if (s.part < 0) return area;
      const std::string row = list_row_words(s.w, s.b, s.part);
      return entering ? area + ", " + row : row;
    }
    default: return control_name(s.w, s.b, -1);
  }
}

void announce(const std::string& text) {
  F.said = text;
  VLPannounce(text.c_str());
}

}  // namespace

const char* VLfocustext() { return F.said.c_str(); }

int VLfocusshown() { return F.shown ? 1 : 0; }

int VLgetfocus(const char** wname, const char** bname, int* part) {
  if (!F.shown || F.cur.w < 0) return 0;
  if (wname) *wname = Win[F.cur.w].name;
  if (bname) *bname = Win[F.cur.w].wb[F.cur.b].name;
  if (part) *part = F.cur.part;
  return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] The ring
// ---------------------------------------------------------------------------

namespace {

int ring_colour(const char* name, int fallback) {
  const int c = VLconvertcolor(name);
  return c == 255 ? fallback : c;
}

void put(int x, int y, int lo_x, int lo_y, int hi_x, int hi_y, uint8_t colour) {
  if (x < lo_x || y < lo_y || x > hi_x || y > hi_y) return;
  F.ring.push_back({(int16_t)x, (int16_t)y, VLPsurface[y][x], colour});
  VLPsurface[y][x] = colour;
}

void frame(int x, int y, int wd, int ht, int lo_x, int lo_y, int hi_x, int hi_y, uint8_t colour) {
  if (wd <= 0 || ht <= 0) return;
  for (int i = x; i < x + wd; i++) {
    put(i, y, lo_x, lo_y, hi_x, hi_y, colour);
    if (ht > 1) put(i, y + ht - 1, lo_x, lo_y, hi_x, hi_y, colour);
  }
  for (int j = y + 1; j < y + ht - 1; j++) {
    put(x, j, lo_x, lo_y, hi_x, hi_y, colour);
    if (wd > 1) put(x + wd - 1, j, lo_x, lo_y, hi_x, hi_y, colour);
  }
}

// The ring around the focused control: a pixel of halo outside two of ring,
// just outside the control and kept inside its window (pushed inwards where
// the window's edge comes first). A list's item gets its ring on its own
// cell's edge and the one pixel round it.
void draw_ring(const Stop& s) {
  F.ring.clear();
  const uint8_t ink = (uint8_t)ring_colour("focusring", 0);
  const uint8_t halo = (uint8_t)ring_colour("focushalo", 1);
  const VLWindow& win = Win[s.w];
  int lo_x = std::max(0, win.x), lo_y = std::max(0, win.y);
  int hi_x = std::min(VLP_WIDTH - 1, win.x + win.wd - 1), hi_y = std::min(VLP_HEIGHT - 1, win.y + win.ht - 1);
  int x = s.x, y = s.y, wd = s.wd, ht = s.ht;
  const int h = s.kind == STOP_LIST ? list_of(s.w, s.b) : -1;
  if (h >= 0 && s.part >= 0 && list_cell(h, s.w, s.b, s.part, &x, &y, &wd, &ht)) {
    const VLButton& area = win.wb[s.b];
    lo_x = std::max(lo_x, win.x + area.x);
    lo_y = std::max(lo_y, win.y + area.y);
    hi_x = std::min(hi_x, win.x + area.x + area.wd - 1);
    hi_y = std::min(hi_y, win.y + area.y + area.ht - 1);
    x -= 1, y -= 1, wd += 2, ht += 2;
    x = std::max(x, lo_x), y = std::max(y, lo_y);
    wd = std::min(wd, hi_x - x + 1), ht = std::min(ht, hi_y - y + 1);
    frame(x, y, wd, ht, lo_x, lo_y, hi_x, hi_y, ink);
    frame(x + 1, y + 1, wd - 2, ht - 2, lo_x, lo_y, hi_x, hi_y, ink);
    return;
  }
  // A part of an area (a slider) has its words right below it: a ring of one pixel.
  const int ring = s.kind == STOP_PART ? 2 : RING;
  x -= ring, y -= ring, wd += 2 * ring, ht += 2 * ring;
  if (x < lo_x) wd -= lo_x - x, x = lo_x;
  if (y < lo_y) ht -= lo_y - y, y = lo_y;
  wd = std::min(wd, hi_x - x + 1);
  ht = std::min(ht, hi_y - y + 1);
  frame(x, y, wd, ht, lo_x, lo_y, hi_x, hi_y, halo);
  for (int d = 1; d < ring; d++) frame(x + d, y + d, wd - 2 * d, ht - 2 * d, lo_x, lo_y, hi_x, hi_y, ink);
}

void lift_ring() {
  for (auto it = F.ring.rbegin(); it != F.ring.rend(); ++it) VLPsurface[it->y][it->x] = it->under;
  F.lifted.swap(F.ring);
  F.ring.clear();
}

bool same_ring(const std::vector<RingPixel>& a, const std::vector<RingPixel>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].under != b[i].under || a[i].ring != b[i].ring) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Acting on a control
// ---------------------------------------------------------------------------

namespace {

// Calls a drag area's command at surface point (sx, sy), the pointer moved
// there for the call. A hover call keeps the current window; the others, as
// the release of a press does, leave the area's window current.
void area_call(int w, int b, int sx, int sy, int status) {
  VLButton* area = &Win[w].wb[b];
  const int ox = Cursx, oy = Cursy, savewin = InfState.cw;
  Cursx = sx;
  Cursy = sy;
  VLPsetcurrentwindow(w);
  const int x = sx - (Win[w].x + area->x), y = sy - (Win[w].y + area->y);
  if (status == MOUSE_INSIDE || status == MOUSE_OUTSIDE) {
    F.hover_w = status == MOUSE_INSIDE ? w : -1;
    F.hover_b = status == MOUSE_INSIDE ? b : -1;
    VLcall_drag(area->func, x, y, status);
    VLPsetcurrentwindow(savewin);
  } else {
    if (status == KEY_PRESS) F.hover_w = w, F.hover_b = b;  // told when the focus leaves
    setlastcontrol(WINDOW, Win[w].name, area->name, 0);
    InfState.cb = b;
    if (area->func) {
      CommandCall call = {CALL_DRAG, area->name, x, y, status};
      area->func(&call);
    }
  }
  Cursx = ox;
  Cursy = oy;
}

// The list's item under the focus, highlighted as the pointer over it would.
void list_hover(const Stop& s, int item) {
  F.cur.part = item;
  const int h = list_of(s.w, s.b);
  int x, y, wd, ht;
  if (h < 0 || !list_cell(h, s.w, s.b, item, &x, &y, &wd, &ht)) return;
  area_call(s.w, s.b, x + wd / 2, y + ht / 2, MOUSE_INSIDE);
}

void list_click(const Stop& s, int item) {
  const int h = list_of(s.w, s.b);
  int x, y, wd, ht;
  if (h < 0 || !list_cell(h, s.w, s.b, item, &x, &y, &wd, &ht)) return;
  area_call(s.w, s.b, x + wd / 2, y + ht / 2, MOUSE_CLICK);
}

void menu_select(int item, bool opening);

// A button pressed by key: what its release under the pointer does.
void press_button(int w, int b) {
  VLButton* bt = &Win[w].wb[b];
  // A dialog it opens gives the focus back to it.
  if (InfState.level >= 0 && InfState.level < MAX_LEVELS) {
    F.mem[InfState.level] = Stop{};
    F.mem[InfState.level].w = w;
    F.mem[InfState.level].b = b;
  }
  const int ox = Cursx, oy = Cursy;
  Cursx = Win[w].x + bt->x + bt->wd / 2;
  Cursy = Win[w].y + bt->y + bt->ht / 2;
  InfState.cb = b;
  setlastcontrol(WINDOW, Win[w].name, bt->name, 0);
  PopupSaveMsg = VLgetcurrmsg();
  VLcall_name(bt->func, bt->name);
  if (bt->popupmenunum != -1 && InfState.activepopupwindow == -1) {
    createpopupmenu(bt->popupmenunum);
    Cursx = ox;
    Cursy = oy;
    const Popupmenu& m = Popups[bt->popupmenunum];
    for (int i = 0; i < m.numitems; i++)
      if (m.item[i].active != INVISIBLE) {
        menu_select(i, true);
        break;
      }
  }
  Cursx = ox;
  Cursy = oy;
}

// The pointer the keys sent into an area leaves it as the focus does.
void leave_hovered(const Stop& next) {
  const int w = F.hover_w, b = F.hover_b;
  if (w < 0 || (w == next.w && b == next.b)) return;
  F.hover_w = F.hover_b = -1;
  if (w >= InfState.numwindows || b >= Win[w].numbuttons || Win[w].active != InfState.level) return;
  const VLButton& area = Win[w].wb[b];
  area_call(w, b, Win[w].x + area.x - 1, Win[w].y + area.y - 1, MOUSE_OUTSIDE);
}

void set_focus(const Stop& s, int index) {
  leave_hovered(s);
  F.cur = s;
  F.index = index;
  if (!F.shown) {
    F.shown = true;
    F.level = InfState.level;
  }
  if (s.kind == STOP_LIST) {
    const int item = entry_item(s.w, s.b);
    F.cur.part = item;
    if (item >= 0) list_hover(s, item);
  }
}

}  // namespace

int VLfocusnamedcontrol(const char* wname, const char* bname) {
  const std::vector<Stop> all = stops();
  for (size_t i = 0; i < all.size(); i++)
    if (same(Win[all[i].w].name, wname) && same(Win[all[i].w].wb[all[i].b].name, bname)) {
      set_focus(all[i], (int)i);
      return 1;
    }
  return 0;
}

int VLpressnamedbutton(const char* wname, const char* bname) {
  const int w = getname(Win, sizeof(VLWindow), InfState.numwindows, wname, nullptr);
  const int b = w < 0 ? -1 : getname(Win[w].wb, sizeof(VLButton), Win[w].numbuttons, bname, nullptr);
  if (b < 0 || Win[w].active != InfState.level || InfState.activepopupwindow != -1 || Win[w].wb[b].drag ||
      Win[w].wb[b].active != ENABLED) {
    VLbell();
    return 0;
  }
  press_button(w, b);
  return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Keys
// ---------------------------------------------------------------------------

namespace {

bool is_nav(int ch) {
  switch (ch) {
    case VL_KEY_UP:
    case VL_KEY_DOWN:
    case VL_KEY_LEFT:
    case VL_KEY_RIGHT:
    case VL_KEY_PGUP:
    case VL_KEY_PGDN:
    case VL_KEY_HOME:
    case VL_KEY_END:
    case VL_KEY_ENTER:
    case ' ': return true;
    default: return false;
  }
}

void menu_select(int item, bool opening) {
  const int n = InfState.activepopupwindow;
  if (n < 0) return;
  if (opening) olditem = olditemslot = -1;  // a menu opens with no row highlighted
  highlightitem(item);
  F.menu_key = true;
  F.menu_item = item;
  F.menu_cx = Cursx;
  F.menu_cy = Cursy;
  const Popupmenu& m = Popups[n];
  int visible = 0, row = 0;
  for (int i = 0; i < m.numitems; i++)
    if (m.item[i].active != INVISIBLE) {
      if (i == item) row = visible;
      visible++;
    }
  char buf[VL_FOCUS_TEXT];
  std::snprintf(buf, sizeof buf, "%s%s, %d of %d%s", m.item[item].text ? m.item[item].text : "",
                opening ? ", menu item" : "", row + 1, visible, m.item[item].active == DISABLED ? ", unavailable" : "");
  announce(buf);
}

int menu_key(int ch) {
  const int n = InfState.activepopupwindow;
  const Popupmenu& m = Popups[n];
  int cur = VLfocus_menu_by_key() ? F.menu_item : olditem;
  std::vector<int> items;
  for (int i = 0; i < m.numitems; i++)
    if (m.item[i].active != INVISIBLE) items.push_back(i);
  if (items.empty()) return 0;
  const int at = (int)(std::find(items.begin(), items.end(), cur) - items.begin());
  const int count = (int)items.size();
  const bool none = at == count;
  switch (ch) {
    case VL_KEY_DOWN: menu_select(items[none ? 0 : (at + 1) % count], false); return 1;
    case VL_KEY_UP: menu_select(items[none ? count - 1 : (at + count - 1) % count], false); return 1;
    case VL_KEY_HOME:
    case VL_KEY_PGUP: menu_select(items[0], false); return 1;
    case VL_KEY_END:
    case VL_KEY_PGDN: menu_select(items[count - 1], false); return 1;
    case VL_KEY_ENTER:
    case ' ': {
      if (none) return 0;
      const int row = menuitemrow(n, cur);
      const int ox = Cursx, oy = Cursy;
      Cursx = m.x + m.wd / 2;
      Cursy = m.y + VL_MENU_TOP_OFFSET + VL_MENU_ROW_HT * row + VL_MENU_ROW_HT / 2;
      F.menu_key = false;
      VLPhandle_popups(Cursy, cur);
      Cursx = ox;
      Cursy = oy;
      if (InfState.activepopupwindow == n) menu_select(cur, false);  // a check list stays open
      return 1;
    }
    default: return 0;
  }
}

void move_focus(int dir) {
  const std::vector<Stop> all = stops();
  if (all.empty()) return;
  const int n = (int)all.size();
  int at = F.shown ? index_of(all, F.cur) : -1;
  int next;
  if (at < 0) next = dir > 0 ? 0 : n - 1;
  else
    next = (at + dir + n) % n;
  set_focus(all[next], next);
}

int list_key(const Stop& s, int ch) {
  const int h = list_of(s.w, s.b);
  const VLlistType* l = Lists[h];
  const int first = l->firstitem, count = l->currpagesize, last = first + count - 1;
  int item = F.cur.part;
  if (count <= 0) return is_nav(ch) && ch != VL_KEY_LEFT && ch != VL_KEY_RIGHT && ch != VL_KEY_ENTER;
  if (item < first || item > last) item = -1;
  const ListPaging* pg = list_paging(s.w, s.b);
  auto turn = [&](int dir) {
    if (!pg || !pg->turn) {
      VLbell();
      return;
    }
    const int before = l->firstitem;
    pg->turn(dir);
    const int h2 = list_of(s.w, s.b);
    if (h2 < 0 || Lists[h2]->firstitem == before || Lists[h2]->currpagesize <= 0) return;
    const VLlistType* l2 = Lists[h2];
    list_hover(s, dir > 0 ? l2->firstitem : l2->firstitem + l2->currpagesize - 1);
  };
  const int step = l->cols > 0 ? l->cols : 1;
  switch (ch) {
    case VL_KEY_DOWN:
      if (item < 0) list_hover(s, first);
      else if (item + step <= last)
        list_hover(s, item + step);
      else
        turn(1);
      return 1;
    case VL_KEY_UP:
      if (item < 0) list_hover(s, first);
      else if (item - step >= first)
        list_hover(s, item - step);
      else
        turn(-1);
      return 1;
    case VL_KEY_RIGHT:
    case VL_KEY_LEFT:
      if (l->cols <= 1) return 0;
      if (item < 0) list_hover(s, first);
      else
        list_hover(s, std::max(first, std::min(last, item + (ch == VL_KEY_RIGHT ? 1 : -1))));
      return 1;
    case VL_KEY_PGDN:
      if (item == last) turn(1);
      else
        list_hover(s, last);
      return 1;
    case VL_KEY_PGUP:
      if (item == first) turn(-1);
      else
        list_hover(s, first);
      return 1;
    case VL_KEY_HOME: list_hover(s, first); return 1;
    case VL_KEY_END: list_hover(s, last); return 1;
    case ' ':
    case VL_KEY_ENTER:
      if (item < 0) return 0;
      list_click(s, item);
      return 1;
    default: return 0;
  }
}

// The middle of the focused area or part, on the screen.
void stop_middle(const Stop& s, int* x, int* y) {
  *x = s.x + s.wd / 2;
  *y = s.y + s.ht / 2;
}

}  // namespace

int VLfocus_menu_by_key() {
  if (InfState.activepopupwindow == -1 || !F.menu_key) return 0;
  if (Cursx != F.menu_cx || Cursy != F.menu_cy) {
    F.menu_key = false;
    return 0;
  }
  return 1;
}

void VLfocuscapture(int on) {
  F.capture = on != 0;
  F.capture_level = InfState.level;
}

int VLfocus_key(int ch) {
  F.key_event = true;
  if (F.capture && InfState.level == F.capture_level) return 0;
  if (InfState.activepopupwindow != -1) return menu_key(ch);
  if (ch == VL_KEY_TAB || ch == VL_KEY_SHIFT_TAB) {
    move_focus(ch == VL_KEY_TAB ? 1 : -1);
    return 1;
  }
  if (!F.shown || F.cur.w < 0) {
    // Up, down and the paging keys start the focus at the first control.
    if (ch == VL_KEY_UP || ch == VL_KEY_DOWN || ch == VL_KEY_PGUP || ch == VL_KEY_PGDN || ch == VL_KEY_HOME ||
        ch == VL_KEY_END) {
      const std::vector<Stop> all = stops();
      if (all.empty()) return 0;
      set_focus(all[0], 0);
      return 1;
    }
    return 0;
  }
  const std::vector<Stop> all = stops();
  const int at = index_of(all, F.cur);
  if (at < 0) return 0;
  Stop s = all[at];
  s.part = F.cur.part;
  switch (s.kind) {
    case STOP_BUTTON:
      if (ch == VL_KEY_ENTER || ch == ' ' || (ch == VL_KEY_DOWN && Win[s.w].wb[s.b].popupmenunum != -1)) {
        press_button(s.w, s.b);
        return 1;
      }
      return 0;
    case STOP_LIST: return list_key(s, ch);
    case STOP_AREA:
    case STOP_PART: {
      if (!is_nav(ch)) return 0;
      int x, y;
      stop_middle(s, &x, &y);
      F.key = ch;
      area_call(s.w, s.b, x, y, KEY_PRESS);
      F.key = 0;
      return 1;
    }
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Around each event
// ---------------------------------------------------------------------------

void VLfocus_event_begin() {
  F.key_event = false;
  if (F.ring.empty()) {
    F.lifted.clear();
    return;
  }
  F.changed_before = VLPsurface_changed;
  lift_ring();
  VLPsurface_changed = false;
}

void VLfocus_event_end() {
  if (!F.shown) return;
  const bool lifted = !F.lifted.empty();
  const bool others_drew = VLPsurface_changed;
  std::vector<Stop> all = stops();
  const int level = InfState.level;
  bool moved = false;
  if (level != F.level) {
    if (F.level >= 0 && F.level < MAX_LEVELS) F.mem[F.level] = F.cur;
    Stop want;
    if (level < F.level && level >= 0 && level < MAX_LEVELS) want = F.mem[level];
    F.level = level;
    const int at = want.w >= 0 ? index_of(all, want) : -1;
    if (at >= 0) {
      F.cur = all[at];
      F.cur.part = want.part;
      F.index = at;
    } else if (!all.empty()) {
      set_focus(all[0], 0);
    } else {
      F.cur = Stop{};
    }
    moved = true;
  } else if (F.cur.w >= 0 || !all.empty()) {
    const int at = F.cur.w >= 0 ? index_of(all, F.cur) : -1;
    if (at < 0) {
      // The control went away or was switched off: the one after it takes the focus.
      if (all.empty()) {
        F.cur = Stop{};
      } else {
        // A control switched off: the one after it; a window gone (a menu
        // closed and a dialog opened in its place): the first control.
        const bool same_window = F.cur.w >= 0 && Win[F.cur.w].active == level;
        const int next = same_window ? std::max(0, std::min(F.index, (int)all.size() - 1)) : 0;
        set_focus(all[next], next);
      }
      moved = true;
    } else {
      F.index = at;
      const int part = F.cur.part;
      F.cur = all[at];
      F.cur.part = part;
    }
  }

  if (F.cur.w >= 0 && F.cur.kind == STOP_LIST) {
    const int h = list_of(F.cur.w, F.cur.b);
    const VLlistType* l = h >= 0 ? Lists[h] : nullptr;
    if (!l || F.cur.part < l->firstitem || F.cur.part >= l->firstitem + l->currpagesize) F.cur.part = -1;
  }

  if (F.cur.w >= 0) {
    draw_ring(F.cur);
    const bool entering = F.cur.w != F.said_w || F.cur.b != F.said_b;
    // Words are looked for only after a key or a move of the focus, not on every tick.
    if ((moved || F.key_event || entering) && InfState.activepopupwindow == -1) {
      const std::string words = words_of(F.cur, entering);
      if (words != F.said) {
        announce(words);
        F.said_w = F.cur.w;
        F.said_b = F.cur.b;
      }
    }
  }
  if (!others_drew && lifted && same_ring(F.ring, F.lifted)) VLPsurface_changed = F.changed_before;
  else
    VLPsurface_changed = VLPsurface_changed || lifted || !F.ring.empty();
  F.lifted.clear();
}
