/*
 * Converts between a value and its fraction of a range; carry_target takes the value from the old
 * range, then clamps it to the new one or lets fraction_for_value find its fraction there.
 */
#include "model/targets.h"

#include <cmath>
#include <initializer_list>

double target_value(double f, double lo, double hi) { return (hi - lo) * f + lo; }

double fraction_for_value(double value, double lo, double hi) {
  if (!(hi > lo)) return 0.5;
  if (value <= lo) return 0.0;
  if (value >= hi) return 1.0;
  const double f = (value - lo) / (hi - lo);
  double up = f, down = f;
  // Rounding can make target_value(f) miss value slightly, so neighbours on both sides are tried,
  // nearest first.
  for (int step = 0; step < 64; step++) {
    for (double g : {up, down})
      if (g >= 0.0 && g <= 1.0 && target_value(g, lo, hi) == value) return g;
    up = std::nextafter(up, 2.0);
    down = std::nextafter(down, -1.0);
  }
  return f < 0.0 ? 0.0 : f > 1.0 ? 1.0 : f;
}

CarriedTarget carry_target(double f, double oldlo, double oldhi, double newlo, double newhi) {
  const double value = target_value(f, oldlo, oldhi);
  if (!(newhi > newlo)) return {0.5, value < newlo ? -1 : value > newlo ? 1 : 0};  // one value only
  if (value < newlo) return {0.0, -1};
  if (value > newhi) return {1.0, 1};
  return {fraction_for_value(value, newlo, newhi), 0};
}
