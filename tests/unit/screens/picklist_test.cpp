// The pick list: paging, the geography filter, choosing and giving up,
// cancel, the refusal without a decade, closing, and repeated opening.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "model/catalogue.h"
#include "model/geography.h"
#include "screens/picklist.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "support.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

namespace {

// Drives the pick list as a user would, by calls to its open, page, press and close functions, and
// judges it by the global state and by pixels read back from the screen. Each test builds a
// catalogue first, then opens the list with getvars, which takes up the catalogue, the area height
// and Datatype as they are at that moment, so all three must be set before it. Presses then change
// VarStats, NumRankStats and ModelRun, and pickdone or pickcancel ends the session. The tests
// share those globals, hence the reset on both sides of each one.
class PickList : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_screen_state();
    VLgetdragareaspecs("picklist", "pickrect", &ax, &ay, &awd, &aht, nullptr, nullptr);
    VLgetfieldrect("picklab", nullptr, nullptr, nullptr, &itemht, nullptr);
    window_origin("picklist", &wx, &wy);
  }
  // Runs also when a failed ASSERT has left a test early, before its own pickdone.
  void TearDown() override { reset_screen_state(); }

  // Room for n items per page.
  void set_page_rows(int n) {
    // The extra half item keeps the division by the item height clear of its edge: with items 20
    // high, 10 rows give 210, and 210 / 20 is still 10. It must be set before getvars, which works
    // out the page size.
    const int ht = n * itemht + itemht / 2;
    VLsetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &ht, nullptr);
  }
  // A press on the cell of page position k, as the dispatcher reports it.
  void click_cell(int k) { draggetpick(20, k * itemht + itemht / 2, MOUSE_CLICK); }
  // Pixels of colour c in the cell of page position k.
  int cell_pixels(int k, int c) const { return count_color(wx + ax, wy + ay + k * itemht, awd, itemht, c); }

  // ax and ay are relative to the window, wx and wy to the screen. aht is the height read in SetUp
  // and does not follow set_page_rows.
  int ax = 0, ay = 0, awd = 0, aht = 0, itemht = 0, wx = 0, wy = 0;
};

// [SECTION] Paging

TEST_F(PickList, PagesHoldTheItemsAndTheButtonsStayWithinThem) {
  struct Case {
    int items;
    std::vector<int> sizes;  // items on each page
  } cases[] = {{23, {10, 10, 3}}, {10, {10}}, {0, {}}};
  const int ink = color_of("ink");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    reset_screen_state();
    make_catalogue(c.items);
    set_page_rows(10);
    ASSERT_EQ(getvars(), 1);
    EXPECT_EQ(picksPerPage, 10);
    EXPECT_EQ(Picknumitems, c.items);
    const int pages = (int)c.sizes.size();
    EXPECT_EQ(Picknumpages, pages);

    int first = 0;
    // An empty list has 0 pages but still stands on page 1, so the body runs once for it, with
    // size 0 and both buttons disabled.
    for (int p = 1; p <= (pages > 0 ? pages : 1); p++) {
      SCOPED_TRACE(p);
      const int size = pages > 0 ? c.sizes[p - 1] : 0;
      EXPECT_EQ(Picklistpage, p);
      EXPECT_EQ(Lists[gPickList]->firstitem, first);
      EXPECT_EQ(Lists[gPickList]->currpagesize, size);
      EXPECT_EQ(button_status("picklist", "prev"), p > 1 ? ENABLED : DISABLED);
      EXPECT_EQ(button_status("picklist", "next"), p < pages ? ENABLED : DISABLED);
      // The cells past the page's items are blank: the previous page was cleared.
      for (int k = 0; k < 10; k++) EXPECT_EQ(cell_pixels(k, ink) > 0, k < size) << "cell " << k;
      // Sums the sizes of the pages passed: for 23 items the pages start at 0, 10 and 20.
      first += size;
      if (p < pages) picknext();
    }
    // Walks back from the page before the last, so there is always a next page here. With one page
    // or none the loop does not run.
    for (int p = pages - 1; p >= 1; p--) {
      pickprev();
      EXPECT_EQ(Picklistpage, p);
      EXPECT_EQ(button_status("picklist", "prev"), p > 1 ? ENABLED : DISABLED);
      EXPECT_EQ(button_status("picklist", "next"), ENABLED);
    }
    pickdone();
  }
}

TEST_F(PickList, StateViewListsOnlyTheStatisticsWithStateData) {
  make_catalogue(6);
  // True at 0, 2 and 5, so the list positions 0, 1 and 2 must map to those catalogue indexes.
  const bool has_state[] = {true, false, true, false, false, true};
  for (int i = 0; i < 6; i++) Stats.list[i].state_act = has_state[i];

  Datatype = STATE;
  ASSERT_EQ(getvars(), 1);
  EXPECT_EQ(Picknumitems, 3);
  EXPECT_EQ(activestat(0), 0);
  EXPECT_EQ(activestat(1), 2);
  EXPECT_EQ(activestat(2), 5);
  click_cell(1);
  // The slot holds the catalogue index 2, not the list position 1 that was pressed.
  EXPECT_EQ(VarStats[0].stat, 2);
  pickdone();

  Datatype = COUNTY;
  ASSERT_EQ(getvars(), 1);
  EXPECT_EQ(Picknumitems, 6);
  for (int k = 0; k < 6; k++) EXPECT_EQ(activestat(k), k);
  pickdone();
}

// [SECTION] Choosing

TEST_F(PickList, GivingUpASlotMovesTheLaterOnesUpWithTheirSettings) {
  make_catalogue(8);
  ASSERT_EQ(getvars(), 1);
  for (int k : {4, 1, 6}) click_cell(k);
  ASSERT_EQ(NumRankStats, 3);
  // A new target starts at the mean: 25 of 0 .. 100.
  for (int s = 0; s < 3; s++) {
    EXPECT_DOUBLE_EQ(VarStats[s].target, 0.25);
    EXPECT_DOUBLE_EQ(VarStats[s].weight, 0.5);
  }
  EXPECT_EQ(VarStats[0].stat, 4);
  EXPECT_EQ(VarStats[1].stat, 1);
  EXPECT_EQ(VarStats[2].stat, 6);
  // In field order: stat, target, min, max, weight, targpos, imppos. The values differ between the
  // two slots so that the checks below can tell which fields move up and which stay.
  VarStats[1] = {1, 0.25, -3.0, 7.0, 0.75, 111, 222};
  VarStats[2] = {6, 0.9, -4.0, 8.0, 0.1, 333, 444};
  ModelRun = 1;

  // Statistic 1 sits in slot 1, so a second press on its cell gives it up and slot 2 has to close
  // the gap.
  click_cell(1);
  EXPECT_EQ(ModelRun, 0);
  EXPECT_EQ(NumRankStats, 2);
  EXPECT_EQ(VarStats[0].stat, 4);
  EXPECT_EQ(VarStats[1].stat, 6);
  EXPECT_DOUBLE_EQ(VarStats[1].target, 0.9);
  EXPECT_DOUBLE_EQ(VarStats[1].weight, 0.1);
  // The knob positions and the range stay with the slot.
  EXPECT_DOUBLE_EQ(VarStats[1].min, -3.0);
  EXPECT_DOUBLE_EQ(VarStats[1].max, 7.0);
  EXPECT_EQ(VarStats[1].targpos, 111);
  EXPECT_EQ(VarStats[1].imppos, 222);
  EXPECT_EQ(VarStats[2].stat, -1);
  EXPECT_EQ(VarStats[4].stat, -1);

  // Chosen again, it goes to the first free slot.
  click_cell(1);
  EXPECT_EQ(VarStats[2].stat, 1);
  EXPECT_DOUBLE_EQ(VarStats[2].target, 0.25);
  pickdone();
}

TEST_F(PickList, ASixthStatisticIsNotTaken) {
  make_catalogue(8);
  ASSERT_EQ(getvars(), 1);
  for (int k = 0; k < 5; k++) click_cell(k);
  Rank before[NUM_SLOTS];
  for (int s = 0; s < NUM_SLOTS; s++) before[s] = VarStats[s];
  // Set again just before the press, because the refused sixth choice must clear the run too.
  ModelRun = 1;
  click_cell(5);
  EXPECT_EQ(ModelRun, 0);
  EXPECT_EQ(NumRankStats, 5);
  for (int s = 0; s < NUM_SLOTS; s++) EXPECT_EQ(VarStats[s].stat, before[s].stat);
  pickdone();
}

TEST_F(PickList, ChosenLabelsTakeTheChosenColour) {
  make_catalogue(4);
  ASSERT_EQ(getvars(), 1);
  const int ink = color_of("ink");
  int chosen = 0;
  VLgetfieldrect("PICKRANK", nullptr, nullptr, nullptr, nullptr, &chosen);
  click_cell(2);
  EXPECT_GT(cell_pixels(2, chosen), 0);
  // No ink may remain: the label is wholly recoloured, not written partly over the old one.
  EXPECT_EQ(cell_pixels(2, ink), 0);
  EXPECT_GT(cell_pixels(1, ink), 0);
  EXPECT_EQ(cell_pixels(1, chosen), 0);
  // Given up, it is written in the plain colour again.
  click_cell(2);
  EXPECT_GT(cell_pixels(2, ink), 0);
  EXPECT_EQ(cell_pixels(2, chosen), 0);
  pickdone();
}

TEST_F(PickList, TheNameUnderTheMouseIsShownUntilTheMouseLeaves) {
  make_catalogue(4);
  ASSERT_EQ(getvars(), 1);
  int x, y, wd, ht, color;
  VLgetfieldrect("currstat", &x, &y, &wd, &ht, &color);
  draggetpick(20, itemht / 2, MOUSE_INSIDE);
  // Leaves out the outermost pixels on each side, so that only the inside of the field counts.
  EXPECT_GT(count_color(wx + x + 1, wy + y + 1, wd - 2, ht - 2, color), 0);
  draggetpick(20, aht + 50, MOUSE_OUTSIDE);
  EXPECT_EQ(count_color(wx + x + 1, wy + y + 1, wd - 2, ht - 2, color), 0);
  pickdone();
}

TEST_F(PickList, ClearAllEmptiesTheSlotsAndReturnsToPageOne) {
  make_catalogue(23);
  set_page_rows(10);
  ASSERT_EQ(getvars(), 1);
  click_cell(0);
  picknext();
  // Item 13, so the slots hold choices from two different pages when they are cleared.
  click_cell(3);
  ASSERT_EQ(NumRankStats, 2);
  ModelRun = 1;
  clearallvars();
  EXPECT_EQ(ModelRun, 0);
  EXPECT_EQ(NumRankStats, 0);
  for (const Rank& r : VarStats) EXPECT_EQ(r.stat, -1);
  EXPECT_EQ(Picklistpage, 1);
  EXPECT_EQ(Lists[gPickList]->firstitem, 0);
  EXPECT_EQ(button_status("picklist", "prev"), DISABLED);
  EXPECT_EQ(button_status("picklist", "next"), ENABLED);
  picknext();
  EXPECT_EQ(Picklistpage, 2);
  pickdone();
}

// [SECTION] Opening and closing

TEST_F(PickList, WithoutADecadeTheListDoesNotOpen) {
  make_catalogue(4);
  DataLoaded = 0;
  ModelRun = 1;
  // Marks the end of the log, so that only text written from here on is searched.
  const long before = error_log_size();
  EXPECT_EQ(getvars(), 0);
  EXPECT_EQ(VLgetcurrmsg(), 11);
  EXPECT_THAT(error_log_from(before), ::testing::HasSubstr("Data not yet loaded to pick variables from\n"));
  EXPECT_EQ(PickListWinActive, 0);
  EXPECT_EQ(gPickList, -1);
  EXPECT_EQ(ModelRun, 0);
}

TEST_F(PickList, CancelRestoresTheChoiceAndTheRunOfTheOpening) {
  make_catalogue(8);
  // Fractions on knob places, which the pull window drawn at closing keeps.
  int twd, wwd;
  VLgetfieldrect("targetslider", nullptr, nullptr, &twd, nullptr, nullptr);
  VLgetfieldrect("weightslider", nullptr, nullptr, &wwd, nullptr, nullptr);
  // A slider of width wd has wd - 3 knob places past the first, so at width 100 this would be
  // place 40 of 97.
  VarStats[0] = {3, 40.0 / (twd - 3), 1.0, 2.0, 35.0 / (wwd - 3), 10, 20};
  VarStats[1] = {5, 60.0 / (twd - 3), 3.0, 4.0, 50.0 / (wwd - 3), 30, 40};
  NumRankStats = 2;
  ModelRun = 1;
  Rank before[NUM_SLOTS];
  for (int s = 0; s < NUM_SLOTS; s++) before[s] = VarStats[s];

  ASSERT_EQ(getvars(), 1);
  EXPECT_EQ(ModelRun, 0);
  EXPECT_EQ(VLgetcurrmsg(), 2);
  click_cell(3);  // gives up stat 3
  click_cell(0);
  click_cell(7);
  // One of the two was given up and two were added, so cancel has to bring back the count as well
  // as the slots.
  ASSERT_EQ(NumRankStats, 3);

  pickcancel();
  // Knob positions are not compared, since drawing the pull window sets them anew.
  for (int s = 0; s < NUM_SLOTS; s++) {
    SCOPED_TRACE(s);
    EXPECT_EQ(VarStats[s].stat, before[s].stat);
    EXPECT_DOUBLE_EQ(VarStats[s].target, before[s].target);
    EXPECT_DOUBLE_EQ(VarStats[s].weight, before[s].weight);
  }
  EXPECT_EQ(NumRankStats, 2);
  EXPECT_EQ(ModelRun, 1);
  EXPECT_EQ(PickListWinActive, 0);
  EXPECT_EQ(gPickList, -1);
  EXPECT_EQ(DrawPulls, 1);
}

TEST_F(PickList, ClosingSetsTheRunButtonTheMessageAndTheModelMap) {
  struct Case {
    int chosen;
    int run_status, msg;
  } cases[] = {{0, DISABLED, 9}, {2, ENABLED, 12}};
  int mx, my, fx, fy, fwd, fht;
  window_origin("map2", &mx, &my);
  VLgetfieldrect("map2", &fx, &fy, &fwd, &fht, nullptr);
  const int marker = color_of("deepblue");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    reset_screen_state();
    make_catalogue(4);
    ASSERT_EQ(getvars(), 1);
    for (int k = 0; k < c.chosen; k++) click_cell(k);
    // Something on the model map that closing must clear.
    VLsetcurrentnamedwindow("map2");
    VLsetcolor(marker);
    VLwfillrect(fx, fy, fwd, fht);
    VLsetcurrentnamedwindow("picklist");
    EXPECT_EQ(pickdone(), 1);
    EXPECT_EQ(DrawPulls, 1);
    EXPECT_EQ(button_status("controls", "run"), c.run_status);
    EXPECT_EQ(VLgetcurrmsg(), c.msg);
    EXPECT_EQ(PickListWinActive, 0);
    EXPECT_EQ(count_color(mx + fx, my + fy, fwd, fht, marker), 0);
  }
}

TEST_F(PickList, CancelBackToARunKeepsTheModelMap) {
  make_catalogue(4);
  VarStats[0] = {1, 0.5, 0, 1, 0.5, 0, 0};
  NumRankStats = 1;
  // Must be set before getvars: opening clears ModelRun, and cancel puts back the value it had
  // then.
  ModelRun = 1;
  int mx, my, fx, fy, fwd, fht;
  window_origin("map2", &mx, &my);
  VLgetfieldrect("map2", &fx, &fy, &fwd, &fht, nullptr);
  const int marker = color_of("deepblue");
  VLsetcurrentnamedwindow("map2");
  VLsetcolor(marker);
  VLwfillrect(fx, fy, fwd, fht);
  ASSERT_EQ(getvars(), 1);
  pickcancel();
  EXPECT_EQ(ModelRun, 1);
  EXPECT_GT(count_color(mx + fx, my + fy, fwd, fht, marker), 0);
}

TEST_F(PickList, OpensAndClosesTenTimesInARow) {
  make_catalogue(6);
  for (int i = 0; i < 10; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(getvars(), 1);
    EXPECT_GE(gPickList, 0);
    EXPECT_EQ(PickListWinActive, 1);
    click_cell(i % 6);
    // Odd rounds keep their choice and even ones drop it. Rounds 1, 3 and 5 choose those
    // statistics, then round 7 gives up 1 and round 9 gives up 3.
    if (i % 2) pickdone();
    else
      pickcancel();
    EXPECT_EQ(gPickList, -1);
  }
  // Every list made in the ten rounds must have been released and its entry set back to null.
  for (VLlistType* l : Lists) EXPECT_EQ(l, nullptr);
}

TEST_F(PickList, AnAreaLowerThanOneItemIsAFatalError) {
  make_catalogue(4);
  // One pixel short of an item, so not even one row fits on a page.
  const int ht = itemht - 1;
  VLsetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &ht, nullptr);
  const long before = error_log_size();
  // The call runs in a child process, so its changes to the globals do not reach this one; the log
  // is how its message gets here.
  EXPECT_EXIT(getvars(), ::testing::ExitedWithCode(255), "");
  EXPECT_THAT(error_log_from(before), ::testing::HasSubstr("|pickrect|"));
}

}  // namespace
