/*
 * Converts between a slider knob's place, a value in the statistic's units and the stored target
 * fraction.
 */
#include "screens/state/sliderscale.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LOG_RATIO = 100.0;
}

// A ratio that overflows (a damaged catalogue's tiny minimum) stays linear.
TargetScale target_scale(double lo, double hi) {
  return {lo, hi, lo > 0 && hi / lo > LOG_RATIO && std::isfinite(hi / lo)};
}

double target_of_value(const TargetScale& s, double value) {
  // An empty or reversed range gives 0 instead of a division by zero.
  if (!(s.hi > s.lo)) return 0.0;
  return std::clamp((value - s.lo) / (s.hi - s.lo), 0.0, 1.0);
}

double target_of_knob(const TargetScale& s, double knob) {
  if (!s.log || knob <= 0.0 || knob >= 1.0) return knob;
  // For a range of 1 to 10000 a knob at 0.5 means the value 100, so the target is 99 / 9999, about
  // 0.0099.
  return target_of_value(s, s.lo * std::exp(knob * std::log(s.hi / s.lo)));
}

double knob_of_target(const TargetScale& s, double target) {
  if (!s.log || target <= 0.0 || target >= 1.0) return target;
  const double value = s.lo + target * (s.hi - s.lo);
  return std::clamp(std::log(value / s.lo) / std::log(s.hi / s.lo), 0.0, 1.0);
}
