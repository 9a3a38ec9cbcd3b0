// Public operations: look-ups, clamping, state changes, text and figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "screen.h"
#include "ui/draw.h"
#include "ui/events.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

// Exercises the public VL calls on a screen that build_screen sets up anew before each test.
// Results are read back from the shared tables Win, Popups and InfState, from pixels grabbed off
// the surface, and from the error log. Calls that draw in the current window need it chosen first,
// and their coordinates are relative to it: the panel starts at (100, 100), so its point (10, 10)
// is (110, 110) on the surface. Tests of pure state changes compare the whole surface before and
// after.
class Public : public ::testing::Test {
 protected:
  void SetUp() override { build_screen(); }
};

// Draws s at surface (x, y) as the reference of a text operation.
std::vector<int> reference_text(int x, int y, const char* s, int gx, int gy, int gw, int gh) {
  // The ground is colour 0 and not the window background, so the reference matches text written on
  // a window that has not been painted. The clip is left at the whole surface afterwards.
  VLsetcolor(0);
  VLPset_clip_rect(0, 0, 640, 480);
  VLPfill_rect(gx, gy, gw, gh);
  VLsetcolor(C_TEXT);
  // The text is drawn from a local copy, which holds at most 127 characters.
  char buf[128];
  snprintf(buf, sizeof buf, "%s", s);
  VLPdraw_string(x, y, buf);
  return grab(gx, gy, gw, gh);
}

// ---------------------------------------------------------------------------
// Clamping
// ---------------------------------------------------------------------------

TEST_F(Public, SetWindowSpecsKeepsTheWindowOnTheSurface) {
  // The rule behind the table: if x + width is not below 640, x becomes 640 - width. With x = 600
  // and a width of 100 that gives 540. A window as wide as the surface ignores the new x and keeps
  // its 200.
  struct Case {
    int x, wd;  // wd 0: no new width
    int wantx, wantwd;
  } cases[] = {
      {600, 0, 400, 240},                         // dialog is 240 wide: 600 + 240 reaches past 640
      {-20, 0, -20, 240},                         // a negative origin is used unchanged
      {399, 0, 399, 240},                         // 399 + 240 = 639 < 640
      {401, 0, 400, 240},                         // 641 is not below 640: 640 - 240
      {600, 100, 540, 100}, {10, 640, 200, 640},  // as wide as the surface: x unchanged
      {10, -5, 10, 240},                          // a width of 0 or less is ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.wd);
    // Rebuilt for each case, because an earlier case would otherwise leave its own x and width
    // behind. The full-width case depends on x still being 200.
    build_screen();
    // A null pointer means that the value is not given, so 0 in the table stands for leaving the
    // width alone.
    const int* wd = c.wd != 0 ? &c.wd : nullptr;
    VLsetwindowspecs("Dialog", &c.x, nullptr, wd, nullptr);
    EXPECT_EQ(Win[W_DIALOG].x, c.wantx);
    EXPECT_EQ(Win[W_DIALOG].wd, c.wantwd);
    EXPECT_EQ(Win[W_DIALOG].y, 180);
  }
  // Both values arrive in one call and the new height counts for the clamp: 450 + 50 = 500 passes
  // the bottom edge, so y becomes 480 - 50 = 430.
  const int y = 450, ht = 50;
  VLsetwindowspecs("dialog", nullptr, &y, nullptr, &ht);
  EXPECT_EQ(Win[W_DIALOG].y, 430);
  EXPECT_EQ(Win[W_DIALOG].ht, 50);
}

TEST_F(Public, SetMenuOriginClampsWithTheLastHeight) {
  // The clamp uses the height stored in the menu, so the test sets one. 600 + 120 passes 640,
  // which gives x = 520; 470 + 52 passes 480, which gives y = 428.
  Popups[1].ht = 52;
  const int x = 600, y = 470;
  VLsetmenuorigin("MENU", &x, &y);
  EXPECT_EQ(Popups[1].x, 640 - 120);
  EXPECT_EQ(Popups[1].y, 480 - 52);
  // With a null y only x changes, and the clamped 428 from the call before is kept.
  const int x2 = 5;
  VLsetmenuorigin("menu", &x2, nullptr);
  EXPECT_EQ(Popups[1].x, 5);
  EXPECT_EQ(Popups[1].y, 428);
}

// ---------------------------------------------------------------------------
// Fatal look-ups
// ---------------------------------------------------------------------------

TEST_F(Public, MissingNamesAreFatal) {
  // Lambdas that capture nothing convert to plain function pointers, so each failing call can sit
  // in the table beside its message. The messages are regular expressions, hence the escaped bars
  // and dots. The word before the missing name differs between calls, for example "item" when
  // disabling and "menu item" when toggling a check.
  struct Case {
    void (*op)();
    const char* message;
  } cases[] = {
      {[] { VLdrawnamedwindow("nosuch", 0, 0); }, "getname: Couldn't find \\|window\\| named \\|nosuch\\|"},
      {[] { VLenablebutton("root", "nosuch", 0); }, "getname: Couldn't find \\|button\\| named \\|nosuch\\|"},
      {[] { VLgetdragareaspecs("root", "zz", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); },
       "Couldn't find \\|button\\| named \\|zz\\|"},
      {[] { VLgetfieldrect("zz", nullptr, nullptr, nullptr, nullptr, nullptr); }, "\\|field\\| named \\|zz\\|"},
      {[] { VLcreatenamedpopup("zz"); }, "\\|popup\\| named \\|zz\\|"},
      {[] { VLdisablemenuitem("checks", "zz"); }, "\\|item\\| named \\|zz\\|"},
      {[] { VLtogglecheck("checks", "zz"); }, "\\|menu item\\| named \\|zz\\|"},
      {[] { VLgetmenuitemnum("checks", "zz"); }, "\\|menu item\\| named \\|zz\\|"},
      {[] { VLwwritenamedmsg(0, 0, "zz"); }, "\\|message\\| named \\|zz\\|"},
      {[] { VLactivatefunction("zz"); }, "\\|function\\| named \\|zz\\|"},
      {[] { VLsetwindowspecs("zz", nullptr, nullptr, nullptr, nullptr); },
       "Invalid window \\|zz\\| in set window origin\\."},
      {[] { VLsetmenuorigin("zz", nullptr, nullptr); }, "Invalid popup \\|zz\\| in set menu origin\\."},
      {[] { VLenablemenuitem("checks", nullptr); }, "Error: no name given to 'VLenablemenuitem'\\."},
      {[] { VLdisablemenuitem("checks", nullptr); }, "Error: no name given to 'VLdisablemenuitem'\\."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FATAL(c.op(), c.message);
  }
}

// These look-ups are not fatal on a miss: an unknown message gives an empty string and an item
// number outside the menu gives null. Items count from 0, and names match in any letter case.
TEST_F(Public, QuietLookups) {
  EXPECT_STREQ(VLgetmsg("nosuch"), "");
  EXPECT_STREQ(VLgetmsg("ALERT1"), "Something needs attention");
  EXPECT_EQ(VLgetmenuitemname("checks", 4), nullptr);
  EXPECT_EQ(VLgetmenuitemname("checks", -1), nullptr);
  EXPECT_STREQ(VLgetmenuitemname("checks", 3), "three");
  EXPECT_EQ(VLgetmenuitemnum("Checks", "TWO"), 2);
}

// ---------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------

TEST_F(Public, RedrawActiveWindowsByLevelThenIndex) {
  Win[W_PANEL].active = 1;  // drawn after the dialog if index order alone counted
  Win[W_DIALOG].active = 2;
  Win[W_DIALOG].bgcolor = C_WHITE;
  InfState.level = 2;
  EXPECT_EQ(VLredrawactivewindows(), 1);
  // This point lies in both windows, so white shows that the dialog at level 2 was painted last.
  // The next point, left of the dialog's x of 200, belongs to the panel alone.
  EXPECT_EQ(VLPget_pixel(250, 200), C_WHITE);
  EXPECT_EQ(VLPget_pixel(150, 150), C_WINBG);
}

// A window that is not active is left undrawn, and the root stays current.
TEST_F(Public, RedrawOfAHiddenWindowDrawsNothing) {
  const auto before = grab(0, 0, 640, 480);
  VLredrawnamedwindow("dialog");
  EXPECT_EQ(grab(0, 0, 640, 480), before);
  EXPECT_EQ(InfState.cw, W_ROOT);
}

TEST_F(Public, RemovingTheAlertClearsAlertUp) {
  VLdrawnamedwindow("alert", 0, 1);
  // Set by hand, since the window is raised here without VLalert. Both ways of removing the alert
  // must clear the flag, while removing another top window must leave it alone.
  AlertUp = 1;
  VLremovenamedwindow("ALERT");
  EXPECT_EQ(AlertUp, 0);

  VLdrawnamedwindow("alert", 0, 1);
  AlertUp = 1;
  VLremovetopwindow();
  EXPECT_EQ(AlertUp, 0);
  EXPECT_EQ(Win[W_ALERT].active, 0);

  VLdrawnamedwindow("dialog", 0, 1);
  AlertUp = 1;
  VLremovetopwindow();  // not the alert
  EXPECT_EQ(AlertUp, 1);
  EXPECT_EQ(Win[W_DIALOG].active, 0);
}

// Activation takes over the current level, so active becomes 2 and not just 1. It also turns the
// temporarily disabled button back to ENABLED, the state it needs to be used again.
TEST_F(Public, SetActiveAndDeactiveDrawNothing) {
  InfState.level = 2;
  Win[W_DIALOG].wb[0].active = TMP_DISABLED;
  VLsetactivenamedwindow("dialog");
  EXPECT_EQ(Win[W_DIALOG].active, 2);
  EXPECT_EQ(Win[W_DIALOG].wb[0].active, ENABLED);
  VLsetdeactivenamedwindow("dialog");
  EXPECT_EQ(Win[W_DIALOG].active, 0);
  // Only the label of the re-enabled button is drawn.
  EXPECT_EQ(count_color(0, 0, 640, 480, C_FACE), 0);
}

TEST_F(Public, CurrentWindowNameAndSpecs) {
  VLsetcurrentnamedwindow("PANEL");
  char name[VL_CONTROL_TEXT];
  // The call returns the buffer it was given, and the text is the stored name, "panel", not the
  // capitals used to choose the window.
  EXPECT_EQ(VLgetcurrentwindowname(name), name);
  EXPECT_STREQ(name, "panel");
  // The start values of -1 differ from the expected ones, so an output that was never written
  // would fail the checks. The specs can be read although the panel is not active.
  int x = -1, ht = -1, active = -1;
  VLgetwindowspecs("panel", &x, nullptr, nullptr, &ht, &active);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(ht, 300);
  EXPECT_EQ(active, 0);
}

// ---------------------------------------------------------------------------
// Buttons, drag areas, fields
// ---------------------------------------------------------------------------

TEST_F(Public, ButtonStateChangesMakeTheWindowCurrent) {
  // The last argument asks for a redraw: with 0 only the state changes and the surface stays the
  // same, with 1 the button is drawn as well. The window becomes current either way.
  const auto before = grab(0, 0, 640, 480);
  VLdisablebutton("panel", "label", 0);
  EXPECT_EQ(Win[W_PANEL].wb[1].active, DISABLED);
  EXPECT_EQ(InfState.cw, W_PANEL);
  EXPECT_EQ(grab(0, 0, 640, 480), before);

  // Moves back to the root, so that the next check of the current window proves a real change.
  VLsetcurrentnamedwindow("root");
  VLenablebutton("panel", "label", 1);
  EXPECT_EQ(InfState.cw, W_PANEL);
  EXPECT_GT(count_color(140, 110, 80, 20, C_EFG), 0);

  // Hiding the button with a redraw paints its whole 80 x 20 rectangle in the window background.
  VLinvisiblebutton("panel", "label", 1);
  EXPECT_EQ(Win[W_PANEL].wb[1].active, INVISIBLE);
  EXPECT_EQ(count_color(140, 110, 80, 20, C_WINBG), 80 * 20);

  VLvisiblebutton("panel", "label", 0);
  EXPECT_EQ(Win[W_PANEL].wb[1].active, ENABLED);
}

// A null pointer skips a value, both when reading and when setting. Setting x alone to 5 leaves y
// at 20, and setting the field's y and colour leaves its x at 50.
TEST_F(Public, SpecsThroughNonNullPointersOnly) {
  int x = -1, wd = -1, status = 99, bg = -1;
  VLgetbuttonspecs("root", "off", &x, nullptr, &wd, nullptr, &status);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(wd, 60);
  EXPECT_EQ(status, DISABLED);
  const int nx = 5, nbg = C_WHITE;
  VLsetbuttonspecs("root", "off", &nx, nullptr, nullptr, nullptr, &nbg);
  EXPECT_EQ(Win[W_ROOT].wb[1].x, 5);
  EXPECT_EQ(Win[W_ROOT].wb[1].y, 20);
  EXPECT_EQ(Win[W_ROOT].wb[1].bgcolor, C_WHITE);

  VLgetdragareaspecs("root", "slider", nullptr, nullptr, nullptr, nullptr, nullptr, &bg);
  EXPECT_EQ(bg, C_WHITE);
  const int nht = 7;
  VLsetdragareaspecs("root", "slider", nullptr, nullptr, nullptr, &nht, nullptr);
  EXPECT_EQ(Win[W_ROOT].wb[2].ht, 7);

  const int fy = 42, fc = 3;
  VLsetfieldrect("spare", nullptr, &fy, nullptr, nullptr, &fc);
  int fx = -1, fyy = -1, fcol = -1;
  VLgetfieldrect("SPARE", &fx, &fyy, nullptr, nullptr, &fcol);
  EXPECT_EQ(fx, 50);
  EXPECT_EQ(fyy, 42);
  EXPECT_EQ(fcol, 3);
}

TEST_F(Public, SetButtonTextReplacesTheLabel) {
  VLsetbuttontext("root", "run", "Stop");
  EXPECT_STREQ(Win[W_ROOT].wb[0].text, "Stop");
}

TEST_F(Public, FrameFieldAndDragAreaInWindowCoordinates) {
  VLsetcurrentnamedwindow("root");
  VLframefield("panel", "spare", C_TL, C_BR);  // spare: 50, 200, 40 x 20 -> surface 150, 300
  // Unlike the button calls above, framing puts the earlier current window back.
  EXPECT_EQ(InfState.cw, W_ROOT);
  // The frame lies outside the field. The field covers x 150 to 189 and y 300 to 319, so (148,
  // 298) is two pixels out at the top left and x = 191 is two out on the right.
  EXPECT_EQ(VLPget_pixel(148, 298), C_TL);
  EXPECT_EQ(VLPget_pixel(150, 320), C_BR);
  EXPECT_EQ(VLPget_pixel(191, 310), C_BR);

  VLframedragarea("panel", "area", C_TL, C_BR);  // area: 10, 60, 50 x 30 -> surface 110, 160
  EXPECT_EQ(InfState.cw, W_ROOT);
  // Around a drag area the checked pixels are one step outside: (109, 159) for an origin of (110,
  // 160), and x = 160 just past its width of 50.
  EXPECT_EQ(VLPget_pixel(109, 159), C_TL);
  EXPECT_EQ(VLPget_pixel(160, 170), C_BR);
}

// A null name is only a warning, not fatal as an unknown one is, and nothing is drawn. The frame
// field call has already made the panel current by the time it finds the null field.
TEST_F(Public, FrameOperationsWarnOnNullNames) {
  const auto before = grab(0, 0, 640, 480);
  VLframefield("panel", nullptr, C_TL, C_BR);
  EXPECT_EQ(InfState.cw, W_PANEL);  // the named window stays current
  VLframedragarea(nullptr, "area", C_TL, C_BR);
  VLframedragarea("panel", nullptr, C_TL, C_BR);
  EXPECT_EQ(grab(0, 0, 640, 480), before);
  const std::string log = error_log();
  EXPECT_NE(log.find("NULL passed to parameter field in VLframefield; \nframe not drawn.\n"), std::string::npos);
  EXPECT_NE(log.find("NULL passed to parameter window in VLframedragarea\nframe not drawn.\n"), std::string::npos);
  EXPECT_NE(log.find("NULL passed to parameter dragarea in VLframedragarea\nframe not drawn.\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Menu items
// ---------------------------------------------------------------------------

TEST_F(Public, MenuItemStatesWithoutRedraw) {
  // Each call changes the stored item at once, but the surface must be identical at the end. The
  // first item starts out checked, so toggling it gives 0.
  const auto before = grab(0, 0, 640, 480);
  VLdisablemenuitem("checks", "one");
  EXPECT_EQ(Popups[0].item[0].active, DISABLED);
  VLinvisiblemenuitem("checks", "one");
  EXPECT_EQ(Popups[0].item[0].active, INVISIBLE);
  VLvisiblemenuitem("checks", "one");
  EXPECT_EQ(Popups[0].item[0].active, ENABLED);
  VLdisablemenuitem("checks", "one");
  VLenablemenuitem("checks", "ONE");
  EXPECT_EQ(Popups[0].item[0].active, ENABLED);
  VLtogglecheck("checks", "one");
  EXPECT_EQ(Popups[0].item[0].checked, 0);
  EXPECT_EQ(grab(0, 0, 640, 480), before);
}

// Opening a popup copies the current help message number, here 7, into PopupSaveMsg.
TEST_F(Public, CreateNamedPopupSavesTheHelpMessage) {
  Currmsg = 7;
  VLcreatenamedpopup("menu");
  EXPECT_EQ(PopupSaveMsg, 7);
  EXPECT_EQ(InfState.activepopupwindow, 1);
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

TEST_F(Public, CommaNumbers) {
  // Numbers are rounded to whole ones before grouping, so 999.7 gains a fourth digit and a comma.
  // A minus sign must not count as a digit: -100 and -123456 would otherwise get a comma right
  // after the sign.
  struct Case {
    double num;
    const char* text;
  } cases[] = {
      {999.7, "1,000"}, {12, "12"},        {1e8, "100,000,000"},  {0.4, "0"},
      {123, "123"},     {1234, "1,234"},   {123456, "123,456"},   {1234567, "1,234,567"},
      {-100, "-100"},   {-1000, "-1,000"}, {-123456, "-123,456"},
  };
  for (const auto& c : cases) {
    char buf[81];
    ASSERT_EQ(VLcommanum_text(c.num, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, c.text) << c.num;
  }
  // 61 digits need 20 commas, which makes 81 characters and leaves no room for the terminator in
  // 81 bytes, so the call returns 0. 60 digits and 19 commas make 79.
  char buf[81];
  EXPECT_EQ(VLcommanum_text(2e60, buf, sizeof buf), 0);  // 61 digits
  EXPECT_EQ(VLcommanum_text(5e59, buf, sizeof buf), 1);  // 60 digits and 19 commas fit
  EXPECT_EQ(strlen(buf), 79u);
}

TEST_F(Public, TextStartsOnePixelRightOfX) {
  VLsetcurrentnamedwindow("panel");
  VLsetfont(LARGE);
  VLsetcolor(C_TEXT);
  VLwwritecommanum(20, 30, 999.7);
  const auto got = grab(102, 102, 200, 40);
  VLsetfont(LARGE);
  // The window origin of 100, the x of 20 and the one extra pixel put the text at 121. The
  // baseline has no such extra.
  EXPECT_EQ(got, reference_text(100 + 20 + 1, 100 + 30, "1,000", 102, 102, 200, 40));

  VLsetcolor(0);
  VLPfill_rect(102, 102, 200, 80);
  // Made current again because reference_text widened the clip to the whole surface.
  VLsetcurrentnamedwindow("panel");
  VLsetcolor(C_TEXT);
  // Width 7 with 2 decimals turns 3.14159 into "3.14" padded with three spaces. Width 5 likewise
  // gives 42 three spaces, as in the strings drawn below for comparison.
  VLwwritereal(7, 2, 20, 30, 3.14159);
  VLwwriteint(5, 20, 60, 42);
  const auto got2 = grab(102, 102, 200, 80);
  VLsetcolor(0);
  VLPfill_rect(102, 102, 200, 80);
  VLsetcolor(C_TEXT);
  char a[] = "   3.14", b[] = "   42";
  VLPdraw_string(121, 130, a);
  VLPdraw_string(121, 160, b);
  EXPECT_EQ(got2, grab(102, 102, 200, 80));
}

TEST_F(Public, ClippedMessage) {
  VLsetcurrentnamedwindow("panel");
  VLsetfont(LARGE);
  VLsetcolor(C_TEXT);
  // Sixteen wide letters run far past a clip of 20 pixels, so the clip alone decides where the ink
  // ends. It may reach from 121 to at most 138, and upwards no more than one text height above
  // 140.
  VLwwriteclippedmsg(20, 40, 20, 30, 20, 40, "WWWWWWWWWWWWWWWW");
  int l, t, r, b;
  ASSERT_TRUE(ink_box(100, 100, 400, 300, C_TEXT, &l, &t, &r, &b));
  const int tht = VLtextheight("");
  EXPECT_GE(l, 121);
  EXPECT_LE(r, 121 + 18 - 1);
  EXPECT_GE(t, 140 - tht);
  // The window's own clip is back.
  VLsetcolor(3);
  // The fill covers the whole surface, but only the inside of the panel may take it: (102, 102)
  // changes and (101, 101), on its edge, does not.
  VLPfill_rect(0, 0, 640, 480);
  EXPECT_EQ(VLPget_pixel(102, 102), 3);
  EXPECT_EQ(VLPget_pixel(101, 101), 0);
}

// Every bad value in a call is reported, not just the first, and the text is then left out. Only
// the log written since the noted position is compared.
TEST_F(Public, ClippedMessageWarnsAndDrawsNothing) {
  VLsetcurrentnamedwindow("panel");
  VLsetcolor(C_TEXT);
  const size_t start = error_log().size();
  VLwwriteclippedmsg(-1, 10, 0, 10, 0, 10, "text");
  std::string log = error_log().substr(start);
  EXPECT_EQ(log,
            "Negative value passed to clip_x in VLwwriteclippedmsg\n"
            "Non-positive value passed to clip_wd in VLwwriteclippedmsg\n");
  EXPECT_EQ(count_color(0, 0, 640, 480, C_TEXT), 0);

  const size_t mid = error_log().size();
  // 400 and 300 are the panel's own width and height, so a position exactly at the edge already
  // counts as beyond it.
  VLwwriteclippedmsg(400, 300, 10, 10, 0, 10, "text");
  log = error_log().substr(mid);
  EXPECT_EQ(log,
            "Value passed to clip_x is beyond right edge of window in VLwwriteclippedmsg\n"
            "Value passed to clip_y is beyond bottom edge of window in VLwwriteclippedmsg\n");
  EXPECT_EQ(count_color(0, 0, 640, 480, C_TEXT), 0);
}

// ---------------------------------------------------------------------------
// Figures
// ---------------------------------------------------------------------------

TEST_F(Public, RectanglesOfZeroSize) {
  VLsetcurrentnamedwindow("panel");
  VLsetcolor(C_TEXT);
  // A filled rectangle needs both sizes above 0. An outline vanishes only when both are 0; with
  // one of them 0 it shrinks to a line.
  VLwfillrect(10, 10, 0, 10);
  VLwdrawrect(10, 10, 0, 0);
  EXPECT_EQ(count_color(0, 0, 640, 480, C_TEXT), 0);
  VLwdrawrect(10, 10, 0, 10);  // a vertical line of 10 pixels
  EXPECT_EQ(count_color(110, 110, 1, 10, C_TEXT), 10);
  // Counting over the whole panel shows that the line added no pixels elsewhere.
  EXPECT_EQ(count_color(100, 100, 400, 300, C_TEXT), 10);
  VLwdrawrect(50, 10, 10, 0);  // a horizontal one
  EXPECT_EQ(count_color(150, 110, 10, 1, C_TEXT), 10);
}

TEST_F(Public, ClearRectFillsTheInsideAndKeepsTheColour) {
  VLsetcurrentnamedwindow("panel");
  VLsetcolor(C_TEXT);
  VLwfillrect(10, 10, 20, 20);
  // Clearing spares the outermost ring: of the 20 x 20 square 76 pixels keep their colour, and the
  // 18 x 18 inside goes to the window background.
  VLwclearrect(10, 10, 20, 20);
  EXPECT_EQ(VLgetcolor(), C_TEXT);
  EXPECT_EQ(count_color(110, 110, 20, 20, C_TEXT), 20 * 4 - 4);
  EXPECT_EQ(count_color(111, 111, 18, 18, C_WINBG), 18 * 18);
}

TEST_F(Public, XorFiguresTwiceRestore) {
  VLsetcurrentnamedwindow("panel");
  // Sixteen stripes of 5 pixels give the figures a ground of every colour from 0 to 15, so the
  // restore is checked on each.
  for (int i = 0; i < 16; i++) {
    VLsetcolor(i);
    VLwfillrect(10 + 5 * i, 10, 5, 40);
  }
  VLsetcolor(3);
  const auto before = grab(100, 100, 400, 300);
  VLdrawxorbox(12, 12, 60, 30);
  VLdrawxorline(5, 5, 90, 45);
  EXPECT_NE(grab(100, 100, 400, 300), before);
  EXPECT_EQ(VLgetcolor(), 3);
  // Drawing the same figures again cancels them, even where box and line cross. The drawing colour
  // stays at 3 throughout.
  VLdrawxorline(5, 5, 90, 45);
  VLdrawxorbox(12, 12, 60, 30);
  EXPECT_EQ(grab(100, 100, 400, 300), before);
  VLdrawinvertbox(12, 12, 60, 30);
  VLdrawinvertline(5, 5, 90, 45);
  VLdrawinvertline(5, 5, 90, 45);
  VLdrawinvertbox(12, 12, 60, 30);
  EXPECT_EQ(grab(100, 100, 400, 300), before);
}

// The window origin is added to the caller's own array, so 10 becomes 110. Passing the same array
// a second time would shift it again.
TEST_F(Public, FillPolyShiftsThePointsInPlace) {
  VLsetcurrentnamedwindow("panel");
  VLsetcolor(C_TEXT);
  int p[6] = {10, 10, 30, 10, 10, 30};
  VLwfillpoly(3, p);
  EXPECT_EQ(p[0], 110);
  EXPECT_EQ(p[1], 110);
  EXPECT_EQ(p[5], 130);
  EXPECT_EQ(VLPget_pixel(112, 112), C_TEXT);
  // The same pixel as (112, 112) above, this time read in window coordinates.
  EXPECT_EQ(VLwgetpoint(12, 12), C_TEXT);
}

// ---------------------------------------------------------------------------
// Others
// ---------------------------------------------------------------------------

TEST_F(Public, CursorListColoursFunctionsAndWords) {
  VLsetcurrentnamedwindow("panel");
  // The cursor is held in surface coordinates, and the call subtracts the panel's origin: 150 -
  // 100 = 50 and 120 - 100 = 20.
  Cursx = 150;
  Cursy = 120;
  int x, y;
  VLgetcursorxy(&x, &y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 20);

  EXPECT_EQ(VLgetlistcolor(2, 3), 23);
  EXPECT_EQ(VLgetlistcolor(5, 0), 0);

  VLactivatefunction("TICKER");
  EXPECT_EQ(InfState.funcs[0].active, 1);
  VLdeactivatefunction("ticker");
  EXPECT_EQ(InfState.funcs[0].active, 0);

  // The result is the position in the list, counted from 0, or -1 for a word that isn't found. A
  // null pointer or an empty name ends the search, so "red" behind the empty name is out of reach.
  char a[] = "black", b[] = "White", c[] = "", d[] = "red";
  char* list1[] = {a, b, nullptr};
  char* list2[] = {a, c, d, nullptr};
  EXPECT_EQ(VLiselword("WHITE", list1), 1);
  EXPECT_EQ(VLiselword("red", list1), -1);
  EXPECT_EQ(VLiselword("red", list2), -1);  // the list ends at the empty name
}

}  // namespace
