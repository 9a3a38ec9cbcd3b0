// The map key over the Atlantic: five class swatches with their counts, the
// class limits beside the swatch edges, the zero line of the decade map and a
// swatch with the number of places without data.
#include "screens/views/mapkey.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/reader.h"
#include "model/datafile.h"
#include "model/decades.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "ui/colours.h"
#include "ui/public.h"

namespace {

constexpr int PAD = 2;           // box edge to swatches
constexpr int SWATCH_WD = 20;    // a count of three digits fits inside its frame
constexpr int SWATCH_STEP = 11;  // swatches share their frame lines
constexpr int LABEL_GAP = 1;     // swatch to limit label
constexpr int NODATA_GAP = 3;    // "no data" to the key's frame, so that the two read apart
constexpr int TEXT_UP = 4;       // baseline below a swatch edge, so the digits centre on it
constexpr int ROW_BASE = 10;     // baseline of a swatch's count below its top edge

}  // namespace

ClassLimits class_limits(const double* values, const unsigned char* colors, int n) {
  ClassLimits c = {};
  for (int p = 0; p < n; p++) {
    if (values[p] == NO_DATA) {
      c.nodata++;
      continue;
    }
    int k = colors[p] - FIRST_CLASS_COLOR;
    if (k < 0 || k >= NUM_CLASSES) continue;
    if (c.count[k] == 0 || values[p] < c.lo[k]) c.lo[k] = values[p];
    if (c.count[k] == 0 || values[p] > c.hi[k]) c.hi[k] = values[p];
    c.count[k]++;
  }
  return c;
}

void key_number(double v, int decimals, bool signed_, char* buf, int size) {
  // No decimals from 100 on; a value that rounds to zero has no sign.
  const double a = std::fabs(v);
  const int d = a >= 99.95 ? 0 : decimals;
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.*f", d, a);
  const bool zero = std::strspn(digits, "0.") == std::strlen(digits);
  const char* sign = zero ? "" : v < 0 ? "-" : signed_ ? "+" : "";
  const std::string text = std::string(sign) + digits;
  std::snprintf(buf, size, "%s", text.c_str());
}

int nodata_color(int mapcolor) {
  const int c = VLconvertcolor("nodata");
  return c == 255 ? mapcolor : c;
}

// Text centred in a box of width wd at x, baseline y.
static void write_centred(int x, int wd, int y, const char* text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s", text);
  VLwwritemsg(x + (wd - VLtextwidth(buf)) / 2 - 1, y, buf);
}

// White on the two dark end classes and on a dark no-data colour, ink elsewhere.
static int count_ink(int swatch, int ink) {
  if (swatch == FIRST_CLASS_COLOR || swatch == FIRST_CLASS_COLOR + NUM_CLASSES - 1) return VLconvertcolor("white");
  const uint32_t rgb = GetPaletteColor(swatch);
  const int luma = (int)(299 * ((rgb >> 16) & 255) + 587 * ((rgb >> 8) & 255) + 114 * (rgb & 255)) / 1000;
  return luma < 110 ? VLconvertcolor("white") : ink;
}

static void draw_swatch(int x, int y, int colour) {
  VLsetcolor(colour);
  VLwfillrect(x, y, SWATCH_WD, SWATCH_STEP + 1);
  VLsetcolor(VLconvertcolor("black"));
  VLwdrawrect(x, y, SWATCH_WD, SWATCH_STEP + 1);
}

static void write_count(int x, int y, int colour, int count, int ink) {
  char num[16];
  std::snprintf(num, sizeof num, "%d", count);
  VLsetcolor(count_ink(colour, ink));
  write_centred(x, SWATCH_WD, y + ROW_BASE, num);
}

// The zero line, two pixels thick and past both sides of the swatches. It
// keeps a pixel clear round the digits of a count, which stay readable.
static void draw_zero_line(int sx, int zy, int top, int ink) {
  const int black = VLconvertcolor("black");
  for (int y = zy - 1; y <= zy; y++)
    for (int x = sx - PAD + 1; x < sx + SWATCH_WD + LABEL_GAP; x++) {
      const int k = NUM_CLASSES - 1 - (y - top) / SWATCH_STEP;
      const int digits = k >= 0 && k < NUM_CLASSES ? count_ink(FIRST_CLASS_COLOR + k, ink) : -1;
      bool clear = true;
      for (int dy = -1; dy <= 1 && clear; dy++)
        for (int dx = -1; dx <= 1 && clear; dx++) {
          const int nx = x + dx, ny = y + dy;
          if (nx > sx && nx < sx + SWATCH_WD && VLwgetpoint(nx, ny) == digits) clear = false;
        }
      if (!clear) continue;
      VLsetcolor(black);
      VLwdrawpoint(x, y);
    }
}

// The key's box in window coordinates: the field "legend", its bottom row
// (from step_y) widened to wide_x for the no-data label.
struct KeyBox {
  int x, y, wd, ht, bg, ty, ink;
  int top;  // top edge of the highest class
  int ny;   // top of the no-data row
  int wide_x, step_y;
  int cap_x, cap_y;  // the caption's box, left of the no-data row and taller
};

static char NoDataLabel[] = "no data";
static char CaptionWidest[] = "population";  // the caption box's width
constexpr int CAPTION_LINES = 2;
constexpr int CAPTION_STEP = 11;  // between the caption's baselines

static KeyBox key_box() {
  KeyBox k;
  VLgetfieldrect("legend", &k.x, &k.y, &k.wd, &k.ht, &k.bg);
  VLgetfieldrect("legendtxt", nullptr, &k.ty, nullptr, nullptr, &k.ink);
  const int font = VLPgetfont();
  VLsetfont(SMALL);
  k.top = k.y + k.ty;
  k.ny = k.top + NUM_CLASSES * SWATCH_STEP + TEXT_UP + 2;
  k.wide_x = k.x - VLtextwidth(NoDataLabel) - NODATA_GAP - 1;
  k.step_y = k.ny - 2;
  k.cap_x = k.wide_x - VLtextwidth(CaptionWidest) - 2 * PAD - 1;
  k.cap_y = k.y + k.ht - 1 - CAPTION_LINES * CAPTION_STEP - 2 * PAD - 1;
  VLsetfont(font);
  return k;
}

void clear_map_key() {
  const KeyBox k = key_box();
  // A cleared rectangle keeps its own outer pixels: the frame lies on them.
  VLwclearrect(k.x - 1, k.y - 1, k.wd + 3, k.ht + 3);
  VLwclearrect(k.wide_x - 1, k.step_y - 1, k.x - k.wide_x + 2, k.y + k.ht - k.step_y + 3);
  VLwclearrect(k.cap_x - 1, k.cap_y - 1, k.wide_x - k.cap_x + 2, k.y + k.ht - k.cap_y + 3);
}

bool in_map_key(int wx, int wy) {
  const KeyBox k = key_box();
  if (wx >= k.x && wx < k.x + k.wd && wy >= k.y && wy < k.y + k.ht) return true;
  if (wx >= k.cap_x && wx < k.wide_x && wy >= k.cap_y && wy < k.y + k.ht) return true;
  return wx >= k.wide_x && wx < k.x && wy >= k.step_y && wy < k.y + k.ht;
}

void draw_map_key(const char* field, Division datatype) {
  const bool decade = VLstricmp(field, "map2") != 0;
  const double* values = decade ? DecadeValues : ModelValues;
  const unsigned char* colors = decade ? DecadeColors : ModelColors;
  ClassLimits c = class_limits(values, colors, division_count(datatype));
  // State codes that name no state are no places without data.
  if (datatype == STATE)
    for (int p = 0; p < NUM_STATES; p++)
      if (values[p] == NO_DATA && State[p + 1].name[0] == '\0') c.nodata--;
  const int decimals = decade ? 1 : 2;

  int mapcolor;
  VLgetfieldrect(field, nullptr, nullptr, nullptr, nullptr, &mapcolor);
  VLsetfont(SMALL);
  const int black = VLconvertcolor("black");

  // The box, with its bottom row widened to the left for the no-data label
  // (the sea south of Florida is free).
  const KeyBox kb = key_box();
  const int x = kb.x, y = kb.y, wd = kb.wd, ht = kb.ht, bg = kb.bg, ink = kb.ink;
  const int top = kb.top, ny = kb.ny, wide_x = kb.wide_x, step_y = kb.step_y;
  const int bottom = y + ht - 1, right = x + wd - 1;
  VLsetcolor(bg);
  VLwfillrect(x, y, wd, ht);
  VLwfillrect(wide_x, step_y, x - wide_x, bottom - step_y + 1);
  // A black frame all round: a light edge on the light box would not show.
  VLsetcolor(black);
  VLwdrawline(x, y, right, y);
  VLwdrawline(x, y, x, step_y);
  VLwdrawline(wide_x, step_y, x, step_y);
  VLwdrawline(wide_x, step_y, wide_x, bottom);
  VLwdrawline(right, y, right, bottom);
  VLwdrawline(wide_x, bottom, right, bottom);
  VLwdrawpoint(right, bottom);  // lines end short of their last point

  const int sx = x + PAD, lx = sx + SWATCH_WD + LABEL_GAP;
  auto row_top = [&](int k) { return top + (NUM_CLASSES - 1 - k) * SWATCH_STEP; };
  for (int k = 0; k < NUM_CLASSES; k++) draw_swatch(sx, row_top(k), FIRST_CLASS_COLOR + k);

  int zero_y = -1;
  // The zero line of the decade map: inside the class that holds 0, or on
  // the edge between a class below 0 and the one above it.
  if (decade) {
    int zy = -1;
    for (int k = NUM_CLASSES - 1; k >= 0; k--) {
      if (c.count[k] == 0) continue;
      const int sy = row_top(k);
      if (c.lo[k] <= 0 && c.hi[k] >= 0) {
        zy = c.hi[k] > c.lo[k] ? sy + (int)std::lround(SWATCH_STEP * c.hi[k] / (c.hi[k] - c.lo[k]))
                               : sy + SWATCH_STEP / 2;
        break;
      }
      if (c.hi[k] < 0) {
        if (k < NUM_CLASSES - 1) zy = sy;
        break;
      }
    }
    zero_y = zy;
  }

  // Counts inside, a limit on every edge: the top class's highest value,
  // the highest of each class below, the lowest of all at the bottom.
  char label[24];
  int lowest = -1;
  for (int k = 0; k < NUM_CLASSES; k++) {
    write_count(sx, row_top(k), FIRST_CLASS_COLOR + k, c.count[k], ink);
    if (c.count[k] == 0) continue;
    if (lowest < 0) lowest = k;
    key_number(c.hi[k], decimals, decade, label, sizeof label);
    VLsetcolor(ink);
    VLwwritemsg(lx, row_top(k) + TEXT_UP, label);
  }
  if (lowest >= 0) {
    key_number(c.lo[lowest], decimals, decade, label, sizeof label);
    VLsetcolor(ink);
    VLwwritemsg(lx, top + NUM_CLASSES * SWATCH_STEP + TEXT_UP, label);
  }
  if (zero_y >= 0) draw_zero_line(sx, zero_y, top, ink);

  // No data, below the classes, its label to the left.
  const int nd = nodata_color(mapcolor);
  draw_swatch(sx, ny, nd);
  write_count(sx, ny, nd, c.nodata, ink);
  VLsetcolor(ink);
  VLwwritemsg(wide_x + 1, ny + ROW_BASE, NoDataLabel);

  // What the limits measure, in a box of its own left of the no-data row:
  // the decade's net migration as a share of its first census's population,
  // the model's score.
  char year[24];
  std::snprintf(year, sizeof year, "%% of %d", decade_start_year(DecadeNumber));
  const char* caption[CAPTION_LINES] = {decade ? year : "model", decade ? "population" : "score"};
  const int cx = kb.cap_x, cy = kb.cap_y;
  VLsetcolor(bg);
  VLwfillrect(cx, cy, wide_x - cx, bottom - cy + 1);
  VLsetcolor(black);
  VLwdrawrect(cx, cy, wide_x - cx + 1, bottom - cy + 1);
  VLsetcolor(ink);
  for (int i = 0; i < CAPTION_LINES; i++) {
    char line[24];
    std::snprintf(line, sizeof line, "%s", caption[i]);
    VLwwritemsg(wide_x - PAD - VLtextwidth(line), cy + PAD + ROW_BASE + CAPTION_STEP * i, line);
  }
}
