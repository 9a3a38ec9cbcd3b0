// Scenarios on the headless backend: ui_driver runs the test interface file
// with a script, every command call lands in calls.log as "name:args", and
// the sequences are compared exactly. Positions are those of the buttons,
// drag areas and menus of tests/fixtures/ui/test.inf.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

struct DriverRun {
  int status = -1;       // exit status of the driver
  Calls calls;           // calls.log without the "redraw:" lines
  int redraws = 0;       // "redraw:" lines
  std::string err;       // standard error (bells)
  std::string out;       // standard output
  std::string errorlog;  // error.log
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the driver with `script` in a fresh folder named after the test.
DriverRun run_script(const std::string& script) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = fs::path(CV_BINARY_DIR) / "scenario-runs" / "ui" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;

  std::string cmd = "cd '" + dir.string() + "' && '" UI_DRIVER "' script.txt >stdout.txt 2>stderr.txt";
  int raw = std::system(cmd.c_str());
  DriverRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(slurp(dir / "calls.log"));
  for (std::string line; std::getline(lines, line);) {
    if (line == "redraw:") r.redraws++;
    else
      r.calls.push_back(line);
  }
  r.err = slurp(dir / "stderr.txt");
  r.out = slurp(dir / "stdout.txt");
  r.errorlog = slurp(dir / "error.log");
  return r;
}

int count_of(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
  return n;
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

struct ScriptCase {
  const char* what;
  const char* script;
  Calls calls;
};

TEST(UiScenario, ButtonsCallOnlyOnAReleaseInside) {
  const ScriptCase cases[] = {
      {"click", "click 100 126\n", {"pressme:twoline"}},
      {"call comes at the release", "down 100 126\ntick 20\nkey m\nup 100 126\n", {"key:109", "pressme:twoline"}},
      {"released outside", "down 100 126\ntick 2\nmove 300 300\ntick 2\nup 300 300\n", {}},
      {"out and back in",
       "down 100 126\nmove 300 300\ntick 2\nmove 101 127\ntick 2\nup 101 127\n",
       {"pressme:twoline"}},
      {"on the edge", "click 60 126\nclick 100 110\n", {}},
      {"disabled button", "click 180 120\n", {}},
      {"invisible button", "click 250 120\n", {}},
      {"button without border", "click 320 120\n", {"pressme:flat"}},
  };
  for (const ScriptCase& c : cases) {
    DriverRun r = run_script(c.script);
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.calls, c.calls) << c.what;
  }
}

TEST(UiScenario, PressOnADisabledButtonRingsTheBell) {
  DriverRun r = run_script("click 180 120\nclick 5 470\n");
  EXPECT_EQ(count_of(r.err, "bell"), 2);
  EXPECT_TRUE(r.calls.empty());
}

TEST(UiScenario, QuitButtonEndsTheProgram) {
  DriverRun r = run_script("click 600 40\nclick 100 126\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.calls, Calls{"quit:quit"});
}

// The script of a held repeatable button: intervals[k] ticks after the
// previous call (the first counted from the tick that starts the timer) a
// call must come, and not one tick earlier.
std::string hold_script(const char* prefix, const std::vector<int>& intervals, Calls* expect) {
  std::string s = prefix;
  s += "down 20 120\ntick 1\n";
  for (int n : intervals) {
    s += "tick " + std::to_string(n - 1) + "\nkey m\ntick 1\nkey m\n";
    expect->insert(expect->end(), {"key:109", "repeatme:prev", "key:109"});
  }
  s += "up 20 120\n";
  expect->push_back("repeatme:prev");
  return s;
}

TEST(UiScenario, HeldRepeatableButtonRepeatsOnTheVirtualClock) {
  // Ticks between calls: the first call after more than 1000 ms, four more
  // than 500 ms apart, four more than 200 ms apart, then every tick; the
  // file's speedup(2) halves every interval.
  struct Case {
    const char* prefix;
    std::vector<int> intervals;
  } cases[] = {
      {"key 1\n", {101, 51, 51, 51, 51, 21, 21, 21, 21, 1, 1, 1}},
      {"", {51, 26, 26, 26, 26, 11, 11, 11, 11, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Calls expect;
    if (*c.prefix) expect.push_back("key:49");
    DriverRun r = run_script(hold_script(c.prefix, c.intervals, &expect));
    EXPECT_EQ(r.calls, expect) << c.prefix;
  }
}

// ---------------------------------------------------------------------------
// Drag areas (the slider: 10, 150, 200 by 20 in root)
// ---------------------------------------------------------------------------

TEST(UiScenario, DragSendsTheStatusSequence) {
  const ScriptCase cases[] = {
      {"moves by hand, released outside",
       "move 20 160\ndown 20 160\ntick 1\nmove 30 160\ntick 1\nmove 40 161\ntick 1\n"
       "move 300 161\ntick 1\nup 300 161\n",
       {"dragme:10,10,4", "dragme:20,10,1", "dragme:20,10,4", "dragme:30,11,2", "dragme:30,11,4", "dragme:290,11,6",
        "dragme:290,11,3,slider"}},
      {"drag command, released inside",
       "drag 20 160 60 160\n",
       {"dragme:10,10,4", "dragme:18,10,1", "dragme:18,10,4", "dragme:26,10,2", "dragme:26,10,4", "dragme:34,10,2",
        "dragme:34,10,4", "dragme:42,10,2", "dragme:42,10,4", "dragme:50,10,2", "dragme:50,10,4",
        "dragme:50,10,3,slider"}},
      {"click without moving", "click 20 160\n", {"dragme:10,10,4", "dragme:10,10,5,slider"}},
      {"hover only",
       "move 20 160\nmove 21 160\ntick 3\nmove 400 300\nmove 401 300\n",
       {"dragme:10,10,4", "dragme:11,10,4", "dragme:390,150,6"}},
  };
  for (const ScriptCase& c : cases) {
    DriverRun r = run_script(c.script);
    EXPECT_EQ(r.calls, c.calls) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Popup menus ("checks" at 300, 52, a check list with a dismiss command;
// "help" at 480, 52 with an invisible second and a disabled third item)
// ---------------------------------------------------------------------------

TEST(UiScenario, CheckListTogglesAndStaysOpen) {
  DriverRun r = run_script(
      "click 340 40\nkey c\n"
      "click 310 77\nkey c\n"
      "click 310 77\nkey c\n"
      "click 310 62\nkey c\n"
      "click 600 400\nkey c\n");
  EXPECT_EQ(r.calls, (Calls{
                         "checks:checkbtn",
                         "key:99",
                         "checked:100 open:1",
                         "toggleone:two",
                         "key:99",
                         "checked:110 open:1",
                         "toggleone:two",
                         "key:99",
                         "checked:100 open:1",
                         "toggleone:one",
                         "key:99",
                         "checked:000 open:1",
                         "dismiss:",
                         "key:99",
                         "checked:000 open:-1",
                     }));
}

TEST(UiScenario, MenuClosedWithoutAChoiceRunsTheDismissCommand) {
  const ScriptCase cases[] = {
      {"released away from the menu", "click 340 40\nclick 600 400\n", {"checks:checkbtn", "dismiss:"}},
      {"on the top two rows", "click 340 40\nclick 310 53\n", {"checks:checkbtn", "dismiss:"}},
      {"below the last item", "click 340 40\nclick 310 102\n", {"checks:checkbtn", "dismiss:"}},
      {"held over an item, released away",
       "click 340 40\ndown 310 77\nmove 310 300\ntick 2\nup 310 300\n",
       {"checks:checkbtn", "dismiss:"}},
  };
  for (const ScriptCase& c : cases) {
    DriverRun r = run_script(std::string(c.script) + "key c\n");
    Calls expect = c.calls;
    expect.insert(expect.end(), {"key:99", "checked:100 open:-1"});
    EXPECT_EQ(r.calls, expect) << c.what;
  }
}

TEST(UiScenario, ExposeRepaintsTheOpenMenuOverTheRedrawnScreen) {
  // The cursor rests on the button, outside the menu, so no row is highlighted.
  DriverRun r = run_script(
      "shot closed.png\nclick 340 40\nshot open.png\nexpose\nshot exposed.png\n"
      "click 600 400\nshot dismissed.png\n");
  EXPECT_EQ(r.status, 0);
  fs::path dir =
      fs::path(CV_BINARY_DIR) / "scenario-runs" / "ui" / "UiScenario.ExposeRepaintsTheOpenMenuOverTheRedrawnScreen";
  std::string closed = slurp(dir / "closed.png"), open = slurp(dir / "open.png");
  ASSERT_FALSE(closed.empty());
  EXPECT_NE(open, closed);
  EXPECT_EQ(slurp(dir / "exposed.png"), open);
  EXPECT_EQ(slurp(dir / "dismissed.png"), closed);
  EXPECT_EQ(r.redraws, 2);
}

TEST(UiScenario, PlainMenuChoosesSkipsInvisibleRowsAndRefusesDisabledItems) {
  DriverRun r = run_script(
      "click 520 40\n"
      "click 490 77\nkey c\n"            // row 1 is the disabled third item: bell, stays open
      "click 490 92\nkey c\n"            // row 2 is the fourth item
      "click 520 40\nclick 600 400\n");  // no dismiss command: closes quietly
  EXPECT_EQ(r.calls, (Calls{
                         "help:helpbtn",
                         "key:99",
                         "checked:100 open:0",
                         "pickone:last",
                         "key:99",
                         "checked:100 open:-1",
                         "help:helpbtn",
                     }));
  EXPECT_EQ(count_of(r.err, "bell"), 1);
}

// ---------------------------------------------------------------------------
// Modal window, keys, active functions, repaint
// ---------------------------------------------------------------------------

TEST(UiScenario, ModalWindowDisablesAndReenablesTheButtonsBelow) {
  DriverRun r = run_script(
      "key p\nkey d\nkey p\n"
      "click 100 126\n"  // below the dialog: no call
      "click 320 250\n"  // the dialog's OK
      "key p\nclick 100 126\n");
  EXPECT_EQ(r.calls, (Calls{
                         "key:112",
                         "state:1",
                         "key:100",
                         "key:112",
                         "state:-2",
                         "closedialog:dialogok",
                         "key:112",
                         "state:1",
                         "pressme:twoline",
                     }));
  EXPECT_EQ(count_of(r.err, "bell"), 1);
}

TEST(UiScenario, ControlQEndsWithTheFatalMessage) {
  DriverRun r = run_script("click 100 126\nkey x\nkey ctrl-t\nkey ctrl-q\nclick 100 126\n");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.calls, (Calls{"pressme:twoline", "key:120"}));  // the key function sees neither control key
  const char* msg = "Program terminated by the user pressing 'Control-Q'.";
  EXPECT_NE(r.errorlog.find(msg), std::string::npos) << r.errorlog;
  EXPECT_NE(r.out.find(msg), std::string::npos);
}

TEST(UiScenario, ActiveFunctionRunsAfterTheEventThatSwitchedItOn) {
  DriverRun r = run_script("move 50 60\nkey a\ntick 3\n");
  EXPECT_EQ(r.calls, (Calls{"key:97", "do_intro:50,60,0"}));
}

TEST(UiScenario, EveryExposeRunsTheRedrawCommand) {
  DriverRun r = run_script("expose\ntick 2\nexpose\n");
  EXPECT_EQ(r.redraws, 3);  // the window's first repaint and two more
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
