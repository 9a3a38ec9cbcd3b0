// The place under the pointer: picture codes to counties and states, their
// names and values, the pinned place's outline and the place panel.
#include "screens/views/place.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "io/reader.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decades.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "platform/platform.h"
#include "screens/state/records.h"
#include "screens/state/results.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/mapkey.h"
#include "screens/views/scatter.h"
#include "screens/views/story.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/events.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

constexpr int TINY_AREA = 2;        // pixels near a point of a place that a neighbouring point reaches
constexpr int ROW_MAX = 640;        // widest picture row read here
constexpr int SMALL_SPAN = 3;       // a place this narrow gets a ring around it
constexpr int RING_GAP = 3;         // ring to the place's box
constexpr int MESSAGE_TEXT_X = 25;  // where the message window's lines start

const VLPicture* picture_of(Division geo) { return geo == COUNTY ? &Countiespic : &Statespic; }

// Position of a picture code, or -1 (background, marks, outside).
int position_of(uint16_t code, Division geo) {
  const int index = (int16_t)(code - 1);
  return index >= 0 && index < division_count(geo) ? index : -1;
}

int position_at(int px, int py, Division geo) {
  const VLPicture* pic = picture_of(geo);
  if (px < 0 || py < 0 || px >= pic->cols || py >= pic->rows) return -1;
  uint16_t code;
  VLgetpixel(pic, px, py, &code, 1);
  return position_of(code, geo);
}

// The positions around a picture pixel, GRID_R pixels each way (-1 for none).
constexpr int GRID_R = PLACE_REACH > 3 ? PLACE_REACH : 3;
struct Around {
  int pos[2 * GRID_R + 1][2 * GRID_R + 1];
  int at(int dx, int dy) const { return pos[dy + GRID_R][dx + GRID_R]; }
};

Around around(int px, int py, Division geo) {
  Around a;
  for (int dy = -GRID_R; dy <= GRID_R; dy++)
    for (int dx = -GRID_R; dx <= GRID_R; dx++) a.pos[dy + GRID_R][dx + GRID_R] = position_at(px + dx, py + dy, geo);
  return a;
}

// A place of at most TINY_AREA pixels near (dx, dy): hard to point at.
bool tiny_at(const Around& a, int dx, int dy) {
  const int p = a.at(dx, dy);
  int n = 0;
  for (int y = dy - 2; y <= dy + 2; y++)
    for (int x = dx - 2; x <= dx + 2; x++) n += a.at(x, y) == p;
  return n <= TINY_AREA;
}

// [SECTION] Statistics of the decade on show
double stat_value(int stat, int pos) { return decadevalue(decade_records(), pos, stat); }

// [SECTION] Text
void add(PlaceText& t, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void add(PlaceText& t, const char* fmt, ...) {
  if (t.n >= PLACE_LINES) return;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(t.line[t.n++], PLACE_LINE_CHARS, fmt, ap);
  va_end(ap);
}

// "in colour k of 5 (lo to hi units)" for a class colour of a map.
void add_class(PlaceText& t, const double* values, const unsigned char* colors, int pos, Division geo, int decimals,
               bool signed_, const char* units) {
  const int k = colors[pos] - FIRST_CLASS_COLOR;
  if (k < 0 || k >= NUM_CLASSES) return;
  const ClassLimits c = class_limits(values, colors, division_count(geo));
  char lo[24], hi[24];
  key_number(c.lo[k], decimals, signed_, lo, sizeof lo);
  key_number(c.hi[k], decimals, signed_, hi, sizeof hi);
  static const char* const names[NUM_CLASSES] = {"dark red", "light red", "white", "light blue", "dark blue"};
  add(t, "  %s (%d of 5): %s to %s%s", names[k], k + 1, lo, hi, units);
}

}  // namespace

void place_name(int pos, Division geo, char* buf, int size) {
  if (geo == STATE) {
    const Staterec& s = State[pos + 1];
    std::snprintf(buf, size, "%s%s%s%s", s.name, s.abbrev[0] ? " (" : "", s.abbrev, s.abbrev[0] ? ")" : "");
    return;
  }
  const int at = County[pos].namepos;
  int len = 0;
  while (at + len < CntyStringLen && CntyString[at + len] != '\n' && CntyString[at + len] != '\0' && len < size - 1)
    len++;
  std::snprintf(buf, size, "%.*s", len, CntyString + at);
}

namespace {

// A name cut to room pixels in the current font, its state kept after the
// cut: "Prince of Wales-Outer Ketchi..., AK".
void fit_name(char* name, int size, int room) {
  if (VLtextwidth(name) <= room) return;
  const char* comma = std::strrchr(name, ',');
  const std::string tail = comma ? comma : "";
  std::string head(name, comma ? (size_t)(comma - name) : std::strlen(name));
  while (!head.empty()) {
    head.pop_back();
    std::string kept = head;
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '-')) kept.pop_back();
    const std::string cut = kept + "..." + tail;
    if (VLtextwidth(cut.c_str()) <= room) {
      std::snprintf(name, size, "%s", cut.c_str());
      return;
    }
  }
}

// Rank of pos's score from the top, among the places with a score: the
// rank the export and the scatter plot give it.
void score_rank(int pos, Division geo, int* rank, int* of) {
  static int ranks[NUM_COUNTIES];
  *of = top_ranks(division_count(geo), ranks, ModelValues);
  *rank = ranks[pos];
}

// The panel's text for a screen reader, once per place (and again when it
// is pinned): a pointer crossing the map would otherwise say every county.
void announce_place(const PlaceText& t, int pos, Division geo, bool pinned) {
  static int said_pos = -1, said_geo = -1;
  static bool said_pinned = false;
  if (pos == said_pos && geo == said_geo && pinned == said_pinned) return;
  said_pos = pos;
  said_geo = geo;
  said_pinned = pinned;
  std::string text;
  for (int i = 0; i < t.n; i++) {
    if (!t.line[i][0]) continue;
    if (!text.empty()) text += "; ";
    text += t.line[i];
  }
  if (pinned) text += " (pinned)";
  VLPannounce(text.c_str());
}

// [SECTION] Pin and outline

// Outline of position pos in map field (mx, my, mw, mh) of the current window.
void draw_outline(int pos, Division geo, int mx, int my, int mw, int mh) {
  const VLPicture* pic = picture_of(geo);
  int x0 = pic->cols, y0 = pic->rows, x1 = -1, y1 = -1;
  uint16_t row[ROW_MAX];
  const int cols = pic->cols < ROW_MAX ? pic->cols : ROW_MAX;
  std::vector<unsigned char> in((size_t)pic->rows * cols, 0);
  for (int y = 0; y < pic->rows; y++) {
    VLgetpixel(pic, 0, y, row, cols);
    for (int x = 0; x < cols; x++)
      if (position_of(row[x], geo) == pos) {
        in[(size_t)y * cols + x] = 1;
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
  }
  if (x1 < 0) return;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < cols && y < pic->rows && in[(size_t)y * cols + x]; };
  auto plot = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < mw && y < mh) VLwdrawpoint(mx + x, my + y);
  };
  const int black = VLconvertcolor("black"), white = VLconvertcolor("white");
  if (x1 - x0 < SMALL_SPAN && y1 - y0 < SMALL_SPAN) {
    // Too small to outline: a ring around it.
    const int g = RING_GAP;
    for (int pass = 0; pass < 2; pass++) {
      VLsetcolor(pass == 0 ? black : white);
      const int d = g + 1 - pass;
      for (int x = x0 - d; x <= x1 + d; x++) plot(x, y0 - d), plot(x, y1 + d);
      for (int y = y0 - d; y <= y1 + d; y++) plot(x0 - d, y), plot(x1 + d, y);
    }
    return;
  }
  // Black just outside the place, white on its edge pixels.
  for (int y = y0 - 1; y <= y1 + 1; y++)
    for (int x = x0 - 1; x <= x1 + 1; x++) {
      const bool me = inside(x, y);
      const bool edge =
          inside(x - 1, y) != me || inside(x + 1, y) != me || inside(x, y - 1) != me || inside(x, y + 1) != me;
      if (!edge) continue;
      VLsetcolor(me ? white : black);
      plot(x, y);
    }
}

}  // namespace

// [SECTION] Operations
const std::vector<PlaceSpot>& place_spots(Division geo) {
  static std::vector<PlaceSpot> spots[2];
  std::vector<PlaceSpot>& v = spots[geo == COUNTY ? 0 : 1];
  const VLPicture* pic = picture_of(geo);
  if (!v.empty() || pic->cols <= 0 || pic->rows <= 0) return v;
  v.assign(division_count(geo), PlaceSpot{});
  for (int py = 0; py < pic->rows; py++)
    for (int px = 0; px < pic->cols; px++) {
      const int p = position_at(px, py, geo);
      if (p < 0) continue;
      v[p].x += px;
      v[p].y += py;
      v[p].pixels++;
    }
  for (PlaceSpot& sp : v)
    if (sp.pixels > 0) sp.x /= sp.pixels, sp.y /= sp.pixels;
  return v;
}

int place_at_pixel(int px, int py, Division geo) {
  const Around a = around(px, py, geo);
  const int centre = a.at(0, 0);
  if (centre >= 0 && tiny_at(a, 0, 0)) return centre;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) {
      const int p = a.at(dx, dy);
      if (p >= 0 && p != centre && tiny_at(a, dx, dy)) return p;
    }
  if (centre >= 0) return centre;
  int best = -1, bestd = PLACE_REACH * PLACE_REACH + 1;
  for (int dy = -PLACE_REACH; dy <= PLACE_REACH; dy++)
    for (int dx = -PLACE_REACH; dx <= PLACE_REACH; dx++) {
      const int d = dx * dx + dy * dy;
      if (d < bestd && a.at(dx, dy) >= 0) best = a.at(dx, dy), bestd = d;
    }
  return best;
}

int place_at(int sx, int sy, Division* geo) {
  for (const char* map : {"map1", "map2"}) {
    const bool model = map[3] == '2';
    if (model ? !model_on_show() : !(FirstDataLoaded && DataLoaded)) continue;
    int wx, wy, active, mx, my, mw, mh;
    VLgetwindowspecs(map, &wx, &wy, nullptr, nullptr, &active);
    if (active <= 0) continue;
    VLgetfieldrect(map, &mx, &my, &mw, &mh, nullptr);
    const int px = sx - wx - mx, py = sy - wy - my;
    if (px < 0 || py < 0 || px >= mw || py >= mh) continue;
    if (in_map_key(sx - wx, sy - wy)) return -1;
    const Division g = model ? model_geography() : Datatype;
    if (geo) *geo = g;
    return place_at_pixel(px, py, g);
  }
  return -1;
}

PlaceText place_text(int pos, Division geo) {
  PlaceText t = {};
  const int n = division_count(geo);
  if (pos < 0 || pos >= n) return t;
  char name[PLACE_LINE_CHARS];
  place_name(pos, geo, name, sizeof name);
  add(t, "%s", name);

  if (geo == Datatype && DataLoaded) {
    const double v = DecadeValues[pos];
    char num[24], decade[16];
    key_number(v, 1, true, num, sizeof num);
    decade_name(decade, sizeof decade, DecadeNumber);
    if (v == NO_DATA) add(t, "Net migration, %s: no data", decade);
    else
      add(t, "Net migration, %s: %s %%", decade, num);
    if (v != NO_DATA) add_class(t, DecadeValues, DecadeColors, pos, geo, 1, true, " %");
  }

  if (model_on_show() && model_geography() == geo) {
    const bool old = model_out_of_date();
    const double s = ModelValues[pos];
    if (s == NO_DATA) {
      add(t, "Your model: no score, data missing%s", old ? " (old)" : "");
    } else {
      int rank, of;
      score_rank(pos, geo, &rank, &of);
      char num[24], ranks[24], ofs[24];
      key_number(s, 2, false, num, sizeof num);
      VLcommanum_text(rank, ranks, sizeof ranks);
      VLcommanum_text(of, ofs, sizeof ofs);
      add(t, "Your model: score %s, rank %s of %s", num, ranks, ofs);
      add_class(t, ModelValues, ModelColors, pos, geo, 2, false, "");
      if (old && t.n > 0) {
        char* last = t.line[t.n - 1];
        std::strncat(last, ", out of date", PLACE_LINE_CHARS - std::strlen(last) - 1);
      }
    }
  }

  if (geo == Datatype && DataLoaded)
    for (int k = 0; k < NUM_SLOTS; k++) {
      const int stat = VarStats[k].stat;
      if (stat < 0 || stat >= Stats.numstats) continue;
      const double v = stat_value(stat, pos);
      if (v == NO_DATA) add(t, "%s: no data", Stats.list[stat].slabel);
      else
        add(t, "%s: %s", Stats.list[stat].slabel, stat_value_text(v, Stats.list[stat].units).c_str());
    }
  return t;
}

void outline_pinned(const char* field, Division geo) {
  if (Pinned >= 0 && PinnedGeo != Datatype) Pinned = -1;  // the geography changed
  if (geo != Datatype) return;
  int mx, my, mw, mh;
  VLgetfieldrect(field, &mx, &my, &mw, &mh, nullptr);
  const int colour = VLgetcolor();
  if (Pinned >= 0 && PinnedGeo == geo && Pinned < division_count(geo)) draw_outline(Pinned, geo, mx, my, mw, mh);
  if (Hovered >= 0 && Hovered != Pinned && Hovered < division_count(geo)) draw_outline(Hovered, geo, mx, my, mw, mh);
  VLsetcolor(colour);
}

void show_place(int pos, Division geo) {
  // The scatter plot's side panel covers the place panel: the name and net
  // migration go to the message window instead, and the dot is outlined.
  if (scatter_is_open()) {
    Shown = pos;
    ShownGeo = geo;
    scatter_mark_place(geo == Datatype ? pos : -1);
    if (pos < 0) {
      if (VLgetcurrmsg() == 0) VLdisplayhelpmessage(-2);
      return;
    }
    PlaceText t = place_text(pos, geo);
    int wd;
    VLgetwindowspecs("message", nullptr, nullptr, &wd, nullptr, nullptr);
    const int font = VLPgetfont();
    VLsetfont(LARGE);  // the message window's
    fit_name(t.line[0], PLACE_LINE_CHARS, wd - MESSAGE_TEXT_X - 3);
    VLsetfont(font);
    show_message_lines(t.line[0], t.n > 1 ? t.line[1] : "", t.n > 2 ? t.line[2] : "");
    return;
  }
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  const int font = VLPgetfont(), colour = VLgetcolor();
  Shown = pos;
  ShownGeo = geo;
  VLredrawnamedwindow("guide");
  if (pos >= 0) {
    PlaceText t = place_text(pos, geo);
    announce_place(t, pos, geo, pos == Pinned && geo == PinnedGeo);  // the name whole, before it is cut to fit
    int wd, ht, x, y, fw, ink;
    VLgetwindowspecs("guide", nullptr, nullptr, &wd, &ht, nullptr);
    VLgetfieldrect("placetext", &x, &y, &fw, nullptr, &ink);
    VLsetcurrentnamedwindow("guide");
    VLwclearrect(0, 0, wd, ht);
    VLsetcolor(ink);
    VLsetfont(LARGE);
    fit_name(t.line[0], PLACE_LINE_CHARS, fw);
    VLwwritemsg(x, y, t.line[0]);
    VLsetfont(SMALL);
    for (int i = 1; i < t.n; i++) VLwwritemsg(x, y + 2 + 12 * i, t.line[i]);
    const char* hint = VLgetmsg(pos == Pinned && geo == PinnedGeo ? "placepinned" : "placehover");
    if (hint[0] && t.n < PLACE_LINES) {
      VLsetcolor(VLconvertcolor("shadow"));
      VLwwritemsg(x, ht - 6, hint);
    }
    // The chart below needs a word where there is room for one.
    if (y + 2 + 12 * t.n <= ht - 18) {
      VLsetcolor(VLconvertcolor("shadow"));
      VLwwritemsg(x, ht - 18, VLgetmsg("placestory"));
    }
    draw_place_story(pos, geo);
  } else {
    clear_place_story();
  }
  VLsetfont(font);
  VLsetcolor(colour);
  VLsetcurrentnamedwindow(current);
}

void redrawplace() {
  if (Pinned >= 0 && !scatter_is_open()) show_place(Pinned, PinnedGeo);
  else
    Shown = -1;
}

void refreshplace() {
  if (Shown >= 0) show_place(Shown, ShownGeo);
}
