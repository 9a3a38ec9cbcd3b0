// The dump dialog's format menu: item digits select the formats in their own order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/state/state.h"
#include "screens/views/redraw.h"
#include "support.h"
#include "support/pixels.h"
#include "ui/public.h"

// These tests open the dump dialog with confirmdump, choose a format through the menu or directly
// in GraphFileFmt, and check what dumpscreen writes. The format is a shared global, so each test
// sets it before relying on it. An item with a digit past the last format, or with none, leaves it
// as it was.
TEST(DumpDialog, ItemDigitsSelectFormats) {
  reset_screen_state();
  confirmdump();
  const struct {
    const char* item;
    GraphicsFileType want;
  } cases[] = {{"f0", BMP_16}, {"f1", PS_COLOR}, {"f2", PS_GRAY}, {"f3", GIF_16}};
  for (const auto& c : cases) {
    GraphFileFmt = NO_FILE;
    set_format(c.item);
    EXPECT_EQ(GraphFileFmt, c.want) << c.item;
  }
  GraphFileFmt = PS_GRAY;
  set_format("f7");
  EXPECT_EQ(GraphFileFmt, PS_GRAY);
  set_format("f");
  EXPECT_EQ(GraphFileFmt, PS_GRAY);
  canceldump();
}

TEST(DumpDialog, NoFormatWritesNothing) {
  reset_screen_state();
  confirmdump();
  GraphFileFmt = NO_FILE;
  EXPECT_EQ(dumpscreen(), 0);
  FILE* f = std::fopen("corvenna00.gif", "rb");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
}

// With backing store on, the picture holds the screen without the dialog:
// the decade field in its normal look with the decade written in it.
TEST(DumpDialog, PictureShowsTheDecadeField) {
  reset_screen_state();
  std::snprintf(DecadeString, sizeof DecadeString, "%s", "70");
  DecadeNumber = 70;
  setdecadelook(0);
  int cx, cy, x, y, wd, ht, color;
  window_origin("controls", &cx, &cy);
  VLsetcurrentnamedwindow("controls");
  VLgetfieldrect("statusdecadefield", &x, &y, &wd, &ht, &color);
  // The rectangle becomes a surface one, two pixels wider on each side, so the field's border is
  // compared too.
  x += cx - 2, y += cy - 2, wd += 4, ht += 4;
  ASSERT_GT(count_color(x, y, wd, ht, color), 0) << "decade text on the screen";
  std::vector<int> want = grab(x, y, wd, ht);

  confirmdump();
  GraphFileFmt = BMP_16;
  ASSERT_EQ(dumpscreen(), 1);
  FILE* f = std::fopen("corvenna00.bmp", "rb");
  ASSERT_NE(f, nullptr);
  // 153718 is a 118-byte header plus 480 rows of 320 bytes, two pixels to a byte.
  std::vector<unsigned char> bmp(153718);
  ASSERT_EQ(std::fread(bmp.data(), 1, bmp.size(), f), bmp.size());
  std::fclose(f);
  std::vector<int> got;
  for (int r = y; r < y + ht; r++)
    for (int c = x; c < x + wd; c++) {
      // BMP rows are stored from the bottom up, so screen row r is row 479 - r of the file. An
      // even column is in the high four bits of its byte and an odd one in the low four.
      const unsigned char b = bmp[118 + (size_t)(479 - r) * 320 + c / 2];
      got.push_back(c % 2 ? b & 15 : b >> 4);
    }
  EXPECT_EQ(got, want);
  okay();
}
