// What a decade or geography change does to the choice on the screen: a
// target keeps its value, the other geography's model goes, nothing is said
// to be dropped that was not, and no piece of an old map key stays behind.
#include <gtest/gtest.h>

#include <functional>

#include "reference.h"
#include "scenario.h"
#include "screens/state/stattext.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10, LARGE_FONT = 15;
constexpr int DENSITY = 1;  // row and index of the statistic in every decade's list

std::vector<uint32_t> class_colours() {
  return {L.colour("class1"), L.colour("class2"), L.colour("class3"), L.colour("class4"), L.colour("class5")};
}

bool shows_classes(const Image& img, const Rect& r) {
  for (uint32_t c : class_colours())
    if (img.contains(r, c)) return true;
  return false;
}

bool message_says(const Image& img, const std::string& text) {
  return find_text(img, L.window("message"), text, LARGE_FONT).found;
}

}  // namespace

// Density's target is set on the 1980s counties, then the decade and the
// geography change. Inside the new range the target keeps its value in
// persons per square mile; outside it, it stops at the nearer end and the
// message window says so.
TEST(DecadeChange, ATargetKeepsItsValueOrSaysWhereItWent) {
  struct Step {
    const char* what;
    std::function<void(Script&)> change;
    int clamped;  // -1 up to the new minimum, 1 down to the new maximum, 0 kept
  };
  struct Case {
    const char* what;
    int place;  // of the target knob on the 1980s counties
    std::vector<Step> steps;
  };
  auto fifties = [](Script& s) { s.decade(0); };
  auto states = [](Script& s) { s.click(L.button("controls", "state")); };
  const int places = target_slider().places();
  const Case cases[] = {
      {"a third along", places / 3, {{"1950s counties", fifties, 0}, {"1950s states", states, 0}}},
      {"the lowest", 0, {{"1950s counties", fifties, -1}}},
      {"the highest", places, {{"1950s counties", fifties, 0}, {"1950s states", states, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    Script s;
    s.close_intro().decade(3).pick({DENSITY}).drag_target(0, c.place).save(0);
    for (size_t k = 0; k < c.steps.size(); k++) {
      c.steps[k].change(s);
      s.tick().shot("step" + std::to_string(k) + ".png").save((int)k + 1);
    }
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const SimFile first = read_simfile(f.file("md_000.sav"));
    const double value = first.target_value(0);
    for (size_t k = 0; k < c.steps.size(); k++) {
      const Step& step = c.steps[k];
      SCOPED_TRACE(step.what);
      const SimFile sim = read_simfile(f.file("md_00" + std::to_string(k + 1) + ".sav"));
      ASSERT_EQ(sim.label(sim.varstats[0].stat), "Density");
      const double lo = sim.range_end(sim.varstats[0].stat, false), hi = sim.range_end(sim.varstats[0].stat, true);
      const double want = step.clamped < 0 ? lo : step.clamped > 0 ? hi : value;
      EXPECT_NEAR(sim.target_value(0), want, 1e-9 * hi);
      const Image img = read_png(f.file("step" + std::to_string(k) + ".png"));
      const std::string text = stat_value_text(want, "per square mile");
      EXPECT_TRUE(find_text(img, L.window("pull"), text, SMALL_FONT).found) << text;
      EXPECT_EQ(message_says(img, "Density"), step.clamped != 0);
      if (step.clamped) {
        EXPECT_TRUE(message_says(img, step.clamped < 0 ? "lowest" : "highest"));
      }
    }
  }
}

// After a switch of geography the right map shows no model of the other
// geography, faded or not: it says there is none yet. Back on the first
// geography the old run shows again, out of date.
TEST(DecadeChange, TheOtherGeographysModelIsNotShown) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.click(L.button("controls", "state")).tick().shot("states.png");
  s.click(L.button("controls", "county")).tick().shot("counties.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect map2 = L.window("map2"), field = L.field_on("map2", "map2");
  const Image states = read_png(f.file("states.png")), counties = read_png(f.file("counties.png"));
  EXPECT_TRUE(find_text(states, map2, "No model for the states yet", LARGE_FONT).found);
  EXPECT_FALSE(find_text(states, map2, "Out of date", LARGE_FONT).found);
  EXPECT_FALSE(states.contains(field, L.colour("nodata"))) << "a faded county map";
  EXPECT_FALSE(shows_classes(states, field));
  EXPECT_TRUE(find_text(counties, map2, "Out of date", LARGE_FONT).found);
}

// Making a run of the log again replaces the choice on purpose: the message
// window names no statistic as dropped, whatever decade the run before had.
TEST(DecadeChange, ARunMadeAgainDropsNothing) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.decade(0).click(L.button("controls", "state")).pick({0}).run_model();
  // Newest first: row 1 is the seventies road.
  s.menu("controls", "filebtn", "quit", "q5").click([] {
    const Rect area = L.button_rect("experiments", "exprect"), cell = L.field("explab");
    return Point{area.x + area.w / 2, area.y + cell.y + cell.h + cell.h / 2};
  }());
  s.tick().shot("again.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("again.png"));
  EXPECT_FALSE(message_says(img, "dropped"));
  EXPECT_EQ(img.crop(L.window("message")), expected_message(12));
}

// A new choice blanks the right map: no piece of the old key stays beside
// it, after a model map of the 1950s states (then counties, the 1970s) or
// an out-of-date one of the same geography.
TEST(DecadeChange, NoPieceOfTheOldKeyStays) {
  struct Case {
    const char* what;
    std::function<void(Script&)> before;
  };
  const Case cases[] = {
      {"the 1950s states",
       [](Script& s) {
         s.close_intro().decade(0).click(L.button("controls", "state")).pick({0}).run_model();
         s.click(L.button("controls", "county")).decade(2);
       }},
      {"out of date",
       [](Script& s) {
         s = road_of_the_seventies();
         s.decade(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    Script s;
    c.before(s);
    s.pick({0}).tick().shot("blank.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("blank.png"));
    const Rect map2 = L.window("map2"), field = L.field_on("map2", "map2");
    // The key's corner of the window, the strip under the field included:
    // no text, no swatch, no map.
    const Rect corner = {field.x + field.w / 2, field.y + field.h / 2, map2.x + map2.w - field.x - field.w / 2,
                         map2.y + map2.h - field.y - field.h / 2};
    for (const char* colour : {"ink", "white", "black", "nodata"})
      EXPECT_FALSE(img.contains(corner, L.colour(colour))) << colour;
    EXPECT_FALSE(shows_classes(img, corner));
  }
}
