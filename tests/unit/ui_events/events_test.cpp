// The dispatcher over hand-built tables: hit tests, press and release,
// drag and hover sequences, drag slots, keys and active functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/log.h"
#include "ui/events.h"
#include "ui/records.h"

namespace {

// Feeds hand-made events one at a time to VLPdo_one_event and compares the calls that come out
// with an expected list. The Dispatcher fixture points the global Win and InfState at small tables
// in this file and resets the dispatcher before each test; tests then add windows, buttons, drag
// areas and active functions. The callbacks append a text to Log, so the order of calls is checked
// along with their arguments. Fatal paths run in a child process, which leaves its traces in files
// for the parent to read.
std::vector<std::string> Log;

// The format must fit the arguments: three integers, followed by a %s only when name is not null.
void logf(const char* fmt, int a, int b, int c, const char* name) {
  char buf[160];
  if (name) snprintf(buf, sizeof buf, fmt, a, b, c, name);
  else
    snprintf(buf, sizeof buf, fmt, a, b, c);
  Log.push_back(buf);
}

int button_cmd(const CommandCall* c) {
  Log.push_back(std::string("press:") + (c->name ? c->name : "?"));
  return 1;
}

// Drag commands are told apart by their number, since hover calls carry no name.
template <int N>
int drag_cmd(const CommandCall* c) {
  char fmt[64];
  // Builds a format for logf in two stages. The coordinate part is passed as an argument, so its
  // percent signs are copied as they are: N = 1 with a name gives "d1:%d,%d,%d,%s".
  snprintf(fmt, sizeof fmt, "d%d:%s", N, c->name ? "%d,%d,%d,%s" : "%d,%d,%d");
  logf(fmt, c->x, c->y, c->status, c->name);
  return 1;
}

template <int N>
int active_cmd(const CommandCall* c) {
  char fmt[32];
  // Here the percent signs stand in the format itself and must be doubled: N = 7 gives
  // "f7:%d,%d,%d".
  snprintf(fmt, sizeof fmt, "f%d:%%d,%%d,%%d", N);
  logf(fmt, c->x, c->y, c->status, nullptr);
  return 1;
}

int redraw_cmd(const CommandCall*) {
  Log.push_back("redraw");
  return 1;
}

int key_cb(int x, int y, char key) {
  // The key is logged as a number, so 'a' appears as 97.
  logf("key:%d,%d,%d", x, y, key, nullptr);
  return 1;
}

}  // namespace

static IntrFunction Commands[] = {{"press", button_cmd}, {"redraw", redraw_cmd}};
// Runs during static initialisation, before any test. The comma expression gives the variable its
// value whatever the call returns. The 2 must match the length of Commands.
static const bool CommandsRegistered = (VLsetcommands(Commands, 2), true);

namespace {

constexpr int MAX_W = 4;
// Must stay above VL_DRAG_SLOTS, because one test puts VL_DRAG_SLOTS + 1 areas into a single
// window and button() relies on there being room.
constexpr int MAX_B = 12;
VLWindow Wins[MAX_W];
VLButton Butts[MAX_W][MAX_B];
Function Funcs[4];

// The records hold plain char pointers; the cast lets them refer to string literals, which must
// not be written to.
char* name_of(const char* s) { return const_cast<char*>(s); }

class Dispatcher : public ::testing::Test {
 protected:
  // One test also calls this between its cases, so it has to restore everything a case can change.
  void SetUp() override {
    VLlog_set_fatal_wait_ms(0);
    Log.clear();
    std::memset(Wins, 0, sizeof Wins);
    std::memset(Butts, 0, sizeof Butts);
    std::memset(Funcs, 0, sizeof Funcs);
    std::memset(&InfState, 0, sizeof InfState);
    InfState.level = 1;
    InfState.speedup = 1;
    // After the clearing above this would be 0, which is a valid index; -1 stands for none.
    InfState.cb = -1;
    InfState.activepopupwindow = -1;
    InfState.funcs = Funcs;
    Win = Wins;
    Popups = nullptr;
    // The held button, drag slots and similar state live in the dispatcher, outside the tables
    // cleared above.
    VLPreset_dispatcher();
  }

  // Window i at (x, y), 640 by 480 at most, shown at level `active`.
  void window(int i, const char* name, int x, int y, int wd, int ht, int active = 1) {
    VLWindow& w = Wins[i];
    w.name = name_of(name);
    w.x = x, w.y = y, w.wd = wd, w.ht = ht;
    w.active = active;
    w.bordersize = 1;
    w.wb = Butts[i];
    // The count reaches to the highest index used. An index left out stays a zeroed record with
    // active 0.
    if (InfState.numwindows < i + 1) InfState.numwindows = i + 1;
  }

  VLButton& button(int w, const char* name, int x, int y, int wd, int ht, VLcommand f = button_cmd) {
    // Buttons are appended, so the order of the calls in a test is the scan order. The returned
    // reference points into the table, and changes through it reach the dispatcher.
    VLButton& b = Butts[w][Wins[w].numbuttons++];
    b.name = name_of(name);
    b.x = x, b.y = y, b.wd = wd, b.ht = ht;
    b.active = ENABLED;
    b.func = f;
    b.border = 1;
    b.popupmenunum = -1;
    b.labpos = CENTER;
    b.tsize = LARGE;
    return b;
  }

  VLButton& dragarea(int w, const char* name, int x, int y, int wd, int ht, VLcommand f) {
    VLButton& b = button(w, name, x, y, wd, ht, f);
    b.drag = 1;
    b.border = 0;
    return b;
  }

  // The record has narrow fields: type and key are cut to 8 bits and the coordinates to 16, all
  // signed.
  static void ev(int type, int x, int y, int key = 0) {
    VLEvent e = {};
    e.type = static_cast<int8_t>(type);
    e.key = static_cast<int8_t>(key);
    e.mousex = static_cast<int16_t>(x);
    e.mousey = static_cast<int16_t>(y);
    VLPdo_one_event(&e);
  }
  // An event of type EV_NONE that carries a position serves as a cursor movement.
  static void move(int x, int y) { ev(EV_NONE, x, y); }
  static void down(int x, int y) { ev(EV_MOUSEDOWN, x, y); }
  static void up(int x, int y) { ev(EV_MOUSEUP, x, y); }

  static std::vector<std::string> calls() { return Log; }
};

// A file that cannot be opened gives an empty string.
std::string slurp(const char* path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

TEST_F(Dispatcher, InsideButtonExcludesEveryEdge) {
  window(0, "root", 100, 50, 300, 200);
  button(0, "b", 10, 20, 30, 40);  // surface rectangle left 110, top 70, 30 by 40
  struct Case {
    int x, y, inside;
  } cases[] = {
      {111, 71, 1}, {139, 109, 1}, {125, 90, 1}, {110, 90, 0}, {140, 90, 0}, {125, 70, 0}, {125, 110, 0}, {110, 70, 0},
  };
  // A hit needs 110 < x < 140 and 70 < y < 110, so 111 and 139 are the outermost columns that
  // count.
  for (const Case& c : cases) EXPECT_EQ(VLPinside_button(c.x, c.y, 0, 0), c.inside) << c.x << "," << c.y;
}

TEST_F(Dispatcher, OverlappingButtonsGoToTheLastEnabledInScanOrder) {
  window(0, "back", 0, 0, 640, 480);
  window(1, "front", 50, 50, 200, 200);
  window(2, "hidden", 0, 0, 640, 480, 0);  // not at the top level: never hit
  button(0, "a", 10, 10, 100, 100);
  button(0, "b", 20, 20, 100, 100);
  button(1, "c", 0, 0, 100, 100);
  button(1, "d", 5, 5, 100, 100);
  button(2, "e", 0, 0, 640, 480);

  struct Case {
    ButtonStatusType c, d;
    const char* winner;
  } cases[] = {
      {ENABLED, ENABLED, "press:d"},
      {ENABLED, DISABLED, "press:c"},
      {DISABLED, INVISIBLE, "press:b"},
      {TMP_DISABLED, DISABLED, "press:b"},
  };
  for (const Case& k : cases) {
    Log.clear();
    Butts[1][0].active = k.c;
    Butts[1][1].active = k.d;
    // The point lies inside all five buttons. Window 1 is scanned after window 0, so d wins over
    // c, and b is reached only when neither c nor d is enabled.
    down(80, 80);
    up(80, 80);
    EXPECT_EQ(calls(), std::vector<std::string>{k.winner});
  }
}

// ---------------------------------------------------------------------------
// Press, hold, release
// ---------------------------------------------------------------------------

TEST_F(Dispatcher, ClickCallsOnceAtTheRelease) {
  window(0, "root", 0, 0, 640, 480);
  button(0, "go", 100, 100, 60, 20);
  down(120, 110);
  move(120, 110);
  move(121, 111);
  // Neither the press nor the movements while holding may call the command.
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(VLdispatcher_state().Depressed, 1);
  up(121, 111);
  EXPECT_EQ(calls(), std::vector<std::string>{"press:go"});
  EXPECT_EQ(VLdispatcher_state().CurrState, NORMAL_STATE);
  EXPECT_EQ(VLdispatcher_state().Depressed, 0);
  EXPECT_EQ(InfState.lastcontrol.type, WINDOW);
  EXPECT_STREQ(InfState.lastcontrol.gname, "root");
  EXPECT_STREQ(InfState.lastcontrol.control.name, "go");
}

TEST_F(Dispatcher, ReleaseOutsideCallsNothingAndDrawsReleased) {
  window(0, "root", 0, 0, 640, 480);
  button(0, "go", 100, 100, 60, 20);
  down(120, 110);
  move(300, 300);  // leaving draws it released
  EXPECT_EQ(VLdispatcher_state().Depressed, 0);
  move(120, 110);  // coming back draws it pressed again
  EXPECT_EQ(VLdispatcher_state().Depressed, 1);
  // No movement comes before this release, so the release itself has to draw the button released.
  up(300, 300);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(VLdispatcher_state().Depressed, 0);
  EXPECT_EQ(VLdispatcher_state().CurrState, NORMAL_STATE);
}

TEST_F(Dispatcher, PressOnNothingOrSecondPressChangesNothing) {
  window(0, "root", 0, 0, 640, 480);
  button(0, "go", 100, 100, 60, 20);
  button(0, "off", 200, 100, 60, 20).active = DISABLED;
  down(10, 10);
  EXPECT_EQ(VLdispatcher_state().CurrState, NORMAL_STATE);
  // This point is on the disabled button, which must not start a press either.
  down(220, 110);
  EXPECT_EQ(VLdispatcher_state().CurrState, NORMAL_STATE);
  up(220, 110);
  down(120, 110);
  down(220, 110);  // ignored while the first press is held
  up(120, 110);
  EXPECT_EQ(calls(), std::vector<std::string>{"press:go"});
}

TEST_F(Dispatcher, ButtonDisabledWhileHeldGetsNoReleaseCall) {
  window(0, "root", 0, 0, 640, 480);
  VLButton& b = button(0, "go", 100, 100, 60, 20);
  down(120, 110);
  // The reference leads to the table record, so the dispatcher sees the change at the release.
  b.active = DISABLED;
  up(120, 110);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(VLdispatcher_state().Depressed, 1);  // keeps its look
  EXPECT_EQ(VLdispatcher_state().CurrState, NORMAL_STATE);
}

// Holds a repeatable button with a 10 ms tick on the headless backend's
// virtual clock (VLdelay advances it); inside(t) says where the cursor is at
// time t. Returns the times of the repeat calls up to `until`.
std::vector<int> hold_ticks(int until, bool (*inside)(int)) {
  std::vector<int> times;
  auto tick = [&](int t) {
    // A repeat call is noticed by the growth of Log, so the button's command must append to it.
    size_t before = Log.size();
    // The button under test must contain (120, 110) and must not contain (300, 110).
    VLEvent e = {EV_NONE, 0, static_cast<int16_t>(inside(t) ? 120 : 300), 110};
    VLPdo_one_event(&e);
    if (Log.size() > before) times.push_back(t);
  };
  VLEvent d = {EV_MOUSEDOWN, 0, 120, 110};
  VLPdo_one_event(&d);
  tick(0);  // the first tick inside starts the repeat timer
  for (int t = 10; t <= until; t += 10) {
    // The clock moves before the event is sent, so the event is handled t ms after the first tick.
    VLdelay(10);
    tick(t);
  }
  return times;
}

bool always_inside(int) { return true; }
bool away_300_to_1500(int t) { return t < 300 || t >= 1500; }

// At speedup 1 the first repeat comes at 1010 ms, four more follow 510 ms apart, four more 210 ms
// apart, and then one at each tick. This fits waits of 1000, 500 and 200 ms that must be exceeded,
// seen in steps of 10 ms. The speedup divides them: at 3, 1000 / 3 = 333.3 is first exceeded at
// 340.
TEST_F(Dispatcher, HeldRepeatableButtonRepeatsOnTheSchedule) {
  struct Case {
    int speedup;
    std::vector<int> times;
  } cases[] = {
      {1, {1010, 1520, 2030, 2540, 3050, 3260, 3470, 3680, 3890, 3900, 3910}},
      {2, {510, 770, 1030, 1290, 1550, 1660, 1770, 1880, 1990, 2000, 2010}},
      {3, {340, 510, 680, 850, 1020, 1090, 1160, 1230, 1300, 1310, 1320}},
  };
  for (const Case& c : cases) {
    // Starts each case from empty tables; otherwise a further button would be appended to the same
    // window and the old hold state would carry over.
    SetUp();
    window(0, "root", 0, 0, 640, 480);
    button(0, "prev", 100, 100, 60, 20).repeatable = 1;
    InfState.speedup = c.speedup;
    EXPECT_EQ(hold_ticks(c.times.back(), always_inside), c.times) << "speedup " << c.speedup;
    Log.clear();
    up(120, 110);  // and one call at the release
    EXPECT_EQ(calls(), std::vector<std::string>{"press:prev"});
  }
}

TEST_F(Dispatcher, RepeatTimerKeepsRunningWhileTheCursorIsOutside) {
  window(0, "root", 0, 0, 640, 480);
  button(0, "prev", 100, 100, 60, 20).repeatable = 1;
  // At 1500 the first wait has long passed, so the return brings a call at once, but a single one
  // for the whole absence. The next wait counts from there: 1500 + 510 = 2010.
  EXPECT_EQ(hold_ticks(2100, away_300_to_1500), (std::vector<int>{1500, 2010}));
}

TEST_F(Dispatcher, RepeatCallThatDisablesItsButtonStopsTheRepeats) {
  window(0, "root", 0, 0, 640, 480);
  // A lambda without captures converts to the plain function pointer that button() takes, so it
  // reaches the button through the global table.
  VLButton& b = button(0, "prev", 100, 100, 60, 20, [](const CommandCall* c) {
    Log.push_back(c->name);
    Butts[0][0].active = DISABLED;
    return 1;
  });
  b.repeatable = 1;
  EXPECT_EQ(hold_ticks(3000, always_inside), (std::vector<int>{1010}));
  // The button is disabled by now, so the release adds no second call.
  up(120, 110);
  EXPECT_EQ(calls(), std::vector<std::string>{"prev"});
}

// ---------------------------------------------------------------------------
// Drag areas
// ---------------------------------------------------------------------------

TEST_F(Dispatcher, DragSendsInitProcessFinalWithHoverCallsAfterEach) {
  window(0, "root", 0, 0, 640, 480);
  window(1, "panel", 100, 100, 300, 100);
  dragarea(1, "slide", 10, 10, 100, 20, drag_cmd<1>);  // surface 110..210, 110..130
  move(120, 115);
  down(120, 115);
  move(120, 115);  // not away from the press yet
  move(130, 115);
  move(140, 116);
  move(140, 116);  // no movement: no call
  move(300, 116);  // outside: no drag call, one leave call
  move(310, 116);
  up(310, 116);
  // Positions are relative to the area's corner at (110, 110): the cursor at 130 gives 20. The
  // third number is the status: 1 starts the drag, 2 continues it, 3 ends it, 4 is hovering inside
  // and 6 is leaving. The drag call comes before the hover call of the same event, and just the
  // final call carries the name.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "d1:10,5,4",
                         "d1:20,5,1",
                         "d1:20,5,4",
                         "d1:30,6,2",
                         "d1:30,6,4",
                         "d1:190,6,6",
                         "d1:200,6,3,slide",
                     }));
  EXPECT_EQ(VLdispatcher_state().InDragProcess, 0);
  EXPECT_EQ(InfState.lastcontrol.type, WINDOW);
  EXPECT_STREQ(InfState.lastcontrol.gname, "panel");
  EXPECT_STREQ(InfState.lastcontrol.control.name, "slide");
}

TEST_F(Dispatcher, PressAndReleaseWithoutMovingIsOneClick) {
  window(0, "root", 0, 0, 640, 480);
  dragarea(0, "pad", 10, 10, 100, 20, drag_cmd<1>);
  move(20, 15);
  down(20, 15);
  move(20, 15);
  up(20, 15);
  // Status 5 is the click. The press and the second event at the same position add no call.
  EXPECT_EQ(calls(), (std::vector<std::string>{"d1:10,5,4", "d1:10,5,5,pad"}));
}

TEST_F(Dispatcher, DragAreaDisabledMidDragDoesNotLeaveTheNextPressDragging) {
  window(0, "root", 0, 0, 640, 480);
  VLButton& a = dragarea(0, "pad", 10, 10, 100, 20, drag_cmd<1>);
  down(20, 15);
  move(30, 15);  // drag started
  a.active = DISABLED;
  up(30, 15);
  a.active = ENABLED;
  Log.clear();
  down(30, 15);
  up(30, 15);
  // Status 5 shows that the second press was taken as a new click; a drag still in progress would
  // end with status 3.
  EXPECT_EQ(calls(), (std::vector<std::string>{"d1:20,5,5,pad"}));
}

TEST_F(Dispatcher, HoverSendsInsideOnEveryMoveAndOneOutside) {
  window(0, "root", 0, 0, 640, 480);
  dragarea(0, "pad", 10, 10, 100, 20, drag_cmd<1>);
  move(20, 15);
  move(21, 15);
  move(21, 15);
  move(300, 300);
  move(301, 300);
  // The repeated position (21, 15) gives no call, and neither does the movement that follows the
  // leave call.
  EXPECT_EQ(calls(), (std::vector<std::string>{"d1:10,5,4", "d1:11,5,4", "d1:290,290,6"}));
}

TEST_F(Dispatcher, AreaUnderAWindowAboveIsDroppedWithoutALeaveCall) {
  window(0, "root", 0, 0, 640, 480);
  dragarea(0, "pad", 10, 10, 100, 20, drag_cmd<1>);
  move(20, 15);
  InfState.level = 2;  // a modal window came up above root
  move(21, 15);
  // A slot value of -1 means free. The area was dropped from its slot although the cursor is still
  // over it.
  for (int s = 0; s < VL_DRAG_SLOTS; s++) EXPECT_EQ(VLdispatcher_state().lastw[s], -1);
  InfState.level = 1;
  move(22, 15);
  EXPECT_EQ(calls(), (std::vector<std::string>{"d1:10,5,4", "d1:12,5,4"}));
}

TEST_F(Dispatcher, OverlappingAreasEachLeaveExactlyOnce) {
  window(0, "root", 0, 0, 640, 480);
  dragarea(0, "a", 0, 0, 50, 50, drag_cmd<1>);
  dragarea(0, "b", 40, 0, 60, 50, drag_cmd<2>);
  move(45, 10);   // inside both
  move(60, 10);   // left a, still in b
  move(200, 10);  // left b
  // Each area gets positions relative to its own corner: b starts at x = 40, so the cursor at 45
  // is 5 there and 45 in a.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "d1:45,10,4",
                         "d2:5,10,4",
                         "d1:60,10,6",
                         "d2:20,10,4",
                         "d2:160,10,6",
                     }));
}

TEST_F(Dispatcher, ElevenOverlappingAreasAreFatal) {
  window(0, "root", 0, 0, 640, 480);
  for (int i = 0; i < VL_DRAG_SLOTS + 1; i++) dragarea(0, "many", 0, 0, 100, 100, drag_cmd<1>);
  // Removes the log of earlier tests, so that the text found below comes from this one.
  std::remove("error.log");
  // The statement runs in a child process, so the parent's tables and slots stay as they were.
  EXPECT_EXIT(move(50, 50), ::testing::ExitedWithCode(255), "");
  std::string log = slurp("error.log");
  EXPECT_NE(log.find("processmouseinside: Too many overlapping drag areas.Max = |10|\n"), std::string::npos) << log;
}

TEST_F(Dispatcher, TenOverlappingAreasAreTracked) {
  window(0, "root", 0, 0, 640, 480);
  for (int i = 0; i < VL_DRAG_SLOTS; i++) dragarea(0, "many", 0, 0, 100, 100, drag_cmd<1>);
  move(50, 50);
  move(200, 200);
  // Ten hover calls and ten leave calls make 20 entries, so the full number of slots still works.
  EXPECT_EQ(Log.size(), 2u * VL_DRAG_SLOTS);
  EXPECT_EQ(Log.back(), "d1:200,200,6");
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

TEST_F(Dispatcher, KeyFunctionGetsWindowRelativePositionButNotControlT) {
  window(0, "root", 0, 0, 640, 480);
  window(1, "panel", 100, 50, 300, 200);
  // Makes the panel the window that key positions refer to: 150 - 100 = 50 and 80 - 50 = 30.
  InfState.cw = 1;
  InfState.keyfunc = key_cb;
  ev(EV_KEY, 150, 80, 'a');
  // Control-T switches Fast on and off inside the dispatcher and does not reach key_cb.
  ev(EV_KEY, 150, 80, VL_KEY_CTRL_T);
  EXPECT_EQ(VLdispatcher_state().Fast, 1);
  ev(EV_KEY, 150, 80, VL_KEY_CTRL_T);
  EXPECT_EQ(VLdispatcher_state().Fast, 0);
  ev(EV_KEY, 151, 80, 28);
  EXPECT_EQ(calls(), (std::vector<std::string>{"key:50,30,97", "key:51,30,28"}));
}

// Control-Q ends through the fatal path, but as the user's own end: the
// alert that waits for a key after an error is not shown.
TEST_F(Dispatcher, ControlQIsFatal) {
  window(0, "root", 0, 0, 640, 480);
  InfState.keyfunc = key_cb;
  std::remove("error.log");
  std::remove("alert.shown");
  // The alert would run in the child process, whose variables the parent cannot see, so a file
  // serves as the mark.
  VLlog_set_fatal_alert([](const char*) { std::fclose(std::fopen("alert.shown", "w")); });
  EXPECT_EXIT(ev(EV_KEY, 10, 10, VL_KEY_CTRL_Q), ::testing::ExitedWithCode(255), "");
  // Takes the hook out again, so that later fatal tests do not call it.
  VLlog_set_fatal_alert(nullptr);
  EXPECT_EQ(std::fopen("alert.shown", "r"), nullptr) << "the fatal alert was shown";
  EXPECT_NE(slurp("error.log").find("Program terminated by the user pressing 'Control-Q'."), std::string::npos);
}

TEST_F(Dispatcher, CharfuncMakesAnActiveFunctionTheKeyFunction) {
  window(0, "root", 0, 0, 640, 480);
  window(1, "panel", 100, 50, 300, 200);
  Funcs[0] = {name_of("typer"), 0, -1, 1, 0, active_cmd<7>};
  InfState.numfuncs = 1;
  InfState.cw = 1;
  // The name is found regardless of case: the table has "typer".
  VLcharfunc("TYPER");
  // The command gets the key in its status field, 'x' being 120, and the position relative to the
  // panel.
  ev(EV_KEY, 110, 60, 'x');
  VLclearcharfunc();
  ev(EV_KEY, 110, 60, 'y');
  EXPECT_EQ(calls(), (std::vector<std::string>{"f7:10,10,120"}));
  EXPECT_EXIT(VLcharfunc("nope"), ::testing::ExitedWithCode(255), "");
}

// ---------------------------------------------------------------------------
// Active functions and expose
// ---------------------------------------------------------------------------

int self_stopping(const CommandCall* c) {
  Log.push_back("once:" + std::to_string(c->x));
  // Switches itself off while the dispatcher is going through the table; the entries after it must
  // still run in that round.
  Funcs[1].active = 0;
  return 1;
}

TEST_F(Dispatcher, ActiveFunctionsRunAfterEveryEventInTableOrder) {
  window(0, "root", 0, 0, 640, 480);
  Funcs[0] = {name_of("f0"), 10, -1, 1, 1, active_cmd<0>};
  Funcs[1] = {name_of("once"), 10, -1, 1, 1, self_stopping};
  // The 0 in the fifth place leaves this entry inactive, so no f2 line is expected.
  Funcs[2] = {name_of("f2"), 10, -1, 1, 0, active_cmd<2>};
  Funcs[3] = {name_of("f3"), 10, -1, 1, 1, active_cmd<3>};
  InfState.numfuncs = 4;
  InfState.redrawfunc = redraw_cmd;
  move(5, 6);
  down(7, 8);               // a press on nothing
  ev(EV_EXPOSE, 100, 100);  // keeps the cursor where it was
  // The function that stopped itself appears in the first round alone. On the expose event the
  // redraw comes before the active functions.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "f0:5,6,0",
                         "once:5",
                         "f3:5,6,0",
                         "f0:7,8,0",
                         "f3:7,8,0",
                         "redraw",
                         "f0:7,8,0",
                         "f3:7,8,0",
                     }));
  EXPECT_EQ(Cursx, 7);
  EXPECT_EQ(Cursy, 8);
}

TEST_F(Dispatcher, UnknownEventTypeStillRunsActiveFunctions) {
  window(0, "root", 0, 0, 640, 480);
  Funcs[0] = {name_of("f0"), 10, -1, 1, 1, active_cmd<0>};
  InfState.numfuncs = 1;
  ev(9, -3, 4);  // coordinates are sign-extended
  // The position is still taken over from an event whose type has no handling of its own.
  EXPECT_EQ(calls(), (std::vector<std::string>{"f0:-3,4,0"}));
}

}  // namespace
