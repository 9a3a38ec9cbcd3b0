// One rank convention on every screen and in every file: rank 1 gained most
// or has the best score, and "of N" counts the places with data; the same
// place has the same rank in the place panel, the scatter plot and the CSV.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "places.h"
#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10;

std::string thousands(int n) {
  char t[16];
  if (n >= 1000) std::snprintf(t, sizeof t, "%d,%03d", n / 1000, n % 1000);
  else
    std::snprintf(t, sizeof t, "%d", n);
  return t;
}

}  // namespace

TEST(RankConvention, PanelPlotAndExportCountFromTheTop) {
  const int la = county_named("Los Angeles County, CA");
  RunFolder f;
  Script s = road_of_the_seventies();
  s.click(on_map("map2", inner_pixel(la))).move({630, 470}).tick().shot("pinned.png");
  s.menu("controls", "filebtn", "quit", "q6").click(L.button("alert", "okay"));
  s.click(L.button("map1", "scatterbtn")).tick();
  s.menu("scatterside", "scatteraxisbtn", "scatterx", "xrk").tick().shot("ranks.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string csv = f.file("corvenna-1970s-counties.csv");

  // The export: ranks 1 to N over the places with data, 1 for the highest.
  struct Column {
    const char *value, *rank, *header;
  };
  int scored = 0;
  for (const Column& c : {Column{"net migration (", "net migration rank", "net migration rank (1 = gained most)"},
                          Column{"model score", "model rank", "model rank (1 = best score)"}}) {
    SCOPED_TRACE(c.rank);
    const std::vector<std::string> out = filecheck("ranks " + csv + " '" + c.value + "' '" + c.rank + "'");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], c.header);
    int n = 0, lo = 0, hi = 0;
    ASSERT_EQ(std::sscanf(out[1].c_str(), "ranks %d %d %d", &n, &lo, &hi), 3) << out[1];
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, n) << "the lowest place with data is rank N";
    EXPECT_EQ(out[2], "without value 0");
    EXPECT_EQ(out[3], "ordered");
    scored = n;
  }

  // The panel gives the pinned county's rank in the export, of the places scored.
  const std::string rank = filecheck("place " + csv + " 'Los Angeles County' 'model rank'").at(0);
  const std::string text = "rank " + thousands(std::stoi(rank)) + " of " + thousands(scored);
  EXPECT_TRUE(find_text(read_png(f.file("pinned.png")), L.window("guide"), text, SMALL_FONT).found) << text;

  // The plot says so on both axes.
  const Image plot = read_png(f.file("ranks.png"));
  const Rect panel = L.window("scatter");
  EXPECT_TRUE(find_text(plot, panel, "Model rank (1 = best score)", SMALL_FONT).found);
  EXPECT_TRUE(find_text(plot, panel, "Real rank (1 = gained most)", SMALL_FONT).found);
}
