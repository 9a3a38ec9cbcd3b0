// The screens by keys: each slider of the pull window takes the focus, moves by the arrows,
// the paging keys and Home and End, and says its statistic and value; the
// step buttons and the controls bar say theirs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/keys.h"
#include "screens/sliders.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "support.h"
#include "ui/events.h"
#include "ui/focus.h"
#include "ui/public.h"

namespace {

class ScreenKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_screen_state();
    make_catalogue(2);
    for (int s = 0; s < 2; s++) VarStats[s] = {s, 0.5, 0.0, 1.0, 0.5, 0, 0};
    NumRankStats = 2;
    DrawPulls = 1;
    setpull();
    VLPreset_dispatcher();
    setupkeys();
    VLgetfieldrect("targetslider", nullptr, nullptr, &target_wd, nullptr, nullptr);
    VLgetfieldrect("weightslider", nullptr, nullptr, &weight_wd, nullptr, nullptr);
  }
  void TearDown() override { reset_screen_state(); }

  static void key(int k) {
    VLEvent e = {};
    e.type = EV_KEY;
    e.key = (int8_t)k;
    VLPdo_one_event(&e);
  }
  static std::string focus() {
    const char *w = nullptr, *b = nullptr;
    int part = -1;
    if (!VLgetfocus(&w, &b, &part)) return "none";
    return std::string(b) + (part >= 0 ? "#" + std::to_string(part) : "");
  }
  int target_wd = 0, weight_wd = 0;
};

TEST_F(ScreenKeys, SlidersAndTheirArrowsComeInReadingOrder) {
  VLfocusnamedcontrol("pull", "di0");
  std::string order;
  for (int i = 0; i < 12; i++) {
    order += focus() + " ";
    key(VL_KEY_TAB);
  }
  // Slot 0's importance row, then its target row; then slot 1.
  EXPECT_EQ(order, "di0 pullrect#0 ii0 dt0 pullrect#1 it0 di1 pullrect#2 ii1 dt1 pullrect#3 it1 ");
}

TEST_F(ScreenKeys, ASliderMovesByItsKeysAndSaysItsValue) {
  VLfocusnamedcontrol("pull", "pullrect");  // slot 0's importance
  key(VL_KEY_HOME);
  EXPECT_EQ(VarStats[0].weight, 0.0);
  EXPECT_STREQ(VLfocustext(), "Stat 00 importance, 0.00, slider");
  key(VL_KEY_END);
  EXPECT_EQ(VarStats[0].weight, 1.0);
  const int last = weight_wd - 3;
  const int tenth = (last + 5) / 10;
  key(VL_KEY_PGDN);
  EXPECT_DOUBLE_EQ(VarStats[0].weight, (double)(last - tenth) / last);
  key(VL_KEY_LEFT);
  key(VL_KEY_UP);
  key(VL_KEY_UP);
  EXPECT_DOUBLE_EQ(VarStats[0].weight, (double)(last - tenth + 1) / last);
  key(VL_KEY_END);
  EXPECT_EQ(bells_during([] { key(VL_KEY_RIGHT); }), 1) << "past the end";
  EXPECT_EQ(VarStats[0].weight, 1.0);

  key(VL_KEY_TAB);
  key(VL_KEY_TAB);
  key(VL_KEY_TAB);  // the target of slot 0, its range 0 to 100 pct
  EXPECT_EQ(focus(), "pullrect#1");
  key(VL_KEY_HOME);
  EXPECT_EQ(VarStats[0].target, 0.0);
  EXPECT_EQ(VLfocustext(), "Stat 00 target, " + stat_value_text(0.0, Stats.list[0].units) + ", slider");
  EXPECT_EQ(VarStats[1].target, 0.5) << "the other slot keeps its target";
}

TEST_F(ScreenKeys, StepButtonsNameTheirStatistic) {
  VLfocusnamedcontrol("pull", "it1");
  key(VL_KEY_SHIFT_TAB);
  key(VL_KEY_TAB);
  EXPECT_STREQ(VLfocustext(), "Stat 01, raise the target, button");
  const double before = VarStats[1].target;
  key(VL_KEY_ENTER);  // the button steps its own slot, wherever the pointer is
  EXPECT_GT(VarStats[1].target, before);
}

}  // namespace

TEST_F(ScreenKeys, ControlsSayTheDecadeAndTheGeographyOnShow) {
  FirstDataLoaded = 1;
  std::snprintf(DecadeString, sizeof DecadeString, "70");
  VLfocusnamedcontrol("controls", "decade");
  key(VL_KEY_TAB);
  key(VL_KEY_SHIFT_TAB);
  EXPECT_STREQ(VLfocustext(), "Decade..., 1970s, menu");
  VLfocusnamedcontrol("controls", "county");
  key(VL_KEY_TAB);
  EXPECT_STREQ(VLfocustext(), "State, button");
  key(VL_KEY_SHIFT_TAB);
  EXPECT_STREQ(VLfocustext(), "County, chosen, button");
}
