// The window's picture of the surface: where it goes at any size, the whole
// enlargement before smoothing, the way back from a pointer, and the first
// window size.

#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/platform.h"

namespace {

// Literal tables drive most of these tests: sizes to fit the 640 by 480 surface into, window
// points to map back to surface pixels, and desktops to choose a first window for. VLPfit_view
// yields the view that VLPsurface_point needs, so the pointer tests fit the output first and pass
// the same output size to both. The reach test has no table of points; it computes each window
// point from the picture and checks the round trip. The row's text goes to SCOPED_TRACE, so a
// failure names its case.
struct ViewCase {
  const char* what;
  int out_w, out_h, max_factor;
  VLPrect picture;
  // The picture's scale rounded up to a whole number and held to max_factor: 1080 / 480 = 2.25
  // gives 3, and a picture smaller than the surface gives 1.
  int factor;
  // True when the picture is a whole multiple of the surface, even if the factor is held lower:
  // 5120 by 3840 is 8 times the surface, gets factor 4 and is still exact.
  bool exact;
};

// The free side is rounded to the nearest pixel and an odd frame puts its spare pixel on the right
// or bottom. For 100 by 50 the width is 50 * 4 / 3 = 66.7, so 67, and the 33 columns left over
// give x = 16.
const ViewCase VIEWS[] = {
    {"the surface itself", 640, 480, 8, {0, 0, 640, 480}, 1, true},
    {"whole scale 2", 1280, 960, 8, {0, 0, 1280, 960}, 2, true},
    {"whole scale 3", 1920, 1440, 8, {0, 0, 1920, 1440}, 3, true},
    {"laptop 1366x768", 1366, 768, 8, {171, 0, 1024, 768}, 2, false},
    {"full HD", 1920, 1080, 8, {240, 0, 1440, 1080}, 3, false},
    {"full HD at 125 percent", 1536, 864, 8, {192, 0, 1152, 864}, 2, false},
    {"high density 2560x1600", 2560, 1600, 8, {213, 0, 2133, 1600}, 4, false},
    {"taller than wide", 1000, 1000, 8, {0, 125, 1000, 750}, 2, false},
    {"one pixel past the surface", 641, 481, 8, {0, 0, 641, 481}, 2, false},
    {"one pixel short of it", 639, 479, 8, {0, 0, 639, 479}, 1, false},
    {"odd size", 1001, 333, 8, {278, 0, 444, 333}, 1, false},
    {"tiny window", 100, 50, 8, {16, 0, 67, 50}, 1, false},
    {"one pixel", 1, 1, 8, {0, 0, 1, 1}, 1, false},
    {"renderer holds the factor; a whole scale is still exact", 5120, 3840, 4, {0, 0, 5120, 3840}, 4, true},
    {"renderer holds the factor", 5000, 3750, 4, {0, 0, 5000, 3750}, 4, false},
    {"renderer without large textures", 1366, 768, 1, {171, 0, 1024, 768}, 1, false},
};

TEST(ScalingView, ThePictureFitsWithItsShapeCentredOnTheFrame) {
  for (const ViewCase& c : VIEWS) {
    SCOPED_TRACE(c.what);
    const VLPview v = VLPfit_view(c.out_w, c.out_h, c.max_factor);
    EXPECT_EQ(v.picture.x, c.picture.x);
    EXPECT_EQ(v.picture.y, c.picture.y);
    EXPECT_EQ(v.picture.w, c.picture.w);
    EXPECT_EQ(v.picture.h, c.picture.h);
    EXPECT_EQ(v.factor, c.factor);
    EXPECT_EQ(v.exact, c.exact);
    // Inside the output, touching two opposite sides, 4:3 to the pixel.
    EXPECT_LE(v.picture.x + v.picture.w, c.out_w);
    EXPECT_LE(v.picture.y + v.picture.h, c.out_h);
    EXPECT_TRUE(v.picture.w == c.out_w || v.picture.h == c.out_h);
    // Being one pixel out in width changes this difference by 3 and one pixel in height by 4, so
    // the bound of 4 allows for rounding but not for a picture two pixels out.
    EXPECT_LE(std::abs(v.picture.w * 3 - v.picture.h * 4), 4);
  }
}

TEST(ScalingView, AnEmptyOutputHasNoPicture) {
  for (auto size : {std::pair{0, 0}, std::pair{0, 480}, std::pair{640, 0}, std::pair{-5, 100}}) {
    const VLPview v = VLPfit_view(size.first, size.second, 8);
    EXPECT_EQ(v.picture.w, 0);
    EXPECT_EQ(v.picture.h, 0);
    int sx = -1, sy = -1;
    // The output sizes passed here are zero or negative too, so the mapping has nothing valid to
    // scale by. It must still write both results, which the starting -1 would reveal if it did
    // not.
    VLPsurface_point(v, size.first, size.second, size.first, size.second, 10, 10, &sx, &sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
  }
}

struct PointCase {
  const char* what;
  int win_w, win_h, out_w, out_h;  // window in event units and in pixels
  int x, y;                        // window point
  int sx, sy;                      // surface pixel
};

// The expected pixels follow from the centre of the window unit, not its corner. In the tiny
// window x = 82 gives (82.5 - 16) * 640 / 67 = 635.2, so 635, where the corner would give 630. At
// high density 341.5 * 2 - 171 = 512, and 512 * 640 / 1024 = 320, where the corner would give 319.
const PointCase POINTS[] = {
    {"scale 1 corner", 640, 480, 640, 480, 0, 0, 0, 0},
    {"scale 1 far corner", 640, 480, 640, 480, 639, 479, 639, 479},
    {"scale 2, second window pixel still the first", 1280, 960, 1280, 960, 1, 1, 0, 0},
    {"scale 2, third window pixel the second", 1280, 960, 1280, 960, 2, 3, 1, 1},
    {"scale 2 far corner", 1280, 960, 1280, 960, 1279, 959, 639, 479},
    {"laptop, left edge of the picture", 1366, 768, 1366, 768, 171, 0, 0, 0},
    {"laptop, centre", 1366, 768, 1366, 768, 683, 384, 320, 240},
    {"laptop, right edge of the picture", 1366, 768, 1366, 768, 1194, 767, 639, 479},
    {"laptop, left frame is clamped", 1366, 768, 1366, 768, 3, 400, 0, 250},
    {"laptop, right frame is clamped", 1366, 768, 1366, 768, 1360, 10, 639, 6},
    {"tall window, top frame is clamped", 1000, 1000, 1000, 1000, 500, 20, 320, 0},
    {"tall window, bottom frame is clamped", 1000, 1000, 1000, 1000, 0, 999, 0, 479},
    {"outside the window is clamped", 1366, 768, 1366, 768, -40, 5000, 0, 479},
    {"high density: events in points, picture in pixels", 683, 384, 1366, 768, 341, 192, 320, 240},
    {"high density far corner", 683, 384, 1366, 768, 597, 383, 639, 479},
    {"tiny window", 100, 50, 100, 50, 82, 49, 635, 475},
};

TEST(ScalingPointer, AWindowPointGivesTheSurfacePixelUnderIt) {
  for (const PointCase& c : POINTS) {
    SCOPED_TRACE(c.what);
    const VLPview v = VLPfit_view(c.out_w, c.out_h, 8);
    int sx = -1, sy = -1;
    VLPsurface_point(v, c.win_w, c.win_h, c.out_w, c.out_h, c.x, c.y, &sx, &sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
  }
}

// At any size from the surface's own up, a click on the window pixel at the
// centre of a surface pixel's picture reaches that pixel: no button is out of
// reach and none answers for its neighbour.
TEST(ScalingPointer, EverySurfacePixelIsReachedFromTheCentreOfItsPicture) {
  // No picture here is smaller than 640 by 480. In a smaller one several surface pixels share a
  // window pixel, so the round trip could not hold.
  const int sizes[][2] = {{640, 480}, {1280, 960}, {1366, 768}, {1920, 1080}, {1536, 864}, {1001, 777}, {641, 481}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    const VLPview v = VLPfit_view(size[0], size[1], 8);
    int wrong = 0;
    for (int s = 0; s < VLP_WIDTH; s++) {
      const int x = v.picture.x + (int)std::floor((s + 0.5) * v.picture.w / VLP_WIDTH);
      // The row is s * 480 / 640 in whole numbers, divided before the 0.5 makes the sum floating,
      // so the point is the centre of a real row. The loop thus walks the diagonal and meets all
      // 640 columns and all 480 rows, ending at 639 * 480 / 640 = 479.
      const int y = v.picture.y + (int)std::floor((s * VLP_HEIGHT / VLP_WIDTH + 0.5) * v.picture.h / VLP_HEIGHT);
      int sx, sy;
      VLPsurface_point(v, size[0], size[1], size[0], size[1], x, y, &sx, &sy);
      if (sx != s || sy != s * VLP_HEIGHT / VLP_WIDTH) wrong++;
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct SizeCase {
  const char* what;
  int asked, usable_w, usable_h;
  int w, h, scale;
  bool fell_back;
};

// Asked 0 leaves the choice to the function, and scale 0 in the result means a size between whole
// scales. Both such rows leave 40 lines of the usable height free: 741 - 701 and 824 - 784. An
// asked scale that does not fit drops to a whole scale, never to an in-between size, and sets
// fell_back. Being held to the limit, or asking for 1 where even 1 does not fit, does not set it.
// A desktop of 0 by 0 restricts nothing.
const SizeCase SIZES[] = {
    {"laptop: in between, as large as fits below the title bar", 0, 1366, 741, 935, 701, 0, false},
    {"full HD: near a whole scale takes it", 0, 1920, 1050, 1280, 960, 2, false},
    {"full HD at 125 percent", 0, 1536, 824, 1045, 784, 0, false},
    {"a whole fit", 0, 1280, 1024, 1280, 960, 2, false},
    {"a large desktop stops at 3", 0, 3840, 2120, 1920, 1440, 3, false},
    {"a small desktop", 0, 800, 600, 640, 480, 1, false},
    {"smaller than the surface: 1 all the same", 0, 640, 480, 640, 480, 1, false},
    {"desktop not known", 0, 0, 0, 1920, 1440, 3, false},
    {"asked scale fits", 2, 1920, 1050, 1280, 960, 2, false},
    {"asked scale too large falls back", 3, 1280, 1024, 1280, 960, 2, true},
    {"asked 2 on the laptop falls back to 1", 2, 1366, 741, 640, 480, 1, true},
    {"asked 1 on a tiny desktop is 1", 1, 600, 400, 640, 480, 1, false},
    {"asked past the limit is held to it", 9, 3840, 2120, 640 * VLP_MAX_WINDOW_SCALE, 480 * VLP_MAX_WINDOW_SCALE,
     VLP_MAX_WINDOW_SCALE, false},
    {"asked, desktop not known", 4, 0, 0, 2560, 1920, 4, false},
};

TEST(ScalingStart, TheFirstWindowSizeFitsTheDesktop) {
  for (const SizeCase& c : SIZES) {
    SCOPED_TRACE(c.what);
    const VLPwindow_size s = VLPstart_window_size(c.asked, c.usable_w, c.usable_h);
    EXPECT_EQ(s.w, c.w);
    EXPECT_EQ(s.h, c.h);
    EXPECT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.fell_back, c.fell_back);
  }
}

}  // namespace
