// Help messages, alerts, paged help files and the version line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "screen.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

// Tests help drawing by comparing pixels: a test drives a VL call on the screen that build_screen
// sets up, grabs a rectangle, and compares it with the same window repainted plain with the
// expected text. Building a reference overwrites what the call drew, so the result is normally
// grabbed into a variable first. Successive calls inside a test share Win, InfState, Currmsg and
// pagenum, so their order is part of what is checked.
const std::string Fixtures = std::string(CV_SOURCE_DIR) + "/tests/fixtures/ui_help/";

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    build_screen();
    VLredrawactivewindows();
  }
};

// Repaints window w plain, writes lines at the given baselines in the
// window's text colour and font, and returns the window's pixels.
std::vector<int> reference_window(int w, int font, int x, const std::vector<std::pair<int, std::string>>& lines, int gx,
                                  int gy, int gw, int gh) {
  // The current window is put back at the end, so a reference can be taken between two calls
  // without moving InfState.cw. Font and colour are not put back and stay as the reference left
  // them.
  const int saved = InfState.cw;
  drawwindow(w);
  VLsetfont(font);
  VLsetcolor(Win[w].fgcolor);
  for (const auto& l : lines) VLwwritemsg(x, l.first, l.second.c_str());
  auto pixels = grab(gx, gy, gw, gh);
  VLPsetcurrentwindow(saved);
  return pixels;
}

// ---------------------------------------------------------------------------
// Help messages
// ---------------------------------------------------------------------------

std::vector<int> message_pixels() { return grab(330, 400, 300, 70); }

// The row is the message number, and row 0 is blank. For m = 2 the three lines go to baselines 12,
// 22 and 32. A message with fewer lines is padded with empty strings, which add no ink.
std::vector<int> message_reference(int m) {
  const char* lines[3][3] = {{"", "", ""},
                             {"First line of help 1", "Second line of help 1", ""},
                             {"First line of help 2", "Second line of help 2", "Third line of help 2"}};
  std::vector<std::pair<int, std::string>> l;
  for (int k = 0; k < 3; k++) l.push_back({12 + 10 * k, lines[m][k]});
  return reference_window(W_MESSAGE, LARGE, 25, l, 330, 400, 300, 70);
}

// Lays down a marker colour. The clip is first widened to the whole surface, so that a window's
// clip can't cut the fill short. If all 300 * 70 = 21000 pixels still have the colour later,
// nothing was drawn there.
void paint_message(int c) {
  VLPset_clip_rect(0, 0, 640, 480);
  VLsetcolor(c);
  VLPfill_rect(330, 400, 300, 70);
}

// The panel, the small font and colour 3 are chosen to differ from the message window and its
// large font, so any state the call failed to put back would show.
TEST_F(Help, MessageShowsThreeNamedLines) {
  VLPsetcurrentwindow(W_PANEL);
  VLsetfont(SMALL);
  VLsetcolor(3);
  VLdisplayhelpmessage(2);
  EXPECT_EQ(Currmsg, 2);
  EXPECT_EQ(InfState.cw, W_PANEL);
  EXPECT_EQ(VLPgetfont(), SMALL);
  EXPECT_EQ(VLgetcolor(), 3);
  const auto got = message_pixels();
  EXPECT_EQ(got, message_reference(2));
}

// The marker painted between the two calls must survive whole: asking for the message already
// showing draws nothing.
TEST_F(Help, SameMessageTwiceDrawsOnce) {
  VLdisplayhelpmessage(1);
  paint_message(3);
  VLdisplayhelpmessage(1);
  EXPECT_EQ(count_color(330, 400, 300, 70, 3), 300 * 70);
}

// Showing 1 and then 2 leaves 1 as the previous message. Going back with -2 makes 1 current but
// leaves Lastmsg at 1, so a second -2 shows 1 again instead of swapping back to 2. Unlike a
// repeated plain number, it also redraws over the marker.
TEST_F(Help, GoingBackDoesNotUpdateThePrevious) {
  VLdisplayhelpmessage(1);
  VLdisplayhelpmessage(2);
  VLdisplayhelpmessage(-2);
  EXPECT_EQ(Currmsg, 1);
  EXPECT_EQ(Lastmsg, 1);
  auto got = message_pixels();
  EXPECT_EQ(got, message_reference(1));
  paint_message(3);
  VLdisplayhelpmessage(-2);
  EXPECT_EQ(Currmsg, 1);
  got = message_pixels();
  EXPECT_EQ(got, message_reference(1));
  // -1 shows the current one again.
  paint_message(3);
  VLdisplayhelpmessage(-1);
  got = message_pixels();
  EXPECT_EQ(got, message_reference(1));
}

// Message 0 still moves the record on: 2 becomes the previous message and 0 the current one, while
// the pixels stay as painted.
TEST_F(Help, MessageZeroRecordsAndDrawsNothing) {
  VLdisplayhelpmessage(2);
  paint_message(3);
  VLdisplayhelpmessage(0);
  EXPECT_EQ(Currmsg, 0);
  EXPECT_EQ(Lastmsg, 2);
  EXPECT_EQ(count_color(330, 400, 300, 70, 3), 300 * 70);
}

TEST_F(Help, MissingMessageIsFatal) {
  // The bars are escaped because the expected text is a regular expression, where a bare bar would
  // mean a choice.
  EXPECT_FATAL(VLdisplayhelpmessage(5), "getname: Couldn't find \\|message\\| named \\|hm50\\|");
}

// ---------------------------------------------------------------------------
// Alerts
// ---------------------------------------------------------------------------

TEST_F(Help, AlertListsMessagesAndBeepsOnce) {
  VLsetfont(SMALL);
  VLsetcolor(3);
  ::testing::internal::CaptureStderr();
  // The empty string ends the list of names. An unknown name keeps its line: alert2 is third, so
  // its baseline is 3 * 15 = 45, and 30 stays blank.
  VLalert(1, 1, "alert1", "nosuch", "alert2", "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bell\n");
  EXPECT_EQ(AlertUp, 1);
  EXPECT_EQ(InfState.level, 2);
  EXPECT_EQ(Win[W_ALERT].active, 2);
  EXPECT_EQ(InfState.cw, W_ALERT);
  EXPECT_EQ(Win[W_ROOT].wb[0].active, TMP_DISABLED);
  EXPECT_EQ(VLPgetfont(), SMALL);
  EXPECT_EQ(VLgetcolor(), 3);
  EXPECT_EQ(Currmsg, 1);
  const auto got = grab(170, 150, 300, 120);
  const auto want = reference_window(W_ALERT, LARGE, 6, {{15, "Something needs attention"}, {45, "Second alert line"}},
                                     170, 150, 300, 120);
  EXPECT_EQ(got, want);

  ::testing::internal::CaptureStderr();
  // With an alert already up, a new one replaces the text without another bell, and the level
  // stays at 2 instead of climbing to 3.
  VLalert(2, 1, "alert2", "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(InfState.level, 2);
  EXPECT_EQ(grab(170, 150, 300, 120),
            reference_window(W_ALERT, LARGE, 6, {{15, "Second alert line"}}, 170, 150, 300, 120));

  // Taken while the alert still shows, so the last check needs the screen to differ from it after
  // the removal.
  const auto under = grab(0, 0, 640, 480);
  VLremovenamedwindow("alert");
  EXPECT_EQ(AlertUp, 0);
  EXPECT_EQ(InfState.level, 1);
  EXPECT_EQ(Win[W_ROOT].wb[0].active, ENABLED);
  EXPECT_NE(grab(0, 0, 640, 480), under);  // the saved screen came back
}

// ---------------------------------------------------------------------------
// Help screens
// ---------------------------------------------------------------------------

// The text area of the help window, above its buttons.
constexpr int HX = 42, HY = 42, HW = 556, HH = 340;

std::vector<int> help_text() { return grab(HX, HY, HW, HH); }

// Lines are 13 pixels apart, the first at 13. A full page of 25 ends at 325, inside the 340 pixels
// compared.
std::vector<int> help_reference(const std::vector<std::string>& lines) {
  std::vector<std::pair<int, std::string>> l;
  for (size_t i = 0; i < lines.size(); i++) l.push_back({13 * (int)(i + 1), lines[i]});
  // The buttons keep their states; only the text area is compared.
  return reference_window(W_HELP, SMALL, 15, l, HX, HY, HW, HH);
}

// Both ends are included, so numbered(1, 25) gives 25 lines. The newline is kept as part of the
// text that is drawn.
std::vector<std::string> numbered(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; i++) v.push_back("line " + std::to_string(i) + "\n");
  return v;
}

int next_state() { return Win[W_HELP].wb[0].active; }
int prev_state() { return Win[W_HELP].wb[1].active; }

TEST_F(Help, TwentySixLinesMakeTwoPages) {
  const std::string f = Fixtures + "lines26.hlp";
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 2), 1);
  EXPECT_EQ(Currmsg, 2);
  EXPECT_EQ(Win[W_HELP].active, 2);
  EXPECT_EQ(pagenum, 1);
  EXPECT_EQ(next_state(), ENABLED);
  EXPECT_EQ(prev_state(), DISABLED);
  auto got = help_text();
  EXPECT_EQ(got, help_reference(numbered(1, 25)));

  ASSERT_EQ(VLdohelpscreens(f.c_str(), NextPage, 1, 2), 1);
  EXPECT_EQ(pagenum, 2);
  EXPECT_EQ(next_state(), DISABLED);
  EXPECT_EQ(prev_state(), ENABLED);
  got = help_text();
  EXPECT_EQ(got, help_reference({"line 26\n"}));

  ASSERT_EQ(VLdohelpscreens(f.c_str(), PrevPage, 1, 2), 1);
  EXPECT_EQ(pagenum, 1);
  got = help_text();
  EXPECT_EQ(got, help_reference(numbered(1, 25)));
  EXPECT_EQ(next_state(), ENABLED);
  EXPECT_EQ(prev_state(), DISABLED);

  ASSERT_EQ(VLdohelpscreens(f.c_str(), CurrPage, 1, -1), 1);
  EXPECT_EQ(pagenum, 1);
  got = help_text();
  EXPECT_EQ(got, help_reference(numbered(1, 25)));

  // Going back from the first page stays on it.
  ASSERT_EQ(VLdohelpscreens(f.c_str(), PrevPage, 1, -1), 1);
  EXPECT_EQ(pagenum, 1);
}

// Exactly 25 lines leave nothing for a second page. The buttons then become INVISIBLE, not
// DISABLED as they do at either end of a longer file.
TEST_F(Help, TwentyFiveLinesMakeOnePageWithoutButtons) {
  const std::string f = Fixtures + "lines25.hlp";
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 1), 1);
  EXPECT_EQ(next_state(), INVISIBLE);
  EXPECT_EQ(prev_state(), INVISIBLE);
  EXPECT_EQ(count_color(420, 405, 150, 20, C_FACE), 0);  // both erased
  auto got = help_text();
  EXPECT_EQ(got, help_reference(numbered(1, 25)));
}

TEST_F(Help, FormFeedEndsThePage) {
  const std::string f = Fixtures + "formfeed.hlp";
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 1), 1);
  auto got = help_text();
  EXPECT_EQ(got, help_reference({"line 1\n", "line 2\n", "line 3\f\n"}));
  EXPECT_EQ(next_state(), ENABLED);
  EXPECT_EQ(prev_state(), DISABLED);
  ASSERT_EQ(VLdohelpscreens(f.c_str(), NextPage, 1, 1), 1);
  got = help_text();
  EXPECT_EQ(got, help_reference({"line 4\n", "line 5\n"}));
  EXPECT_EQ(next_state(), DISABLED);
  EXPECT_EQ(prev_state(), ENABLED);
}

// A form feed opens a new page even when no text follows, so the next button is enabled and leads
// to a blank page.
TEST_F(Help, FormFeedOnTheLastLineLeavesOneEmptyPage) {
  const std::string f = Fixtures + "trailingff.hlp";
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 1), 1);
  EXPECT_EQ(next_state(), ENABLED);
  ASSERT_EQ(VLdohelpscreens(f.c_str(), NextPage, 1, 1), 1);
  auto got = help_text();
  EXPECT_EQ(got, help_reference({}));
  EXPECT_EQ(next_state(), DISABLED);
  EXPECT_EQ(prev_state(), ENABLED);
}

// The split comes after 80 characters, so 100 letters become lines of 80 and 20. Cycling through
// the alphabet makes a split at a wrong place visible. With "end" that is three display lines,
// which fit one page.
TEST_F(Help, LongLineMakesTwoDisplayLines) {
  const std::string f = Fixtures + "longline.hlp";
  std::string letters;
  for (int i = 0; i < 100; i++) letters += (char)('a' + i % 26);
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 1), 1);
  auto got = help_text();
  EXPECT_EQ(got, help_reference({letters.substr(0, 80), letters.substr(80) + "\n", "end\n"}));
  EXPECT_EQ(next_state(), INVISIBLE);
}

// The call returns 0 but still draws the window, with the error text in place of a page.
TEST_F(Help, MissingFileDisablesBothButtons) {
  EXPECT_EQ(VLdohelpscreens("no/such/file.hlp", FirstPage, 1, 1), 0);
  EXPECT_EQ(next_state(), DISABLED);
  EXPECT_EQ(prev_state(), DISABLED);
  auto got = help_text();
  EXPECT_EQ(got, help_reference({"Unable to open this help file"}));
}

// ---------------------------------------------------------------------------
// Version line
// ---------------------------------------------------------------------------

TEST_F(Help, VersionLineInTheVersionField) {
  const std::string f = Fixtures + "version.txt";
  VLPsetcurrentwindow(W_PANEL);
  VLdisplayversion(f.c_str());
  EXPECT_EQ(InfState.cw, W_PANEL);
  const auto got = grab(395, 0, 245, 20);
  VLPsetcurrentwindow(W_ROOT);
  VLsetcolor(C_WINBG);
  VLPfill_rect(395, 0, 245, 20);
  // The font is set before VLtextheight is called, because the baseline below depends on the
  // height of the current font.
  VLsetfont(SMALL);
  VLsetcolor(C_WHITE);  // the field's colour
  VLwwritemsg(400, 6 + VLtextheight(""), "Version 1.0 test build\n");
  EXPECT_EQ(got, grab(395, 0, 245, 20));

  // Kept for the rest of the run: no file is needed any more.
  const size_t start = error_log().size();
  VLdisplayversion("no/such/version.txt");
  EXPECT_EQ(error_log().size(), start);
}

// A failed open is not remembered, so the second call tries again and logs the same warning.
TEST_F(Help, MissingVersionFileWarnsOnEveryCall) {
  const auto before = grab(0, 0, 640, 480);
  const size_t start = error_log().size();
  VLdisplayversion("no/such/version.txt");
  VLdisplayversion("no/such/version.txt");
  EXPECT_EQ(error_log().substr(start),
            "Can't open version file |no/such/version.txt|\nCan't open version file |no/such/version.txt|\n");
  EXPECT_EQ(grab(0, 0, 640, 480), before);
}

TEST_F(Help, VersionFileWithoutVersionLineShowsNothing) {
  const auto before = grab(0, 0, 640, 480);
  const std::string f = Fixtures + "noversion.txt";
  VLdisplayversion(f.c_str());
  EXPECT_EQ(grab(0, 0, 640, 480), before);
}

}  // namespace
