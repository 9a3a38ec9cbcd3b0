// The fatal path's alert on the headless surface: the message in a box over
// the screen, in the interface's own colours, until the first key; before the
// display is open nothing is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/types.h"
#include "io/log.h"
#include "platform/platform.h"
#include "support/tempfolder.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/loader.h"

namespace {

void write(const char* name, const char* text) {
  FILE* f = std::fopen(name, "w");
  if (!f) std::abort();
  std::fputs(text, f);
  std::fclose(f);
}

// Runs in a death-test child: 0 when every check held, else the check's number.
int show_and_check() {
  if (VLinterface_stage() != STAGE_NONE) return 1;
  VLfatalalert("never drawn");  // no display: returns at once, nothing happens
  write("alert.inf",
        "palette\n(c8 10 20 30)\nend\n"
        "window(root 0 0 640 480 black lgray dgray 2 1 0)\n");
  // The key ends the alert; the shot after it is never reached.
  write("alert.script", "key x\nshot late.png\n");
  static char arg0[] = "fatal_alert_test";
  static char script[] = "alert.script";
  static char* argv[] = {arg0, script, nullptr};
  static VLPstartargs args{2, argv};
  VLinterfaceinit("fatal alert test", "alert.inf", 0, "w", G640x480x16, &args);
  if (VLinterface_stage() != STAGE_PALETTE) return 2;
  VLsetcolor(8);
  VLPfill_rect(0, 0, VLP_WIDTH, VLP_HEIGHT);
  VLfatalalert(
      "Unable to initialize counties map |../DBASE/counties.pic|: a row whose runs do not make its width or run "
      "past the file\n");
  if (std::filesystem::exists("late.png")) return 3;
  // A white box with black writing in the middle, the screen around it as it was.
  const int white = VLconvertcolor("white"), black = VLconvertcolor("black");
  if (VLPget_pixel(320, 240) == 8) return 4;
  int inked = 0, paper = 0;
  for (int y = 180; y < 300; y++)
    for (int x = 70; x < 570; x++) {
      const int c = VLPget_pixel(x, y);
      inked += c == black;
      paper += c == white;
    }
  if (inked < 200 || paper < 10000) return 5;
  if (VLPget_pixel(5, 5) != 8 || VLPget_pixel(630, 470) != 8) return 6;
  return 0;
}

TEST(FatalAlert, ShowsTheMessageUntilAKey) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder("cv_fatal_alert");
  ASSERT_TRUE(folder.made());
  EXPECT_EXIT(std::_Exit(show_and_check()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
