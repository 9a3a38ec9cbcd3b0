// Spearman's coefficient against an independent computation.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "model/agreement.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "support.h"
#include "support/spearman.h"

// Checks the correlation of two rankings against a separately computed Spearman coefficient and
// against cases worked out by hand. Each test clears the shared model state, fills DecadeValues
// and ModelValues, then calls run_correlation. That sorts both arrays into DecadeRanks and Ranks
// before correlation reads them, so the ranks always belong to the current values. The ranks are
// renumbered in place, and one test reads them back afterwards.
static double run_correlation(Division type) {
  int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
  EXPECT_EQ(myqsort(n, Ranks, ModelValues), 1);
  EXPECT_EQ(myqsort(n, DecadeRanks, DecadeValues), 1);
  return correlation(DecadeRanks, Ranks, type, nullptr);
}

TEST(Correlation, MatchesIndependentSpearman) {
  std::mt19937 rng(11);
  for (int round = 0; round < 24; round++) {
    reset_model_state();
    Division type = round % 3 == 0 ? COUNTY : STATE;
    int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
    // Distinct values: shuffled permutations, partly correlated.
    std::vector<double> perm(n);
    std::iota(perm.begin(), perm.end(), 1.0);
    std::shuffle(perm.begin(), perm.end(), rng);
    for (int p = 0; p < n; p++) {
      DecadeValues[p] = perm[p] * 0.5 - 7;
      // Even rounds use noise alone, odd rounds add the permutation for a partial correlation.
      // Without the last term values could tie, since their differences are multiples of 1/7; p *
      // 1e-7 stays below 0.0004, so it separates ties without reordering anything else.
      ModelValues[p] = (round % 2 ? perm[p] : 0) + (double)(rng() % 100000) / 7.0 + p * 1e-7;
    }
    // For 56 states this draws 1 to 18 holes. A position can be drawn twice, so fewer may result.
    int holes = round % 4 == 0 ? 0 : (int)(rng() % (n / 3)) + 1;
    for (int i = 0; i < holes; i++) {
      int p = (int)(rng() % n);
      (rng() & 1 ? ModelValues : DecadeValues)[p] = NO_DATA;
    }
    double want = reference_spearman(DecadeValues, ModelValues, n);
    EXPECT_NEAR(run_correlation(type), want, 1e-12) << "round " << round;
  }
}

TEST(Correlation, IdenticalAndReversed) {
  for (Division type : {STATE, COUNTY}) {
    reset_model_state();
    int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
    for (int p = 0; p < n; p++) DecadeValues[p] = ModelValues[p] = p * 1.5;
    EXPECT_DOUBLE_EQ(run_correlation(type), 1.0);
    // DecadeValues keeps its ascending order from above.
    for (int p = 0; p < n; p++) ModelValues[p] = -p;
    EXPECT_DOUBLE_EQ(run_correlation(type), -1.0);
  }
}

TEST(Correlation, RenumbersOverPositionsWithData) {
  reset_model_state();
  // States: position 9 has no model value (model rank 1) and the largest decade value.
  for (int p = 0; p < NUM_STATES; p++) {
    ModelValues[p] = p;
    DecadeValues[p] = p;
  }
  ModelValues[9] = NO_DATA;
  DecadeValues[9] = 1000;
  double k = run_correlation(STATE);
  for (int p = 0; p < NUM_STATES; p++) {
    if (p == 9) continue;
    // Position 10 starts with model rank 11, because the empty position 9 holds rank 1, and with
    // decade rank 10, because the 1000 ranks above it. Both must end as 10.
    int want = p < 9 ? p + 1 : p;  // 1..55 in the old order
    EXPECT_EQ(Ranks[p], want) << p;
    EXPECT_EQ(DecadeRanks[p], want) << p;
  }
  EXPECT_DOUBLE_EQ(k, 1.0);

  // A model value of -999 with a valid decade value is left out of both.
  reset_model_state();
  for (int p = 0; p < NUM_STATES; p++) {
    ModelValues[p] = p;
    DecadeValues[p] = NUM_STATES - p;
  }
  // Dropping positions 0 and 30 from both sides leaves 54 pairs in exactly opposite order.
  ModelValues[0] = NO_DATA;
  ModelValues[30] = NO_DATA;
  EXPECT_DOUBLE_EQ(run_correlation(STATE), -1.0);
}

TEST(CorrelationDeath, AllButOneWithoutData) {
  reset_model_state();
  for (int p = 0; p < NUM_STATES; p++) {
    // A single remaining pair is fatal too, not only none at all.
    ModelValues[p] = p == 20 ? 1.0 : NO_DATA;
    DecadeValues[p] = p;
  }
  EXPECT_FATAL(run_correlation(STATE), "Odd Error: all counties/states have no data.\n");
}
