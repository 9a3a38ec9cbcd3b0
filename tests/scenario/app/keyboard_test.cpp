// The whole lesson by keys alone: it ends on the same screen and writes the
// same simulation file as the mouse; the focus ring goes round every control
// of each dialog in reading order; places are read and found without a mouse.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "places.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();

Script& keys(Script& s, const std::string& k, int times = 1) {
  for (int i = 0; i < times; i++) s.key(k);
  return s;
}

Script& type(Script& s, const std::string& text) {
  for (char c : text) s.key(c == ' ' ? std::string("space") : std::string(1, c));
  return s;
}

// The 1970s, rows 3, 5 and 9 of the pick list, by keys.
Script& seventies_by_keys(Script& s) {
  keys(s, "esc").key("d");
  keys(s, "down", 2).key("enter");  // the menu opens on the 1950s
  s.key("s");
  s.key("down");  // the focus comes to the list, on its first row
  keys(s, "down", 3).key("space");
  keys(s, "down", 2).key("space");
  keys(s, "down", 4).key("space");
  return s.key("tab").key("enter");  // Done, after the list
}

// From Statistics... on: Run model, Help, File, Scatter plot, the two maps,
// then the pull window's first slot (its importance arrow, slider, arrow;
// its target arrow, slider), then its target's arrow, slot 1's importance.
constexpr int TABS_TO_TARGET_0 = 11;
constexpr int TABS_TO_IMPORTANCE_1 = 3;

// A ring of focusring pixels just outside r (two pixels off its left and right edges).
bool ringed(const Image& img, const Rect& r) {
  const uint32_t ring = L.colour("focusring");
  const int y = r.y + r.h / 2;
  return img.at(r.x - 2, y) == ring && img.at(r.x + r.w + 1, y) == ring;
}

// A row of a list fills its area's width: its ring lies on the row's own two
// outer columns, so the rectangle given is the row's less two pixels each side.
Rect list_row(const std::string& win, const std::string& area, const std::string& cell, int row) {
  const Rect a = L.button_rect(win, area), c = L.field(cell);
  return {a.x + c.x + 2, a.y + c.y + c.h * row, c.w - 4, c.h};
}

}  // namespace

TEST(Keyboard, TheWholeLessonByKeysSavesTheFileTheMouseSaves) {
  const std::string place = "San Bernardino County, CA";
  RunFolder mouse_run;
  Script m = road_of_the_seventies();
  m.click(on_map("map1", inner_pixel(county_named(place)))).shot("read.png");
  m.save(0).load(0).tick().shot("loaded.png");

  RunFolder key_run;
  Script k;
  seventies_by_keys(k);
  keys(k, "tab", TABS_TO_TARGET_0).key("home");
  keys(k, "right", road_target_place());
  keys(k, "tab", TABS_TO_IMPORTANCE_1).key("home");
  keys(k, "right", road_importance_place());
  k.key("r");
  k.key("/");
  type(k, "san bernardino").key("enter").shot("read.png");
  k.key("f").key("enter");  // Save simulation..., the first item
  k.key("enter");           // the first slot, where the focus comes
  k.key("enter");           // OK on the alert
  k.key("f");
  keys(k, "down", 2).key("enter");  // Load simulation...
  k.key("enter").tick().shot("loaded.png");

  const RunResult rm = mouse_run.run(m), rk = key_run.run(k);
  ASSERT_EQ(rm.status, 0) << rm.err;
  ASSERT_EQ(rk.status, 0) << rk.err;
  EXPECT_EQ(rk.bells(), rm.bells()) << rk.err;  // the alert's own
  EXPECT_TRUE(same_bytes(read_file(key_run.file("md_000.sav")), read_file(mouse_run.file("md_000.sav"))));
  // The place panel reads the same, found by its name or clicked.
  const Rect panel = L.window("guide");
  EXPECT_EQ(read_png(key_run.file("read.png")).crop(panel), read_png(mouse_run.file("read.png")).crop(panel));
  // The screens the two loads bring back differ by the ring alone.
  const Image a = read_png(key_run.file("loaded.png")), b = read_png(mouse_run.file("loaded.png"));
  const uint32_t ring = L.colour("focusring"), halo = L.colour("focushalo");
  int ringed_pixels = 0;
  for (int y = 0; y < a.h; y++)
    for (int x = 0; x < a.w; x++) {
      if (a.at(x, y) == b.at(x, y)) continue;
      ASSERT_TRUE(a.at(x, y) == ring || a.at(x, y) == halo) << x << "," << y;
      ringed_pixels++;
    }
  EXPECT_GT(ringed_pixels, 0) << "the focus ring, on the importance slider the keys set last";
}

TEST(Keyboard, TheRingGoesRoundEachDialogsControlsInReadingOrder) {
  struct Dialog {
    const char* what;
    std::function<void(Script&)> open;
    std::vector<Rect> order;
  };
  auto b = [](const char* w, const char* n) { return L.button_rect(w, n); };
  const Dialog dialogs[] = {
      {"the pick list",
       [](Script& s) { s.close_intro().decade(2).click(L.button("controls", "getvars")); },
       {list_row("picklist", "pickrect", "picklab", 0), b("picklist", "done"), b("picklist", "clrvrs"),
        b("picklist", "cancel")}},
      {"the help",
       [](Script& s) { s.close_intro().menu("controls", "helpbtn", "help", "h3"); },
       {b("help", "helpnext"), b("help", "helpdone")}},
      {"the quit question",
       [](Script& s) { s.close_intro().menu("controls", "filebtn", "quit", "q4"); },
       {b("quit", "doquit"), b("quit", "cancelquit")}},
      {"the picture dialog",
       [](Script& s) { s.close_intro().decade(2).menu("controls", "filebtn", "quit", "q2"); },
       {b("dump", "format"), b("dump", "savedump"), b("dump", "canceldump")}},
      {"the slots",
       [](Script& s) { s.close_intro().decade(2).menu("controls", "filebtn", "quit", "q1"); },
       {list_row("simfiles", "slotrect", "slotlab", 0), b("simfiles", "slotscancel")}},
      {"an alert",
       [](Script& s) { s.close_intro().decade(2).menu("controls", "filebtn", "quit", "q1").click(slot_row(0)); },
       {b("alert", "okay")}},
      {"the question over a used slot",
       [](Script& s) {
         s.close_intro().decade(2).save(0).menu("controls", "filebtn", "quit", "q1").click(slot_row(0));
       },
       {b("simask", "askyes"), b("simask", "askno")}},
      {"the runs",
       [](Script& s) {
         s = road_of_the_seventies();
         s.menu("controls", "filebtn", "quit", "q5");
       },
       {list_row("experiments", "exprect", "explab", 0), b("experiments", "expclose")}},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.what);
    RunFolder f;
    Script s;
    d.open(s);
    s.tick().shot("before.png");
    for (size_t i = 0; i <= d.order.size(); i++) s.key("tab").shot("tab" + std::to_string(i) + ".png");
    const RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image before = read_png(f.file("before.png"));
    for (const Rect& c : d.order) EXPECT_FALSE(ringed(before, c)) << "a ring before any key";
    for (size_t i = 0; i <= d.order.size(); i++) {
      const Image img = read_png(f.file("tab" + std::to_string(i) + ".png"));
      for (size_t j = 0; j < d.order.size(); j++)
        EXPECT_EQ(ringed(img, d.order[j]), j == i % d.order.size()) << "Tab " << i + 1 << ", control " << j;
    }
  }
}

TEST(Keyboard, ArrowsOnAMapGoToTheNeighbouringPlaceAndEnterPinsIt) {
  RunFolder keyed, clicked;
  Script k, m;
  k.close_intro().decade(2);
  keys(k, "/");
  type(k, "San Bernardino").key("enter");
  // Decade..., its two arrows, County, State, Statistics..., Help, File,
  // Scatter plot (Run model is off): then the left map.
  keys(k, "tab", 10).key("left").key("enter").tick().shot("pinned.png");
  m.close_intro().decade(2).click(on_map("map1", inner_pixel(county_named("Los Angeles County, CA"))));
  m.tick().shot("pinned.png");
  const RunResult rk = keyed.run(k), rm = clicked.run(m);
  ASSERT_EQ(rk.status, 0) << rk.err;
  ASSERT_EQ(rm.status, 0) << rm.err;
  const Rect panel = L.window("guide");
  EXPECT_EQ(read_png(keyed.file("pinned.png")).crop(panel), read_png(clicked.file("pinned.png")).crop(panel))
      << "Left from San Bernardino is Los Angeles";
}

TEST(Keyboard, ANameNoPlaceHasRingsTheBellAndTypingGoesOn) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).key("/");
  type(s, "Atlantis").key("enter").shot("missed.png");
  keys(s, "backspace", 8);
  type(s, "Cook County, IL").key("enter").tick().shot("found.png");
  const RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 1);
  EXPECT_NE(read_png(f.file("found.png")).crop(L.window("guide")),
            read_png(f.file("missed.png")).crop(L.window("guide")));
}

TEST(Keyboard, AScreenPictureTakenByKeysHasNoRing) {
  RunFolder keyed, clicked;
  Script k, m;
  k.close_intro().decade(2).key("tab");  // the ring on Decade...
  k.key("f").key("down").key("enter");   // Save screen picture...
  k.key("tab").key("enter");             // past Change... to Save
  m.close_intro().decade(2).menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump"));
  const RunResult rk = keyed.run(k), rm = clicked.run(m);
  ASSERT_EQ(rk.status, 0) << rk.err;
  ASSERT_EQ(rm.status, 0) << rm.err;
  ASSERT_TRUE(file_exists(clicked.file("corvenna00.png")));
  EXPECT_TRUE(same_bytes(read_file(keyed.file("corvenna00.png")), read_file(clicked.file("corvenna00.png"))));
}

TEST(Keyboard, HelpPagesTurnByThePagingKeysAndTheArrows) {
  RunFolder keyed, clicked;
  Script k, m;
  k.close_intro().key("f1");
  m.close_intro().key("f1");
  const Point next = L.button("help", "helpnext"), prev = L.button("help", "helpprev");
  const std::vector<std::pair<const char*, Point>> steps = {
      {"pgdn", next}, {"right", next}, {"pgup", prev}, {"left", prev}, {"left", prev}};
  for (size_t i = 0; i < steps.size(); i++) {
    k.key(steps[i].first).shot("page" + std::to_string(i) + ".png");
    if (i + 1 < steps.size()) m.click(steps[i].second);
    m.move({600, 470}).shot("page" + std::to_string(i) + ".png");
  }
  const RunResult rk = keyed.run(k), rm = clicked.run(m);
  ASSERT_EQ(rk.status, 0) << rk.err;
  ASSERT_EQ(rm.status, 0) << rm.err;
  EXPECT_EQ(rk.bells(), 1) << "Left on the first page";
  const Rect help = L.window("help");
  for (size_t i = 0; i < steps.size(); i++)
    EXPECT_EQ(read_png(keyed.file("page" + std::to_string(i) + ".png")).crop(help),
              read_png(clicked.file("page" + std::to_string(i) + ".png")).crop(help))
        << "after " << steps[i].first;
}

namespace {

// The position of county fips in the shipped county.qdf (its lines in index order).
int county_position(int fips) {
  std::istringstream in(read_file(CV_SOURCE_DIR "/data/DBASE/county.qdf"));
  std::string line;
  int pos = 0;
  while (std::getline(in, line)) {
    if (line.empty() || !std::isdigit((unsigned char)line[0])) continue;
    if (std::atoi(line.c_str()) == fips) return pos;
    pos++;
  }
  return -1;
}

}  // namespace

// Find a place pins the first place with the name typed: today's name or the
// county's other name (its 1990 census spelling, a merged unit); a name no
// place has pins nothing and rings. The pin rides in the saved file.
TEST(Keyboard, FindAPlaceByItsNameOrAnOtherName) {
  struct Case {
    const char* typed;
    int fips;  // 0: nothing found
  } cases[] = {{"Miami-Dade", 12025}, {"dade county, fl", 12025},    {"Kalawao", 15009},   {"McKean", 42083},
               {"Mc Kean", 42083},    {"Shannon County, SD", 46113}, {"Nowhere at all", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RunFolder f;
    Script s;
    s.close_intro().decade(2).key("/");
    type(s, c.typed).key("enter");
    if (!c.fips) s.key("esc");
    s.save();
    const RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const SimFile sim = read_simfile(f.file("md_000.sav"));
    if (c.fips) {
      EXPECT_EQ(sim.modelstats[9].min, county_position(c.fips));
      EXPECT_EQ(r.bells(), 0);
    } else {
      EXPECT_NE(sim.modelstats[9].stat, 0x214E4950) << "nothing pinned";
      EXPECT_EQ(r.bells(), 1);
    }
  }
}
