// Pen and palette state, reading back, backing stores, the timer and the
// start and end of the platform.

#include <unistd.h>

#include <cstring>

#include "surface_fixture.h"

namespace {

// The fatal path echoes its message on standard output; a death test reads
// standard error, so the dying statement sends the one to the other.
#define EXPECT_FATAL(statement, message) \
  EXPECT_EXIT(                           \
      {                                  \
        dup2(2, 1);                      \
        statement;                       \
      },                                 \
      ::testing::ExitedWithCode(255), message)

TEST_F(PlatformTest, LineSizeAcceptsOnlyOneAndThree) {
  EXPECT_EQ(VLPgetlinesize(), 1);
  VLsetlinesize(3);
  for (int bad : {2, 0, -1, 4}) {
    VLsetlinesize(bad);
    EXPECT_EQ(VLPgetlinesize(), 3) << bad;
  }
  VLsetlinesize(1);
  EXPECT_EQ(VLPgetlinesize(), 1);
}

TEST(PlatformBeforePalette, GetPixelIsZeroUntilAPaletteIsMade) {
  // A fresh process, so that no other test has made a palette yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        VLsetcolor(7);
        VLPdraw_pixel(3, 4);
        unsigned char row[VLP_WIDTH];
        VLPget_row(4, row);
        bool zero = VLPget_pixel(3, 4) == 0 && row[3] == 0 && VLPsurface[4][3] == 7;
        unsigned char pal[768] = {};
        VLPinit_palette(pal, 16);
        std::exit(zero && VLPget_pixel(3, 4) == 7 && VLPget_row(4, row)[3] == 7 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PlatformTest, PaletteColoursAreFourTimesTheComponents) {
  Interface_Palette[3 * 5] = 63;
  Interface_Palette[3 * 5 + 1] = 32;
  Interface_Palette[3 * 5 + 2] = 1;
  EXPECT_EQ(GetPaletteColor(5), 0xFC8004u);
  unsigned char pal[16 * 3] = {};
  pal[3 * 2] = 10;
  pal[3 * 0 + 2] = 63;
  VLPinit_palette(pal, 16);
  EXPECT_EQ(VLPdisplay_color(2), 0x280000u);
  EXPECT_EQ(VLPdisplay_color(200), 0x0000FCu);  // past a 16-colour palette: entry 0
  EXPECT_EQ(VLPget_pixel(-1, 0), 0);
  EXPECT_EQ(VLPget_pixel(0, 480), 0);
}

class Bstores : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    for (int n = 1; n <= VLP_NUM_BSTORES; n++) ASSERT_EQ(VLPinit_bstore(n, 40, 30), 1);
  }
};

TEST_F(Bstores, SaveAndRestoreARectangle) {
  VLsetcolor(4);
  VLPfill_rect(10, 10, 6, 4);
  std::string saved = region(8, 8, 10, 8);
  ASSERT_EQ(VLPto_bstore(1, 8, 8, 10, 8), 1);
  VLsetcolor(9);
  VLPfill_rect(0, 0, 50, 50);
  EXPECT_EQ(VLPfrom_bstore(1, 8, 8), 1);
  EXPECT_EQ(region(8, 8, 10, 8), saved);
  EXPECT_EQ(VLPsurface[7][7], 9);
  // Restored elsewhere, and the store is empty again afterwards.
  EXPECT_EQ(VLPto_bstore(1, 8, 8, 10, 8), 1);
  EXPECT_EQ(VLPfrom_bstore(1, 100, 200), 1);
  EXPECT_EQ(region(100, 200, 10, 8), saved);
}

TEST_F(Bstores, SecondSaveIsRefusedAndKeepsTheFirst) {
  VLsetcolor(4);
  VLPfill_rect(0, 0, 5, 5);
  std::string first = region(0, 0, 5, 5);
  ASSERT_EQ(VLPto_bstore(2, 0, 0, 5, 5), 1);
  VLsetcolor(6);
  VLPfill_rect(0, 0, 5, 5);
  EXPECT_EQ(VLPto_bstore(2, 0, 0, 5, 5), 0);
  VLPfrom_bstore(2, 0, 0);
  EXPECT_EQ(region(0, 0, 5, 5), first);
}

TEST_F(Bstores, RestoreIsClippedAndARectangleLargerThanTheImageKeepsWhatFits) {
  VLsetcolor(3);
  VLPfill_rect(0, 0, 60, 60);
  ASSERT_EQ(VLPto_bstore(3, 0, 0, 60, 60), 1);  // the image is 40 x 30
  VLsetcolor(0);
  VLPfill_rect(0, 0, 100, 100);
  VLPset_clip_rect(200, 200, 10, 10);
  VLPfrom_bstore(3, 195, 195);
  VLPset_clip_rect(0, 0, Maxx, Maxy);
  EXPECT_EQ(region(194, 194, 18, 18).find('3'), 6 * 19 + 6);  // first store pixel at (200, 200)
  int set = 0;
  for (int y = 0; y < VLP_HEIGHT; y++)
    for (int x = 0; x < VLP_WIDTH; x++) set += VLPsurface[y][x] != 0;
  EXPECT_EQ(set, 10 * 10);
  VLPfrom_bstore(3, 0, 0);  // empty now: nothing is copied
  EXPECT_EQ(VLPsurface[0][0], 0);
}

TEST_F(Bstores, StoreWithoutAnImageIsFatal) {
  EXPECT_EQ(VLPinit_bstore(4, 0, 100), 1);
  EXPECT_FATAL(VLPto_bstore(4, 0, 0, 10, 10), "Error:  attempt to copy from null bstore 4\\.");
  EXPECT_FATAL(VLPto_bstore(6, 0, 0, 10, 10), "Error:  attempt to copy from null bstore 6\\.");
  EXPECT_EQ(VLPinit_bstore(0, 10, 10), 0);
  EXPECT_EQ(VLPfrom_bstore(9, 0, 0), 0);
}

TEST_F(PlatformTest, TimerCountsFromTheLatestStart) {
  // The headless clock is virtual: VLdelay moves it exactly.
  VLPstart_timer();
  VLdelay(50);
  EXPECT_EQ(VLPread_timer(), 50);
  VLdelay(25);
  EXPECT_EQ(VLPread_timer(), 75);
  VLPstart_timer();
  EXPECT_EQ(VLPread_timer(), 0);
  VLdelay(20);
  VLdelay(-5);
  EXPECT_EQ(VLPread_timer(), 20);
}

TEST(PlatformLifecycle, ClosegraphIsSafeAtAnyTime) {
  EXPECT_EXIT(
      {
        closegraph();
        closegraph();
        VLPinit_bstore(1, 10, 10);
        closegraph();
        closegraph();
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(PlatformLifecycle, QuitWithAMessageTakesTheFatalPath) {
  VLlog_set_fatal_wait_ms(0);
  EXPECT_FATAL(VLquit("Out of %s.\n", "maps"), "Out of maps\\.");
  EXPECT_EXIT(VLquit(nullptr), ::testing::ExitedWithCode(0), "");
}

}  // namespace
