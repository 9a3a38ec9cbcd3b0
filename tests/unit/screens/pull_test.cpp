// The pull window: slider arithmetic, the mean tick, the value text, and the
// knob under dragging, clicking and stepping.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/picklist.h"
#include "screens/sliders.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/redraw.h"
#include "support.h"
#include "support/pixels.h"
#include "ui/events.h"
#include "ui/public.h"

namespace {

struct Rect {
  int x, y, wd, ht, color;
};

Rect field_rect(const char* name) {
  Rect r;
  VLgetfieldrect(name, &r.x, &r.y, &r.wd, &r.ht, &r.color);
  return r;
}

class Pull : public ::testing::Test {
 protected:
  // Sliders 100 pixels wide, 97 knob places past the first.
  void SetUp() override {
    reset_screen_state();
    make_catalogue(6);
    shipped_ts = field_rect("targetslider");
    shipped_ws = field_rect("weightslider");
    const int wd = 100;
    VLsetfieldrect("targetslider", nullptr, nullptr, &wd, nullptr, nullptr);
    VLsetfieldrect("weightslider", nullptr, nullptr, &wd, nullptr, nullptr);
    ps = field_rect("pullslot");
    ts = field_rect("targetslider");
    ws = field_rect("weightslider");
    window_origin("pull", &wx, &wy);
  }
  void TearDown() override {
    VLsetfieldrect("targetslider", nullptr, nullptr, &shipped_ts.wd, nullptr, nullptr);
    VLsetfieldrect("weightslider", nullptr, nullptr, &shipped_ws.wd, nullptr, nullptr);
    reset_screen_state();
  }

  // Fills the first n slots with statistics 0.. at target and weight.
  void choose(int n, double target = 0.5, double weight = 0.5) {
    for (int s = 0; s < n; s++) VarStats[s] = {s, target, 0.0, 1.0, weight, 0, 0};
    NumRankStats = n;
    DrawPulls = 1;
    setpull();
  }

  int top(int s) const { return ps.y + 3 * s * ps.ht; }
  // Pull-window x of the target slider and y inside its row.
  int tx() const { return ps.x + ts.x; }
  int target_y(int s) const { return top(s) + ps.ht + ts.y + 2; }
  // The same for the importance slider.
  int ix() const { return ps.x + ps.wd + ws.x; }
  int imp_y(int s) const { return top(s) + ws.y + 2; }

  // Puts the cursor over the pull window at (x, y) of the window.
  void cursor_at(int x, int y) {
    Cursx = wx + x;
    Cursy = wy + y;
  }
  // A press released where it began, as the dispatcher reports it.
  int click(int x, int y) {
    return bells_during([&] { dragpull(x, y, MOUSE_CLICK); });
  }

  // The value text under slot s's target slider is exactly text.
  void expect_value_text(int s, const char* text) {
    const int y = top(s) + ps.ht + ts.ht + 10;
    // From under the slider to the slot's frame.
    const int gx = wx + tx(), gy = wy + top(s) + ps.ht + ts.y + ts.ht + 1;
    const int gwd = ts.wd + 1, ght = top(s) + 3 * ps.ht - 1 - (top(s) + ps.ht + ts.y + ts.ht + 1);
    const std::vector<int> drawn = grab(gx, gy, gwd, ght);
    VLsetcurrentnamedwindow("pull");
    VLsetcolor(VLPget_pixel(wx + 3, wy + 3 * 5 * ps.ht + 3));  // the window's background below the slots
    VLPfill_rect(gx, gy, gwd, ght);
    VLsetcolor(ps.color);
    VLsetfont(SMALL);
    VLwwritemsg(tx() + (ts.wd - VLtextwidth(text)) / 2, y, text);
    EXPECT_EQ(drawn, grab(gx, gy, gwd, ght)) << "value text is not \"" << text << "\"";
  }

  Rect ps{}, ts{}, ws{}, shipped_ts{}, shipped_ws{};
  int wx = 0, wy = 0;
};

// [SECTION] One slider

TEST_F(Pull, SliderFractionAndKnobFollowThePosition) {
  struct Case {
    int position;
    double fraction;
    int offset;
  } cases[] = {{-5, 0.0, 0},        {10, 0.0, 0},         {11, 0.0, 0},   {12, 1.0 / 97, 1},
               {60, 49.0 / 97, 49}, {107, 96.0 / 97, 96}, {108, 1.0, 97}, {400, 1.0, 97}};
  const int scolor = color_of("ink"), knob = color_of("deepblue");
  VLsetcurrentnamedwindow("pull");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    VLsetcolor(color_of("lgray"));
    VLwfillrect(5, 40, 120, 20);
    EXPECT_DOUBLE_EQ(drawslider(10, 42, 100, 8, scolor, knob, c.position, -1, scolor), c.fraction);
    // The knob: two columns from y + 1 down to the bottom line.
    EXPECT_EQ(count_color(wx + 5, wy + 43, 120, 1, knob), 2);
    EXPECT_EQ(VLPget_pixel(wx + 10 + c.offset + 1, wy + 43), knob);
    EXPECT_EQ(VLPget_pixel(wx + 10 + c.offset + 2, wy + 49), knob);
  }
}

TEST_F(Pull, MeanPositionIsTheMeansShareOfTheRange) {
  struct Case {
    double mean, min, max, want;
  } cases[] = {{25, 0, 100, 0.25}, {-5, -10, 10, 0.25}, {5, 5, 5, 1.0}, {6, 5, 5, 1.0}, {4, 5, 5, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(getmeanposition(c.mean, c.min, c.max), c.want) << c.mean;
}

// [SECTION] The window

// Drawing the window puts the knob on the nearest place and leaves the
// target as it is, so that a redraw or a loaded file never moves the model.
TEST_F(Pull, DrawingTheWindowKeepsTheTargetAndShowsIt) {
  choose(1);
  EXPECT_DOUBLE_EQ(VarStats[0].target, 0.5);
  EXPECT_EQ(VarStats[0].targpos, tx() + 50);
  // Counties: 0 + 0.5 * 100.
  expect_value_text(0, "50.0 pct");
  setpull();
  EXPECT_DOUBLE_EQ(VarStats[0].target, 0.5);

  reset_screen_state();
  make_catalogue(6);
  Datatype = STATE;  // 10 + 0.5 * 20
  choose(1);
  expect_value_text(0, "20.0 pct");
}

// A statistic over many orders of magnitude spreads its knob places over the
// logarithm; the text shows the target the model uses (min + target x range),
// and drawing the window again puts the knob back on its place.
TEST_F(Pull, ALogSliderShowsTheTargetTheModelUses) {
  set_stat(0, {"Density", true, true, 0.05, 50000, 200, 1, 1000, 50});
  std::snprintf(Stats.list[0].units, sizeof Stats.list[0].units, "%s", "per square mile");
  choose(1);
  struct Case {
    int place;
    const char* text;
  } cases[] = {{0, "0.05 per square mile"},
               {48, "46.6 per square mile"},
               {60, "257 per square mile"},
               {96, "43,363 per square mile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    click(tx() + 1 + c.place, target_y(0));
    const double used = 0.05 + VarStats[0].target * (50000 - 0.05);
    EXPECT_EQ(stat_value_text(used, "per square mile"), c.text);
    expect_value_text(0, c.text);
    const double target = VarStats[0].target;
    setpull();
    EXPECT_EQ(VarStats[0].target, target);
    EXPECT_EQ(VLPget_pixel(wx + tx() + 1 + c.place, wy + target_y(0)), ts.color);
    expect_value_text(0, c.text);
  }
  // The mean tick: 200 lies at log(4000) / log(1e6) of the slider.
  EXPECT_EQ(VLPget_pixel(wx + tx() + 61, wy + top(0) + ps.ht + ts.y + 1), color_of("peach"));
}

TEST_F(Pull, RedrawingTheWindowKeepsEveryKnobPlace) {
  for (Rect* r : {&ts, &ws}) r->wd = 120;
  VLsetfieldrect("targetslider", nullptr, nullptr, &ts.wd, nullptr, nullptr);
  VLsetfieldrect("weightslider", nullptr, nullptr, &ws.wd, nullptr, nullptr);
  choose(2);
  for (int k = 0; k <= ts.wd - 3; k++) {
    SCOPED_TRACE(k);
    VarStats[0].target = (double)k / (ts.wd - 3);
    VarStats[1].weight = (double)k / (ws.wd - 3);
    setpull();
    setpull();
    EXPECT_DOUBLE_EQ(VarStats[0].target, (double)k / (ts.wd - 3));
    EXPECT_DOUBLE_EQ(VarStats[1].weight, (double)k / (ws.wd - 3));
  }
}

TEST_F(Pull, OneStatisticHasNoImportanceSlider) {
  const int knob = ws.color;
  choose(1);
  EXPECT_EQ(count_color(wx + ix(), wy + top(0) + ws.y, ws.wd + 1, ws.ht + 1, knob), 0);
  EXPECT_EQ(click(ix() + 50, imp_y(0)), 1);
  EXPECT_DOUBLE_EQ(VarStats[0].weight, 0.5);

  choose(2);
  EXPECT_EQ(count_color(wx + ix(), wy + top(1) + ws.y, ws.wd + 1, ws.ht + 1, knob), 2 * (ws.ht - 1));
  EXPECT_DOUBLE_EQ(VarStats[1].weight, 0.5);
  EXPECT_EQ(click(ix() + 20, imp_y(1)), 0);
  EXPECT_DOUBLE_EQ(VarStats[1].weight, 19.0 / 97);
  EXPECT_EQ(VarStats[1].imppos, ix() + 20);
}

// A range of one value, or a mean outside the range, puts the mean tick at
// an end of the slider.
TEST_F(Pull, AFlatRangeOrAStrayMeanPutsTheMeanTickAtAnEnd) {
  struct Case {
    double lo, hi, mean;
    int tick;  // offset from the slider's x
  } cases[] = {{5, 5, 5, 99}, {5, 5, 7, 99}, {5, 5, 4, 1}, {0, 10, 1e9, 99}, {0, 10, -1e300, 1}};
  const int tickcolor = field_rect("pullmeantick").color;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mean);
    reset_screen_state();
    make_catalogue(2);
    set_stat(0, {"Flat", true, true, c.lo, c.hi, c.mean, c.lo, c.hi, c.mean});
    choose(1);
    EXPECT_EQ(count_color(wx + tx(), wy + top(0) + ps.ht + ts.y, ts.wd + 1, 1, tickcolor), 1);
    EXPECT_EQ(VLPget_pixel(wx + tx() + c.tick, wy + top(0) + ps.ht + ts.y), tickcolor);
    if (c.lo != c.hi) continue;
    for (double t : {0.0, 0.5, 1.0}) {
      VarStats[0].target = t;
      setpull();
      expect_value_text(0, "5.0 pct");
    }
  }
}

// [SECTION] Dragging and clicking

TEST_F(Pull, ASlowDragStopsOnePlaceShortOfTheEnd) {
  choose(1);
  const int y = target_y(0);
  dragpull(tx() + 40, y, DRAG_INIT);
  for (int x = tx() + 40; x <= tx() + ts.wd + 30; x++) dragpull(x, y, DRAG_PROCESS);
  dragpull(tx() + ts.wd + 30, y, DRAG_FINAL);
  EXPECT_DOUBLE_EQ(VarStats[0].target, 96.0 / 97);
  EXPECT_EQ(VarStats[0].targpos, tx() + ts.wd - 3);  // moves past the range end are not drawn

  cursor_at(tx() + 10, y);
  inctarget();
  EXPECT_DOUBLE_EQ(VarStats[0].target, 1.0);
}

TEST_F(Pull, AClickIsTakenFromTwoPixelsBeforeTheSliderToThreeBeforeItsEnd) {
  choose(1);
  const int y = target_y(0);
  struct Case {
    int dx;
    int bells;
    double target;
  } cases[] = {{-3, 1, -1}, {-2, 0, 0.0}, {20, 0, 19.0 / 97}, {ts.wd - 3, 0, 96.0 / 97}, {ts.wd - 2, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    VarStats[0].target = 0.5;
    EXPECT_EQ(click(tx() + c.dx, y), c.bells);
    EXPECT_DOUBLE_EQ(VarStats[0].target, c.bells ? 0.5 : c.target);
  }
}

TEST_F(Pull, PressesOffTheSlidersRingTheBell) {
  choose(2);
  struct Case {
    const char* what;
    int x, y;
  } cases[] = {
      {"third row", tx() + 30, top(0) + 2 * ps.ht + 4},
      {"label row", tx() + 30, top(0) + 4},
      {"empty slot", tx() + 30, target_y(2)},
      {"below the slots", tx() + 30, top(5) + ps.ht + 4},
      {"right of the importance slider", ix() + ws.wd, imp_y(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rank before0 = VarStats[0], before1 = VarStats[1];
    EXPECT_EQ(bells_during([&] {
                dragpull(c.x, c.y, DRAG_INIT);
                dragpull(c.x + 5, c.y, DRAG_PROCESS);
                dragpull(c.x + 5, c.y, DRAG_FINAL);
              }),
              1);
    EXPECT_DOUBLE_EQ(VarStats[0].target, before0.target);
    EXPECT_DOUBLE_EQ(VarStats[0].weight, before0.weight);
    EXPECT_DOUBLE_EQ(VarStats[1].target, before1.target);
  }
}

// [SECTION] Stepping

TEST_F(Pull, StepsFromAKnobBeyondTheEndFirstComeBack) {
  choose(1);
  const int y = target_y(0);
  const int last_place = tx() + ts.wd - 2;
  dragpull(tx() + 50, y, DRAG_INIT);
  dragpull(last_place + 20, y, DRAG_PROCESS);
  dragpull(last_place + 20, y, DRAG_FINAL);
  ASSERT_DOUBLE_EQ(VarStats[0].target, 1.0);
  ASSERT_EQ(VarStats[0].targpos, last_place + 20);

  cursor_at(tx() - 10, y);  // the step buttons sit left of the slider
  for (int i = 0; i < 20; i++) {
    dectarget();
    ASSERT_DOUBLE_EQ(VarStats[0].target, 1.0) << "decrement " << i + 1;
  }
  dectarget();
  EXPECT_DOUBLE_EQ(VarStats[0].target, 96.0 / 97);
}

TEST_F(Pull, StepsFromTargetOneDrawnByTheWindow) {
  choose(1, 1.0);
  EXPECT_DOUBLE_EQ(VarStats[0].target, 1.0);
  cursor_at(tx() - 10, target_y(0));
  dectarget();
  dectarget();
  EXPECT_DOUBLE_EQ(VarStats[0].target, 1.0);
  dectarget();
  EXPECT_DOUBLE_EQ(VarStats[0].target, 96.0 / 97);
}

TEST_F(Pull, StepsMoveTheSlotUnderTheCursor) {
  choose(3);
  cursor_at(ix() - 5, imp_y(1));
  incimp();
  EXPECT_DOUBLE_EQ(VarStats[1].weight, 50.0 / 97);
  EXPECT_DOUBLE_EQ(VarStats[0].weight, 0.5);
  decimp();
  decimp();
  EXPECT_DOUBLE_EQ(VarStats[1].weight, 48.0 / 97);
  cursor_at(tx() - 10, target_y(2));
  inctarget();
  EXPECT_DOUBLE_EQ(VarStats[2].target, 50.0 / 97);

  // An empty slot, or no slot at all, only rings the bell.
  for (int y : {target_y(3), top(5) + 4}) {
    cursor_at(tx() - 10, y);
    EXPECT_EQ(bells_during([] { inctarget(); }), 1);
    EXPECT_EQ(bells_during([] { decimp(); }), 1);
  }
}

TEST_F(Pull, StepButtonsAreShownForTheChosenSlotsOnly) {
  auto visible = [](const char* prefix, int s) {
    char name[8];
    std::snprintf(name, sizeof name, "%s%d", prefix, s);
    return button_status("pull", name) == ENABLED;
  };
  for (int n : {0, 1, 3}) {
    SCOPED_TRACE(n);
    choose(n);
    for (int s = 0; s < NUM_SLOTS; s++) {
      EXPECT_EQ(visible("dt", s), s < n);
      EXPECT_EQ(visible("it", s), s < n);
      EXPECT_EQ(visible("di", s), s < n && n > 1);
      EXPECT_EQ(visible("ii", s), s < n && n > 1);
    }
  }
}

TEST_F(Pull, TheStepButtonsOfTheInterfaceLieInTheirSlots) {
  // Each slot's own step buttons: the slot is taken from the cursor's y.
  choose(5);
  const char* const names[] = {"dt", "it", "di", "ii"};
  for (int s = 0; s < NUM_SLOTS; s++)
    for (const char* n : names) {
      char name[8];
      std::snprintf(name, sizeof name, "%s%d", n, s);
      int bx, by, bwd, bht;
      VLgetbuttonspecs("pull", name, &bx, &by, &bwd, &bht, nullptr);
      EXPECT_EQ((by + bht / 2 - ps.y) / (3 * ps.ht), s) << name;
    }
}

}  // namespace

// A repaint while a dialog is up draws the pull window where it was: it
// stays under the dialog and works again once the dialog is closed.
TEST_F(Pull, ARepaintUnderADialogKeepsTheWindowsLevel) {
  choose(2);
  int level = 0;
  VLgetwindowspecs("pull", nullptr, nullptr, nullptr, nullptr, &level);
  ASSERT_GT(level, 0);
  const struct {
    const char* dialog;
    int (*open)();
    int (*close)();
  } dialogs[] = {{"quit", confirmquit, cancelquit}, {"dump", confirmdump, canceldump}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    d.open();
    redraw_all();
    int during = 0, top = 0;
    VLgetwindowspecs("pull", nullptr, nullptr, nullptr, nullptr, &during);
    VLgetwindowspecs(d.dialog, nullptr, nullptr, nullptr, nullptr, &top);
    EXPECT_EQ(during, level);
    EXPECT_GT(top, during);
    d.close();
    int after = 0;
    VLgetwindowspecs("pull", nullptr, nullptr, nullptr, nullptr, &after);
    EXPECT_EQ(after, level);
    EXPECT_EQ(button_status("pull", "dt0"), ENABLED);
  }
}
