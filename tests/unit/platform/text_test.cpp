// The two fonts: metrics, the font selection rules, control bytes and
// clipped text.

#include <cstring>

#include "surface_fixture.h"

namespace {

// Checks the text calls by measuring strings, by searching the surface for the extent of the drawn
// pixels and by comparing one drawing with another. VLsetfont selects the font for the measuring
// calls after it, so the tests that compare exact widths choose a font first. The comparisons save
// the first drawing before reset_platform and then set the colour again for the second.
TEST_F(PlatformTest, FontMetricsOfTheTwelvePixelHelvetica) {
  VLsetfont(SMALL);
  EXPECT_EQ(VLtextheight("x"), 10);
  EXPECT_EQ(VLtextwidth(""), 0);
  int small = VLtextwidth("Corvenna 1970");
  // Widths add up when a string is split, so no spacing depends on the neighbouring characters at
  // the join.
  EXPECT_EQ(small, VLtextwidth("Corvenna") + VLtextwidth(" 1970"));
  EXPECT_EQ(VLtextwidth("Corvenna"), 46);
  VLsetfont(LARGE);
  EXPECT_EQ(VLtextheight("x"), 10);
  EXPECT_EQ(VLtextwidth("Corvenna"), 48);
  EXPECT_GT(VLtextwidth("Corvenna 1970"), small);  // bold is wider
}

TEST_F(PlatformTest, TextSitsOnItsBaselineInsideItsCell) {
  char text[] = "Hg";
  VLsetcolor(6);
  VLPdraw_string(100, 50, text);
  // The limits start reversed, so the first pixel found sets all four. If nothing is drawn, bottom
  // stays at -1 and the check against 49 fails.
  int top = 480, bottom = -1, left = 640, right = -1;
  for (int y = 0; y < VLP_HEIGHT; y++)
    for (int x = 0; x < VLP_WIDTH; x++)
      if (VLPsurface[y][x] != 0) {
        ASSERT_EQ(VLPsurface[y][x], 6);
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  EXPECT_GE(top, 50 - 10);                // cell top is the baseline minus the ascent
  EXPECT_LT(bottom, 50 + 2);              // descent 2
  EXPECT_GT(bottom, 49);                  // the g descends below the baseline
  EXPECT_EQ(VLPsurface[49][100 + 1], 6);  // the H stands on the baseline row
  EXPECT_GE(left, 100);
  EXPECT_LT(right, 100 + VLtextwidth("Hg"));
}

TEST_F(PlatformTest, UnknownFontSizeIsStoredButKeepsTheSelectedFont) {
  VLsetfont(SMALL);
  VLsetfont(12);
  EXPECT_EQ(VLPgetfont(), 12);
  EXPECT_EQ(VLtextwidth("Corvenna"), 46);  // still the normal weight
  // The same from the bold font: an unknown size keeps the font in use and does not fall back to
  // the small one.
  VLsetfont(LARGE);
  int large_height = VLtextheight("x");
  VLsetfont(12);
  EXPECT_EQ(VLtextheight("x"), large_height);
  EXPECT_EQ(VLtextwidth("Corvenna"), 48);
}

TEST_F(PlatformTest, ControlBytesAreBlankedInTheCallersString) {
  // The literal is split because a hex escape takes all hex digits that follow, and the c would
  // join \x7f.
  char text[] =
      "a\tb\x7f"
      "c\xff\x80\xfe\n";
  VLsetcolor(3);
  VLPdraw_string(10, 20, text);
  // 0x7f and 0xff turn into blanks like the tab and newline, while 0x80 and 0xfe stay.
  EXPECT_STREQ(text, "a b c \x80\xfe ");
  char blanks[] = "a b c \x80\xfe ";
  std::string drawn = region(0, 5, 120, 20);
  reset_platform();
  VLsetcolor(3);
  VLPdraw_string(10, 20, blanks);
  EXPECT_EQ(region(0, 5, 120, 20), drawn);
}

TEST_F(PlatformTest, TextIsClipped) {
  char text[] = "WWWWWWWW";
  VLsetcolor(9);
  VLPdraw_string(0, 20, text);
  static uint8_t full[VLP_HEIGHT][VLP_WIDTH];
  std::memcpy(full, VLPsurface, sizeof full);
  reset_platform();
  // Columns 7 to 26 and rows 14 to 17, which cut through the letters. The two counts at the end
  // prove that there was text on both sides of the clip edge.
  VLPset_clip_rect(7, 14, 20, 4);
  VLsetcolor(9);
  VLPdraw_string(0, 20, text);
  int inside = 0, outside = 0;
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 80; x++) {
      bool in = x >= 7 && x < 27 && y >= 14 && y < 18;
      EXPECT_EQ(VLPsurface[y][x], in ? full[y][x] : 0) << x << "," << y;
      (in ? inside : outside) += full[y][x] != 0;
    }
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
}

}  // namespace
