// The scale of a target slider. A slot's target is stored as a fraction of
// the statistic's range (the model's target is min + target x (max - min)),
// whatever the scale; statistics whose positive values span more than two
// orders of magnitude spread their knob places evenly over the logarithm.
#pragma once

struct TargetScale {
  double lo, hi;
  bool log;
};

// The scale of a range: logarithmic when lo > 0 and hi / lo > 100 (and finite).
TargetScale target_scale(double lo, double hi);
// The target fraction of a knob fraction (0 .. 1), and the knob fraction of
// a target fraction; on a linear scale both are the identity.
double target_of_knob(const TargetScale& s, double knob);
double knob_of_target(const TargetScale& s, double target);
// The target fraction that stands for value (clamped to the range).
double target_of_value(const TargetScale& s, double value);
