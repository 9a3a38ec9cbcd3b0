// What the program says and rings when a file is written and before it
// quits: the bell for refusals and errors only, and the warning about work
// that would be lost only while there is such work.
#include <gtest/gtest.h>

#include <functional>

#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10, LARGE_FONT = 15;

Script& picture(Script& s) {
  return s.menu("controls", "filebtn", "quit", "q2")
      .click(L.button("dump", "savedump"))
      .click(L.button("alert", "okay"));
}
Script& export_csv(Script& s) { return s.menu("controls", "filebtn", "quit", "q6").click(L.button("alert", "okay")); }

}  // namespace

TEST(Bell, RingsForRefusalsAndErrorsOnly) {
  struct Case {
    const char* what;
    const char* userpath;  // empty: the run folder
    bool bstore;
    std::function<void(Script&)> act;
    int bells;
  };
  const Case cases[] = {
      {"saved", "", true, [](Script& s) { s.decade(2).save(0); }, 0},
      {"saved over a used slot", "", true, [](Script& s) { s.decade(2).save(0).save(0, true); }, 0},
      {"exported", "", true, [](Script& s) { export_csv(s.decade(2)); }, 0},
      {"picture", "", true, [](Script& s) { picture(s); }, 0},
      {"picture, repainted", "", false, [](Script& s) { picture(s); }, 0},
      {"loaded", "", true, [](Script& s) { s.decade(2).save(0).load(0); }, 0},
      {"a run refused", "", true, [](Script& s) { s.run_model(); }, 1},
      {"save failed", "/proc/self/", true, [](Script& s) { s.decade(2).save(0); }, 1},
      {"export failed", "/proc/self/", true, [](Script& s) { export_csv(s.decade(2)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    if (c.userpath[0]) f.set_config("userpath", c.userpath);
    if (!c.bstore) f.set_config("bstore", "false");
    Script s;
    s.close_intro();
    c.act(s);
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bells(), c.bells);
  }
}

// The quit question says a simulation not saved is lost only while the run
// on the screen is not saved.
TEST(QuitQuestion, WarnsOnlyOfWorkNotSaved) {
  struct Case {
    const char* what;
    std::function<void(Script&)> before;
    bool warns;
  };
  const Case cases[] = {
      {"no run", [](Script& s) { s.close_intro().decade(2); }, false},
      {"a run", [](Script& s) { s = road_of_the_seventies(); }, true},
      {"a run, saved",
       [](Script& s) {
         s = road_of_the_seventies();
         s.save(0);
       },
       false},
      {"saved, then another run",
       [](Script& s) {
         s = road_of_the_seventies();
         s.save(0).run_model();
       },
       true},
      {"a run, then a load",
       [](Script& s) {
         s = road_of_the_seventies();
         s.save(0).run_model().load(0, true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    Script s;
    c.before(s);
    s.menu("controls", "filebtn", "quit", "q4").tick().shot("quit.png");
    s.click(L.button("quit", "cancelquit"));
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const Image img = read_png(f.file("quit.png"));
    EXPECT_EQ(find_text(img, L.window("quit"), "is lost.", SMALL_FONT).found, c.warns);
    EXPECT_EQ(find_text(img, L.window("message"), "is lost.", LARGE_FONT).found, c.warns);
    EXPECT_TRUE(find_text(img, L.window("quit"), "Quit Corvenna?", LARGE_FONT).found);
  }
}
