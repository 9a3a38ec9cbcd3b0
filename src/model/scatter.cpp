// Scatter plot numbers: places shown, axes, ticks, correlations.
#include "model/scatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

static constexpr double AXIS_PAD = 0.04;  // share of the data's span left free at each end

// [SECTION] Axes

void scatter_tick_text(double v, double step, char* buf, int size) {
  // The size of v picks the unit and %g drops trailing zeros, so 2500 gives "2.5k" and -2000 gives
  // "-2k".
  if (std::fabs(v) >= 1e6) {
    snprintf(buf, (size_t)size, "%gM", v / 1e6);
    return;
  }
  if (std::fabs(v) >= 1e3) {
    snprintf(buf, (size_t)size, "%gk", v / 1e3);
    return;
  }
  int decimals = 0;
  // A step of 0.5 gives 0.301, rounded up to 1 decimal. The 1e-9 keeps a logarithm a hair above a
  // whole number, as 0.01 might give, from adding a decimal.
  if (step > 0 && step < 1) decimals = (int)std::ceil(-std::log10(step) - 1e-9);
  // A log axis steps by factors: 0.1 and 0.01 need their own decimals.
  if (v != 0 && std::fabs(v) < 1) decimals = std::max(decimals, (int)std::ceil(-std::log10(std::fabs(v)) - 1e-9));
  if (decimals > 3) decimals = 3;
  snprintf(buf, (size_t)size, "%.*f", decimals, v);
}

bool scatter_wants_log(double min, double max) { return min > 0 && max / min > 100; }

double scatter_coord(const ScatterAxis* axis, double value) { return axis->log ? std::log10(value) : value; }

int scatter_pixel(const ScatterAxis* axis, double value, int length) {
  // An axis without width would divide by zero below.
  if (length <= 1 || axis->hi <= axis->lo) return 0;
  double f = (scatter_coord(axis, value) - axis->lo) / (axis->hi - axis->lo);
  double p = std::floor(f * (length - 1) + 0.5);
  // Clamping happens while p is still a double, because converting an infinite or huge one to int
  // is undefined. Zero on a log axis gives minus infinity and lands on pixel 0.
  if (!(p >= 0)) return 0;  // also NaN
  if (p > length - 1) return length - 1;
  return (int)p;
}

// A step of 1, 2 or 5 times a power of ten near span / 5.
static double nice_step(double span) {
  // A span of 108 gives raw 21.6, p 10 and m 2.16, so the step is 20.
  double raw = span / 5;
  double p = std::pow(10.0, std::floor(std::log10(raw)));
  double m = raw / p;
  double step = m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10;
  return step * p;
}

static void add_tick(ScatterAxis* axis, double v) {
  if (axis->nticks < SCATTER_MAX_TICKS) axis->ticks[axis->nticks++] = v;
}

static void linear_ticks(ScatterAxis* axis) {
  double step = nice_step(axis->hi - axis->lo);
  // Multiplying a whole k by step keeps rounding errors from adding up from tick to tick. From -4
  // to 104 with step 20 the ticks are 0, 20, up to 100.
  for (double k = std::ceil(axis->lo / step); k * step <= axis->hi; k++) {
    double v = k * step;
    // Also turns a negative zero into plain 0, which would otherwise be labelled "-0".
    add_tick(axis, std::fabs(v) < step * 1e-9 ? 0.0 : v);
  }
}

static void log_ticks(ScatterAxis* axis) {
  static const double mult[] = {1, 2, 5};
  // Counts the whole powers of ten inside the range: -0.1 to 2.1 holds 1, 10 and 100, so three,
  // and only powers get ticks. With fewer, 2 and 5 times each power fill in.
  int decades = (int)std::floor(axis->hi) - (int)std::ceil(axis->lo) + 1;
  int per = decades >= 3 ? 1 : 3;
  for (int e = (int)std::floor(axis->lo); e <= (int)std::ceil(axis->hi); e++)
    for (int m = 0; m < per; m++) {
      double v = mult[m] * std::pow(10.0, e);
      double c = std::log10(v);
      if (c >= axis->lo && c <= axis->hi) add_tick(axis, v);
    }
}

static void set_axis(ScatterAxis* axis, double lo, double hi, bool log) {
  axis->log = log;
  axis->nticks = 0;
  // One value, or no places at all (0 to 0), still needs a width, since nice_step takes the
  // logarithm of the span. A lone 50 gets 45 to 55, a lone 0 gets -1 to 1, and a log axis half a
  // decade each way.
  if (hi <= lo) {
    double w = log ? 0.5 : (std::fabs(lo) > 0 ? std::fabs(lo) * 0.1 : 1.0);
    lo -= w;
    hi += w;
  } else {
    double pad = (hi - lo) * AXIS_PAD;
    lo -= pad;
    hi += pad;
  }
  axis->lo = lo;
  axis->hi = hi;
  if (log) log_ticks(axis);
  else
    linear_ticks(axis);
}

// [SECTION] Correlations

double pearson_of(const double* a, const double* b, int n) {
  if (n < 2) return 0;
  double ma = 0, mb = 0;
  for (int i = 0; i < n; i++) {
    ma += a[i];
    mb += b[i];
  }
  ma /= n;
  mb /= n;
  double sab = 0, saa = 0, sbb = 0;
  for (int i = 0; i < n; i++) {
    double da = a[i] - ma, db = b[i] - mb;
    sab += da * db;
    saa += da * da;
    sbb += db * db;
  }
  // A constant series has no spread to divide by.
  if (saa <= 0 || sbb <= 0) return 0;
  return sab / std::sqrt(saa * sbb);
}

// Average ranks (1-based) of v into ranks; order is scratch for n ints.
static void average_ranks(const double* v, int n, double* ranks, int* order) {
  for (int i = 0; i < n; i++) order[i] = i;
  // Breaking ties by index gives equal values one fixed order.
  std::sort(order, order + n, [v](int p, int q) { return v[p] < v[q] || (v[p] == v[q] && p < q); });
  for (int i = 0; i < n;) {
    int j = i;
    while (j + 1 < n && v[order[j + 1]] == v[order[i]]) j++;
    // Tied values share the mean of their places: 10, 20, 20, 30 rank 1, 2.5, 2.5, 4.
    double r = (i + j) / 2.0 + 1;
    for (int k = i; k <= j; k++) ranks[order[k]] = r;
    i = j + 1;
  }
}

double spearman_of(const double* a, const double* b, int n, double* scratch, int* order) {
  double* ra = scratch;
  double* rb = scratch + n;
  average_ranks(a, n, ra, order);
  average_ranks(b, n, rb, order);
  return pearson_of(ra, rb, n);
}

// [SECTION] The plot

void scatter_build(ScatterPlot* plot, const double* xs, const double* ys, int n, bool xlog, bool ylog) {
  // Static, so each call overwrites them and two calls must not overlap.
  static double px[NUM_COUNTIES], py[NUM_COUNTIES], scratch[3 * NUM_COUNTIES];
  static int order[NUM_COUNTIES];
  if (n > NUM_COUNTIES) n = NUM_COUNTIES;
  plot->shown = 0;
  plot->left_out = 0;
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (int p = 0; p < n; p++) {
    bool ok = xs[p] != NO_DATA && ys[p] != NO_DATA && std::isfinite(xs[p]) && std::isfinite(ys[p]) &&
              (!xlog || xs[p] > 0) && (!ylog || ys[p] > 0);
    if (!ok) {
      plot->left_out++;
      continue;
    }
    // k packs the shown places without gaps, so index[k], px[k] and py[k] belong to the same
    // place.
    int k = plot->shown++;
    plot->index[k] = p;
    px[k] = xlog ? std::log10(xs[p]) : xs[p];
    py[k] = ylog ? std::log10(ys[p]) : ys[p];
    if (k == 0 || px[k] < xlo) xlo = px[k];
    if (k == 0 || px[k] > xhi) xhi = px[k];
    if (k == 0 || py[k] < ylo) ylo = py[k];
    if (k == 0 || py[k] > yhi) yhi = py[k];
  }
  set_axis(&plot->x, xlo, xhi, xlog);
  set_axis(&plot->y, ylo, yhi, ylog);
  plot->pearson = pearson_of(px, py, plot->shown);
  // Taking logarithms keeps the order of values, so the ranks match those of the raw data.
  plot->spearman = spearman_of(px, py, plot->shown, scratch, order);
}
