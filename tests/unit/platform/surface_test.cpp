// Pixel rules of the software surface: rectangles, lines, the 3-pixel pen,
// ellipses, polygons, clipping and XOR mode.

#include <cstring>
#include <functional>

#include "support/cases.h"
#include "surface_fixture.h"

namespace {

// Draws figures on the software surface and compares the resulting colour indices with pictures
// written as text, where a dot is index 0 and a digit is that index. A Figure joins a pen size, a
// drawing call and the expected region, and Golden runs the same steps for every entry of the
// table. The later tests use larger coordinates or several calls, so they also read VLPsurface
// directly, row first and column second. Where one test draws two scenes, reset_platform comes
// between them, and the clip and colour are set again after it.
struct Figure {
  const char* name;
  int pen;
  std::function<void()> draw;
  std::string expected;  // region (0, 0) to (9, 7)
};
std::string describe(const Figure& f) { return f.name; }
// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter with
// it, instead of dumping the bytes of the struct.
void PrintTo(const Figure& f, std::ostream* os) { *os << f.name << ", pen " << f.pen; }

class Golden : public PlatformTest, public ::testing::WithParamInterface<Figure> {};

TEST_P(Golden, DrawsExactPixels) {
  const Figure& f = GetParam();
  VLsetcolor(5);
  // Set for the 1-pixel figures too, so that no entry depends on a default pen.
  VLsetlinesize(f.pen);
  f.draw();
  EXPECT_EQ(region(0, 0, 10, 8), f.expected) << f.name;
}

// Right and bottom limits are exclusive: the frame at (2, 1) of 5 by 4 spans columns 2 to 6 and
// rows 1 to 4. The 3-pixel pen adds one pixel on both sides of that ring, so the 6 by 6 frame
// reaches from column 1 to 8 and leaves a hole at columns 4 and 5, rows 3 and 4.
const Figure kFigures[] = {
    {"frame covers [left, left+wd) x [top, top+ht), inside untouched", 1, [] { VLPframe_rect(2, 1, 5, 4); },
     rows({"..........", "..55555...", "..5...5...", "..5...5...", "..55555...", "..........", "..........",
           ".........."})},
    {"fill covers the same rectangle", 1, [] { VLPfill_rect(2, 1, 5, 4); },
     rows({"..........", "..55555...", "..55555...", "..55555...", "..55555...", "..........", "..........",
           ".........."})},
    {"negative width and height are normalised", 1, [] { VLPfill_rect(7, 5, -5, -4); },
     rows({"..........", "..55555...", "..55555...", "..55555...", "..55555...", "..........", "..........",
           ".........."})},
    {"3-pixel frame straddles the 1-pixel ring", 3, [] { VLPframe_rect(2, 1, 6, 6); },
     rows({".55555555.", ".55555555.", ".55555555.", ".555..555.", ".555..555.", ".55555555.", ".55555555.",
           ".55555555."})},
    {"3-pixel fill grows by one pixel on each side", 3, [] { VLPfill_rect(3, 2, 3, 2); },
     rows({"..........", "..55555...", "..55555...", "..55555...", "..55555...", "..........", "..........",
           ".........."})},
    {"horizontal line leaves out its last pixel", 1, [] { VLPline(1, 2, 6, 2); },
     rows({"..........", "..........", ".55555....", "..........", "..........", "..........", "..........",
           ".........."})},
    {"backwards vertical line leaves out its last pixel", 1, [] { VLPline(3, 6, 3, 1); },
     rows({"..........", "..........", "...5......", "...5......", "...5......", "...5......", "...5......",
           ".........."})},
    {"diagonal line", 1, [] { VLPline(0, 0, 4, 4); },
     rows({"5.........", ".5........", "..5.......", "...5......", "..........", "..........", "..........",
           ".........."})},
    {"zero-length line draws nothing", 1, [] { VLPline(3, 3, 3, 3); },
     rows({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
           ".........."})},
    {"3-pixel line is three rows thick", 3, [] { VLPline(2, 3, 6, 3); },
     rows({"..........", "..........", ".555555...", ".555555...", ".555555...", "..........", "..........",
           ".........."})},
    {"frame ellipse touches the four sides", 1, [] { VLPframe_ellipse(0, 0, 9, 7); },
     rows({"..55555...", ".5.....5..", "5.......5.", "5.......5.", "5.......5.", ".5.....5..", "..55555...",
           ".........."})},
    {"fill ellipse", 1, [] { VLPfill_ellipse(0, 0, 9, 7); },
     rows({"..55555...", ".5555555..", "555555555.", "555555555.", "555555555.", ".5555555..", "..55555...",
           ".........."})},
    {"polygon fills by pixel centres and draws its closed outline", 1,
     [] {
       // Four vertices as x, y pairs. Filling by pixel centres covers columns 1 to 6 and rows 1 to
       // 5; the outline adds column 7 and row 6.
       static const int p[] = {1, 1, 7, 1, 7, 6, 1, 6};
       VLPfillpoly(4, p);
     },
     rows({"..........", ".5555555..", ".5555555..", ".5555555..", ".5555555..", ".5555555..", ".5555555..",
           ".........."})},
};

INSTANTIATE_TEST_SUITE_P(Figures, Golden, ::testing::ValuesIn(kFigures), CaseName());

TEST_F(PlatformTest, PolygonFillsByNonZeroWinding) {
  // A five-pointed star drawn in one stroke: its centre has winding number 2,
  // which even-odd filling would leave empty.
  const int star[] = {50, 10, 74, 80, 12, 36, 88, 36, 26, 80};
  // The call gets a copy, so the comparison at the end can show that it leaves the caller's
  // vertices as they were.
  int copy[10];
  std::memcpy(copy, star, sizeof star);
  VLsetcolor(3);
  VLPfillpoly(5, copy);
  EXPECT_EQ(VLPsurface[45][50], 3);
  EXPECT_EQ(VLPsurface[5][50], 0);
  EXPECT_EQ(std::memcmp(copy, star, sizeof star), 0);
}

TEST_F(PlatformTest, ClipLimitsEveryKindOfWrite) {
  // Columns 10 to 13 and rows 10 to 12 stay writable. The region read below starts at (8, 8), so
  // they appear there from column 2 and row 2.
  VLPset_clip_rect(10, 10, 4, 3);
  VLsetcolor(9);
  VLPfill_rect(0, 0, 30, 30);
  EXPECT_EQ(region(8, 8, 8, 7),
            rows({"........", "........", "..9999..", "..9999..", "..9999..", "........", "........"}));
  // The filled block would hide what the next calls write, so they start from a blank surface.
  reset_platform();
  VLPset_clip_rect(10, 10, 4, 3);
  VLsetcolor(9);
  unsigned char row[40];
  std::memset(row, 7, sizeof row);
  VLPline(0, 11, 30, 11);
  VLPframe_ellipse(0, 0, 30, 30);
  VLPdraw_pixel(9, 10);
  // The value 7 differs from the drawing colour 9, which separates copied bytes from drawn pixels
  // in the last check.
  VLPfastrow(0, 12, row, 40);
  for (int y = 0; y < VLP_HEIGHT; y++)
    for (int x = 0; x < VLP_WIDTH; x++)
      if (x < 10 || x >= 14 || y < 10 || y >= 13) {
        // ASSERT leaves the test at the first stray pixel; EXPECT could report thousands.
        ASSERT_EQ(VLPsurface[y][x], 0) << x << "," << y;
      }
  EXPECT_EQ(region(10, 11, 4, 2), rows({"9999", "7777"}));
}

TEST_F(PlatformTest, ClipIsClampedToTheSurface) {
  VLPset_clip_rect(-100, -100, 10000, 10000);
  VLsetcolor(2);
  VLPfill_rect(-50, -50, 2000, 2000);  // no write may land outside the array
  EXPECT_EQ(VLPsurface[0][0], 2);
  EXPECT_EQ(VLPsurface[479][639], 2);
  VLPset_clip_rect(5, 5, 0, 10);  // empty
  VLsetcolor(4);
  VLPfill_rect(0, 0, 20, 20);
  EXPECT_EQ(VLPsurface[6][6], 2);
}

TEST_F(PlatformTest, XorModeWritesEachPixelOnceAndTwiceRestores) {
  unsigned char row[VLP_WIDTH];
  for (int y = 0; y < 60; y++) {
    // A varied background makes the XOR result depend on the old pixel: at (1, 1) it is 20, which
    // becomes 78 with 0x5A.
    for (int x = 0; x < VLP_WIDTH; x++) row[x] = (unsigned char)((x * 7 + y * 13) & 0xFF);
    VLPfastrow(0, y, row, VLP_WIDTH);
  }
  // Static, because about 300,000 bytes are a lot for the stack.
  static uint8_t before[VLP_HEIGHT][VLP_WIDTH];
  std::memcpy(before, VLPsurface, sizeof before);
  const int poly[] = {5, 5, 50, 50, 50, 5, 5, 50};  // self-crossing bow tie
  auto figures = [&] {
    VLPfill_rect(10, 10, 20, 15);
    VLPframe_rect(12, 12, 30, 20);
    VLPline(0, 0, 60, 40);
    VLPfill_ellipse(20, 5, 30, 25);
    VLPfillpoly(4, poly);
  };
  VLsetcolor(0x5A);
  VLsetlinesize(3);
  VLPxormode(1);
  // With the 3-pixel pen this covers columns 9 to 30 and rows 9 to 25. A border pixel written by
  // both pen and brush would be back at its old value, which the loop below detects.
  VLPfill_rect(10, 10, 20, 15);  // pen and brush overlap on the border
  for (int y = 9; y < 26; y++)
    for (int x = 9; x < 31; x++) ASSERT_EQ(VLPsurface[y][x], before[y][x] ^ 0x5A) << x << "," << y;
  VLPfill_rect(10, 10, 20, 15);
  // Overlaps between the figures do no harm, since XOR does not depend on order. A pixel hit twice
  // within one figure would cancel too, so this comparison cannot replace the loop above.
  figures();
  figures();
  EXPECT_EQ(std::memcmp(before, VLPsurface, sizeof before), 0);
  VLPinvertmode(0);
  VLPfill_rect(0, 0, 2, 2);
  EXPECT_EQ(VLPsurface[0][0], 0x5A);
}

TEST_F(PlatformTest, FastrowCopiesIndicesAndStopsAtTheRowImage) {
  unsigned char row[700];
  // Values run from 1 to 250 and skip 0, so a copied pixel differs from an untouched one.
  for (int i = 0; i < 700; i++) row[i] = (unsigned char)(i % 250 + 1);
  VLPfastrow(3, 7, row, 5);
  EXPECT_EQ(region(2, 7, 7, 1), rows({".12345."}));
  VLPfastrow(0, 8, row, 700);  // at most 640 pixels
  EXPECT_EQ(VLPsurface[8][639], row[639]);
  EXPECT_EQ(VLPsurface[9][0], 0);
}

}  // namespace
