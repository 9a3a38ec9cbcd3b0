// A target as the model reads it: the slider's fraction of the statistic's
// range turned into the statistic's units, that fraction found again from a
// value, and a target carried into another range (another decade or
// geography) by its value.
#pragma once

// The model's target of fraction f over the range lo .. hi: (hi - lo) * f + lo.
double target_value(double f, double lo, double hi);

// The fraction in 0 .. 1 whose target_value is exactly value where one is
// (the plain quotient, or a neighbour a few units in the last place away),
// else the nearest quotient; value is clamped to the range. 0.5 for an empty
// or reversed range.
double fraction_for_value(double value, double lo, double hi);

struct CarriedTarget {
  double fraction;  // in the new range
  int clamped;      // -1 moved up to the new minimum, 1 down to the new maximum, 0 kept
};

// The fraction that keeps the value of fraction f over oldlo .. oldhi in the
// range newlo .. newhi, clamped to its ends.
CarriedTarget carry_target(double f, double oldlo, double oldhi, double newlo, double newhi);
