// The numbers behind a scatter plot: which places it shows, its two axes
// with their ticks, where a value falls on an axis, and the correlations of
// what is shown. Pure computation; the screens draw it.
#pragma once

#include "common/types.h"

constexpr int SCATTER_MAX_TICKS = 12;

struct ScatterAxis {
  double lo, hi;  // shown range, in plotted units (log10 when log)
  bool log;       // values plotted as log10
  int nticks;
  double ticks[SCATTER_MAX_TICKS];  // tick values in the data's own units, ascending
};

struct ScatterPlot {
  int shown;                // places drawn
  int left_out;             // places without data (or not positive on a log axis)
  int index[NUM_COUNTIES];  // positions drawn, ascending
  ScatterAxis x, y;
  double spearman;  // of the shown values, average ranks for ties
  double pearson;   // of the plotted coordinates (log10 on a log axis)
};

// Builds the plot of xs against ys over positions 0..n-1. NO_DATA in either
// leaves a place out; on a log axis so does a value that is not positive.
void scatter_build(ScatterPlot* plot, const double* xs, const double* ys, int n, bool xlog, bool ylog);

// Plotted coordinate of a value (log10 on a log axis).
double scatter_coord(const ScatterAxis* axis, double value);

// Pixel offset of a value along an axis of length pixels, 0 at lo and
// length - 1 at hi, clamped to the axis.
int scatter_pixel(const ScatterAxis* axis, double value, int length);

// The label of tick value v on an axis whose ticks are step apart, in one
// style for every axis: values from 1,000 on in thousands or millions
// ("1k", "2.5k", "250k", "1.5M"), smaller ones with the decimals the step
// (on a log axis the value itself) needs, at most 3.
void scatter_tick_text(double v, double step, char* buf, int size);

// True for a statistic whose positive range spans orders of magnitude.
bool scatter_wants_log(double min, double max);

// Spearman's coefficient of two series (average ranks for ties); 0 when
// either is constant. scratch holds 3 * n doubles and n ints.
double spearman_of(const double* a, const double* b, int n, double* scratch, int* order);
double pearson_of(const double* a, const double* b, int n);
