// Ranks of the quicksort and the five colour classes.
#include <algorithm>
#include <cfloat>
#include <numeric>
#include <random>
#include <vector>

#include "model/geography.h"
#include "model/ranking.h"
#include "support.h"

static std::vector<int> ranks_of(const std::vector<double>& v) {
  std::vector<int> r(v.size(), -7);
  EXPECT_EQ(myqsort((int)v.size(), r.data(), v.data()), 1);
  return r;
}

TEST(Myqsort, WorkedExamples) {
  struct Case {
    std::vector<double> values;
    std::vector<int> ranks;
  } cases[] = {
      {{3.0, 1.0, 2.0}, {3, 1, 2}},
      {{4.0, 4.0, 4.0, 4.0}, {1, 2, 3, 4}},  // uniform: ranks follow the positions
      {{5.0, 5.0, 1.0}, {3, 2, 1}},          // the first exchange swaps positions 0 and 2
      {{7.0}, {1}},
      {{2.0, 1.0}, {2, 1}},
      {{-999, 3, -999, 1}, {2, 4, 1, 3}},
  };
  for (auto& c : cases) EXPECT_EQ(ranks_of(c.values), c.ranks);
}

TEST(Myqsort, RandomValuesGetTheirOrder) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; round++) {
    int n = round == 0 ? NUM_COUNTIES : (int)(rng() % 400) + 2;
    std::vector<double> v(n);
    // Few distinct values in half the rounds, so that ties are common.
    for (auto& x : v) x = round % 2 ? (double)(rng() % 5) : std::uniform_real_distribution<>(-50, 50)(rng);
    std::vector<int> r = ranks_of(v);
    std::vector<int> sorted = r;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; i++) ASSERT_EQ(sorted[i], i + 1);  // a permutation of 1..n
    for (int a = 0; a < n; a++)
      for (int b = 0; b < n; b++)
        if (v[a] < v[b]) {
          ASSERT_LT(r[a], r[b]);
        }
  }
}

// The partition one step at a time, as written down: the ranks of tied values
// depend on its exchanges, so the program's sort must make the same ones.
static std::vector<int> stepwise_ranks(const std::vector<double>& v) {
  const int n = (int)v.size();
  std::vector<int> pos(n);
  std::iota(pos.begin(), pos.end(), 0);
  auto A = [&](int x) { return v[pos[x]]; };
  std::vector<std::pair<int, int>> stack = {{0, n - 1}};
  while (!stack.empty()) {
    auto [left, right] = stack.back();
    stack.pop_back();
    int k = left + 1;
    while (k <= right && A(k) == A(left)) k++;
    if (k > right) continue;
    double pivot = std::max(A(left), A(k));
    int l = left, r = right;
    do {
      std::swap(pos[l], pos[r]);
      while (A(l) < pivot) l++;
      while (A(r) >= pivot) r--;
    } while (r > l);
    std::pair<int, int> lower = {left, r}, upper = {l, right};
    bool lower_larger = r - left > right - l;
    stack.push_back(lower_larger ? lower : upper);
    stack.push_back(lower_larger ? upper : lower);
  }
  std::vector<int> ranks(n);
  for (int i = 0; i < n; i++) ranks[pos[i]] = i + 1;
  return ranks;
}

TEST(Myqsort, TiesRankAsTheStepwisePartitionRanksThem) {
  std::mt19937 rng(19);
  for (int round = 0; round < 12; round++) {
    const int n = round < 2 ? NUM_COUNTIES : (int)(rng() % 700) + 2;
    const int distinct = 1 + (int)(rng() % (round % 3 == 0 ? 4 : 300));
    std::vector<double> v(n);
    for (auto& x : v) x = rng() % 10 == 0 ? NO_DATA : (double)(rng() % distinct);
    EXPECT_EQ(ranks_of(v), stepwise_ranks(v)) << "round " << round << ", " << distinct << " values";
  }
}

TEST(Myqsort, SortedAndReversedInputsFitTheStack) {
  std::vector<double> up(NUM_COUNTIES), down(NUM_COUNTIES);
  std::iota(up.begin(), up.end(), 0.0);
  for (int i = 0; i < NUM_COUNTIES; i++) down[i] = NUM_COUNTIES - i;
  std::vector<int> r = ranks_of(up);
  EXPECT_EQ(r.front(), 1);
  EXPECT_EQ(r.back(), NUM_COUNTIES);
  r = ranks_of(down);
  EXPECT_EQ(r.front(), NUM_COUNTIES);
  EXPECT_EQ(r.back(), 1);
}

TEST(Classify, ClassSizes) {
  struct Case {
    Division type;
    int nodata;
    int sizes[NUM_CLASSES];
  } cases[] = {
      {COUNTY, 0, {627, 628, 628, 628, 628}},
      {STATE, 0, {11, 12, 12, 12, 9}},
      {STATE, 6, {10, 11, 11, 11, 7}},
      {COUNTY, 39, {620, 621, 621, 621, 617}},
  };
  const unsigned char sea = 12;  // a map field's colour
  std::mt19937 rng(3);
  for (auto& c : cases) {
    int n = c.type == COUNTY ? NUM_COUNTIES : NUM_STATES;
    std::vector<double> v(NUM_COUNTIES, 12345.0);
    for (int i = 0; i < n; i++) v[i] = std::uniform_real_distribution<>(-100, 100)(rng);
    for (int i = 0; i < c.nodata; i++) v[(i * 37) % n] = NO_DATA;
    std::vector<unsigned char> colors(NUM_COUNTIES, 200);
    classify(colors.data(), v.data(), sea, c.type);
    int count[256] = {};
    for (int i = 0; i < n; i++) count[colors[i]]++;
    for (int k = 0; k < NUM_CLASSES; k++) EXPECT_EQ(count[FIRST_CLASS_COLOR + k], c.sizes[k]) << "class " << k;
    EXPECT_EQ(count[sea], c.nodata);
    if (n < NUM_COUNTIES) {  // positions past n are left alone
      EXPECT_EQ(colors[n], 200);
    }
    // No-data takes the lowest ranks, left in Ranks.
    for (int i = 0; i < n; i++)
      if (v[i] == NO_DATA) {
        EXPECT_LE(Ranks[i], c.nodata);
      }
    // Classes follow the values.
    for (int a = 0; a < n; a++)
      for (int b = 0; b < n; b += 17)
        if (v[a] != NO_DATA && v[a] < v[b]) {
          ASSERT_LE(colors[a], colors[b]);
        }
  }
}

// Scores clamped to the lowest double rank under the no-data entries: still
// the first class, even when the no-data entries outnumber a class.
TEST(Classify, ValuesBelowTheNoDataMarkTakeTheFirstClass) {
  std::vector<double> v(NUM_COUNTIES);
  for (int i = 0; i < NUM_STATES; i++) v[i] = i < 20 ? NO_DATA : i < 30 ? -DBL_MAX : i;
  std::vector<unsigned char> colors(NUM_COUNTIES);
  classify(colors.data(), v.data(), 12, STATE);
  for (int i = 20; i < 30; i++) EXPECT_EQ(colors[i], FIRST_CLASS_COLOR) << i;
}

// Ranks as students read them: 1 for the highest value, numbered over the
// values with data only, so that the lowest with data is rank N.
TEST(TopRanks, CountFromTheTopOverThePlacesWithData) {
  struct Case {
    std::vector<double> values;
    std::vector<int> ranks;
    int with_data;
  } cases[] = {
      {{3.0, 1.0, 2.0}, {1, 3, 2}, 3}, {{-999, 3, -999, 1}, {0, 1, 0, 2}, 2},  // no data: no rank, and not counted
      {{5.0, 5.0, 1.0}, {1, 2, 3}, 3},                                         // a tie keeps myqsort's order, reversed
      {{-999, -999}, {0, 0}, 0},       {{-1200, 4}, {2, 1}, 2},  // a clamped score below the mark still has data
  };
  for (auto& c : cases) {
    std::vector<int> r(c.values.size(), -7);
    EXPECT_EQ(top_ranks((int)c.values.size(), r.data(), c.values.data()), c.with_data);
    EXPECT_EQ(r, c.ranks);
  }
}

TEST(TopRanks, ReverseTheAgreementsOrderAmongThePlacesWithData) {
  std::mt19937 rng(11);
  for (int round = 0; round < 10; round++) {
    const int n = round == 0 ? NUM_COUNTIES : (int)(rng() % 300) + 2;
    std::vector<double> v(n);
    for (auto& x : v) x = rng() % 7 == 0 ? -999.0 : (double)(rng() % 9);
    std::vector<int> top(n), asc = ranks_of(v);
    const int with_data = top_ranks(n, top.data(), v.data());
    // By top rank, the places with data run down myqsort's ascending ranks.
    std::vector<int> by_top(with_data, -1);
    for (int p = 0; p < n; p++) {
      if (v[p] == -999.0) {
        EXPECT_EQ(top[p], 0);
        continue;
      }
      ASSERT_GE(top[p], 1);
      ASSERT_LE(top[p], with_data);
      EXPECT_EQ(by_top[top[p] - 1], -1) << "rank " << top[p] << " twice";
      by_top[top[p] - 1] = p;
    }
    for (int k = 1; k < with_data; k++) EXPECT_GT(asc[by_top[k - 1]], asc[by_top[k]]);
  }
}
