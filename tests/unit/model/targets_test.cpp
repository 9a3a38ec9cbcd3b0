// A target's value in units, and a target carried into another range.
#include "model/targets.h"

#include <gtest/gtest.h>

#include <random>

// A target keeps its value across a decade or geography change; a value
// outside the new range goes to its nearer end, and says which.
TEST(CarryTarget, KeepsTheValueOrClampsIt) {
  struct Case {
    const char* what;
    double value, oldlo, oldhi, newlo, newhi;
    double expect_value;
    int clamped;
  } cases[] = {
      {"inside both", 213, 0.6, 71000, 0.2, 18000, 213, 0},
      {"above the new maximum", 213, 0.6, 71000, 1.1, 44.6, 44.6, 1},
      {"below the new minimum", 0.9, 0.6, 71000, 1.1, 44.6, 1.1, -1},
      {"on the new minimum", 1.1, 0.6, 71000, 1.1, 44.6, 1.1, 0},
      {"negative ranges", -12.5, -60, 240, -40.8, 218, -12.5, 0},
      {"a one-value range", 3, 0, 10, 5, 5, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double f = fraction_for_value(c.value, c.oldlo, c.oldhi);
    ASSERT_NEAR(target_value(f, c.oldlo, c.oldhi), c.value, 1e-12 * c.oldhi);
    const CarriedTarget t = carry_target(f, c.oldlo, c.oldhi, c.newlo, c.newhi);
    EXPECT_GE(t.fraction, 0.0);
    EXPECT_LE(t.fraction, 1.0);
    EXPECT_EQ(t.clamped, c.clamped);
    if (c.newhi > c.newlo) {
      EXPECT_NEAR(target_value(t.fraction, c.newlo, c.newhi), c.expect_value, 1e-12 * c.newhi);
    }
  }
}

// The fraction found for a value gives the model that value back, to the
// last bits where the range allows it.
TEST(CarryTarget, ValuesComeBackExactly) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<> u(0, 1);
  for (int k = 0; k < 2000; k++) {
    const double lo = -100 + 200 * u(rng), hi = lo + 1e4 * u(rng) + 1e-3;
    const double value = std::round((lo + (hi - lo) * u(rng)) * 100) / 100;  // two decimals, as students read them
    if (value < lo || value > hi) continue;
    const double f = fraction_for_value(value, lo, hi);
    ASSERT_GE(f, 0.0);
    ASSERT_LE(f, 1.0);
    EXPECT_NEAR(target_value(f, lo, hi), value, 1e-9 * (hi - lo));
  }
}
