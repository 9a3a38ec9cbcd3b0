// Help pages, the quit dialog, Control-Q, and the screen without backing store.
#include <gtest/gtest.h>

#include "reference.h"
#include "scenario.h"

namespace {
const Layout& L = shipped_layout();
}

TEST(Dialogs, HelpPagesForwardAndBack) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).shot("before.png");
  s.menu("controls", "helpbtn", "help", "h2").shot("page1.png");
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
  EXPECT_TRUE(same_bytes(read_file(f.file("still1.png")), read_file(f.file("page1.png")))) << "Previous on the first page";
  EXPECT_TRUE(same_bytes(read_file(f.file("back1.png")), read_file(f.file("page1.png"))));
  EXPECT_TRUE(same_bytes(read_file(f.file("closed.png")), read_file(f.file("before.png"))));
}

TEST(Dialogs, QuitDialogCancelThenQuit) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).shot("before.png");
  s.menu("controls", "filebtn", "quit", "q4").shot("asked.png");
  s.click(L.button("quit", "cancelquit")).shot("cancelled.png");
  s.menu("controls", "filebtn", "quit", "q4").click(L.button("quit", "doquit"));
  s.shot("never.png");
  RunResult r = f.run(s);
  EXPECT_EQ(r.status, 0) << r.err;

  const Image asked = read_png(f.file("asked.png"));
  EXPECT_NE(asked.crop(L.window("quit")), read_png(f.file("before.png")).crop(L.window("quit")));
  EXPECT_EQ(asked.crop(L.window("message")), expected_message(14));
  EXPECT_TRUE(same_bytes(read_file(f.file("cancelled.png")), read_file(f.file("before.png"))));
  EXPECT_FALSE(file_exists(f.file("never.png"))) << "the program went on after Quit";
}

TEST(Dialogs, ControlQEndsThroughTheFatalPath) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).key("ctrl-q").shot("never.png");
  RunResult r = f.run(s);
  EXPECT_EQ(r.status, 255);
  const char* msg = "Program terminated by the user pressing 'Control-Q'.";
  EXPECT_NE(read_file(f.file("error.log")).find(msg), std::string::npos);
  EXPECT_NE(r.out.find(msg), std::string::npos) << "the fatal message is echoed";
  EXPECT_FALSE(file_exists(f.file("never.png")));
}

TEST(Dialogs, WithoutBackingStoreTheRoadEndsOnTheSameScreen) {
  RunFolder with, without;
  without.set_config("bstore", "false");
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
  const Point beside = {320, 200};
  s.close_intro().decade(2).shot("loaded.png");
  s.click(L.button("controls", "decade")).click(beside).shot("decade.png");
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "format")).click(beside).shot("format.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect msg = L.window("message");
  EXPECT_EQ(read_png(f.file("decade.png")).crop(msg), read_png(f.file("loaded.png")).crop(msg));
  EXPECT_EQ(read_png(f.file("format.png")).crop(msg), expected_message(15));  // the dialog's own hint
}
