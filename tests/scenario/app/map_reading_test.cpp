// Reading the maps on the real screen: the key's limits and counts against
// the data file, the no-data colour, the place under the pointer and the
// pinned outline, the out-of-date model map, and the messages about dropped
// statistics and a sixth pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "common/types.h"
#include "io/picture.h"
#include "io/reader.h"
#include "places.h"
#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10, LARGE_FONT = 15;

// The key's box with the widened bottom row of its no-data label.
Rect key_box(const std::string& map) {
  const Rect k = L.field_on(map, "legend");
  return {k.x - 50, k.y, k.w + 50, k.h};
}

bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// [SECTION] The key's numbers, computed here
struct Classes {
  double lo[5], hi[5];
  int count[5] = {};
  int nodata = 0;
};

// Values with data in rising order; the r-th (from 1) falls into class
// r / (m / 5 + 1), m the number with data.
Classes quintiles(const std::vector<double>& v) {
  std::vector<double> d;
  Classes c;
  for (double x : v)
    if (x == -999) c.nodata++;
    else
      d.push_back(x);
  std::sort(d.begin(), d.end());
  const int len = (int)d.size() / 5 + 1;
  for (int i = 0; i < (int)d.size(); i++) {
    const int k = (i + 1) / len;
    if (c.count[k] == 0) c.lo[k] = d[i];
    c.hi[k] = d[i];
    c.count[k]++;
  }
  return c;
}

// One decimal with a sign below 100, none from 100 on.
std::string percent_label(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, std::fabs(v) >= 99.95 ? "%+.0f" : "%+.1f", v);
  return std::string(buf) == "+0.0" || std::string(buf) == "-0.0" ? "0.0" : buf;
}

// A 16-colour BMP of the screen as the dump writes it (rows bottom up).
Image read_bmp(const std::string& path) {
  const std::string b = read_file(path);
  auto u32 = [&](size_t at) {
    return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
           (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
  };
  Image img;
  img.w = (int)u32(18), img.h = (int)u32(22);
  const size_t bits = u32(10), stride = (size_t)((img.w + 1) / 2 + 3) / 4 * 4;
  img.px.resize((size_t)img.w * img.h);
  for (int y = 0; y < img.h; y++)
    for (int x = 0; x < img.w; x++) {
      const unsigned char byte = (unsigned char)b.at(bits + (size_t)(img.h - 1 - y) * stride + x / 2);
      const int index = x % 2 ? byte & 0x0F : byte >> 4;
      img.px[(size_t)y * img.w + x] = u32(54 + 4 * index) & 0xFFFFFF;
    }
  return img;
}

Script decade_screen(int item, bool states) {
  Script s;
  s.close_intro();
  if (states) s.click(L.button("controls", "state"));
  return s.decade(item);
}

}  // namespace

// The limits beside the swatch edges from the highest down, the count in
// every swatch and the no-data count, as the data file's quintiles give them.
TEST(MapKey, LimitsAndCountsAreTheDataFilesQuintiles) {
  struct Case {
    int item;
    bool states;
    const char* file;
  };
  // The 1950s states have the widest limits ("+62.9"): they end inside the frame.
  for (const Case& c : {Case{0, false, "50county.dat"}, Case{2, false, "70county.dat"}, Case{3, true, "80state.dat"},
                        Case{0, true, "50state.dat"}}) {
    SCOPED_TRACE(c.file);
    RunFolder f;
    Script s = decade_screen(c.item, c.states);
    s.shot("key.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("key.png"));
    std::vector<double> v = shipped_column(c.file, 1);
    if (c.states) v.resize(NUM_STATES, -999);
    Classes q = quintiles(v);
    // Codes that name no state hold no data but are no places.
    for (int p = 0; c.states && p < NUM_STATES; p++)
      if (v[p] == -999 && !is_state(p)) q.nodata--;
    const Rect key = key_box("map1");

    std::vector<std::string> labels;
    for (int k = 4; k >= 0; k--) labels.push_back(percent_label(q.hi[k]));
    labels.push_back(percent_label(q.lo[0]));
    int prev_y = -1;
    for (const std::string& label : labels) {
      TextHit h = find_text(img, key, label, SMALL_FONT);
      ASSERT_TRUE(h.found) << label;
      EXPECT_GT(h.y, prev_y) << label << " below the limit before it";
      EXPECT_LT(h.x + h.w, key.x + key.w - 1) << label << " runs into the key's right edge";
      prev_y = h.y;
    }
    // The counts inside the swatches, top to bottom, then the no-data count.
    const Rect swatches = {key.x + 50, key.y, 25, key.h};
    std::vector<std::string> expected;
    for (int k = 4; k >= 0; k--) expected.push_back(std::to_string(q.count[k]));
    expected.push_back(std::to_string(q.nodata));
    std::vector<std::pair<TextHit, std::string>> hits;
    std::vector<std::string> distinct = expected;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (const std::string& n : distinct)
      for (const TextHit& h : find_texts(img, swatches, n, SMALL_FONT)) hits.push_back({h, n});
    // A number found inside a longer one ("0" in "10") is part of it.
    std::vector<uint32_t> swatch_colours;
    for (const char* name : {"class1", "class2", "class3", "class4", "class5", "nodata"})
      swatch_colours.push_back(L.colour(name));
    std::vector<std::pair<int, std::string>> found;
    for (const auto& [h, n] : hits) {
      bool part = false;
      for (const auto& [o, m] : hits)
        part |= m.size() > n.size() && h.x >= o.x && h.x + h.w <= o.x + o.w && h.y >= o.y && h.y + h.h <= o.y + o.h;
      if (!part) found.push_back({h.y, n});
      // Inside its swatch: outwards from the count, swatch colour up to the frame.
      for (int dx : {-1, 1}) {
        if (part) break;
        const int y = h.y + h.h / 2;
        int x = dx < 0 ? h.x - 1 : h.x + h.w;
        while (std::count(swatch_colours.begin(), swatch_colours.end(), img.at(x, y))) x += dx;
        EXPECT_EQ(img.at(x, y), L.colour("black")) << n << " lies on its swatch's frame";
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> shown;
    for (const auto& f : found) shown.push_back(f.second);
    EXPECT_EQ(shown, expected);
    const TextHit nd = find_text(img, key, "no data", SMALL_FONT);
    ASSERT_TRUE(nd.found);
    ASSERT_FALSE(found.empty());
    EXPECT_NEAR(found.back().first, nd.y, 2) << "the no-data count stands on the no-data row";
  }
}

// The zero line: a black line across the swatches at the height where 0
// falls within its class.
TEST(MapKey, ZeroLineWhereZeroFalls) {
  RunFolder f;
  Script s = decade_screen(0, false);
  s.shot("key.png");
  ASSERT_EQ(f.run(s).status, 0);
  const Image img = read_png(f.file("key.png"));
  const Classes q = quintiles(shipped_column("50county.dat", 1));
  int k = 0;
  while (!(q.lo[k] <= 0 && q.hi[k] >= 0)) k++;
  ASSERT_EQ(k, 3) << "in the 1950s 0 lies in the fourth class";

  // The swatch column: the class colours' rows inside the key.
  const Rect key = L.field_on("map1", "legend");
  const uint32_t cls = L.colour("class4"), black = L.colour("black");
  int top = -1, bottom = -1, col = -1;
  for (int x = key.x; x < key.x + key.w && col < 0; x++)
    for (int y = key.y; y < key.y + key.h; y++)
      if (img.at(x, y) == cls) {
        col = x;
        if (top < 0) top = y;
      }
  ASSERT_GE(col, 0);
  // The swatch between its frame lines, the zero line inside.
  int frame = top;
  while (img.at(col, frame - 1) == black) frame--;
  frame--;
  for (int y = top; y < key.y + key.h && (img.at(col, y) == cls || img.at(col, y) == black); y++) bottom = y;
  std::vector<int> lines;
  for (int y = frame + 1; y < bottom; y++)
    if (img.at(col, y) == black && img.at(col + 3, y) == black) lines.push_back(y);
  ASSERT_FALSE(lines.empty()) << "no zero line in the fourth class";
  const double at = frame + (bottom - frame) * q.hi[k] / (q.hi[k] - q.lo[k]);
  EXPECT_NEAR(lines.front(), at, 2.5);
}

// Where the zero line crosses a swatch, it keeps off the count's digits: no
// digit pixel has black above or below it.
TEST(MapKey, ZeroLineLeavesTheCountReadable) {
  struct Case {
    int item;
    bool states;
    const char* file;
  };
  for (const Case& c : {Case{1, false, "60county.dat"}, Case{3, false, "80county.dat"}, Case{1, true, "60state.dat"}}) {
    SCOPED_TRACE(c.file);
    RunFolder f;
    Script s = decade_screen(c.item, c.states);
    s.shot("key.png");
    ASSERT_EQ(f.run(s).status, 0);
    const Image img = read_png(f.file("key.png"));
    std::vector<double> v = shipped_column(c.file, 1);
    if (c.states) v.resize(NUM_STATES, -999);
    const Classes q = quintiles(v);
    int k = 0;
    while (!(q.lo[k] <= 0 && q.hi[k] >= 0)) k++;

    // The line's rows: black on the key's left edge inside the frame.
    const Rect key = L.field_on("map1", "legend");
    const uint32_t black = L.colour("black");
    int zy = key.y + 1;
    while (zy < key.y + key.h && img.at(key.x + 1, zy) != black) zy++;
    ASSERT_LT(zy, key.y + key.h) << "no zero line";
    TextHit count;
    for (const TextHit& h : find_texts(img, {key.x, key.y, 25, key.h}, std::to_string(q.count[k]), SMALL_FONT))
      if (h.y <= zy + 2 && zy - 1 <= h.y + h.h) count = h;
    ASSERT_TRUE(count.found) << "the line crosses the count " << q.count[k];
    for (int y = count.y; y < count.y + count.h; y++)
      for (int x = count.x; x < count.x + count.w; x++)
        if (img.at(x, y) == count.colour) {
          EXPECT_NE(img.at(x, y - 1), black) << x << "," << y;
          EXPECT_NE(img.at(x, y + 1), black) << x << "," << y;
        }
  }
}

// Places without data, and only they, take the no-data colour; it is none of
// the background, border, water and class colours.
TEST(NoDataColour, ExactlyOnThePlacesWithoutData) {
  const uint32_t nd = L.colour("nodata");
  for (const char* other : {"mapbg", "class1", "class2", "class3", "class4", "class5", "black", "white"})
    EXPECT_NE(nd, L.colour(other)) << other;

  RunFolder f;
  Script s = road_of_the_seventies();
  s.shot("run.png");
  Script s50;
  s50.close_intro().decade(0).shot("fifties.png");
  ASSERT_EQ(f.run(s).status, 0);
  ASSERT_EQ(f.run(s50).status, 0);

  // The decade map of the 1950s; the model map of the 1970s on January and
  // July temperature and natural amenities (statistics 3, 5, 9).
  const std::vector<double> net50 = shipped_column("50county.dat", 1);
  std::vector<std::vector<double>> stats70;
  for (int stat : {3, 5, 9}) stats70.push_back(shipped_column("70county.dat", stat + 2));
  struct Case {
    const char* shot;
    const char* map;
    std::function<bool(int)> nodata;
  };
  const Case cases[] = {
      {"fifties.png", "map1", [&](int p) { return net50[p] == -999; }},
      {"run.png", "map2",
       [&](int p) {
         for (const auto& col : stats70)
           if (col[p] == -999) return true;
         return false;
       }},
  };
  const MapPicture& m = county_picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const Image img = read_png(f.file(c.shot));
    const Rect field = L.field_on(c.map, c.map), key = key_box(c.map);
    int shown = 0, wrong = 0;
    for (int y = 0; y < field.h; y++)
      for (int x = 0; x < field.w; x++) {
        const int sx = field.x + x, sy = field.y + y;
        if (inside(key, sx, sy)) continue;
        const uint16_t code = m.at(x, y);
        const bool expect = code != 0 && c.nodata(code - 1) && !on_border(x, y);
        const bool is = img.at(sx, sy) == nd;
        shown += is;
        if (is != expect && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << " code " << code;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, 0);
  }
}

// Pointing at a county names it in the place panel with the decade's net
// migration, the model's score after a run and the chosen statistics; a
// single-pixel county is found on its pixel and beside it.
TEST(PlaceUnderPointer, NamesCountiesWithTheirValues) {
  struct Case {
    const char* name;
    int dx;  // beside the county's pixel
  };
  const std::vector<double> net = shipped_column("70county.dat", 1);
  const std::vector<double> jan = shipped_column("70county.dat", 3 + 2);
  const Rect panel = L.window("guide");
  for (const Case& c : {Case{"San Bernardino County, CA", 0}, Case{"Blackford County, IN", 0},
                        Case{"Blackford County, IN", 1}, Case{"Philadelphia County, PA", -1}}) {
    SCOPED_TRACE(std::string(c.name) + " dx " + std::to_string(c.dx));
    const int p = county_named(c.name);
    Point q = inner_pixel(p);
    q.x += c.dx;
    RunFolder f;
    Script s = road_of_the_seventies();
    s.move(on_map("map1", q)).tick().shot("map1.png");
    s.move({q.x + 1, 470}).tick().move(on_map("map2", q)).tick().shot("map2.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    char migr[64], temp[64];
    std::snprintf(migr, sizeof migr, "Net migration, 1970s: %s %%", percent_label(net[p]).c_str());
    std::snprintf(temp, sizeof temp, "January temperature: %.1f degrees F", jan[p]);
    for (const char* shot : {"map1.png", "map2.png"}) {
      SCOPED_TRACE(shot);
      const Image img = read_png(f.file(shot));
      EXPECT_TRUE(find_text(img, panel, c.name, LARGE_FONT).found);
      EXPECT_TRUE(find_text(img, panel, migr, SMALL_FONT).found) << migr;
      EXPECT_TRUE(find_text(img, panel, "Your model: score", SMALL_FONT).found);
      EXPECT_TRUE(find_text(img, panel, temp, SMALL_FONT).found) << temp;
    }
  }
}

// A click pins the place: outlined in black on both maps and named in the
// panel after the pointer leaves; a click on another place moves the pin.
// A name too long for its line is cut before its state, which stays on
// show: in the place panel and, with the scatter plot open, in the message
// window.
TEST(PlaceUnderPointer, ALongNameKeepsItsState) {
  const Point q = inner_pixel(county_named("Prince of Wales-Outer Ketchikan Census Area, AK"));
  for (bool scatter : {false, true}) {
    SCOPED_TRACE(scatter ? "message window" : "place panel");
    RunFolder f;
    Script s;
    s.close_intro().decade(2);
    if (scatter) s.click(L.button("map1", "scatterbtn")).tick();
    s.move(on_map("map1", q)).tick().shot("long.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("long.png"));
    const Rect w = L.window(scatter ? "message" : "guide");
    EXPECT_TRUE(find_text(img, {w.x, w.y, w.w, 24}, "Prince of Wales", LARGE_FONT).found);
    EXPECT_TRUE(find_text(img, {w.x, w.y, w.w, 24}, "..., AK", LARGE_FONT).found);
  }
}

TEST(PlaceUnderPointer, ClickPinsAndOutlinesOnBothMaps) {
  const int big = county_named("San Bernardino County, CA"), other = county_named("Aroostook County, ME");
  RunFolder f;
  Script s = road_of_the_seventies();
  s.click(on_map("map1", inner_pixel(big))).move({600, 470}).tick().shot("pinned.png");
  s.click(on_map("map2", inner_pixel(other))).move({600, 470}).tick().shot("moved.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 0);

  const MapPicture& m = county_picture();
  // Picture pixels just outside county p.
  auto ring = [&](int p) {
    std::vector<Point> out;
    for (const Point& q : pixels_of(p))
      for (Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
        Point n{q.x + d.x, q.y + d.y};
        if (n.x >= 0 && n.y >= 0 && n.x < m.cols && n.y < m.rows && m.at(n.x, n.y) != p + 1) out.push_back(n);
      }
    return out;
  };
  const uint32_t black = L.colour("black");
  auto outlined = [&](const Image& img, int p) {
    for (const char* map : {"map1", "map2"})
      for (const Point& n : ring(p)) {
        const Point sp = on_map(map, n);
        if (img.at(sp.x, sp.y) != black) return false;
      }
    return true;
  };
  const Image pinned = read_png(f.file("pinned.png")), moved = read_png(f.file("moved.png"));
  EXPECT_TRUE(outlined(pinned, big));
  EXPECT_FALSE(outlined(pinned, other));
  EXPECT_TRUE(outlined(moved, other));
  EXPECT_FALSE(outlined(moved, big));
  const Rect panel = L.window("guide");
  EXPECT_TRUE(find_text(pinned, panel, "San Bernardino County, CA", LARGE_FONT).found);
  EXPECT_TRUE(find_text(moved, panel, "Aroostook County, ME", LARGE_FONT).found);
  EXPECT_TRUE(find_text(moved, panel, "Pinned: click it again to let go.", SMALL_FONT).found);
}

// Every change after a run marks the model map and its agreement out of
// date; the next run clears the mark. A screen picture taken meanwhile
// carries the mark. After a switch of geography no model of the other
// geography is shown, and the map says so.
TEST(OutOfDate, ChangesAfterARunMarkTheModelMap) {
  struct Case {
    const char* what;
    std::function<void(Script&)> change;
    const char* note;
  };
  const Case cases[] = {
      {"slider", [](Script& s) { s.drag_target(0, road_target_place() / 2); }, "Out of date - press Run model"},
      {"pick list", [](Script& s) { s.pick({1}); }, "Out of date - press Run model"},
      {"decade", [](Script& s) { s.click(L.button("controls", "incdec")); }, "Out of date - press Run model"},
      {"geography", [](Script& s) { s.click(L.button("controls", "state")); }, "No model for the states yet"},
  };
  const Rect map2 = L.window("map2"), corr = L.field_on("map2", "corrfield");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string note = c.note;
    const bool faded = note.rfind("Out of date", 0) == 0;
    RunFolder f;
    f.set_config("graphfileformat", "BMP16");
    Script s = road_of_the_seventies();
    s.shot("fresh.png");
    c.change(s);
    s.shot("stale.png");
    s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump")).click(L.button("alert", "okay"));
    s.run_model().shot("again.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image fresh = read_png(f.file("fresh.png")), stale = read_png(f.file("stale.png"));
    const Image again = read_png(f.file("again.png"));
    EXPECT_FALSE(find_text(fresh, map2, note, LARGE_FONT).found);
    EXPECT_TRUE(find_text(stale, map2, note, LARGE_FONT).found);
    EXPECT_FALSE(find_text(again, map2, note, LARGE_FONT).found);
    // The agreement number greyed, ink again after the run.
    EXPECT_TRUE(fresh.contains(corr, L.colour("ink")));
    EXPECT_FALSE(stale.contains(corr, L.colour("ink")));
    EXPECT_EQ(stale.contains(corr, L.colour("mgray")), faded);
    EXPECT_TRUE(again.contains(corr, L.colour("ink")));
    const Image picture = read_bmp(f.file("corvenna00.bmp"));
    EXPECT_TRUE(find_text(picture, map2, note, LARGE_FONT).found) << "the saved picture says so";
  }
}

// A decade change that drops chosen statistics names them in the message
// window; the 1950s catalogue has other statistics at their indices, which
// are not taken instead.
TEST(Messages, DroppedStatisticsAreNamed) {
  RunFolder f;
  Script s;
  s.close_intro().decade(1).pick({3, 10, 11}).decade(0).shot("dropped.png").save();
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("dropped.png"));
  EXPECT_EQ(img.crop(L.window("message")),
            expected_message_lines("Not in the 1950s data, dropped:", "Unemployment, Median age", ""));
  EXPECT_EQ(read_file(f.file("error.log")).find("dropped"), std::string::npos) << "no error: the screen says it";
  const SimFile sim = read_simfile(f.file("md_000.sav"));
  const int kept[5] = {3, -1, -1, -1, -1};
  for (int k = 0; k < 5; k++) EXPECT_EQ(sim.varstats[k].stat, kept[k]) << "slot " << k;
}

// A sixth pick rings the bell, says why and chooses nothing.
TEST(Messages, SixthPickRingsAndSaysWhy) {
  RunFolder f;
  Script s;
  s.close_intro().decade(1);
  const Rect area = L.button_rect("picklist", "pickrect");
  const int rowht = L.field("picklab").h;
  s.click(L.button("controls", "getvars"));
  for (int row : {0, 1, 2, 3, 4, 5}) s.click({area.x + area.w / 2, area.y + rowht * row + rowht / 2});
  s.shot("six.png").click(L.button("picklist", "done")).save();
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 1) << "the sixth pick; a save's alert does not ring";
  const Image img = read_png(f.file("six.png"));
  EXPECT_EQ(img.crop(L.window("message")),
            expected_message_lines("Five statistics at most: to", "choose this one, first click a",
                                   "chosen (red) one to drop it."));
  const SimFile sim = read_simfile(f.file("md_000.sav"));
  for (int k = 0; k < 5; k++) EXPECT_EQ(sim.varstats[k].stat, k) << "slot " << k;
}

// The key over the sea is no place: pointing at it shows the reading guide.
TEST(PlaceUnderPointer, TheKeyIsNoPlace) {
  RunFolder f;
  Script s = road_of_the_seventies();
  const Rect key = L.field_on("map1", "legend");
  s.move(on_map("map1", inner_pixel(county_named("Miami-Dade County, FL")))).tick().shot("florida.png");
  s.move(key.centre()).tick().shot("key.png");
  ASSERT_EQ(f.run(s).status, 0);
  const Rect panel = L.window("guide");
  EXPECT_TRUE(find_text(read_png(f.file("florida.png")), panel, "Miami-Dade County, FL", LARGE_FONT).found);
  EXPECT_TRUE(find_text(read_png(f.file("key.png")), panel, "Reading the maps", LARGE_FONT).found);
}
