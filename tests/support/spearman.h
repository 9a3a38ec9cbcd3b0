// Spearman's coefficient computed the plain way, for checking the program's:
// over the positions where neither value is the no-data mark -999, each
// value's rank among them (tied values share their mean rank), then
// Pearson's correlation of the two rankings. Without ties it equals
// 1 - 6 sum d^2 / (f^3 - f).
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

inline double reference_spearman(const double* a, const double* b, int n) {
  const double no_data = -999;
  std::vector<int> valid;
  for (int p = 0; p < n; p++)
    if (a[p] != no_data && b[p] != no_data) valid.push_back(p);
  auto midranks = [&](const double* v) {
    std::vector<int> o(valid.size());
    std::iota(o.begin(), o.end(), 0);
    std::sort(o.begin(), o.end(), [&](int x, int y) { return v[valid[x]] < v[valid[y]]; });
    std::vector<double> r(valid.size());
    for (size_t i = 0; i < o.size();) {
      size_t j = i;
      while (j < o.size() && v[valid[o[j]]] == v[valid[o[i]]]) j++;
      for (size_t k = i; k < j; k++) r[o[k]] = (double)(i + 1 + j) / 2.0;
      i = j;
    }
    return r;
  };
  const std::vector<double> ra = midranks(a), rb = midranks(b);
  const double m = ((double)valid.size() + 1) / 2.0;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < valid.size(); i++) {
    sab += (ra[i] - m) * (rb[i] - m);
    saa += (ra[i] - m) * (ra[i] - m);
    sbb += (rb[i] - m) * (rb[i] - m);
  }
  return sab / std::sqrt(saa * sbb);
}
