// The test interface file loaded by the library's own loader and drawn:
// windows, bevelled buttons, labels, graphics and menus as the file
// declares them. With CV_SHOT_DIR set, the screens are also written as PNGs
// for a look by eye.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/log.h"
#include "platform/platform.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/loader.h"
#include "ui/public.h"

namespace {

// Loads an interface file through VLinterfaceinit and checks chosen pixels of the windows, buttons
// and menus it declares. Command handlers are registered during static initialisation, ahead of
// the suite's one-time set-up that loads the file; most of them just return 1, since the tests
// only draw. The loaded windows are shared by the tests, so a test removes the windows and menus
// it opens. On request, shot turns the surface into RGB through the palette and writes it out.
int noop_name(const char*) { return 1; }
int noop_drag(int, int, int) { return 1; }
int noop_plain() { return 1; }

}  // namespace

// Each handler goes through the wrapper that fits its parameters: a name, three integers or none.
// The redraw entry is the one that calls a library function instead of a stub.
static IntrFunction Commands[] = {
    {"quit", cmd_name<noop_name>},      {"help", cmd_name<noop_name>},
    {"noop", cmd_name<noop_name>},      {"pressme", cmd_name<noop_name>},
    {"repeatme", cmd_name<noop_name>},  {"dragme", cmd_drag<noop_drag>},
    {"dismiss", cmd_plain<noop_plain>}, {"redraw", cmd_plain<VLredrawactivewindows>},
    {"pickone", cmd_name<noop_name>},   {"toggleone", cmd_name<noop_name>},
    {"listdrag", cmd_drag<noop_drag>},  {"helpnext", cmd_name<noop_name>},
    {"helpprev", cmd_name<noop_name>},  {"closedialog", cmd_name<noop_name>},
    {"do_intro", cmd_drag<noop_drag>},  {"initialize", cmd_drag<noop_drag>},
    {"checks", cmd_name<noop_name>},
};
// The comma expression calls VLsetcommands for its effect and yields true. It has to stay below
// Commands, because statics in one file are initialised in the order they are defined.
static const bool CommandsRegistered = (VLsetcommands(Commands, sizeof Commands / sizeof Commands[0]), true);

namespace {

// The ASSERT and FAIL macros return from this function only, which is why it is void. A failed
// picture marks the test as failed but doesn't stop it.
void shot(const char* name) {
  const char* dir = getenv("CV_SHOT_DIR");
  if (dir == nullptr) return;
  const std::string path = std::string(dir) + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, so the write structure and the file are
  // released here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(f);
    FAIL() << "png write failed";
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, VLP_WIDTH, VLP_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  unsigned char row[VLP_WIDTH * 3];
  for (int y = 0; y < VLP_HEIGHT; y++) {
    for (int x = 0; x < VLP_WIDTH; x++) {
      const unsigned char* p = Interface_Palette + 3 * VLPget_pixel(x, y);
      // Palette components are scaled up to bytes: 63 becomes 252. A value above 63 would wrap in
      // the cast.
      for (int c = 0; c < 3; c++) row[3 * x + c] = (unsigned char)(p[c] * 4);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  fclose(f);
}

class Inf : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The argument strings and the array are static, so pointers to
  // them stay valid after this function returns. The empty script file is created first because
  // its name is passed as an argument.
  static void SetUpTestSuite() {
    static char arg0[] = "ui_draw_inf_test";
    static char script[] = "ui_draw_inf_test.script";
    FILE* f = fopen(script, "w");
    if (f) fclose(f);
    static char* argv[] = {arg0, script, nullptr};
    static VLPstartargs args{2, argv};
    const std::string inf = std::string(CV_SOURCE_DIR) + "/tests/fixtures/ui/test.inf";
    VLinterfaceinit("ui_draw_inf_test", inf.c_str(), 1, "w", 16, &args);
    VLlog_set_fatal_wait_ms(0);
  }
};

// Looks the index up by name, so the tests don't depend on the order of windows in the file.
int win(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }

TEST_F(Inf, RootDrawsWithBevelledButtons) {
  VLredrawactivewindows();
  const VLWindow& root = Win[win("root")];
  // The frame of the root window, then its interior.
  EXPECT_EQ(VLPget_pixel(0, 0), root.bordercolor);
  EXPECT_EQ(VLPget_pixel(root.bordersize, root.bordersize + 200), root.bgcolor);
  // Every bordered, visible button shows the raised bevel at its corners.
  for (int b = 0; b < root.numbuttons; b++) {
    const VLButton& bt = root.wb[b];
    SCOPED_TRACE(bt.name);
    const int x = root.x + bt.x, y = root.y + bt.y;
    // An invisible button must leave plain window background where it would have been.
    if (bt.active == INVISIBLE) {
      EXPECT_EQ(VLPget_pixel(x + 3, y + 3), root.bgcolor);
      continue;
    }
    // Drag areas and buttons without a border are left out of the bevel check.
    if (bt.drag || !bt.border) continue;
    if (bt.active == DISABLED && InfState.diagonals) continue;  // the diagonal crosses two corners
    EXPECT_EQ(VLPget_pixel(x, y), InfState.buttonborder);
    EXPECT_EQ(VLPget_pixel(x + 2, y + 1), InfState.buttonTLcolor);
    EXPECT_EQ(VLPget_pixel(x + 2, y + bt.ht - 2), InfState.buttonBRcolor);
    EXPECT_EQ(VLPget_pixel(x + bt.wd - 2, y + 1), 3);
    EXPECT_EQ(VLPget_pixel(x + 1, y + bt.ht - 1), 1);
  }
  shot("inf_root.png");
}

TEST_F(Inf, MenusAndModalWindows) {
  VLredrawactivewindows();
  VLcreatenamedpopup("checks");
  const Popupmenu& m = Popups[InfState.activepopupwindow];
  EXPECT_EQ(VLPget_pixel(m.x, m.y), m.bcolor);
  // The point is 3 + 15 + 7 = 25 pixels below the top of the menu: past the edge and one 15-pixel
  // row, 7 pixels into the second. The pixel checked next lies in that row near the right edge.
  highlight(m.x + 20, m.y + 3 + 15 + 7);
  EXPECT_EQ(VLPget_pixel(m.x + m.wd - 3, m.y + 3 + 15 + 1), InfState.highlight);
  shot("inf_checks.png");
  removepopup();

  VLcreatenamedpopup("help");
  shot("inf_helpmenu.png");
  removepopup();

  VLdrawnamedwindow("dialog", 1, 1);
  shot("inf_dialog.png");
  VLremovenamedwindow("dialog");

  VLalert(1, 1, "alert1", "");
  shot("inf_alert.png");
  VLremovenamedwindow("alert");
  // Back at level 1, which shows that the dialog and the alert were both taken off again.
  EXPECT_EQ(InfState.level, 1);
}

TEST_F(Inf, HelpPage) {
  VLredrawactivewindows();
  const std::string f = std::string(CV_SOURCE_DIR) + "/tests/fixtures/ui_help/lines26.hlp";
  ASSERT_EQ(VLdohelpscreens(f.c_str(), FirstPage, 1, 2), 1);
  shot("inf_help.png");
  VLremovenamedwindow("help");
}

}  // namespace
