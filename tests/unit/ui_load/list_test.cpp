// The list widget on the fixture's window "list": drag area "items" at
// (10, 10) 200 by 80 in a window at (20, 200); cells from field "listcell":
// (2, 2) 96 by 14.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/platform.h"
#include "ui/list.h"
#include "ui/public.h"
#include "ui/records.h"

namespace {

// Index 0 differs from the background index 1 that the tests expect behind the cells, so a pixel
// of this colour can be told apart as text.
constexpr int TEXT_COLOUR = 0;
std::vector<std::string> Events;
std::vector<int> Labelled;
int Sizes[4] = {5, 5, 3, 0};  // pages 1..3, then empty
char LabelBuf[32];

// Pages count from 1, and a page outside 1..4 has size 0. With sizes 5, 5, 3, 0 the first items of
// pages 1 to 3 are 0, 5 and 10.
int psize(int, int page) { return page >= 1 && page <= 4 ? Sizes[page - 1] : 0; }
// Logs the item number, so Labelled shows which cells were drawn and in what order. The returned
// text lives in one shared buffer and is overwritten by the next call, so it has to be used before
// another label is asked for.
const char* label(int item) {
  Labelled.push_back(item);
  std::snprintf(LabelBuf, sizeof LabelBuf, "ab%d", item);
  return LabelBuf;
}
void settext(int, int) {
  VLsetcolor(TEXT_COLOUR);
  VLsetfont(SMALL);
}
void in(int item) { Events.push_back("in " + std::to_string(item)); }
void out() { Events.push_back("out"); }
void click(int item) { Events.push_back("click " + std::to_string(item)); }

// Surface pixel near the right end of row r's cell (no text there).
int cell_fill(int row) { return VLPget_pixel(20 + 10 + 2 + 93, 200 + 10 + 2 + 14 * row + 1); }
// Position inside row r's cell, relative to the drag area.
int rely(int row) { return 2 + 14 * row + 5; }

class List : public ::testing::Test {
 protected:
  // Lists live in the global table Lists and the logs are globals too, so each test needs them
  // reset. Sizes[0] is restored because one test raises it to 6.
  void SetUp() override {
    load(fixture_path());
    Events.clear();
    Labelled.clear();
    Sizes[0] = 5;
    VLsetcurrentnamedwindow("list");
    handle = VLlistsetup("list", "items", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click);
  }
  void TearDown() override {
    // Slots without a list are passed as well; VLdismantlelist accepts them. Emptying the table
    // lets the next SetUp get handle 0 again.
    for (int h = 0; h < VL_MAX_LISTS; h++) VLdismantlelist(h);
  }
  int handle = -1;
};

TEST_F(List, SetupTakesGeometryFromTheField) {
  ASSERT_EQ(handle, 0);
  const VLlistType* l = Lists[handle];
  EXPECT_EQ(l->itemx, 2);
  EXPECT_EQ(l->itemy, 2);
  EXPECT_EQ(l->itemwd, 96);
  EXPECT_EQ(l->itemht, 14);
  EXPECT_EQ(l->bgcolor, 1);
  EXPECT_TRUE(Labelled.empty());  // set-up draws nothing
}

TEST_F(List, PagesAddUpThePageSizes) {
  VLlistpage(handle, 3);
  const VLlistType* l = Lists[handle];
  // Pages 1 and 2 hold 5 + 5 items, so page 3 starts at item 10 and its three items are 10, 11 and
  // 12.
  EXPECT_EQ(l->firstitem, 10);
  EXPECT_EQ(l->currpagesize, 3);
  EXPECT_EQ(l->pagenum, 3);
  EXPECT_EQ(l->oldslot, -1);
  EXPECT_EQ(Labelled, (std::vector<int>{10, 11, 12}));

  testing::internal::CaptureStderr();
  VLhandlelist(handle, 20, rely(3), MOUSE_CLICK);  // the fourth row holds nothing
  EXPECT_NE(testing::internal::GetCapturedStderr().find("bell"), std::string::npos);
  EXPECT_TRUE(Events.empty());

  VLhandlelist(handle, 20, rely(1), DRAG_FINAL);
  // Row 1 on a page that starts at item 10 is item 11. The release of a drag counts as a click,
  // and no "in" comes before it.
  EXPECT_EQ(Events, std::vector<std::string>{"click 11"});
  EXPECT_EQ(Lists[handle]->oldslot, 11);
  EXPECT_EQ(cell_fill(1), 1);  // left unhighlighted for the click function to decide
}

TEST_F(List, HoverHighlightsOnceAndLeavingCallsOut) {
  VLlistpage(handle, 1);
  // rely(0) is 7 and the second position is 10. Both fall in row 0, which spans 2..15, so the
  // second event finds the item already highlighted and calls nothing.
  VLhandlelist(handle, 20, rely(0), MOUSE_INSIDE);
  VLhandlelist(handle, 60, rely(0) + 3, DRAG_PROCESS);
  EXPECT_EQ(Events, std::vector<std::string>{"in 0"});
  EXPECT_EQ(cell_fill(0), InfState.highlight);

  VLhandlelist(handle, 20, rely(1), MOUSE_INSIDE);
  // Going straight from one item to another restores the old cell but makes no "out" call; the
  // event list below has "in 0" followed directly by "in 1".
  EXPECT_EQ(cell_fill(0), 1);
  EXPECT_EQ(cell_fill(1), InfState.highlight);

  // The column ends at 2 + 96 = 98, so x 150 hits no item although the pointer is still inside the
  // drag area. That is treated like leaving.
  VLhandlelist(handle, 150, rely(1), MOUSE_INSIDE);  // right of the only column
  EXPECT_EQ(cell_fill(1), 1);
  VLhandlelist(handle, 20, rely(2), MOUSE_INSIDE);
  VLhandlelist(handle, 0, 0, MOUSE_OUTSIDE);
  VLhandlelist(handle, 0, 0, MOUSE_OUTSIDE);  // nothing highlighted: out again, nothing drawn
  EXPECT_EQ(Events, (std::vector<std::string>{"in 0", "in 1", "out", "in 2", "out", "out"}));
  EXPECT_EQ(cell_fill(2), 1);
  EXPECT_EQ(Lists[handle]->oldslot, -1);

  Events.clear();
  // Neither status may highlight or click, even with the position on a filled row.
  VLhandlelist(handle, 20, rely(0), DRAG_INIT);
  VLhandlelist(handle, 20, rely(0), KEY_PRESS);
  EXPECT_TRUE(Events.empty());
}

TEST_F(List, LeftOfTheItemsWhileTheFirstIsHighlighted) {
  VLlistpage(handle, 1);
  VLhandlelist(handle, 20, rely(0), MOUSE_INSIDE);
  // Column -1 of row 1 would number item 0; it is outside all the same.
  VLhandlelist(handle, 0, rely(1), MOUSE_INSIDE);
  EXPECT_EQ(Events, (std::vector<std::string>{"in 0", "out"}));
  EXPECT_EQ(cell_fill(0), 1);
}

TEST_F(List, CellsBelowTheAreaAreNotDrawn) {
  Sizes[0] = 6;  // row 5 would reach y 96, below the area's bottom at 90
  VLlistpage(handle, 1);
  // The page still has six items; the sixth is skipped while drawing, so its label is not asked
  // for either.
  EXPECT_EQ(Labelled, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(List, FromItemClearsTheAreaAndKeepsThePageNumber) {
  VLlistpage(handle, 2);
  // Painting the area in the text colour first gives the pixel check at the end something to
  // detect: it finds 1 only if the call has cleared the area.
  VLsetcolor(TEXT_COLOUR);
  VLwfillrect(10, 10, 200, 80);
  Labelled.clear();
  // Another window is made current, so the list has to draw in its own window by itself and not
  // rely on the caller's selection.
  VLsetcurrentnamedwindow("root");
  VLlistfromitem(handle, 3);
  EXPECT_EQ(Lists[handle]->firstitem, 3);
  // The size is that of page 2, the page kept, so five items from item 3 are shown: 3 to 7.
  EXPECT_EQ(Lists[handle]->currpagesize, 5);
  EXPECT_EQ(Lists[handle]->pagenum, 2);
  EXPECT_EQ(Labelled, (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(VLPget_pixel(20 + 10 + 150, 200 + 10 + 70), 1);  // outside the cells, cleared
}

// Text pixels in the left and the right half of row 0's cell.
std::pair<int, int> text_halves() {
  // Cell bounds on the surface: x starts at 20 + 10 + 2 = 32 and y at 200 + 10 + 2 = 212, for 96
  // by 14 pixels. The halves meet at x 80.
  int left = 0, right = 0;
  for (int y = 212; y < 226; y++)
    for (int x = 32; x < 32 + 96; x++)
      if (VLPget_pixel(x, y) == TEXT_COLOUR) (x < 32 + 48 ? left : right)++;
  return {left, right};
}

TEST_F(List, Justification) {
  VLlistpage(handle, 1);
  auto [l1, r1] = text_halves();
  EXPECT_GT(l1, 0);
  EXPECT_EQ(r1, 0);
  VLdismantlelist(handle);
  handle = VLlistsetup("list", "items", 1, "listcell", 0, 0, JUST_RIGHT, psize, label, settext, in, out, click);
  VLlistpage(handle, 1);
  auto [l2, r2] = text_halves();
  // The left-justified text was drawn in this same cell before, so 0 here also shows that the old
  // text is gone once the new one is drawn.
  EXPECT_EQ(l2, 0);
  EXPECT_GT(r2, 0);
}

TEST_F(List, HandlesAreReused) {
  // The result is -1 both for a handle without a list and for a live one, so it can be stored back
  // as the "no list" value.
  EXPECT_EQ(VLdismantlelist(7), -1);
  EXPECT_EQ(VLdismantlelist(handle), -1);
  EXPECT_EQ(Lists[0], nullptr);
  // The slot just emptied is the one given out next.
  int h = VLlistsetup("list", "items", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click);
  EXPECT_EQ(h, 0);
}

TEST_F(List, DeathCases) {
  // SetUp already took slot 0, so starting at 1 fills the table exactly.
  for (int i = 1; i < VL_MAX_LISTS; i++)
    VLlistsetup("list", "items", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click);
  // EXPECT_FATAL runs its body in a child process, so the table of this process stays as it was
  // for the checks that follow.
  EXPECT_FATAL(VLlistsetup("list", "items", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click),
               "Reached maximum number of lists.\n");
  // Gives an empty slot inside the table for the handle check on 4, and leaves room so that the
  // set-ups below can reach their own messages instead of the full-table one.
  VLdismantlelist(4);
  // The bad handles cover three kinds: 5 and 9 past the end of the table, -1 before it, and 4
  // within it but empty.
  EXPECT_FATAL(VLdrawlistitem(5, New, 0), "Invalid VLlistHandle passed to VLdrawlistitem\n");
  EXPECT_FATAL(VLlistpage(-1, 1), "Invalid VLlistHandle passed to VLlistpage\n");
  EXPECT_FATAL(VLhandlelist(4, 0, 0, MOUSE_CLICK), "Invalid VLlistHandle passed to VLhandlelist\n");
  EXPECT_FATAL(VLlistfromitem(9, 0), "Invalid VLlistHandle passed to VLlistfromitem\n");
  EXPECT_FATAL(VLlistsetup("list", "nothing", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click),
               "getname: Couldn't find |dragarea| named |nothing|\n");
  EXPECT_FATAL(VLlistsetup("nolist", "items", 1, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click),
               "getname: Couldn't find |window| named |nolist|\n");
  EXPECT_FATAL(VLlistsetup("list", "items", 0, "listcell", 0, 0, JUST_LEFT, psize, label, settext, in, out, click),
               "Invalid list layout in |items|");
}

}  // namespace
