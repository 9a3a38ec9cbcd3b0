// The pick list and the pull window in the whole program on the shipped
// data: choosing, cancelling back to a run, the knob beyond the slider's end,
// and the presses the pull window refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L() { return shipped_layout(); }

// Screen centre of list row r of the pick list's first page.
Point pick_row(int r) {
  const Rect area = L().button_rect("picklist", "pickrect");
  const int rowht = L().field("picklab").h;
  return {area.x + area.w / 2, area.y + rowht * r + rowht / 2};
}

// Top of slot s in screen coordinates, and a point in its row at pull-window x.
int slot_top(int s) { return L().window("pull").y + L().field("pullslot").y + 3 * L().field("pullslot").h * s; }
Point slot_point(int s, int row, int x) {
  const int ht = L().field("pullslot").h;
  return {L().window("pull").x + x, slot_top(s) + ht * row + ht / 2};
}

// Pull-window x of the target slider, its width, and of the importance slider.
int target_x() { return L().field("pullslot").x + L().field("targetslider").x; }
int target_wd() { return L().field("targetslider").w; }
int importance_x() { return L().field("pullslot").x + L().field("pullslot").w + L().field("weightslider").x; }

// Bells of a road that only chooses statistic row `row` and saves: the
// presses under test ring on top of these.
int bells_of_plain_save(int row) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).pick({row});
  s.save();
  return f.run(s).bells();
}

class PickPull : public ::testing::Test {
 protected:
  RunFolder folder;
};

TEST_F(PickPull, ChosenRowsChangeColourAndTheWindowShowsTheirSlots) {
  Script s;
  s.close_intro().decade(2).click(L().button("controls", "getvars"));
  for (int r : {3, 5, 9}) s.click(pick_row(r));
  s.move(pick_row(14)).tick().shot("pick.png");
  s.click(L().button("picklist", "done")).tick().shot("pull.png");
  s.save();
  RunResult r = folder.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  const Image pick = read_png(folder.file("pick.png"));
  const Rect area = L().button_rect("picklist", "pickrect");
  const int rowht = L().field("picklab").h;
  const uint32_t chosen = L().colour("peach"), plain = L().colour("ink");
  for (int row = 0; row < 12; row++) {
    SCOPED_TRACE(row);
    const Rect cell{area.x, area.y + row * rowht, area.w, rowht};
    const bool is_chosen = row == 3 || row == 5 || row == 9;
    EXPECT_EQ(pick.contains(cell, chosen), is_chosen);
    EXPECT_EQ(pick.contains(cell, plain), !is_chosen);
  }

  // Three framed slots; the other two empty, without step buttons.
  const Image pull = read_png(folder.file("pull.png"));
  const Rect win = L().window("pull");
  const uint32_t white = L().colour("white"), face = L().colour("lgray");
  for (int slot = 0; slot < 5; slot++) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(pull.at(win.x + 20, slot_top(slot)), slot < 3 ? white : face);
    const Rect slot_area{win.x + 2, slot_top(slot) + 1, win.w - 4, 3 * L().field("pullslot").h - 2};
    EXPECT_EQ(pull.contains(slot_area, L().colour("ink")), slot < 3);
  }

  const SimFile sim = read_simfile(folder.file("md_000.sav"));
  EXPECT_EQ(sim.drawpulls, 1);
  const int stats[5] = {3, 5, 9, -1, -1};
  for (int slot = 0; slot < 5; slot++) EXPECT_EQ(sim.varstats[slot].stat, stats[slot]) << slot;
}

// A new choice after a run leaves the model map out of date, repainted whole:
// the note across it and its key framed in black all round, no white edge
// of an older key left over.
TEST_F(PickPull, DoneAfterARunLeavesTheModelMapOutOfDateWithItsKeyWhole) {
  Script s = road_of_the_seventies();
  s.pick({0}).tick().shot("stale.png");
  RunResult r = folder.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image shot = read_png(folder.file("stale.png"));
  EXPECT_TRUE(find_text(shot, L().window("map2"), "Out of date - press Run model", 15).found);
  const Rect key = L().field_on("map2", "legend");
  const uint32_t black = L().colour("black");
  for (int y = key.y; y < key.y + key.h; y++) EXPECT_EQ(shot.at(key.x + key.w - 1, y), black) << "right edge, y " << y;
  for (int x = key.x; x < key.x + key.w; x++) EXPECT_EQ(shot.at(x, key.y), black) << "top edge, x " << x;
  EXPECT_FALSE(shot.contains({key.x + key.w, key.y, 1, key.h + 1}, L().colour("white")));
  EXPECT_FALSE(shot.contains({key.x, key.y + key.h, key.w + 1, 1}, L().colour("white")));
}

// Cancel, or Done on the choice as it was, leaves the run on show as it was:
// not out of date.
TEST_F(PickPull, CancelRestoresTheSlotsAndTheModelRun) {
  struct Case {
    std::vector<int> rows;  // clicked in the list
    const char* button;
  } cases[] = {
      {{3, 0, 12}, "cancel"},  // gives up row 3, chooses two more
      {{}, "done"},
      {{}, "cancel"},
  };
  for (const Case& c : cases)
    for (const char* bstore : {"true", "false"}) {
      SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.rows.size()) + " clicks, bstore " + bstore);
      RunFolder f;
      f.set_config("bstore", bstore);
      Script s = road_of_the_seventies();
      s.tick().shot("before.png");
      s.click(L().button("controls", "getvars"));
      for (int r : c.rows) s.click(pick_row(r));
      s.click(L().button("picklist", c.button)).tick().shot("after.png");
      s.save();
      RunResult r = f.run(s);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(read_file(f.file("after.png")), read_file(f.file("before.png")));

      const SimFile sim = read_simfile(f.file("md_000.sav"));
      EXPECT_EQ(sim.modelrun, 1);
      const int stats[5] = {3, 5, 9, -1, -1};
      for (int slot = 0; slot < 5; slot++) EXPECT_EQ(sim.varstats[slot].stat, stats[slot]) << slot;
    }
}

TEST_F(PickPull, AKnobLeftBeyondTheEndComesBackAfterAsManySteps) {
  // A fast move leaves the knob 20 pixels past the last knob place.
  const int last_place = target_x() + target_wd() - 2;
  const int places = target_wd() - 3;
  struct Case {
    int steps;
    double target;
  } cases[] = {{20, 1.0}, {21, (places - 1.0) / places}};
  const int plain_bells = bells_of_plain_save(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    RunFolder f;
    Script s;
    s.close_intro().decade(2).pick({4});
    const Point start = slot_point(0, 1, last_place - 12), near_end = slot_point(0, 1, last_place - 10);
    const Point beyond = slot_point(0, 1, last_place + 20);
    s.line("down " + std::to_string(start.x) + " " + std::to_string(start.y)).tick(1);
    s.line("move " + std::to_string(near_end.x) + " " + std::to_string(near_end.y)).tick(1);
    s.line("move " + std::to_string(beyond.x) + " " + std::to_string(beyond.y)).tick(1);
    s.line("up " + std::to_string(beyond.x) + " " + std::to_string(beyond.y)).tick(1);
    for (int i = 0; i < c.steps; i++) s.click(L().button("pull", "dt0"));
    s.save();
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), plain_bells);
    const SimFile sim = read_simfile(f.file("md_000.sav"));
    EXPECT_DOUBLE_EQ(sim.varstats[0].target, c.target);
    EXPECT_EQ(sim.varstats[0].targpos, last_place + 20 - c.steps);
  }
}

// The value under a target slider stays between its step buttons, and none
// of the values a drag writes on the way is left behind: the land-surface
// forms give the longest texts.
TEST_F(PickPull, TheTargetTextStaysBetweenTheStepButtons) {
  Script s;
  s.close_intro().decade(0).pick({7}).tick().shot("before.png");
  const int first = target_x() + 1, last = target_x() + target_wd() - 2;
  const Point from = slot_point(0, 1, first);
  s.line("down " + std::to_string(from.x) + " " + std::to_string(from.y)).tick(1);
  for (int x = first; x <= last; x++) {
    const Point p = slot_point(0, 1, x);
    s.line("move " + std::to_string(p.x) + " " + std::to_string(p.y)).tick(1);
  }
  const Point to = slot_point(0, 1, last);
  s.line("up " + std::to_string(to.x) + " " + std::to_string(to.y)).tick().shot("after.png");
  RunResult r = folder.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image before = read_png(folder.file("before.png")), after = read_png(folder.file("after.png"));
  for (const char* button : {"dt0", "it0"}) {
    const Rect b = L().button_rect("pull", button);
    EXPECT_EQ(after.crop(b), before.crop(b)) << button;
  }
}

TEST_F(PickPull, PressesOffTheSlidersRingTheBellAndChangeNothing) {
  Script s;
  s.close_intro().decade(2).pick({2});
  s.click(slot_point(0, 0, importance_x() + 20));           // no importance slider with one statistic
  s.click(slot_point(0, 2, target_x() + 20));               // the value row
  s.click(slot_point(1, 1, target_x() + 20));               // an empty slot
  s.click(slot_point(0, 1, target_x() + target_wd() - 2));  // past the range a click may start in
  s.save();
  RunResult r = folder.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 4 + bells_of_plain_save(2));
  const SimFile sim = read_simfile(folder.file("md_000.sav"));
  EXPECT_DOUBLE_EQ(sim.varstats[0].weight, 0.5);
  EXPECT_DOUBLE_EQ(sim.varstats[0].target, sim.county_mean_fraction(2));
}

}  // namespace

// A repaint while the help window is up leaves the pull window below it:
// its step button does nothing under the help and works once it is closed.
TEST_F(PickPull, AfterARepaintUnderTheHelpTheStepButtonsStillWork) {
  Script s;
  s.close_intro().decade(2).pick({4});
  s.menu("controls", "helpbtn", "help", "h2").line("expose").tick(2);
  s.click(L().button("pull", "it0"));  // under the help window: not for the pull window
  s.click(L().button("help", "helpdone"));
  s.click(L().button("pull", "it0")).click(L().button("pull", "it0"));
  s.save();
  RunResult r = folder.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const SimFile sim = read_simfile(folder.file("md_000.sav"));
  // Two places up from the knob place nearest the mean.
  const int places = target_wd() - 3;
  EXPECT_DOUBLE_EQ(sim.varstats[0].target, (std::lround(sim.county_mean_fraction(4) * places) + 2) / (double)places);
}
