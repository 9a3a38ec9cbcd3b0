// Non-recursive quicksort over an index array, and the colour classes.
#include "model/ranking.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "io/log.h"
#include "model/datafile.h"
#include "model/geography.h"

int rankarray[NUM_COUNTIES];

// [SECTION] Sort
// The values in rankarray's order, moved with it, so that the scans read
// them in a row.
static double Sortvals[NUM_COUNTIES];

int myqsort(int rankitems, int* finalrank, const double* datarray) {
  if (rankitems > NUM_COUNTIES) {
    VLelog(0, "Cannot rank %d values, at most %d\n", rankitems, NUM_COUNTIES);
    return 0;
  }
  if (rankitems <= 0) return 1;
  double* vals = Sortvals;
  for (int i = 0; i < rankitems; i++) {
    rankarray[i] = i;
    vals[i] = datarray[i];
  }

  Stackrec stack[QSORT_STACK_SLOTS];
  int top = 0;
  stack[0] = {0, rankitems - 1};
  while (top >= 0) {
    int t = top--;
    int left = stack[t].left, right = stack[t].right;
    double firstval = vals[left];
    int k = left + 1;
    while (k <= right && vals[k] == firstval) k++;
    if (k > right) continue;  // uniform segment
    double pivot = firstval > vals[k] ? firstval : vals[k];

    // Both a value below the pivot and one at or above it are in the
    // segment, so neither scan leaves it; afterwards l == r + 1.
    int l = left, r = right;
    do {
      std::swap(rankarray[l], rankarray[r]);
      std::swap(vals[l], vals[r]);
      while (vals[l] < pivot) l++;
      while (vals[r] >= pivot) r--;
    } while (r > l);

    if (t == QSORT_STACK_SLOTS - 1) {
      VLelog(0, "Oops: Qsort stack is full!!\n");
      return 0;
    }
    Stackrec lower = {left, r}, upper = {l, right};
    bool lower_larger = r - left > right - l;
    stack[t] = lower_larger ? lower : upper;
    stack[t + 1] = lower_larger ? upper : lower;
    top = t + 1;
  }
  for (int i = 0; i < rankitems; i++) finalrank[rankarray[i]] = i + 1;
  return 1;
}

int myqsort_memo(RankMemo* memo, int rankitems, int* finalrank, const double* datarray) {
  if (rankitems > 0 && rankitems <= NUM_COUNTIES && memo->n == rankitems &&
      std::memcmp(memo->values, datarray, sizeof(double) * (size_t)rankitems) == 0) {
    std::memcpy(finalrank, memo->ranks, sizeof(int) * (size_t)rankitems);
    std::memcpy(rankarray, memo->order, sizeof(int) * (size_t)rankitems);
    return 1;
  }
  memo->n = 0;
  if (!myqsort(rankitems, finalrank, datarray)) return 0;
  if (rankitems > 0) {
    memo->n = rankitems;
    std::memcpy(memo->values, datarray, sizeof(double) * (size_t)rankitems);
    std::memcpy(memo->ranks, finalrank, sizeof(int) * (size_t)rankitems);
    std::memcpy(memo->order, rankarray, sizeof(int) * (size_t)rankitems);
  }
  return 1;
}

// [SECTION] Classes
// Also writes the global Ranks: the ranking that correlation compares.
void classify(unsigned char* Colors, const double* Values, unsigned char nodatacolor, Division Datatype) {
  int n = division_count(Datatype);
  if (!myqsort(n, Ranks, Values)) VLelog(0, "Error sorting ranking array\n");
  int numnodata = 0;
  for (int p = 0; p < n; p++)
    if (Values[p] == NO_DATA) {
      Colors[p] = nodatacolor;
      numnodata++;
    }
  int rangelength = (n - numnodata) / NUM_CLASSES + 1;
  // A value below the no-data mark (a clamped score) ranks under the no-data
  // entries; it belongs to the first class, not to a colour before it.
  for (int p = 0; p < n; p++)
    if (Values[p] != NO_DATA)
      Colors[p] = (unsigned char)(std::max(0, (Ranks[p] - numnodata) / rangelength) + FIRST_CLASS_COLOR);
}

int top_ranks(int n, int* ranks, const double* values) {
  if (n > NUM_COUNTIES) n = NUM_COUNTIES;
  if (n <= 0) return 0;
  static int ascending[NUM_COUNTIES];
  if (!myqsort(n, ascending, values)) VLelog(0, "Error sorting ranking array\n");
  int with_data = 0;
  for (int i = n - 1; i >= 0; i--) {
    const int p = rankarray[i];
    ranks[p] = values[p] == NO_DATA ? 0 : ++with_data;
  }
  return with_data;
}
