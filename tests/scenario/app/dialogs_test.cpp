// Help pages, the quit dialog, Control-Q, and the screen without backing store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "reference.h"
#include "scenario.h"

namespace {
const Layout& L = shipped_layout();
}

// The shot taken before the menu opens is the baseline twice: the first page must differ from it
// inside the help window, and the screen after Done must match it completely.
TEST(Dialogs, HelpPagesForwardAndBack) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).shot("before.png");
  s.menu("controls", "helpbtn", "help", "h2").shot("page1.png");
  // Previous on the first page has nowhere to go, so this shot must equal page1.
  s.click(L.button("help", "helpprev")).shot("still1.png");
  s.click(L.button("help", "helpnext")).shot("page2.png");
  s.click(L.button("help", "helpprev")).shot("back1.png");
  s.click(L.button("help", "helpdone")).shot("closed.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  const Rect help = L.window("help");
  const Image page1 = read_png(f.file("page1.png")), page2 = read_png(f.file("page2.png"));
  EXPECT_NE(page1.crop(help), read_png(f.file("before.png")).crop(help)) << "no help window";
  EXPECT_NE(page1.crop(help), page2.crop(help)) << "Next kept the page";
  // Comparing whole files covers the entire screen, so a change outside the help window fails too;
  // the checks for a difference crop to the window, so that nothing elsewhere can satisfy them.
  EXPECT_TRUE(same_bytes(read_file(f.file("still1.png")), read_file(f.file("page1.png"))))
      << "Previous on the first page";
  EXPECT_TRUE(same_bytes(read_file(f.file("back1.png")), read_file(f.file("page1.png"))));
  EXPECT_TRUE(same_bytes(read_file(f.file("closed.png")), read_file(f.file("before.png"))));
}

// Every page of the shipped help begins with its title, centred in the
// window (the About pages under the version line): a page that runs over
// leaves the end of its text on a page of its own, without a title.
TEST(Dialogs, EveryHelpPageBeginsWithACentredTitle) {
  struct Item {
    const char* name;
    int pages;
  };
  const Rect help = L.window("help");
  const uint32_t ink = L.colour("ink");
  // Each count is the number of titled pages expected for that help item, so it has to change when
  // the shipped text gains or loses a page.
  for (const Item& item : {Item{"h1", 2}, Item{"h2", 5}, Item{"h3", 5}, Item{"h4", 1}, Item{"h5", 4}}) {
    SCOPED_TRACE(item.name);
    RunFolder f;
    Script s;
    s.close_intro().menu("controls", "helpbtn", "help", item.name);
    // One shot more than there are pages: for h2 with 5 pages, page0 to page4 are the pages and
    // page5 is taken after a Next that should have nothing left to turn to.
    for (int p = 0; p <= item.pages; p++) {
      s.shot("page" + std::to_string(p) + ".png");
      s.click(L.button("help", "helpnext"));
    }
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    for (int p = 0; p < item.pages; p++) {
      SCOPED_TRACE(p);
      const Image img = read_png(f.file("page" + std::to_string(p) + ".png"));
      // The rows of text from the top, each as its band of inked rows.
      std::vector<std::array<int, 2>> extents;
      bool in_band = false;
      // The scan stops above the Next button, so button labels are not taken for lines of text,
      // and it leaves out the outer two pixels of the window at the top and sides.
      for (int y = help.y + 2; y < L.button_rect("help", "helpnext").y; y++) {
        // The bounds start inverted, so a row without ink leaves x1 at -1, which marks the gap
        // between two lines of text.
        int x0 = help.x + help.w, x1 = -1;
        for (int x = help.x + 2; x < help.x + help.w - 2; x++)
          if (img.at(x, y) == ink) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 < 0) {
          in_band = false;
          continue;
        }
        if (!in_band) extents.push_back({x0, x1});
        in_band = true;
        // The band widens to its outermost ink: rows inked from 300 to 340 and from 296 to 338
        // give 296 to 340. The first inked row after a gap has just pushed its own entry, so
        // back() is valid here.
        extents.back() = {std::min(extents.back()[0], x0), std::max(extents.back()[1], x1)};
      }
      // The first page of h5 has the version line as band 0, so its title is band 1.
      const size_t title = std::string(item.name) == "h5" && p == 0 ? 1 : 0;
      ASSERT_GT(extents.size(), title);
      // Dividing by 2.0 keeps the half pixel: ink from 301 to 340 has its centre at 320.5.
      const double centre = (extents[title][0] + extents[title][1]) / 2.0;
      EXPECT_NEAR(centre, help.x + help.w / 2.0, 3) << "the first line is no centred title";
    }
    EXPECT_TRUE(same_bytes(read_file(f.file("page" + std::to_string(item.pages) + ".png")),
                           read_file(f.file("page" + std::to_string(item.pages - 1) + ".png"))))
        << "more pages than the titled ones";
  }
}

TEST(Dialogs, QuitDialogCancelThenQuit) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).shot("before.png");
  s.menu("controls", "filebtn", "quit", "q4").shot("asked.png");
  s.click(L.button("quit", "cancelquit")).shot("cancelled.png");
  // The dialog is opened a second time after Cancel, which also shows that cancelling leaves it
  // usable.
  s.menu("controls", "filebtn", "quit", "q4").click(L.button("quit", "doquit"));
  // This step lies after the program's end, so its file must not exist.
  s.shot("never.png");
  RunResult r = f.run(s);
  EXPECT_EQ(r.status, 0) << r.err;

  const Image asked = read_png(f.file("asked.png"));
  EXPECT_NE(asked.crop(L.window("quit")), read_png(f.file("before.png")).crop(L.window("quit")));
  EXPECT_EQ(asked.crop(L.window("message")), expected_message(31)) << "no run: nothing would be lost";
  EXPECT_TRUE(same_bytes(read_file(f.file("cancelled.png")), read_file(f.file("before.png"))));
  EXPECT_FALSE(file_exists(f.file("never.png"))) << "the program went on after Quit";
}

TEST(Dialogs, ControlQEndsThroughTheFatalPath) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).key("ctrl-q").shot("never.png");
  RunResult r = f.run(s);
  // The status tells this ending from the Quit button's, which gives 0.
  EXPECT_EQ(r.status, 255);
  const char* msg = "Program terminated by the user pressing 'Control-Q'.";
  EXPECT_NE(read_file(f.file("error.log")).find(msg), std::string::npos);
  EXPECT_NE(r.out.find(msg), std::string::npos) << "the fatal message is echoed";
  EXPECT_FALSE(file_exists(f.file("never.png")));
}

TEST(Dialogs, WithoutBackingStoreTheRoadEndsOnTheSameScreen) {
  RunFolder with, without;
  // Without backing store the X server does not keep what a window covers, so the program has to
  // redraw it; the setting must be written before the run starts.
  without.set_config("bstore", "false");
  // Both folders run the same script, which leaves the setting as the one intended difference
  // between the pictures.
  Script s = road_of_the_seventies();
  s.shot("run.png").save().shot("saved.png");
  ASSERT_EQ(with.run(s).status, 0);
  RunResult r = without.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(same_bytes(read_file(without.file("run.png")), read_file(with.file("run.png"))));
  EXPECT_TRUE(same_bytes(read_file(without.file("saved.png")), read_file(with.file("saved.png"))));
}

// A menu closed without a choice gives back the hint that was on show: the
// decade menu over the main screen, the format menu inside the dump dialog.
TEST(Dialogs, ClosingAMenuWithoutAChoiceKeepsTheHint) {
  RunFolder f;
  Script s;
  // The point has to lie outside both menus, or the click would choose an item instead of closing
  // the menu.
  const Point beside = {320, 200};
  s.close_intro().decade(2).shot("loaded.png");
  s.click(L.button("controls", "decade")).click(beside).shot("decade.png");
  // The second click beside closes the format menu while the dump dialog stays open, so the hint
  // expected is the dialog's and not the main screen's.
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "format")).click(beside).shot("format.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect msg = L.window("message");
  EXPECT_EQ(read_png(f.file("decade.png")).crop(msg), read_png(f.file("loaded.png")).crop(msg));
  EXPECT_EQ(read_png(f.file("format.png")).crop(msg), expected_message(15));  // the dialog's own hint
}
