// Non-recursive quicksort over an index array, and the colour classes.
#include "model/ranking.h"

#include <algorithm>

#include "io/log.h"
#include "model/datafile.h"
#include "model/geography.h"

int rankarray[NUM_COUNTIES];

// [SECTION] Sort
int myqsort(int rankitems, int* finalrank, const double* datarray) {
  if (rankitems > NUM_COUNTIES) {
    VLelog(0, "Cannot rank %d values, at most %d\n", rankitems, NUM_COUNTIES);
    return 0;
  }
  if (rankitems <= 0) return 1;
  auto A = [&](int x) { return datarray[rankarray[x]]; };
  for (int i = 0; i < rankitems; i++) rankarray[i] = i;

  Stackrec stack[QSORT_STACK_SLOTS];
  int top = 0;
  stack[0] = {0, rankitems - 1};
  while (top >= 0) {
    int t = top--;
    int left = stack[t].left, right = stack[t].right;
    double firstval = A(left);
    int k = left + 1;
    while (k <= right && A(k) == firstval) k++;
    if (k > right) continue;  // uniform segment
    double pivot = firstval > A(k) ? firstval : A(k);

    // Both a value below the pivot and one at or above it are in the
    // segment, so neither scan leaves it; afterwards l == r + 1.
    int l = left, r = right;
    do {
      int tmp = rankarray[l];
      rankarray[l] = rankarray[r];
      rankarray[r] = tmp;
      while (A(l) < pivot) l++;
      while (A(r) >= pivot) r--;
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

// [SECTION] Classes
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

int rankslot(int stat) {
  for (int slot = 0; slot < NUM_SLOTS; slot++)
    if (VarStats[slot].stat == stat) return slot;
  return NUM_SLOTS;
}
