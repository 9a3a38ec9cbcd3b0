// The scatter plot panel against the data file: where the dots of known
// counties fall, the correlations it writes, and the dot under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

#include "places.h"
#include "reference.h"
#include "scenario.h"
#include "support/spearman.h"

namespace {

const Layout& L = shipped_layout();

// An axis as the plot lays it out: the data's range widened by 4 % of its
// span at each end, pixel 0 .. len - 1.
struct Axis {
  double lo, hi;
  int pixel(double v, int len) const { return (int)std::floor((v - lo) / (hi - lo) * (len - 1) + 0.5); }
};
Axis axis_of(const std::vector<double>& v) {
  auto [mn, mx] = std::minmax_element(v.begin(), v.end());
  double pad = (*mx - *mn) * 0.04;
  return {*mn - pad, *mx + pad};
}

double pearson(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
  double mb = std::accumulate(b.begin(), b.end(), 0.0) / b.size();
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

constexpr int JANUARY_TEMPERATURE = 3;  // catalogue index in the 1970s

}  // namespace

TEST(Scatter, JanuaryTemperatureOfTheSeventiesAgainstNetMigration) {
  const std::vector<double> jan = shipped_column("70county.dat", 2 + JANUARY_TEMPERATURE);
  const std::vector<double> net = shipped_column("70county.dat", 1);
  ASSERT_EQ(jan.size(), 3139u);
  std::vector<size_t> shown;
  std::vector<double> xs, ys;
  for (size_t p = 0; p < jan.size(); p++) {
    if (jan[p] == -999 || net[p] == -999) continue;
    shown.push_back(p);
    xs.push_back(jan[p]);
    ys.push_back(net[p]);
  }
  ASSERT_LT(shown.size(), jan.size()) << "the 1970s have counties without January temperature";
  const Axis ax = axis_of(xs), ay = axis_of(ys);
  const Rect plot = L.field_on("scatter", "scatterplot");
  auto dot = [&](size_t p) {  // top-left pixel of the 2 x 2 dot
    return Point{plot.x + 2 + ax.pixel(jan[p], plot.w - 4) - 1, plot.y + plot.h - 3 - ay.pixel(net[p], plot.h - 4) - 1};
  };
  const size_t cold = shown[std::min_element(xs.begin(), xs.end()) - xs.begin()];
  const size_t warm = shown[std::max_element(xs.begin(), xs.end()) - xs.begin()];

  RunFolder f;
  Script s;
  s.close_intro().decade(2);
  s.click(L.button("map1", "scatterbtn")).tick();
  s.menu("scatterside", "scatteraxisbtn", "scatterx", "x0" + std::to_string(JANUARY_TEMPERATURE));
  s.tick().shot("plot.png");
  Point c = dot(cold);
  s.move({c.x + 1, c.y + 1}).tick().shot("pointed.png");
  s.click({c.x + 1, c.y + 1}).move({600, 470}).tick().shot("pinned.png");
  s.move(on_map("map1", inner_pixel((int)warm))).tick().shot("mapped.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("plot.png")), pointed = read_png(f.file("pointed.png"));

  const std::vector<uint32_t> classes = {L.colour("class1"), L.colour("class2"), L.colour("class3"), L.colour("class4"),
                                         L.colour("class5")};
  for (size_t p : {cold, warm}) {
    Point d = dot(p);
    for (int k = 0; k < 4; k++) {
      uint32_t px = img.at(d.x + k % 2, d.y + k / 2);
      EXPECT_NE(std::find(classes.begin(), classes.end(), px), classes.end())
          << "county " << p << " has no class-coloured dot at " << d.x << "," << d.y;
    }
  }
  // The correlations of what is shown, and the count of the left-out counties.
  char line[96];
  std::snprintf(line, sizeof line, "Spearman %.3f    Pearson %.3f",
                reference_spearman(xs.data(), ys.data(), (int)xs.size()), pearson(xs, ys));
  const Rect side = L.window("scatterside"), info = L.field("scatterinfo");
  EXPECT_EQ(img.crop({side.x + info.x, side.y + info.y, info.w, 12}), expected_scatter_line(0, line));
  std::snprintf(line, sizeof line, "%d,%03d counties shown, %zu without data", (int)shown.size() / 1000,
                (int)shown.size() % 1000, jan.size() - shown.size());
  EXPECT_EQ(img.crop({side.x + info.x, side.y + info.y + 12, info.w, 12}), expected_scatter_line(1, line));

  // The pointer on the coldest county's dot outlines it.
  Point d = dot(cold);
  EXPECT_EQ(pointed.at(d.x - 4, d.y - 4), L.colour("black"));
  EXPECT_EQ(pointed.at(d.x + 5, d.y + 5), L.colour("black"));
  EXPECT_NE(img.at(d.x - 4, d.y - 4), L.colour("black"));

  // It names its county in the message window; a click pins the county,
  // still named and outlined on the decade map after the pointer leaves.
  std::istringstream names(read_file(CV_SOURCE_DIR "/data/DBASE/county.txt"));
  std::string name;
  for (size_t i = 0; i <= cold; i++) std::getline(names, name);
  const Image pinned = read_png(f.file("pinned.png"));
  EXPECT_TRUE(find_text(pointed, L.window("message"), name, 15).found) << name;
  EXPECT_TRUE(find_text(pinned, L.window("message"), name, 15).found) << name;
  auto black_on_map = [&](const Image& shot) {  // left of the key, above its caption
    const Rect m = L.field_on("map1", "map1"), k = L.field_on("map1", "legend");
    return shot.contains({m.x, m.y, k.x - 50 - m.x, k.y + k.h - 30 - m.y}, L.colour("black"));
  };
  EXPECT_TRUE(black_on_map(pointed)) << "the dot's county is outlined on the map while pointed at";
  EXPECT_TRUE(black_on_map(pinned));
  EXPECT_FALSE(black_on_map(img));

  // The pointer over the warmest county on the map outlines its dot.
  const Image mapped = read_png(f.file("mapped.png"));
  const Point w = dot(warm);
  EXPECT_EQ(mapped.at(w.x - 4, w.y - 4), L.colour("black"));
  EXPECT_EQ(mapped.at(w.x + 5, w.y + 5), L.colour("black"));
}

// Without backing stores a dialog's close repaints the screen; a repaint
// while the dialog is up must leave the map windows at their level, or the
// scatter-plot button in the map's title row stays dead afterwards.
TEST(Scatter, ButtonWorksAfterARepaintUnderADialog) {
  RunFolder f;
  f.set_config("bstore", "false");
  Script s;
  s.close_intro().decade(2);
  s.menu("controls", "helpbtn", "help", "h1").tick();
  s.line("expose").tick();
  s.click(L.button("help", "helpdone")).tick();
  s.click(L.button("map1", "scatterbtn")).tick().shot("plot.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("plot.png"));
  const Rect plot = L.field_on("scatter", "scatterplot");
  EXPECT_EQ(img.at(plot.x + 1, plot.y + 1), L.colour("mapbg")) << "the plot did not open";
}

// Another decade keeps the statistic of the horizontal axis by its name, not
// by its place in the catalogue; one the decade lacks, or the model's rank
// once no run is on show, gives way to the first chosen statistic (else the
// first of the catalogue), as when the plot opens.
TEST(Scatter, ADecadeChangeKeepsTheAxisStatisticByName) {
  struct Case {
    const char* what;
    std::vector<int> picks;
    bool run;
    const char* seventies_item;  // chosen in the 1970s
    const char* fifties_item;    // the same plot opened in the 1950s; "" as it opens
  } cases[] = {
      {"Distance big county", {}, false, "x19", "x11"},
      {"Unemployment, not in the 1950s", {}, false, "x10", ""},
      {"model rank, out of date", {3}, true, "xrk", ""},
  };
  auto plot_of = [](const RunFolder& f, const char* file) {
    const Image img = read_png(f.file(file));
    return std::make_pair(img.crop(L.window("scatter")), img.crop(L.window("scatterside")));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    Script s;
    s.close_intro().decade(2);
    if (!c.picks.empty()) s.pick(c.picks);
    if (c.run) s.run_model();
    s.click(L.button("map1", "scatterbtn")).tick();
    s.menu("scatterside", "scatteraxisbtn", "scatterx", c.seventies_item);
    s.decade(0).move({630, 470}).tick().shot("followed.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;

    RunFolder g;
    Script t;
    t.close_intro().decade(0);
    if (!c.picks.empty()) t.pick(c.picks);
    t.click(L.button("map1", "scatterbtn")).tick();
    if (*c.fifties_item) t.menu("scatterside", "scatteraxisbtn", "scatterx", c.fifties_item);
    t.move({630, 470}).tick().shot("opened.png");
    r = g.run(t);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(plot_of(f, "followed.png") == plot_of(g, "opened.png"));
  }
}

// A pinned county keeps its dot outlined in the plot of the next decade.
TEST(Scatter, ThePinnedPlaceKeepsItsDotInTheNextDecade) {
  const int county = county_named("Maricopa County, AZ");
  for (bool pinned : {true, false}) {
    SCOPED_TRACE(pinned ? "pinned" : "none pinned");
    RunFolder f;
    Script s;
    s.close_intro().decade(2);
    s.click(L.button("map1", "scatterbtn")).tick();
    if (pinned) s.click(on_map("map1", inner_pixel(county)));
    s.click(L.button("controls", "incdec")).tick().shot("next.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("next.png"));
    EXPECT_EQ(img.contains(L.field_on("scatter", "scatterplot"), L.colour("black")), pinned);
  }
}

// A log axis below 1 writes its ticks with their decimals ("0.1"), not as 0.
TEST(Scatter, LogTicksBelowOneKeepTheirDecimals) {
  RunFolder f;
  Script s;
  s.close_intro().decade(1);
  s.click(L.button("map1", "scatterbtn")).tick();
  s.menu("scatterside", "scatteraxisbtn", "scatterx", "x01");  // density, 0.02 to 67,937 per square mile
  s.move({630, 470}).tick().shot("density.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("density.png"));
  const Rect plot = L.field_on("scatter", "scatterplot");
  const Rect ticks = {plot.x - 20, plot.y + plot.h + 1, plot.w + 40, 16};
  EXPECT_TRUE(find_text(img, ticks, "0.1", 10).found);
  EXPECT_TRUE(find_text(img, ticks, "1k", 10).found);
}

// Closing the plot leaves the screen as it was before it opened: the pinned
// place it named in the message window gives way to the help message.
TEST(Scatter, ClosingLeavesTheScreenAsBeforeItOpened) {
  const Point county = on_map("map1", inner_pixel(county_named("Maricopa County, AZ")));
  for (const char* bstore : {"true", "false"}) {
    SCOPED_TRACE(bstore);
    RunFolder f;
    f.set_config("bstore", bstore);
    Script s = road_of_the_seventies();
    s.click(county).move({630, 470}).tick().shot("before.png");
    s.click(L.button("map1", "scatterbtn")).tick().move(county).tick();
    s.move(L.field_on("scatter", "scatterplot").centre()).tick();
    s.click(L.button("scatterside", "scatterclose")).tick().move({630, 470}).tick().shot("after.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(same_bytes(read_file(f.file("after.png")), read_file(f.file("before.png"))));
  }
}

// The model's rank stays the chosen axis while no run is on show: the next
// run brings it back.
TEST(Scatter, ARunBringsBackTheModelRankAxis) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).pick({3}).run_model();
  s.click(L.button("map1", "scatterbtn")).tick();
  s.menu("scatterside", "scatteraxisbtn", "scatterx", "xrk");
  s.decade(1).run_model().move({630, 470}).tick().shot("again.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  RunFolder g;
  Script t;
  t.close_intro().decade(2).pick({3}).decade(1).run_model();
  t.click(L.button("map1", "scatterbtn")).tick();
  t.menu("scatterside", "scatteraxisbtn", "scatterx", "xrk");
  t.move({630, 470}).tick().shot("ranks.png");
  r = g.run(t);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image a = read_png(f.file("again.png")), b = read_png(g.file("ranks.png"));
  EXPECT_EQ(a.crop(L.window("scatter")), b.crop(L.window("scatter")));
  EXPECT_EQ(a.crop(L.window("scatterside")), b.crop(L.window("scatterside")));
}

// Before a decade is loaded the plot has nothing to show: its button looks
// disabled, as the Statistics button does, and is enabled with the decade.
TEST(Scatter, TheButtonWaitsForADecade) {
  RunFolder f;
  Script s;
  s.close_intro().tick().shot("start.png").decade(0).tick().shot("decade.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect b = L.button_rect("map1", "scatterbtn"), stats = L.button_rect("controls", "getvars");
  const Image start = read_png(f.file("start.png")), decade = read_png(f.file("decade.png"));
  EXPECT_FALSE(start.contains(b, L.colour("ink")));
  EXPECT_FALSE(start.contains(stats, L.colour("ink")));
  EXPECT_TRUE(decade.contains(b, L.colour("ink")));
  EXPECT_TRUE(decade.contains(stats, L.colour("ink")));
}
