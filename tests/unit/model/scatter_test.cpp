// Scatter plot numbers: places left out, axes and ticks, pixel positions,
// and the correlations against hand-computed values.
#include "model/scatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Scatter, LeavesOutNoDataAndNonPositiveOnLogAxis) {
  const double xs[] = {1, NO_DATA, 10, 0, 100, 1000};
  const double ys[] = {5, 6, NO_DATA, 7, 8, 9};
  static ScatterPlot plot;
  scatter_build(&plot, xs, ys, 6, false, false);
  EXPECT_EQ(plot.shown, 4);  // positions 0, 3, 4, 5
  EXPECT_EQ(plot.left_out, 2);
  scatter_build(&plot, xs, ys, 6, true, false);
  ASSERT_EQ(plot.shown, 3);
  EXPECT_EQ(plot.left_out, 3);
  EXPECT_EQ(plot.index[0], 0);
  EXPECT_EQ(plot.index[2], 5);
  // log10 of 1, 100, 1000 against 5, 8, 9
  EXPECT_TRUE(plot.x.log);
  EXPECT_NEAR(plot.pearson, 0.99587, 1e-4);
  EXPECT_DOUBLE_EQ(plot.spearman, 1.0);
  // ticks at the powers of ten inside the padded range
  std::vector<double> ticks(plot.x.ticks, plot.x.ticks + plot.x.nticks);
  EXPECT_EQ(ticks, (std::vector<double>{1, 10, 100, 1000}));
}

TEST(Scatter, SpearmanAveragesTies) {
  // ranks of a: 1, 2.5, 2.5, 4; of b: 4, 3, 2, 1 -> Pearson of ranks
  const double a[] = {1, 2, 2, 3}, b[] = {4, 3, 2, 1};
  double scratch[12];
  int order[4];
  const double ra[] = {1, 2.5, 2.5, 4}, rb[] = {4, 3, 2, 1};
  EXPECT_DOUBLE_EQ(spearman_of(a, b, 4, scratch, order), pearson_of(ra, rb, 4));
  EXPECT_NEAR(spearman_of(a, b, 4, scratch, order), -0.9486833, 1e-6);
  const double flat[] = {2, 2, 2, 2};
  EXPECT_EQ(spearman_of(a, flat, 4, scratch, order), 0);
}

TEST(Scatter, PixelsSpanTheAxisAndClamp) {
  const double xs[] = {0, 50, 100}, ys[] = {-10, 0, 10};
  static ScatterPlot plot;
  scatter_build(&plot, xs, ys, 3, false, false);
  // padded by 4 % of the span at each end
  EXPECT_DOUBLE_EQ(plot.x.lo, -4);
  EXPECT_DOUBLE_EQ(plot.x.hi, 104);
  EXPECT_EQ(scatter_pixel(&plot.x, -4, 109), 0);
  EXPECT_EQ(scatter_pixel(&plot.x, 104, 109), 108);
  EXPECT_EQ(scatter_pixel(&plot.x, 50, 109), 54);
  EXPECT_EQ(scatter_pixel(&plot.x, 1e9, 109), 108);
  EXPECT_EQ(scatter_pixel(&plot.x, -1e9, 109), 0);
  std::vector<double> ticks(plot.y.ticks, plot.y.ticks + plot.y.nticks);
  EXPECT_EQ(ticks, (std::vector<double>{-10, -5, 0, 5, 10}));
}

TEST(Scatter, OnePlaceOrOneValueStillHasAnAxis) {
  const double xs[] = {3, 3}, ys[] = {7, 7};
  static ScatterPlot plot;
  scatter_build(&plot, xs, ys, 2, false, false);
  EXPECT_LT(plot.x.lo, 3);
  EXPECT_GT(plot.x.hi, 3);
  EXPECT_GT(plot.x.nticks, 0);
  EXPECT_EQ(plot.pearson, 0);
  EXPECT_TRUE(scatter_wants_log(0.03, 67937));
  EXPECT_FALSE(scatter_wants_log(-3, 67937));
  EXPECT_FALSE(scatter_wants_log(2, 150));
}

}  // namespace

// One number style on every axis: thousands as "k" wherever they occur, never
// "1,000" beside "10k".
TEST(Scatter, TickTextsTakeOneStyle) {
  struct Case {
    double v, step;
    const char* text;
  } cases[] = {
      {0, 500, "0"},        {500, 500, "500"},     {1000, 500, "1k"},    {2500, 500, "2.5k"},
      {10000, 5000, "10k"}, {250000, 5e4, "250k"}, {1.5e6, 5e5, "1.5M"}, {-2000, 1000, "-2k"},
      {0.25, 0.05, "0.25"}, {0.01, 1, "0.01"},     {12.5, 0.5, "12.5"},  {3139, 1, "3.139k"},
  };
  char buf[32];
  for (const Case& c : cases) {
    scatter_tick_text(c.v, c.step, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.v;
  }
}
