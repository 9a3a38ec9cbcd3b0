// The decade and model maps, painted row by row from the map pictures, with
// state borders, the legend, the county/state switch and the version line.
#include "screens/views/maps.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/settings.h"
#include "io/log.h"
#include "io/reader.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/mapkey.h"
#include "screens/views/place.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

constexpr int MAP_ROW_MAX = 323;  // widest map row the row buffers hold
constexpr int NO_STATE = -1;      // state of a neighbour that is no county or state
// Codes that name no position but are no fault, painted black in silence: a
// place outside the picture (index -2) and the pictures' black mark, the
// largest twelve-bit code (index 4094).
constexpr uint16_t OUTSIDE_CODE = VLPIC_OUTSIDE;
constexpr uint16_t MARK_CODE = 0x0FFF;

// [SECTION] Painting

// State of a picture code's place; NO_STATE for codes that name none.
static int state_of_code(uint16_t code, Division datatype, int n) {
  int index = (int16_t)(code - 1);
  if (index < 0 || index >= n) return NO_STATE;
  return datatype == COUNTY ? County[index].fips / 1000 : index;
}

// Writes the global Ranks through classify.
void setcolors(unsigned char* Colors, const double* Values, const char* MapName, Division Datatype) {
  int nodatacolor = 255;
  VLgetfieldrect(MapName, nullptr, nullptr, nullptr, nullptr, &nodatacolor);
  classify(Colors, Values, (unsigned char)nodatacolor, Datatype);
}

static bool Fade = false;  // every other pixel of a place in the field's colour

int drawfadedmap(Division datatype, const char* field, unsigned char* Colors) {
  Fade = true;
  drawlittlemap(datatype, field, Colors);
  Fade = false;
  return 1;
}

// A map picture as the painter sees it. Pictures do not change once loaded,
// so each pixel's class is worked out once: a position (0..n-1) painted in
// its colour, NO_DATA_CLASS for the field's colour (background, and the
// border pixels where a state meets another), BAD_CLASS for black. The entry
// keeps a copy of the encoded picture and the state of every position, to
// tell when another picture or another geography is painted.
constexpr int NO_DATA_CLASS = 0;  // positions are stored plus 2
constexpr int BAD_CLASS = 1;

struct BadPixel {
  int row, col;
  uint16_t code;
  int index;
};

struct PaintedMap {
  VLPicture pic{};                     // the picture (its fields)
  std::vector<unsigned char> encoded;  // its row table and codes
  int wd = 0, ht = 0;
  Division type = COUNTY;
  std::vector<int> states;        // state of each position
  std::vector<uint16_t> classes;  // ht rows of wd classes
  std::vector<BadPixel> bad;      // codes that name no position, to be logged
};

// The state of each of the geography's n positions.
static std::vector<int> position_states(Division datatype, int n) {
  std::vector<int> st((size_t)n);
  for (int i = 0; i < n; i++) st[(size_t)i] = datatype == COUNTY ? County[i].fips / 1000 : i;
  return st;
}

static bool same_map(const PaintedMap& m, const VLPicture* pic, int wd, int ht, Division datatype,
                     const std::vector<int>& states) {
  if (m.wd != wd || m.ht != ht || m.type != datatype || m.states != states || m.pic.tag != pic->tag ||
      m.pic.rows != pic->rows || m.pic.cols != pic->cols || m.pic.codesize != pic->codesize ||
      m.pic.runsize != pic->runsize)
    return false;
  const size_t rowbytes = sizeof(uint16_t) * ((size_t)pic->rows + 1);
  if (m.encoded.size() != rowbytes + (size_t)(pic->codesize > 0 ? pic->codesize : 0)) return false;
  if (pic->rows > 0 && std::memcmp(m.encoded.data(), pic->rowvec, rowbytes) != 0) return false;
  return pic->codesize <= 0 || std::memcmp(m.encoded.data() + rowbytes, pic->codes, (size_t)pic->codesize) == 0;
}

// Decodes the picture's first ht rows, wd wide, and classes every pixel.
static void classify_map(PaintedMap* m, const VLPicture* pic, int wd, int ht, Division datatype, int n) {
  const size_t rowbytes = sizeof(uint16_t) * ((size_t)pic->rows + 1);
  m->pic = *pic;
  m->encoded.assign(rowbytes + (size_t)(pic->codesize > 0 ? pic->codesize : 0), 0);
  if (pic->rows > 0) std::memcpy(m->encoded.data(), pic->rowvec, rowbytes);
  if (pic->codesize > 0) std::memcpy(m->encoded.data() + rowbytes, pic->codes, (size_t)pic->codesize);
  m->wd = wd;
  m->ht = ht;
  m->type = datatype;
  m->classes.assign((size_t)wd * (size_t)(ht > 0 ? ht : 0), NO_DATA_CLASS);
  m->bad.clear();

  uint16_t rows[2][MAP_ROW_MAX];
  int states[2][MAP_ROW_MAX];  // state_of_code of each pixel of the two rows
  uint16_t* cur = rows[0];
  uint16_t* above = rows[0];  // the first row is its own row above
  int* curstate = states[0];
  int* abovestate = states[0];
  for (int i = 0; i < ht; i++) {
    VLgetpixel(pic, 0, i, cur, wd);
    uint16_t* cls = m->classes.data() + (size_t)i * wd;
    for (int j = 0; j < wd; j++) curstate[j] = state_of_code(cur[j], datatype, n);
    for (int j = 0; j < wd; j++) {
      uint16_t code = cur[j];
      int index = (int16_t)(code - 1);
      if (code == 0) {
        cls[j] = NO_DATA_CLASS;
      } else if (index >= 0 && index < n) {
        int s = curstate[j];
        int left = (j > 0 && cur[j - 1] != 0) ? curstate[j - 1] : s;
        int up = above[j] != 0 ? abovestate[j] : s;
        cls[j] = (left == s && up == s) ? (uint16_t)(index + 2) : (uint16_t)NO_DATA_CLASS;
      } else {
        cls[j] = BAD_CLASS;
        if (code != OUTSIDE_CODE && code != MARK_CODE) m->bad.push_back({i, j, code, index});
      }
    }
    above = cur;
    abovestate = curstate;
    cur = (cur == rows[0]) ? rows[1] : rows[0];
    curstate = (curstate == states[0]) ? states[1] : states[0];
  }
}

int drawlittlemap(Division datatype, const char* field, unsigned char* Colors) {
  const VLPicture* pic = datatype == COUNTY ? &Countiespic : &Statespic;
  const int n = datatype == COUNTY ? NUM_COUNTIES : NUM_STATES;
  int mapx, mapy, mapwd, mapht, mapcolor;
  VLgetfieldrect(field, &mapx, &mapy, &mapwd, &mapht, &mapcolor);
  if (mapwd > MAP_ROW_MAX) mapwd = MAP_ROW_MAX;
  if (mapwd < 0) mapwd = 0;
  StateBorder = 1;

  static PaintedMap cache[2];  // the maps painted last, taken in turn
  static int next = 0;
  const std::vector<int> states = position_states(datatype, n);
  PaintedMap* m = nullptr;
  for (PaintedMap& c : cache)
    if (same_map(c, pic, mapwd, mapht, datatype, states)) m = &c;
  if (!m) {
    m = &cache[next];
    next = 1 - next;
    m->states = states;
    classify_map(m, pic, mapwd, mapht, datatype, n);
  }

  // The colour of each class. A place without data holds the field's
  // colour; it is painted apart from background and borders.
  const unsigned char nodata = (unsigned char)nodata_color(mapcolor);
  unsigned char palette[NUM_COUNTIES + 2];
  palette[NO_DATA_CLASS] = (unsigned char)mapcolor;
  palette[BAD_CLASS] = VLconvertcolor("black");
  for (int k = 0; k < n; k++) palette[k + 2] = Colors[k] == mapcolor ? nodata : Colors[k];
  unsigned char bytes[MAP_ROW_MAX];
  for (int i = 0; i < mapht; i++) {
    const uint16_t* cls = m->classes.data() + (size_t)i * mapwd;
    for (int j = 0; j < mapwd; j++) bytes[j] = palette[cls[j]];
    if (Fade)  // every other pixel of a place in the field's colour
      for (int j = (i + 1) % 2; j < mapwd; j += 2)
        if (cls[j] >= 2) bytes[j] = (unsigned char)mapcolor;
    VLwfastrow(mapx, mapy + i, bytes, mapwd);
  }
  for (const BadPixel& b : m->bad)
    VLelog(0, "Bad pixel %d, %d; fips: %u index %d\n", b.row, b.col, (unsigned)b.code, b.index);
  outline_pinned(field, datatype);
  draw_map_key(field, datatype);
  return 1;
}

// The key of the map in the current window.
void drawlegend() {
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  const char* field = VLstricmp(current, "map2") == 0 ? "map2" : "map1";
  draw_map_key(field, Datatype);
}

int redrawactualmap() {
  if (!DataLoaded) return 1;
  show_screen_window("map1", 0);
  int x, y, color;
  VLgetfieldrect("mapdecadefield", &x, &y, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritemsg(x - 30, y + 10, "for");
  writedecade("mapdecadefield");
  drawlittlemap(Datatype, "map1", DecadeColors);
  return 1;
}

int redrawmodelmap() {
  if (!ModelRun) return 1;
  show_screen_window("map2", 0);
  drawlittlemap(Datatype, "map2", ModelColors);
  return 1;
}

void display_version() {
  BigString name;
  if (snprintf(name, sizeof name, "%s%s", Infopath, "version.txt") >= (int)sizeof name) {
    VLelog(0, "Version file name too long: |%sversion.txt|\n", Infopath);
    return;
  }
  VLdisplayversion(name);
}

// [SECTION] County / state switch

void drawdatatypehighlight() {
  int b[2][4];  // county, state: x, y, wd, ht
  VLgetbuttonspecs("controls", "county", &b[0][0], &b[0][1], &b[0][2], &b[0][3], nullptr);
  VLgetbuttonspecs("controls", "state", &b[1][0], &b[1][1], &b[1][2], &b[1][3], nullptr);
  VLsetcurrentnamedwindow("Controls");
  const int chosen = Datatype == STATE ? 1 : 0;
  const int* o = b[1 - chosen];
  VLwclearrect(o[0] - 3, o[1] - 3, 4, o[3] + 6);
  VLwclearrect(o[0] + o[2] - 1, o[1] - 3, 4, o[3] + 6);
  VLwclearrect(o[0] - 3, o[1] - 3, o[2] + 6, 4);
  VLwclearrect(o[0] - 3, o[1] + o[3] - 1, o[2] + 6, 4);
  const int* c = b[chosen];
  VLsetcolor(VLconvertcolor("datatypehighlight"));
  VLwdrawrect(c[0] - 2, c[1] - 2, c[2] + 4, c[3] + 4);
  VLwdrawrect(c[0] - 1, c[1] - 1, c[2] + 2, c[3] + 2);
}
