// Painting a map from a picture: class colours, state borders in the field's
// colour, black for marks and places outside the picture, bad codes logged.
#include <gtest/gtest.h>

#include <vector>

#include "io/picture.h"
#include "model/geography.h"
#include "screens/geography.h"
#include "screens/state/state.h"
#include "screens/views/mapkey.h"
#include "screens/views/maps.h"
#include "screens/views/place.h"
#include "support.h"
#include "ui/public.h"

namespace {

// A held picture of kind 0x8C built from rows of codes (one run per pixel).
struct TestPicture {
  std::vector<unsigned char> mem;
  VLPicture pic{};
  explicit TestPicture(const std::vector<std::vector<uint16_t>>& rows) {
    const int n = (int)rows.size();
    mem.assign(2 * (n + 1), 0);
    std::vector<unsigned char> codes;
    for (int r = 0; r < n; r++) {
      for (uint16_t c : rows[r]) {
        uint16_t w = (uint16_t)((1 << 12) | c);  // run of one
        codes.push_back(w & 0xFF);
        codes.push_back(w >> 8);
      }
      int bytes = 2 * (int)rows[r].size();
      mem[2 * (r + 1)] = bytes & 0xFF;
      mem[2 * (r + 1) + 1] = bytes >> 8;
    }
    mem.insert(mem.end(), codes.begin(), codes.end());
    pic.tag = VLPIC_TAG_8C;
    pic.runsize = 2;
    pic.rows = (uint16_t)n;
    pic.cols = (uint16_t)rows[0].size();
    pic.rowvec = (uint16_t*)(void*)mem.data();
    for (int r = 1; r <= n; r++) pic.rowvec[r] = (uint16_t)(mem[2 * r] | mem[2 * r + 1] << 8);
    pic.rowvec[0] = 0;
    pic.codes = mem.data() + 2 * (n + 1);
    pic.codesize = (long)codes.size();
  }
};

struct MapOrigin {
  int x, y, color;
};

MapOrigin map1_origin() {
  int wx, wy, fx, fy, color;
  window_origin("map1", &wx, &wy);
  VLgetfieldrect("map1", &fx, &fy, nullptr, nullptr, &color);
  return {wx + fx, wy + fy, color};
}

}  // namespace

TEST(DrawLittleMap, ClassColoursBordersMarksAndBadCodes) {
  reset_screen_state();
  County[0].fips = 1001;  // state 1
  County[1].fips = 1003;  // state 1
  County[2].fips = 2013;  // state 2
  TestPicture t({{1, 2, 3, 0}, {1, 1, 3, 3}, {4000, 4095, 3, 3}});
  const VLPicture saved = Countiespic;
  Countiespic = t.pic;
  unsigned char colors[NUM_COUNTIES] = {};
  colors[0] = 7;
  colors[1] = 8;
  colors[2] = 9;
  const long logpos = error_log_size();

  VLsetcurrentnamedwindow("map1");
  drawlittlemap(COUNTY, "map1", colors);
  Countiespic = saved;

  const MapOrigin m = map1_origin();
  const int black = color_of("black");
  const int want[3][5] = {
      {7, 8, m.color, m.color, black},   // a change of state on the left is a border
      {7, 7, m.color, 9, black},         // same state above and left: class colour
      {black, black, m.color, 9, black}  // bad code and mark black; the row above decides (2,2)
  };
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 5; c++) EXPECT_EQ(VLPget_pixel(m.x + c, m.y + r), want[r][c]) << "row " << r << " col " << c;
  EXPECT_EQ(VLPget_pixel(m.x, m.y + 3), black);  // below the picture
  EXPECT_EQ(error_log_from(logpos), "Bad pixel 2, 0; fips: 4000 index 3999\n");
}

TEST(DrawLittleMap, StateMapBordersEveryChangeAndLogsCodesPastFiftySix) {
  reset_screen_state();
  TestPicture t({{5, 5, 6}, {60, 5, 6}});
  const VLPicture saved = Statespic;
  Statespic = t.pic;
  unsigned char colors[NUM_COUNTIES] = {};
  colors[4] = 10;
  colors[5] = 11;
  const long logpos = error_log_size();
  VLsetcurrentnamedwindow("map1");
  drawlittlemap(STATE, "map1", colors);
  Statespic = saved;

  const MapOrigin m = map1_origin();
  EXPECT_EQ(VLPget_pixel(m.x, m.y), 10);
  EXPECT_EQ(VLPget_pixel(m.x + 1, m.y), 10);
  EXPECT_EQ(VLPget_pixel(m.x + 2, m.y), m.color);
  EXPECT_EQ(VLPget_pixel(m.x + 1, m.y + 1), m.color);  // left neighbour 60 is no state: border
  EXPECT_EQ(error_log_from(logpos), "Bad pixel 1, 0; fips: 60 index 59\n");
}

TEST(Geography, SwitchMovesTheHighlightFrame) {
  reset_screen_state();
  DataLoaded = 0;  // no decade to reload
  int wx, wy, cx, cy, sx, sy;
  window_origin("controls", &wx, &wy);
  VLgetbuttonspecs("controls", "county", &cx, &cy, nullptr, nullptr, nullptr);
  VLgetbuttonspecs("controls", "state", &sx, &sy, nullptr, nullptr, nullptr);
  const int frame = color_of("datatypehighlight");

  set_state();
  EXPECT_EQ(Datatype, STATE);
  EXPECT_EQ(VLPget_pixel(wx + sx - 2, wy + sy - 2), frame);
  EXPECT_NE(VLPget_pixel(wx + cx - 2, wy + cy - 2), frame);
  set_state();  // already states: nothing changes
  EXPECT_EQ(Datatype, STATE);
  setcounty();
  EXPECT_EQ(Datatype, COUNTY);
  EXPECT_EQ(VLPget_pixel(wx + cx - 2, wy + cy - 2), frame);
  EXPECT_NE(VLPget_pixel(wx + sx - 2, wy + sy - 2), frame);
}

// A place of the field's colour has no data: painted in the no-data colour,
// apart from background and borders.
TEST(DrawLittleMap, PlacesWithoutDataTakeTheNoDataColour) {
  reset_screen_state();
  County[0].fips = 1001;
  County[1].fips = 1003;
  TestPicture t({{1, 1, 2, 0}, {1, 1, 2, 2}});
  const VLPicture saved = Countiespic;
  Countiespic = t.pic;
  const MapOrigin m = map1_origin();
  unsigned char colors[NUM_COUNTIES] = {};
  colors[0] = 7;
  colors[1] = (unsigned char)m.color;
  VLsetcurrentnamedwindow("map1");
  drawlittlemap(COUNTY, "map1", colors);
  Countiespic = saved;
  const int nodata = color_of("nodata");
  ASSERT_NE(nodata, m.color);
  EXPECT_EQ(VLPget_pixel(m.x + 2, m.y + 1), nodata);
  EXPECT_EQ(VLPget_pixel(m.x + 3, m.y + 1), nodata);
  EXPECT_EQ(VLPget_pixel(m.x + 3, m.y), m.color);  // background stays
  EXPECT_EQ(VLPget_pixel(m.x, m.y), 7);
}

// Which place a point of the picture names: the place under it; a place of
// one or two pixels right beside it before a larger one; from water the
// nearest place within reach, none beyond.
TEST(PlaceAtPixel, UnderBesideAndWithinReach) {
  std::vector<std::vector<uint16_t>> rows(9, std::vector<uint16_t>(12, 0));
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 5; x++) rows[y][x] = 1;  // a large county, columns 0..4
  rows[4][2] = 2;                                // a one-pixel county inside it
  TestPicture t(rows);
  const VLPicture saved = Countiespic;
  Countiespic = t.pic;
  struct Case {
    int x, y, want;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{2, 4, 1}, Case{3, 4, 1}, Case{2, 5, 1}, Case{0, 8, 0}, Case{6, 0, 0},
                        Case{4 + PLACE_REACH, 3, 0}, Case{5 + PLACE_REACH, 3, -1}, Case{-1, 0, 0}, Case{11, 8, -1}})
    EXPECT_EQ(place_at_pixel(c.x, c.y, COUNTY), c.want) << c.x << "," << c.y;
  Countiespic = saved;
}

// Class limits and counts from the colours, no data apart; key labels.
TEST(MapKey, ClassLimitsAndLabels) {
  const double values[] = {5, -999, 1, 3, 2, -999, 9};
  const unsigned char colors[] = {9, 13, 7, 8, 7, 13, 11};
  const ClassLimits c = class_limits(values, colors, 7);
  EXPECT_EQ(c.nodata, 2);
  const int counts[NUM_CLASSES] = {2, 1, 1, 0, 1};
  for (int k = 0; k < NUM_CLASSES; k++) EXPECT_EQ(c.count[k], counts[k]) << k;
  EXPECT_EQ(c.lo[0], 1);
  EXPECT_EQ(c.hi[0], 2);
  EXPECT_EQ(c.hi[4], 9);

  struct Label {
    double v;
    int decimals;
    bool sign;
    const char* text;
  };
  for (const Label& l : {Label{1.74, 1, true, "+1.7"}, Label{-20.25, 1, true, "-20.2"}, Label{-0.04, 1, true, "0.0"},
                         Label{354.62, 1, true, "+355"}, Label{99.96, 1, true, "+100"}, Label{0.655, 2, false, "0.66"},
                         Label{-0.55, 2, false, "-0.55"}}) {
    char buf[32];
    key_number(l.v, l.decimals, l.sign, buf, sizeof buf);
    EXPECT_STREQ(buf, l.text) << l.v;
  }
}
