// Ranking values and classifying the ranks into the five colour classes.
#pragma once

#include "common/types.h"

constexpr int QSORT_STACK_SLOTS = 15;
constexpr int FIRST_CLASS_COLOR = 7;  // palette 7..11, lowest fifth to highest
constexpr int NUM_CLASSES = 5;

struct Stackrec {
  int left, right;  // inclusive
};

// Positions by value after myqsort: element i is the position of the i-th smallest.
extern int rankarray[NUM_COUNTIES];

// Writes the 1-based rank of each of the first rankitems values into
// finalrank at the value's position (ties keep the partition's order).
// Returns 1, or 0 when the stack overflows (finalrank untouched).
int myqsort(int rankitems, int* finalrank, const double* datarray);

// The last values a ranking was made of and its result, so that ranking the
// same values again (the decade's, at every run of a decade) is a copy.
struct RankMemo {
  int n = 0;  // values ranked; 0 before the first
  double values[NUM_COUNTIES];
  int ranks[NUM_COUNTIES];
  int order[NUM_COUNTIES];  // rankarray after that ranking
};

// myqsort, taken from memo when datarray holds the very values (bit for bit)
// it last ranked; a successful sort is kept there.
int myqsort_memo(RankMemo* memo, int rankitems, int* finalrank, const double* datarray);

// Classifies Values into Colors (palette 7..11; -999 takes nodatacolor) and
// leaves the ranks in Ranks.
void classify(unsigned char* Colors, const double* Values, unsigned char nodatacolor, Division Datatype);

// The ranks students see: from the top, 1 for the highest value (the place
// that gained most, the best score), over the first n values that hold data;
// ranks[p] is 0 where values[p] is NO_DATA. Ties take the order myqsort
// gives them, the order the agreement ranks them in. Returns the number of
// values with data, the N of "rank k of N". Moves rankarray.
int top_ranks(int n, int* ranks, const double* values);
