// Agreement measure over the positions with data in both rankings.
#include "model/agreement.h"

#include <cstdio>
#include <cstring>

#include "io/log.h"
#include "model/datafile.h"
#include "model/geography.h"

double Khat = 0;

// Lowers every rank by the number of no-data positions holding a smaller rank.
// Decby[j] counts the no-data ranks at or below j: each such rank is marked
// once, then the marks are summed up from the bottom.
static void renumber(int* ranks, int n, int numnodata) {
  std::memset(Decby, 0, sizeof(int) * (size_t)n);
  for (int i = 0; i < numnodata; i++) {
    const int r = ranks[Nodata[i]];
    if (r >= 0 && r < n) Decby[r]++;
  }
  for (int j = 1; j < n; j++) Decby[j] += Decby[j - 1];
  for (int p = 0; p < n; p++) ranks[p] -= Decby[ranks[p] - 1];
}

// Reads the globals ModelValues and DecadeValues (not the rankings) for the
// positions without data, and renumbers both rankings in place.
double correlation(int* realclass, int* studentclass, Division StatsType, Progressfunc progress) {
  int n = division_count(StatsType);
  int numnodata = 0;
  for (int p = 0; p < n; p++)
    if (ModelValues[p] == NO_DATA || DecadeValues[p] == NO_DATA) Nodata[numnodata++] = p;
  if (numnodata >= n - 1) VLelog(-1, "Odd Error: all counties/states have no data.\n");

  renumber(studentclass, n, numnodata);
  renumber(realclass, n, numnodata);

  if (progress) progress(0, "matchmsg");
  double S = 0;
  for (int p = 0; p < n; p++) {
    if (ModelValues[p] != NO_DATA && DecadeValues[p] != NO_DATA) {
      double d = (double)(realclass[p] - studentclass[p]);
      S += d * d;
    }
    if (progress) progress(p, nullptr);
  }
  double f = (double)(n - numnodata);
  return 1 - 6 * S / (f * f * f - f);
}
