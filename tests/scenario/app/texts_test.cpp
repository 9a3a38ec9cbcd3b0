// Texts that must read the same way wherever they appear: the numbers on
// the scatter plot's axes.
#include <gtest/gtest.h>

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
