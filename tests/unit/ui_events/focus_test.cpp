// Keyboard focus over a small interface file: the order Tab follows, the
// ring (nothing on the screen before the first Tab), pressing by key, menus,
// lists, areas that take keys, dialogs and the words for a screen reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/log.h"
#include "platform/backend.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/events.h"
#include "ui/focus.h"
#include "ui/list.h"
#include "ui/loader.h"
#include "ui/public.h"

namespace {

std::vector<std::string> Log;
int Turns = 0;

int press(const char* name) {
  Log.push_back(std::string("press:") + name + "@" + std::to_string(Cursx) + "," + std::to_string(Cursy));
  return 1;
}
int List = -1;
int page_size(int, int page) { return page <= 2 ? 3 : 0; }
const char* const RowLabels[] = {"Apple", "Pear", "Plum", "Fig", "Lime", "Date"};
const char* row_label(int item) { return item >= 0 && item < 6 ? RowLabels[item] : ""; }
void row_clicked(int item) { Log.push_back("clicked:" + std::to_string(item)); }

int open_dialog(const char*) {
  VLdrawnamedwindow("dialog", 0, 1);
  List = VLlistsetup("dialog", "rows", 1, "cell", 0, 0, JUST_LEFT, page_size, row_label, nullptr, nullptr, nullptr,
                     row_clicked);
  VLlistpage(List, 1);
  return 1;
}
int close_dialog(const char*) {
  VLremovenamedwindow("dialog");
  return 1;
}
int choose(const char* name) {
  Log.push_back(std::string("choose:") + name);
  return 1;
}
int opens(const char*) { return 1; }  // a menu button's own command
int dismiss() {
  Log.push_back("dismiss");
  return 1;
}
int area(int x, int y, int status) {
  Log.push_back("area:" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(status) + "," +
                std::to_string(VLfocuskey()));
  return 1;
}
int rows(int x, int y, int status) {
  if (status == MOUSE_INSIDE || status == MOUSE_CLICK)
    Log.push_back("rows:" + std::to_string(y) + "," + std::to_string(status));
  VLhandlelist(List, x, y, status);
  return 1;
}
int key_fn(int, int, char key) {
  Log.push_back("key:" + std::to_string(key));
  return 1;
}

}  // namespace

static IntrFunction Commands[] = {
    {"press", cmd_name<press>},
    {"opendialog", cmd_name<open_dialog>},
    {"closedialog", cmd_name<close_dialog>},
    {"choose", cmd_name<choose>},
    {"dismiss", cmd_plain<dismiss>},
    {"area", cmd_drag<area>},
    {"rows", cmd_drag<rows>},
    {"pop", cmd_name<opens>},
};
static const bool CommandsRegistered = (VLsetcommands(Commands, sizeof Commands / sizeof Commands[0]), true);

namespace {

// The file's order is not the reading order: "menu" comes first, and the
// panel's area (with two parts) before the buttons beside its parts.
const char* const Interface = R"(
palette
(lgray 48 48 50)
(dgray 22 22 26)
end
alias(focusring black)
alias(focushalo white)
highlight(dgray)
buttonstuff(black 0 white dgray)
msg(say_dec |Previous decade|)
msg(say_rows |Rows|)
popup(pop 300 40 black dgray white black 0 dismiss)
plabel(p1 1 choose |One|)
plabel(p2 -1 choose |Hidden|)
plabel(p3 0 choose |Off|)
plabel(p4 1 choose |Four|)
window(root 0 0 640 480 black lgray black 0 1 0)
window(bar 0 0 640 44 black lgray black 1 1 0)
button(menu |Menu...| 300 8 80 24 black dgray lgray @pop 1 1 0 CENTER)
button(first |First| 8 8 80 24 black dgray lgray press 1 1 0 CENTER)
button(dec0 |\>| 100 8 20 24 black dgray lgray press 1 1 0 CENTER)
button(off |Off| 400 8 60 24 black dgray lgray press 1 0 0 CENTER)
button(gone |Gone| 480 8 60 24 black dgray lgray press 1 -1 0 CENTER)
button(opener |Open| 560 8 60 24 black dgray lgray opendialog 1 1 0 CENTER)
window(panel 0 50 400 200 black lgray black 1 1 0)
dragarea(area 0 0 400 200 lgray area 1)
button(low |Low| 10 20 30 12 black dgray lgray press 1 1 0 CENTER)
button(high |High| 300 22 30 12 black dgray lgray press 1 1 0 CENTER)
button(below |Below| 10 100 30 12 black dgray lgray press 1 1 0 CENTER)
window(dialog 100 100 300 200 black lgray black 2 0 0)
dragarea(rows 10 10 200 42 white rows 1)
field(cell 0 0 200 14 black)
button(ok |OK| 220 150 60 24 black dgray lgray closedialog 1 1 0 CENTER)
)";

// Two parts: one beside "low" and "high", one on a line of its own.
int parts(int k, VLfocuspart* p) {
  if (p) {
    *p = {50, k == 0 ? 18 : 60, 100, 10, {}};
    std::snprintf(p->text, sizeof p->text, "Part %d, slider", k);
  }
  return 2;
}

void turn(int dir) {
  Turns += dir;
  VLlistpage(List, dir > 0 ? 2 : 1);
}

class Focus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* inf = "focus_test.inf";
    FILE* f = std::fopen(inf, "w");
    std::fputs(Interface, f);
    std::fclose(f);
    static char arg0[] = "ui_focus_test";
    static char script[] = "ui_focus_test.script";
    FILE* s = std::fopen(script, "w");
    if (s) std::fclose(s);
    static char* argv[] = {arg0, script, nullptr};
    static VLPstartargs args{2, argv};
    VLinterfaceinit("ui_focus_test", inf, 1, "w", 16, &args);
    VLlog_set_fatal_wait_ms(0);
  }

  void SetUp() override {
    if (InfState.activepopupwindow != -1) removepopup();
    if (Win[win("dialog")].active) VLremovenamedwindow("dialog");
    if (List >= 0) List = VLdismantlelist(List);
    VLenablebutton("bar", "first", 0);
    VLPreset_dispatcher();
    VLdragareakeys("panel", "area", parts);
    InfState.keyfunc = key_fn;
    Log.clear();
    Turns = 0;
    VLredrawactivewindows();
    ev(EV_EXPOSE);
  }

  static int win(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }

  static void ev(int type, int key = 0, int x = 630, int y = 470) {
    VLEvent e = {};
    e.type = (int8_t)type;
    e.key = (int8_t)key;
    e.mousex = (int16_t)x;
    e.mousey = (int16_t)y;
    VLPdo_one_event(&e);
  }
  static void key(int k) { ev(EV_KEY, k); }

  static std::string focus() {
    const char *w = nullptr, *b = nullptr;
    int part = -1;
    if (!VLgetfocus(&w, &b, &part)) return "none";
    return std::string(w) + "/" + b + (part >= 0 ? "#" + std::to_string(part) : "");
  }
};

TEST_F(Focus, TabFollowsReadingOrderOverEnabledControlsOfTheTopLevel) {
  const std::vector<std::string> order = {"bar/first",    "bar/dec0",   "bar/menu",     "bar/opener", "panel/low",
                                          "panel/area#0", "panel/high", "panel/area#1", "panel/below"};
  for (size_t i = 0; i < order.size() + 1; i++) {
    key(VL_KEY_TAB);
    EXPECT_EQ(focus(), order[i % order.size()]) << "Tab " << i + 1;
  }
  key(VL_KEY_SHIFT_TAB);
  EXPECT_EQ(focus(), order.back());
  key(VL_KEY_SHIFT_TAB);
  EXPECT_EQ(focus(), order[order.size() - 2]);
  EXPECT_TRUE(Log.empty()) << Log.front();  // moving the focus calls nothing
}

TEST_F(Focus, NothingChangesOnTheScreenBeforeTheFirstTabAndTheRingLeavesNoTrace) {
  static uint8_t before[VLP_HEIGHT][VLP_WIDTH];
  std::memcpy(before, VLPsurface, sizeof before);
  for (int k : {VL_KEY_ENTER, (int)' ', VL_KEY_LEFT, (int)'x'}) key(k);
  ev(EV_NONE);
  EXPECT_EQ(std::memcmp(before, VLPsurface, sizeof before), 0);
  EXPECT_EQ(Log.size(), 4u) << "the keys go to the key function";
  EXPECT_FALSE(VLfocusshown());

  key(VL_KEY_TAB);  // "first" at (8, 8) on the screen, 80 by 24
  EXPECT_EQ(VLPsurface[20][8 - 3], VLconvertcolor("focushalo"));
  EXPECT_EQ(VLPsurface[20][8 - 2], VLconvertcolor("focusring"));
  EXPECT_EQ(VLPsurface[20][8 - 1], VLconvertcolor("focusring"));
  EXPECT_EQ(VLPsurface[8 - 2][40], VLconvertcolor("focusring"));
  EXPECT_EQ(VLPsurface[20][8], before[20][8]);

  // Ticks that draw nothing leave the screen as it is, not even marked changed.
  static uint8_t ringed[VLP_HEIGHT][VLP_WIDTH];
  std::memcpy(ringed, VLPsurface, sizeof ringed);
  VLPsurface_changed = false;
  ev(EV_NONE);
  EXPECT_EQ(std::memcmp(ringed, VLPsurface, sizeof ringed), 0);
  EXPECT_FALSE(VLPsurface_changed);

  // Away from "first": what lay under its ring comes back exactly.
  key(VL_KEY_TAB);
  for (int y = 0; y < 44; y++)
    for (int x = 0; x < 96; x++) ASSERT_EQ(VLPsurface[y][x], before[y][x]) << x << "," << y;
}

TEST_F(Focus, EnterAndSpacePressTheFocusedButtonWithThePointerOnIt) {
  key(VL_KEY_TAB);
  key(VL_KEY_ENTER);
  key(VL_KEY_TAB);
  key(' ');
  key(VL_KEY_LEFT);  // no use on a button: the key function has it
  EXPECT_EQ(Log, (std::vector<std::string>{"press:first@48,20", "press:dec0@110,20", "key:28"}));
  EXPECT_EQ(Cursx, 630);

  // A switched-off control hands the focus on to the one after it.
  key(VL_KEY_SHIFT_TAB);
  VLdisablebutton("bar", "first", 0);
  ev(EV_NONE);
  EXPECT_EQ(focus(), "bar/dec0");
}

TEST_F(Focus, MenusOpenMoveAndChooseByKeySkippingHiddenItems) {
  VLfocusnamedcontrol("bar", "menu");
  ev(EV_NONE);
  EXPECT_STREQ(VLfocustext(), "Menu..., menu");
  key(VL_KEY_DOWN);
  ASSERT_NE(InfState.activepopupwindow, -1);
  EXPECT_STREQ(VLfocustext(), "One, menu item, 1 of 3");
  key(VL_KEY_DOWN);
  EXPECT_STREQ(VLfocustext(), "Off, 2 of 3, unavailable");
  key(VL_KEY_ENTER);  // a disabled item: the bell, the menu stays
  EXPECT_NE(InfState.activepopupwindow, -1);
  key(VL_KEY_DOWN);
  key(VL_KEY_DOWN);
  EXPECT_STREQ(VLfocustext(), "One, 1 of 3");
  key(VL_KEY_UP);
  EXPECT_STREQ(VLfocustext(), "Four, 3 of 3");
  ev(EV_NONE);  // a tick with the pointer still keeps the key's choice
  EXPECT_TRUE(VLfocus_menu_by_key());
  key(VL_KEY_ENTER);
  EXPECT_EQ(Log, (std::vector<std::string>{"choose:p4"}));
  EXPECT_EQ(InfState.activepopupwindow, -1);
  EXPECT_EQ(focus(), "bar/menu");
  EXPECT_STREQ(VLfocustext(), "Menu..., menu");

  key(VL_KEY_ENTER);
  ev(EV_NONE, 0, 320, 60);  // the pointer moves: the highlight is the pointer's again
  EXPECT_FALSE(VLfocus_menu_by_key());
}

TEST_F(Focus, AreasThatTakeKeysGetTheNavigationKeysAtTheirPart) {
  VLfocusnamedcontrol("panel", "area");  // part 0: 50, 18, 100 by 10 in the area at (1, 51)
  key(VL_KEY_TAB);
  key(VL_KEY_TAB);
  EXPECT_EQ(focus(), "panel/area#1");
  EXPECT_STREQ(VLfocustext(), "Part 1, slider");
  key(VL_KEY_RIGHT);
  key(VL_KEY_PGDN);
  key('x');
  key(VL_KEY_F1);
  EXPECT_EQ(Log, (std::vector<std::string>{"area:100,65,7,29", "area:100,65,7," + std::to_string(VL_KEY_PGDN),
                                           "key:120", "key:127"}));
}

TEST_F(Focus, ADialogTakesTheFocusAndGivesItBackWithItsListByKeys) {
  VLlistpaging("dialog", "rows", turn);
  VLfocusnamedcontrol("bar", "opener");
  key(VL_KEY_ENTER);  // the list comes first, its first row under the focus
  EXPECT_EQ(focus(), "dialog/rows#0");
  EXPECT_STREQ(VLfocustext(), "Rows, list, Apple, 1 of 3");

  key(VL_KEY_DOWN);
  EXPECT_EQ(focus(), "dialog/rows#1");
  EXPECT_STREQ(VLfocustext(), "Pear, 2 of 3");
  key(' ');
  key(VL_KEY_END);
  key(VL_KEY_DOWN);  // past the page's end: the next page, its first row
  EXPECT_EQ(Turns, 1);
  EXPECT_EQ(focus(), "dialog/rows#3");
  key(VL_KEY_UP);  // before the page's start: back, its last row
  EXPECT_EQ(Turns, 0);
  EXPECT_EQ(focus(), "dialog/rows#2");
  // Rows 14 high from the area's top: hover (4) and click (5) at their middles.
  EXPECT_EQ(Log, (std::vector<std::string>{"rows:7,4", "rows:21,4", "rows:21,5", "clicked:1", "rows:35,4", "rows:7,4",
                                           "rows:35,4"}));

  key(VL_KEY_TAB);
  EXPECT_EQ(focus(), "dialog/ok");
  key(VL_KEY_ENTER);
  EXPECT_EQ(focus(), "bar/opener");
  EXPECT_STREQ(VLfocustext(), "Open, button");
}

TEST_F(Focus, WordsNameTheControlAndWhatItIs) {
  key(VL_KEY_TAB);
  EXPECT_STREQ(VLfocustext(), "First, button");
  key(VL_KEY_TAB);
  EXPECT_STREQ(VLfocustext(), "Previous decade, button");  // say_dec serves dec0
  VLsetfocusnamefunc([](const char*, const char* b, int, char* text, int size) {
    if (std::strcmp(b, "first") != 0) return 0;
    std::snprintf(text, size, "Go first");
    return 1;
  });
  key(VL_KEY_SHIFT_TAB);
  EXPECT_STREQ(VLfocustext(), "Go first, button");
}

}  // namespace
