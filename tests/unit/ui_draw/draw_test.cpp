// Windows, buttons, graphics, popup menus and modal switching, read back
// pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "screen.h"
#include "ui/draw.h"
#include "ui/events.h"
#include "ui/public.h"

namespace {

// Palette index -> character, for the golden pictures.
const std::string L = ".123BTRfwFedhmtW";

// Builds the screen anew before each test, so a test may change windows, buttons and menus without
// putting them back.
class Draw : public ::testing::Test {
 protected:
  void SetUp() override { build_screen(); }
};

// Hands the platform a writable copy of the text, cut at 255 characters.
void draw_string(int x, int y, const char* s) {
  char buf[256];
  snprintf(buf, sizeof buf, "%s", s);
  VLPdraw_string(x, y, buf);
}

// ---------------------------------------------------------------------------
// Bevels
// ---------------------------------------------------------------------------

// A 20 x 10 bordered button at surface (110, 110).
const char* const Raised =
    "BBBBBBBBBBBBBBBBBBBB\n"
    "BTTTTTTTTTTTTTTTTT3B\n"
    "BTffffffffffffffffRB\n"
    "BTffffffffffffffffRB\n"
    "BTffffffffffffffffRB\n"
    "BTffffffffffffffffRB\n"
    "BTffffffffffffffffRB\n"
    "BTffffffffffffffffRB\n"
    "BfRRRRRRRRRRRRRRRRfB\n"
    "B1BBBBBBBBBBBBBBBBBB\n";

// Differs from the raised look by swapping the edge colours T and R and by exchanging the single
// corner pixels 1 and 3. The border and the face are the same in both.
const char* const Pressed =
    "BBBBBBBBBBBBBBBBBBBB\n"
    "BRRRRRRRRRRRRRRRRR1B\n"
    "BRffffffffffffffffTB\n"
    "BRffffffffffffffffTB\n"
    "BRffffffffffffffffTB\n"
    "BRffffffffffffffffTB\n"
    "BRffffffffffffffffTB\n"
    "BRffffffffffffffffTB\n"
    "BfTTTTTTTTTTTTTTTTfB\n"
    "B3BBBBBBBBBBBBBBBBBB\n";

TEST_F(Draw, RaisedBevelPressedAndReleasedLooks) {
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, button(W_PANEL, "bevel"), 0);
  EXPECT_EQ(art(110, 110, 20, 10, L), Raised);

  // The root window is made current on purpose: the pressed look must still land on the panel's
  // button, and the call must leave both the current window and the drawing colour as it found
  // them.
  VLPsetcurrentwindow(W_ROOT);
  const int color = VLgetcolor();
  VLPdraw_depressed_button(W_PANEL, button(W_PANEL, "bevel"));
  EXPECT_EQ(art(110, 110, 20, 10, L), Pressed);
  EXPECT_EQ(InfState.cw, W_ROOT);
  EXPECT_EQ(VLgetcolor(), color);

  VLPdraw_released_button(W_PANEL, button(W_PANEL, "bevel"));
  EXPECT_EQ(art(110, 110, 20, 10, L), Raised);
}

// The pressed look is made of bevel edges, which this button lacks, so pressing it may not change
// a single pixel.
TEST_F(Draw, ButtonWithoutBorderHasNoPressedLook) {
  const int b = button(W_PANEL, "flat");
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, b, 0);
  const auto before = grab(390, 110, 60, 20);
  EXPECT_EQ(count_color(390, 110, 60, 20, C_BORDER), 0);
  VLPdraw_depressed_button(W_PANEL, b);
  EXPECT_EQ(grab(390, 110, 60, 20), before);
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

TEST_F(Draw, WindowFrameInsideItsRectangleAndClipToInterior) {
  drawwindow(W_PANEL);
  EXPECT_EQ(InfState.cw, W_PANEL);
  // The panel covers x 100 to 499 and y 100 to 399. The two corner samples show a frame two pixels
  // wide (F) lying inside that rectangle, with window background (w) next to it.
  EXPECT_EQ(art(100, 100, 4, 4, L), "FFFF\nFFFF\nFFww\nFFww\n");
  EXPECT_EQ(art(496, 396, 4, 4, L), "wwFF\nwwFF\nFFFF\nFFFF\n");
  EXPECT_EQ(VLPget_pixel(99, 99), 0);
  EXPECT_EQ(VLPget_pixel(500, 400), 0);

  // Drawing while the window is current reaches its interior only.
  VLsetcolor(3);
  // The fill is larger than the window, so only clipping stops it: (101, 101) keeps the frame
  // colour, (102, 102) is the first pixel painted.
  VLPfill_rect(0, 0, 640, 480);
  EXPECT_EQ(VLPget_pixel(101, 101), C_FRAME);
  EXPECT_EQ(VLPget_pixel(102, 102), 3);
  EXPECT_EQ(VLPget_pixel(99, 99), 0);
}

// A border as wide as the interface file allows covers the window with its
// colour, at once (frames wider than the window were drawn row by row).
TEST_F(Draw, BorderWiderThanTheWindowFillsIt) {
  // A border of 1048576 pixels exceeds both sides of the 400 x 300 window, so it has to be cut to
  // the window: all 120000 pixels take the frame colour and the neighbours outside stay 0.
  Win[W_PANEL].bordersize = 1 << 20;
  drawwindow(W_PANEL);
  EXPECT_EQ(count_color(100, 100, 400, 300, C_FRAME), 400 * 300);
  EXPECT_EQ(VLPget_pixel(99, 99), 0);
  EXPECT_EQ(VLPget_pixel(500, 400), 0);
}

TEST_F(Draw, WindowSkipsInvisibleButtons) {
  drawwindow(W_ROOT);
  EXPECT_EQ(count_color(180, 20, 60, 20, C_WINBG), 60 * 20);  // "ghost"
  EXPECT_EQ(count_color(20, 20, 80, 20, C_FACE) > 0, true);   // "run"
}

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

int half_away_from_zero(int v) { return v >= 0 ? (v + 1) / 2 : -((-v + 1) / 2); }

// Compares the inside of a button (its bevel excluded) with a face filled
// by hand and texts drawn at the given baselines.
struct LabelLine {
  const char* text;
  int x, y;
};

// Coordinates are those of the surface. The expected picture is painted over the button itself, so
// the button's own pixels are destroyed by the call, and a caller must draw the button again
// before the next comparison.
void expect_inside(int bx, int by, int bw, int bh, const std::vector<LabelLine>& lines, int color,
                   const int* triangle = nullptr) {
  // Grabbed before the fill below overwrites it. Two pixels are left out on each side, which is
  // the border plus the bevel.
  const auto got = grab(bx + 2, by + 2, bw - 4, bh - 4);
  VLsetcolor(C_FACE);
  VLPfill_rect(bx, by, bw, bh);
  VLsetcolor(color);
  VLsetfont(LARGE);
  for (const auto& l : lines) draw_string(l.x, l.y, l.text);
  if (triangle) VLPfillpoly(3, triangle);
  EXPECT_EQ(got, grab(bx + 2, by + 2, bw - 4, bh - 4));
}

TEST_F(Draw, OneLineLabelPlacement) {
  const int b = button(W_PANEL, "label");  // 80 x 20 at surface (140, 110)
  // The font has to be chosen before measuring, since width and height are those of the current
  // font.
  VLsetfont(LARGE);
  const int twd = VLtextwidth("Run"), tht = VLtextheight("Run");
  // The spare height is halved and rounded up. For a text 13 pixels high, 20 - 13 = 7 gives 4, so
  // the baseline is at 110 + 13 + 4 = 127.
  const int yt = 110 + tht + half_away_from_zero(20 - tht);
  // Only xt changes with the position: centred text halves the spare width, left text starts 5
  // pixels in, and right text ends 6 pixels before the button's right edge.
  struct Case {
    BtnLabPosType pos;
    int xt;
  } cases[] = {
      {CENTER, 140 + (80 - twd) / 2},
      {LEFT, 140 + 5},
      {RIGHT, 140 + 80 - twd - 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    Win[W_PANEL].wb[b].labpos = c.pos;
    VLPsetcurrentwindow(W_PANEL);
    drawbutton(W_PANEL, b, 0);
    expect_inside(140, 110, 80, 20, {{"Run", c.xt, yt}}, C_EFG);
  }
}

// The @ in the label separates its two lines. Each is centred by its own width, so the shorter one
// does not start below the first letter of the longer one.
TEST_F(Draw, TwoLineLabelEachLinePlacedByItsWidth) {
  const int b = button(W_PANEL, "two");  // "Load@Sim", 80 x 32 at surface (230, 110)
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, b, 0);
  VLsetfont(LARGE);
  const int tht = VLtextheight("");
  // The block is two lines plus 2 pixels high. With a line height of 13 the first baseline is 110
  // + 13 + (32 - 26 - 2) / 2 = 125, and the second follows 13 lower at 138.
  const int yt = 110 + tht + (32 - 2 * tht - 2) / 2;
  expect_inside(
      230, 110, 80, 32,
      {{"Load", 230 + (80 - VLtextwidth("Load")) / 2, yt}, {"Sim", 230 + (80 - VLtextwidth("Sim")) / 2, yt + tht}},
      C_EFG);
}

TEST_F(Draw, LabelsMarkedNoTextDrawNone) {
  const int b = button(W_PANEL, "bevel");
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, b, 0);
  EXPECT_EQ(count_color(110, 110, 20, 10, C_EFG), 0);
}

TEST_F(Draw, ArrowAfterTheLabel) {
  const int b = button(W_PANEL, "arrow");  // "Go" + down arrow, 60 x 20 at surface (320, 110)
  Win[W_PANEL].wb[b].labpos = LEFT;
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, b, 0);
  VLsetfont(LARGE);
  const int twd = VLtextwidth("Go"), tht = VLtextheight("");
  // The arrow's box is the button less 8 pixels each way, 52 x 12, and the triangle is as wide as
  // that box is high. For a label 15 pixels wide, left is 325 + 15 + (52 - 12) / 2 + 4 = 364 and
  // right is 376.
  const int awd = 60 - 8, aht = 20 - 8, dim = aht;
  const int xt = 325;
  const int left = xt + twd + (awd - dim) / 2 + 4, top = 110 + (aht - dim) / 2 + 4;
  const int right = left + dim, bottom = top + dim;
  // Three x, y pairs: the tip at the bottom centre, then the two ends of the flat top edge.
  const int t[6] = {(left + right) / 2, bottom, left, top, right, top};
  expect_inside(320, 110, 60, 20, {{"Go", xt, 110 + tht + half_away_from_zero(20 - tht)}}, C_EFG, t);
}

TEST_F(Draw, ArrowShapesPointTheirWay) {
  const int b = button(W_PANEL, "arrow");
  VLButton& bt = Win[W_PANEL].wb[b];
  bt.labpos = LEFT;
  // The button's text is heap memory, so the old string is freed and the new one is allocated in
  // the same way.
  free(bt.text);
  bt.text = str_dup("");
  // Empty label: the arrow box starts at the button's left edge.
  const int left = 320 + 20 + 4, top = 114, dim = 12;
  // For the up arrow the box starts at (344, 114): (350, 116) just under the tip must be inked and
  // (345, 115) beside it must not. A triangle pointing down would cover that second pixel.
  struct Case {
    ArrowSymType sym;
    int inkx, inky;      // a pixel the triangle covers
    int blankx, blanky;  // a pixel of its box it leaves
  } cases[] = {
      {UP_ARROW_SYM, left + dim / 2, top + 2, left + 1, top + 1},
      {DOWN_ARROW_SYM, left + dim / 2, top + dim - 3, left + 1, top + dim - 1},
      {LEFT_ARROW_SYM, left + 1, top + dim / 2, left + dim - 1, top + 1},
      {RIGHT_ARROW_SYM, left + dim - 2, top + dim / 2, left + 1, top + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sym);
    bt.arrow = c.sym;
    VLPsetcurrentwindow(W_PANEL);
    drawbutton(W_PANEL, b, 0);
    EXPECT_EQ(VLPget_pixel(c.inkx, c.inky), C_EFG);
    EXPECT_EQ(VLPget_pixel(c.blankx, c.blanky), C_FACE);
  }
}

// The diagonal needs three things at once: the status DISABLED, the diagonals switch and a border.
// TMP_DISABLED gets no diagonal, yet its label takes the disabled colour just as DISABLED does.
TEST_F(Draw, DisabledDiagonalAndLabelColour) {
  const int b = button(W_PANEL, "label");
  struct Case {
    ButtonStatusType st;
    int diagonals, border;
    bool diagonal;
  } cases[] = {
      {DISABLED, 1, 1, true},  {TMP_DISABLED, 1, 1, false}, {DISABLED, 0, 1, false},
      {DISABLED, 1, 0, false}, {ENABLED, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.st << " " << c.diagonals << " " << c.border);
    Win[W_PANEL].wb[b].active = c.st;
    Win[W_PANEL].wb[b].border = c.border;
    InfState.diagonals = c.diagonals;
    VLPsetcurrentwindow(W_PANEL);
    drawbutton(W_PANEL, b, 0);
    // The diagonal shares its colour with the border, so the count leaves out two pixels on each
    // side; otherwise the border alone would make it positive.
    EXPECT_EQ(count_color(142, 112, 76, 16, C_BORDER) > 0, c.diagonal);
    EXPECT_EQ(count_color(140, 110, 80, 20, C_EFG) > 0, c.st == ENABLED);
    EXPECT_EQ(count_color(140, 110, 80, 20, C_DFG) > 0, c.st != ENABLED);
  }
  // The diagonal runs from the bottom-left to the top-right corner.
  Win[W_PANEL].wb[b].active = DISABLED;
  // Set again because the last row of the loop left the button enabled.
  Win[W_PANEL].wb[b].border = 1;
  InfState.diagonals = 1;
  drawbutton(W_PANEL, b, 0);
  EXPECT_EQ(VLPget_pixel(140, 129), C_BORDER);
  // The middle of a line from (140, 129) to (219, 110) is (179.5, 119.5), so either rounding of y
  // is accepted.
  EXPECT_TRUE(VLPget_pixel(179, 119) == C_BORDER || VLPget_pixel(179, 120) == C_BORDER);
  EXPECT_EQ(VLPget_pixel(219, 110), C_BORDER);  // the frame's corner; the line stops one short
  EXPECT_TRUE(VLPget_pixel(218, 110) == C_BORDER || VLPget_pixel(218, 111) == C_BORDER ||
              VLPget_pixel(217, 111) == C_BORDER);
}

// The whole 80 x 20 rectangle must turn to background, border and bevel included.
TEST_F(Draw, EraseButtonPaintsWindowBackground) {
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, button(W_PANEL, "label"), 0);
  erasebutton(W_PANEL, button(W_PANEL, "label"));
  EXPECT_EQ(count_color(140, 110, 80, 20, C_WINBG), 80 * 20);
}

// All 1500 pixels have the face colour, which leaves no room for a border, a bevel or a label.
TEST_F(Draw, DragAreaIsAFaceOnly) {
  VLPsetcurrentwindow(W_PANEL);
  drawbutton(W_PANEL, button(W_PANEL, "area"), 0);
  EXPECT_EQ(count_color(110, 160, 50, 30, C_WHITE), 50 * 30);
}

// ---------------------------------------------------------------------------
// Graphics
// ---------------------------------------------------------------------------

TEST_F(Draw, GraphicsTypes) {
  // Drawing the window also draws its graphics; the numbers in the comments below are their types.
  drawwindow(W_PANEL);
  // 1: thin line (110,220)-(160,220) without its last pixel.
  EXPECT_EQ(count_color(110, 220, 51, 1, C_BLACK), 50);
  EXPECT_EQ(VLPget_pixel(160, 220), C_WINBG);
  // 2, not vertical: its second line is horizontal at y + 1 whatever the end point.
  EXPECT_EQ(count_color(110, 231, 50, 1, C_BLACK), 50);
  EXPECT_EQ(VLPget_pixel(160, 231), C_WINBG);
  // 2, vertical: two columns.
  EXPECT_EQ(count_color(180, 220, 2, 40, C_BLACK), 80);
  EXPECT_EQ(count_color(180, 260, 2, 1, C_BLACK), 0);
  // 3 filled, 4 outlined twice.
  EXPECT_EQ(count_color(200, 220, 20, 10, C_BLACK), 200);
  // The outer outline of 20 x 10 has 2 * 20 + 2 * 8 = 56 pixels, and the inner one of 18 x 8 has 2
  // * 18 + 2 * 6 = 48. The first pixel inside both is (232, 222).
  EXPECT_EQ(count_color(230, 220, 20, 10, C_BLACK), 56 + 48);
  EXPECT_EQ(VLPget_pixel(232, 222), C_WINBG);
  // 6: the text over its shadow, one pixel down and right.
  int l1, t1, r1, b1, l2, t2, r2, b2;
  // Only the right and bottom edges are compared, because the text lies over its shadow and may
  // hide the shadow's left and top pixels.
  ASSERT_TRUE(ink_box(102, 280, 200, 30, C_WHITE, &l1, &t1, &r1, &b1));
  ASSERT_TRUE(ink_box(102, 280, 200, 30, C_BLACK, &l2, &t2, &r2, &b2));
  EXPECT_EQ(r2, r1 + 1);
  EXPECT_EQ(b2, b1 + 1);
}

// ---------------------------------------------------------------------------
// Shaded frame
// ---------------------------------------------------------------------------

TEST_F(Draw, ShadedFrameAroundARectangle) {
  // The frame lies outside the rectangle: 4 x 3 with two pixels added on every side gives the 8 x
  // 7 picture, and the middle stays untouched. Where the two colours meet, at the top right and
  // bottom left, a diagonal of pixels is left unpainted.
  VLPsetcurrentwindow(W_ROOT);
  VLsetcolor(3);
  drawshadedframe(10, 10, 4, 3, C_TL, C_BR);
  EXPECT_EQ(art(8, 8, 8, 7, L),
            "TTTTTTT.\n"
            "TTTTTT.R\n"
            "TT....RR\n"
            "TT....RR\n"
            "TT....RR\n"
            "T.RRRR.R\n"
            ".RRRRRR.\n");
  EXPECT_EQ(VLgetcolor(), 3);
}

// ---------------------------------------------------------------------------
// Popup menus
// ---------------------------------------------------------------------------

// The "checks" menu: 300, 52, 100 wide; One (checked), Hidden (invisible), Two, Three (disabled).
constexpr int MX = 300, MY = 52, MW = 100;

// Paints the expected menu by hand over the real one and compares the two. The second number of
// each pair is the background of that row. After a match the screen looks as before, so a test can
// go on moving the highlight.
void expect_menu_rows(const std::vector<std::pair<int, int>>& rowbg) {
  const Popupmenu& m = Popups[0];
  const auto got = grab(MX, MY, MW, m.ht);
  VLsetcolor(m.bg);
  VLPfill_rect(MX, MY, MW, m.ht);
  VLsetcolor(m.bcolor);
  VLPframe_rect(MX, MY, MW, m.ht);
  const char* labels[] = {"One", "Two", "Three"};
  // Item 1 is invisible and takes no row, so rows 0, 1 and 2 show items 0, 2 and 3.
  const int items[] = {0, 2, 3};
  VLsetfont(LARGE);
  for (int row = 0; row < 3; row++) {
    VLsetcolor(rowbg[row].second);
    // A row is a band 15 pixels high starting 3 below the menu's top, so row 1 covers y 70 to 84.
    // It is inset by one pixel at the left and right to spare the frame.
    if (rowbg[row].second != m.bg) VLPfill_rect(MX + 1, MY + 15 * row + 3, MW - 2, 15);
    const Menuitem& it = m.item[items[row]];
    VLsetcolor(it.active == ENABLED ? m.enablefg : m.disablefg);
    draw_string(MX + 16, MY + 15 * row + 15, labels[row]);
    if (it.checked) draw_string(MX + 6, MY + 15 * row + 15, "*");
  }
  EXPECT_EQ(got, grab(MX, MY, MW, m.ht));
}

TEST_F(Draw, PopupOpensWithCheckMarksAndClosesRestoringTheScreen) {
  drawwindow(W_ROOT);
  drawwindow(W_PANEL);
  // The panel is current, not the root, so that the last check can tell whether closing the menu
  // brings back the earlier window.
  VLPsetcurrentwindow(W_PANEL);
  const auto before = grab(0, 0, 640, 480);
  createpopupmenu(0);
  // Three visible rows of 15 pixels plus 7 give 52; the invisible item adds no height.
  EXPECT_EQ(Popups[0].ht, 15 * 3 + 7);
  EXPECT_EQ(InfState.level, 2);
  EXPECT_EQ(InfState.activepopupwindow, 0);
  EXPECT_EQ(InfState.cw, W_ROOT);
  // A popup saves the screen under it in store 1, and that store is released when the menu closes.
  EXPECT_EQ(InfState.backingstore[1].inuse, 1);
  EXPECT_EQ(Popups[0].active, 1);
  expect_menu_rows({{0, Popups[0].bg}, {1, Popups[0].bg}, {2, Popups[0].bg}});
  removepopup();
  EXPECT_EQ(grab(0, 0, 640, 480), before);
  EXPECT_EQ(InfState.level, 1);
  EXPECT_EQ(InfState.activepopupwindow, -1);
  EXPECT_EQ(InfState.backingstore[1].inuse, 0);
  EXPECT_EQ(Popups[0].active, 0);
  EXPECT_EQ(InfState.cw, W_PANEL);
}

// Moving the highlight has to repaint two rows: the one left goes back to the menu's background
// and the one entered takes the highlight. Leaving the menu only does the first.
TEST_F(Draw, HighlightFollowsThePointerRowByRow) {
  drawwindow(W_ROOT);
  createpopupmenu(0);
  const int bg = Popups[0].bg;
  highlight(350, MY + 3 + 15 + 5);  // row 1 ("Two")
  // olditemslot counts the visible rows while olditem is the index in the menu's item list, so
  // they differ after the hidden item: row 1 is item 2.
  EXPECT_EQ(olditemslot, 1);
  EXPECT_EQ(olditem, 2);
  expect_menu_rows({{0, bg}, {1, C_HILITE}, {2, bg}});
  highlight(350, MY + 35);  // row 1 to row 2
  expect_menu_rows({{0, bg}, {1, bg}, {2, C_HILITE}});
  highlight(350, MY + 20);  // back to row 1
  highlight(200, 200);      // outside: row 1 plain again
  EXPECT_EQ(olditemslot, -1);
  expect_menu_rows({{0, bg}, {1, bg}, {2, bg}});
}

// The points lie on both sides of each limit. Inside are x 301 to 399 and y 54 to 98, which is
// less than the drawn box: its last rows, 99 to 103, select nothing.
TEST_F(Draw, HighlightBoundsAreStrict) {
  drawwindow(W_ROOT);
  createpopupmenu(0);
  struct Case {
    int x, y, row;
  } cases[] = {
      {MX, MY + 10, -1},     {MX + 1, MY + 10, 0}, {MX + MW - 1, MY + 10, 0}, {MX + MW, MY + 10, -1},
      {MX + 50, MY + 1, -1}, {MX + 50, MY + 2, 0}, {MX + 50, MY + 46, 2},     {MX + 50, MY + 47, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    highlight(c.x, c.y);
    EXPECT_EQ(olditemslot, c.row);
  }
}

TEST_F(Draw, ToggleCheckRedrawsTheRowWhereTheItemIsShown) {
  drawwindow(W_ROOT);
  createpopupmenu(0);
  const int bg = Popups[0].bg;
  Cursy = 300;             // pointer away from the menu
  // Takes the item's index, not its row. Used as a row number, 2 would repaint "Three" and leave
  // "Two" with its old mark.
  toggle_check(0, 2, bg);  // "Two", shown in row 1 after an invisible item
  EXPECT_EQ(Popups[0].item[2].checked, 1);
  expect_menu_rows({{0, bg}, {1, bg}, {2, bg}});
  // Under the pointer the row takes the highlight colour.
  Cursy = MY + 20;
  // The pointer's y of 72 falls in the band of row 1, so the highlight wins over the background
  // passed in.
  toggle_check(0, 2, bg);
  EXPECT_EQ(Popups[0].item[2].checked, 0);
  expect_menu_rows({{0, bg}, {1, C_HILITE}, {2, bg}});
}

// The item starts out checked, so the first call clears the flag and the second sets it. With the
// menu closed nothing may be drawn, as the menu's place on the screen belongs to other windows.
TEST_F(Draw, ToggleCheckOfAClosedMenuOnlyFlips) {
  const auto before = grab(0, 0, 640, 480);
  toggle_check(0, 0, Popups[0].bg);
  EXPECT_EQ(Popups[0].item[0].checked, 0);
  toggle_check(0, 0, Popups[0].bg);
  EXPECT_EQ(Popups[0].item[0].checked, 1);
  EXPECT_EQ(grab(0, 0, 640, 480), before);
}

// Every popup uses the same backing store, so the first must be removed before another opens. The
// expected message is a regular expression, hence the escaped full stop.
TEST_F(Draw, SecondPopupIsFatal) {
  createpopupmenu(0);
  EXPECT_FATAL(createpopupmenu(1), "Error - bstore 1 is already occupied\\.");
}

// ---------------------------------------------------------------------------
// Modal switching
// ---------------------------------------------------------------------------

TEST_F(Draw, ModalWindowSwitchesButtonsBelowOffAndOnAgain) {
  // The panel is marked active so that it is drawn and lies below the dialog as a second window
  // whose buttons must be switched off.
  Win[W_PANEL].active = 1;
  VLredrawactivewindows();
  VLdrawnamedwindow("dialog", 1, 1);
  const VLButton* rb = Win[W_ROOT].wb;
  EXPECT_EQ(InfState.level, 2);
  // For an open window, active holds the level it was opened on: 1 for the panel, 2 for the dialog
  // above it.
  EXPECT_EQ(Win[W_DIALOG].active, 2);
  // Enabled buttons become TMP_DISABLED instead of DISABLED. That difference is what lets closing
  // the dialog enable "run" again and leave "off", which was disabled from the start, as it is.
  EXPECT_EQ(rb[button(W_ROOT, "run")].active, TMP_DISABLED);
  EXPECT_EQ(rb[button(W_ROOT, "off")].active, DISABLED);
  EXPECT_EQ(rb[button(W_ROOT, "slider")].active, ENABLED);  // drag areas keep their state
  EXPECT_EQ(rb[button(W_ROOT, "ghost")].active, INVISIBLE);
  EXPECT_EQ(Win[W_PANEL].wb[button(W_PANEL, "label")].active, TMP_DISABLED);
  EXPECT_EQ(Win[W_DIALOG].wb[0].active, ENABLED);
  // The label turned to the disabled colour; no diagonal for a switched-off button.
  EXPECT_EQ(count_color(20, 20, 80, 20, C_EFG), 0);
  EXPECT_GT(count_color(20, 20, 80, 20, C_DFG), 0);
  // Counted inside the bevel, because the button's border has the same colour as a diagonal.
  EXPECT_EQ(count_color(22, 22, 76, 16, C_BORDER), 0);
  EXPECT_EQ(InfState.cw, W_DIALOG);

  VLremovenamedwindow("dialog");
  EXPECT_EQ(InfState.level, 1);
  EXPECT_EQ(Win[W_DIALOG].active, 0);
  EXPECT_EQ(rb[button(W_ROOT, "run")].active, ENABLED);
  EXPECT_EQ(rb[button(W_ROOT, "off")].active, DISABLED);
  EXPECT_EQ(Win[W_PANEL].wb[button(W_PANEL, "label")].active, ENABLED);
  EXPECT_EQ(count_color(20, 20, 80, 20, C_DFG), 0);
  EXPECT_GT(count_color(20, 20, 80, 20, C_EFG), 0);
  EXPECT_EQ(InfState.cw, W_ROOT);
}

// Compares the whole screen, so leftovers outside the dialog's rectangle would show as well. The
// check for a difference while the dialog is up proves that there was something to restore.
TEST_F(Draw, BackingStoreRestoresTheScreenUnderAWindow) {
  Win[W_PANEL].active = 1;
  VLredrawactivewindows();
  const auto before = grab(0, 0, 640, 480);
  VLdrawnamedwindow("dialog", 1, 1);
  // The dialog uses store 4, apart from store 1 of the popup menus.
  EXPECT_EQ(InfState.backingstore[4].inuse, 1);
  EXPECT_EQ(Win[W_DIALOG].bstore, 1);
  EXPECT_NE(grab(0, 0, 640, 480), before);
  VLremovenamedwindow("dialog");
  EXPECT_EQ(InfState.backingstore[4].inuse, 0);
  // The restored buttons below were redrawn enabled, as they were before.
  EXPECT_EQ(grab(0, 0, 640, 480), before);
}

// With 0 as the second argument nothing is saved, so removing the window cannot bring back what
// was below. Its pixels stay until something draws over them, though the level still drops to 1.
TEST_F(Draw, WindowWithoutStoreStaysOnScreenWhenRemoved) {
  VLredrawactivewindows();
  VLdrawnamedwindow("dialog", 0, 1);
  const auto shown = grab(200, 180, 240, 100);
  VLremovenamedwindow("dialog");
  EXPECT_EQ(grab(200, 180, 240, 100), shown);
  EXPECT_EQ(InfState.level, 1);
}

TEST_F(Draw, BackingStoreFatalErrors) {
  // Asking for a store while the interface has none is fatal. The switch goes back on below so
  // that the second error can be reached.
  InfState.winbstore = 0;
  EXPECT_FATAL(VLdrawnamedwindow("dialog", 1, 1),
               "Error - interface was not initialized withbacking store\\.\nIn VLinterfaceinit, pass BSTORE");
  InfState.winbstore = 1;
  VLdrawnamedwindow("dialog", 1, 1);
  // The dialog is still open and holds store 4, so drawing it again without removing it first is
  // fatal.
  EXPECT_FATAL(VLdrawnamedwindow("dialog", 1, 1), "Error - backing store 4 is already occupied\\.");
}

// ---------------------------------------------------------------------------
// Last control
// ---------------------------------------------------------------------------

TEST_F(Draw, LastControlRecordedAndCleared) {
  // The type decides which part of control counts: a window's control is kept by name, a menu's by
  // number.
  setlastcontrol(WINDOW, "root", "run", 0);
  ControlType c{};
  VLgetlastcontrol(&c);
  EXPECT_EQ(c.type, WINDOW);
  EXPECT_STREQ(c.gname, "root");
  EXPECT_STREQ(c.control.name, "run");
  // The time is text of the form HH:MM:SS, eight characters with colons at places 2 and 5.
  ASSERT_EQ(strlen(c.time), 8u);
  EXPECT_EQ(c.time[2], ':');
  EXPECT_EQ(c.time[5], ':');

  setlastcontrol(MENU, "checks", nullptr, 3);
  VLgetlastcontrol(&c);
  EXPECT_EQ(c.type, MENU);
  EXPECT_EQ(c.control.number, 3);

  // Names of 200 characters must be cut to 80 rather than run past their fields.
  const std::string longname(200, 'x');
  setlastcontrol(WINDOW, longname.c_str(), longname.c_str(), 0);
  EXPECT_EQ(strlen(InfState.lastcontrol.gname), 80u);
  EXPECT_EQ(strlen(InfState.lastcontrol.control.name), 80u);

  // Clearing empties the name and sets the number to -1, because 0 would be a valid item number.
  VLclearlastcontrol();
  VLgetlastcontrol(&c);
  EXPECT_EQ(c.type, NONE);
  EXPECT_STREQ(c.gname, "");
  EXPECT_EQ(c.control.number, -1);
  EXPECT_EQ(strlen(c.time), 8u);  // the time is kept
}

}  // namespace
