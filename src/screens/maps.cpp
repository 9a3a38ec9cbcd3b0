// The decade and model maps, painted row by row from the map pictures, with
// state borders, the legend, the county/state switch and the version line.
#include "screens/maps.h"

#include <cstdio>

#include "common/settings.h"
#include "io/log.h"
#include "io/reader.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "screens/decade.h"
#include "screens/redraw.h"
#include "screens/mapkey.h"
#include "screens/place.h"
#include "screens/state.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

VLPicture Countiespic;
VLPicture Statespic;

constexpr int MAP_ROW_MAX = 323;  // widest map row the row buffers hold
constexpr int NO_STATE = -1;      // state of a neighbour that is no county or state

// [SECTION] Painting

// State of a picture code's place; NO_STATE for codes that name none.
static int state_of_code(uint16_t code, Division datatype, int n) {
  int index = (int16_t)(code - 1);
  if (index < 0 || index >= n) return NO_STATE;
  return datatype == COUNTY ? County[index].fips / 1000 : index;
}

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

int drawlittlemap(Division datatype, const char* field, unsigned char* Colors) {
  const VLPicture* pic = datatype == COUNTY ? &Countiespic : &Statespic;
  const int n = datatype == COUNTY ? NUM_COUNTIES : NUM_STATES;
  int mapx, mapy, mapwd, mapht, mapcolor;
  VLgetfieldrect(field, &mapx, &mapy, &mapwd, &mapht, &mapcolor);
  if (mapwd > MAP_ROW_MAX) mapwd = MAP_ROW_MAX;
  StateBorder = 1;

  const unsigned char black = VLconvertcolor("black");
  // A place without data holds the field's colour; it is painted apart from
  // background and borders.
  const unsigned char nodata = (unsigned char)nodata_color(mapcolor);
  uint16_t rows[2][MAP_ROW_MAX];
  unsigned char bytes[MAP_ROW_MAX];
  uint16_t* cur = rows[0];
  uint16_t* above = rows[0];
  for (int i = 0; i < mapht; i++) {
    VLgetpixel(pic, 0, i, cur, mapwd);
    for (int j = 0; j < mapwd; j++) {
      uint16_t code = cur[j];
      int index = (int16_t)(code - 1);
      if (code == 0) {
        bytes[j] = (unsigned char)mapcolor;
      } else if (index >= 0 && index < n) {
        int s = state_of_code(code, datatype, n);
        int left = (j > 0 && cur[j - 1] != 0) ? state_of_code(cur[j - 1], datatype, n) : s;
        int up = above[j] != 0 ? state_of_code(above[j], datatype, n) : s;
        if (left != s || up != s || (Fade && (i + j) % 2)) bytes[j] = (unsigned char)mapcolor;
        else bytes[j] = Colors[index] == mapcolor ? nodata : Colors[index];
      } else {
        bytes[j] = black;
        if (index != -2 && index != 4094)
          VLelog(0, "Bad pixel %d, %d; fips: %u index %d\n", i, j, (unsigned)code, index);
      }
    }
    VLwfastrow(mapx, mapy + i, bytes, mapwd);
    above = cur;
    cur = (cur == rows[0]) ? rows[1] : rows[0];
  }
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

int datatype() {
  VLdisplayhelpmessage(13);
  return 1;
}

static int switch_geography(Division to) {
  if (Datatype == to) return 1;
  Datatype = to;
  if (DataLoaded) getdecadeitem((DecadeNumber - 50) / 10, 0);
  drawdatatypehighlight();
  return 1;
}

int setcounty() { return switch_geography(COUNTY); }
int set_state() { return switch_geography(STATE); }
