// Texts that must read the same way wherever they appear: the numbers on
// the scatter plot's axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10;

}  // namespace

// Every axis labels its thousands the same way, "1k", never "1,000" beside
// "10k": the model's ranks and a statistic of many powers of ten.
TEST(Texts, ScatterTicksTakeOneNumberStyle) {
  struct Case {
    const char* axis;  // item of the axis menu
    const char* thousands;
  };
  for (const Case& c : {Case{"xrk", "1k"}, Case{"x00", "100k"}}) {
    SCOPED_TRACE(c.axis);
    RunFolder f;
    Script s = road_of_the_seventies();
    s.click(L.button("map1", "scatterbtn")).tick();
    s.menu("scatterside", "scatteraxisbtn", "scatterx", c.axis).tick().shot("plot.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("plot.png"));
    const Rect win = L.window("scatter"), plot = L.field_on("scatter", "scatterplot");
    const Rect below = {win.x, plot.y + plot.h + 1, win.w, 16}, left = {win.x, plot.y - 6, plot.x - win.x, plot.h + 12};
    EXPECT_TRUE(find_text(img, below, c.thousands, SMALL_FONT).found) << c.thousands;
    for (const Rect& ticks : {below, left})
      for (const char* grouped : {",000", ",500", ",250"})
        EXPECT_FALSE(find_text(img, ticks, grouped, SMALL_FONT).found);
  }
}

// Each map key says what its limits measure, and its no-data count reads on
// the no-data colour.
TEST(Texts, MapKeysNameTheirUnits) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.move({630, 470}).tick().shot("keys.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("keys.png"));
  const Rect map1 = L.window("map1"), map2 = L.window("map2");
  for (const char* text : {"% of 1970", "population"})
    EXPECT_TRUE(find_text(img, map1, text, SMALL_FONT).found) << text;
  for (const char* text : {"model", "score"}) EXPECT_TRUE(find_text(img, map2, text, SMALL_FONT).found) << text;
  int nodata = 0;
  for (double v : shipped_net_migration("70county.dat")) nodata += v == -999;
  const Rect key = L.field_on("map1", "legend"), swatch = {key.x, key.y + key.h - 14, 24, 14};
  const TextHit count = find_text(img, swatch, std::to_string(nodata), SMALL_FONT);
  ASSERT_TRUE(count.found);
  // WCAG's contrast of the count against the no-data colour: 4.5 for small text.
  auto luminance = [](uint32_t rgb) {
    double l = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; c++) {
      const double v = ((rgb >> (16 - 8 * c)) & 255) / 255.0;
      l += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
  };
  const double a = luminance(count.colour), b = luminance(L.colour("nodata"));
  EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
}
