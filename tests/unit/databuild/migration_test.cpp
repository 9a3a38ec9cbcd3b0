// The net-migration estimate on small hand-made inputs: the slope fit, the
// spreading over a state's counties, the accuracy figures, the sample reader.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>

#include "dbcommon.h"
#include "netmigration.h"

TEST(MigrationFit, SlopeOfNaturalIncreaseOnAge) {
  // y = -0.01 x + 0.02 in two states; a third state far off the line.
  std::vector<FitPoint> pts = {{-4, 0.06, 1}, {0, 0.02, 1}, {3, -0.01, 1}, {-1, 0.03, 2}, {5, -0.03, 2}, {2, 0.5, 3}};
  struct Case {
    const char* what;
    std::vector<FitPoint> points;
    int leave_out;
    double slope;
  } cases[] = {
      {"the line's states", {pts.begin(), pts.begin() + 5}, -1, -0.01},
      {"the state off the line left out", pts, 3, -0.01},
      {"x without spread", {{1, 0.1, 1}, {1, 0.3, 2}}, -1, 0},
      {"one point", {{1, 0.1, 1}}, -1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(mig_fit_slope(c.points, c.leave_out), c.slope, 1e-12) << c.what;
  EXPECT_GT(mig_fit_slope(pts), -0.01);  // the outlier pulls it when kept
}

TEST(MigrationFit, CountiesAddUpToTheStateAndFollowTheirAge) {
  // A state of three counties with a median age, one without.
  std::vector<MigUnit> u = {{1000, 1100, 30}, {2000, 2100, 40}, {500, 520, 35}, {400, 380, 0}};
  const double ni = 0.08, slope = -0.01, target = -150;
  EXPECT_NEAR(mig_mean_age(u), (30 * 1100 + 40 * 2100 + 35 * 520) / 3720.0, 1e-12);

  std::vector<double> inc = mig_unit_increase(u, ni, slope);
  double mean = mig_mean_age(u);
  EXPECT_NEAR(inc[0], ni - 0.01 * (30 - mean), 1e-12);
  EXPECT_NEAR(inc[1], ni - 0.01 * (40 - mean), 1e-12);
  EXPECT_EQ(inc[3], ni);  // no age: the state's rate
  EXPECT_GT(inc[0], inc[2]);
  EXPECT_GT(inc[2], inc[1]);

  std::vector<double> nm = mig_spread(u, inc, target);
  EXPECT_NEAR(std::accumulate(nm.begin(), nm.end(), 0.0), target, 1e-9);
  // One shift for all: each county's natural increase keeps its distance from the others'.
  for (size_t i = 1; i < u.size(); i++) {
    double ni0 = (u[0].p1 - u[0].p0 - nm[0]) / u[0].p0, nii = (u[i].p1 - u[i].p0 - nm[i]) / u[i].p0;
    EXPECT_NEAR(ni0 - nii, inc[0] - inc[i], 1e-12) << i;
  }
  // Already adding up: nothing moves.
  std::vector<MigUnit> one = {{100, 130, 25}};
  EXPECT_NEAR(mig_spread(one, {0.1}, 20)[0], 20, 1e-12);
}

TEST(MigrationFit, AccuracyFigures) {
  const double limits[4] = {-10, 0, 10, 20};
  struct Case {
    const char* what;
    std::vector<double> est, pub;
    double rmse, median_abs, spearman, same_class;
  } cases[] = {
      {"equal", {-20, 5, 30}, {-20, 5, 30}, 0, 0, 1, 1},
      {"off by 3 and 4", {0, 13, 24}, {3, 9, 24}, std::sqrt(25.0 / 3), 3, 1, 2.0 / 3},
      {"reversed order", {1, 2, 3, 4}, {4, 3, 2, 1}, std::sqrt(5.0), 2, -1, 1},
      {"ties share a rank", {1, 1, 2}, {1, 2, 3}, std::sqrt(2.0 / 3), 1, std::sqrt(0.75), 1},
  };
  for (const Case& c : cases) {
    Accuracy a = mig_accuracy(c.est, c.pub, limits);
    EXPECT_EQ(a.n, (int)c.est.size()) << c.what;
    EXPECT_NEAR(a.rmse, c.rmse, 1e-12) << c.what;
    EXPECT_NEAR(a.median_abs, c.median_abs, 1e-12) << c.what;
    EXPECT_NEAR(a.spearman, c.spearman, 1e-12) << c.what;
    EXPECT_NEAR(a.same_class, c.same_class, 1e-12) << c.what;
  }
}

namespace {

// A sample row: name, place, FIPS, then six decades, the 1960s last; each decade
// 16 rates, the given 16 migrants (empty: none) and 16 expected populations.
std::string sample_row(const std::string& head, const double migrants[3], double expected) {
  std::string row = head;
  for (int block = 0; block < 6; block++) {
    int d = 5 - block;  // 5: the 1960s, 3: the 1980s
    bool have = d <= 2 && migrants[d] != DB_MISSING;
    for (int k = 0; k < 48; k++) {
      row += ",";
      if (!have) continue;
      if (k < 16) row += "1.5";
      else if (k < 32)
        row += dbformat("%g", migrants[d] / 16);
      else
        row += dbformat("%g", expected / 16);
    }
  }
  return row + "\n";
}

}  // namespace

TEST(MigrationSample, ReadsTotalsAndCountyRows) {
  char path[] = "/tmp/dbapl-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  const double state[3] = {1600, -3200, 4800}, county[3] = {DB_MISSING, 160, -320};
  const double dc[3] = {-16, -32, -48};
  std::ofstream(path) << sample_row("Utah,State Total,49000", state, 160000)
                      << sample_row("Utah,Utah County,49049", county, 16000)
                      << sample_row("District of Columbia,District of Columbia,11001", dc, 1600);
  AplSample s = apl_read(path);
  ASSERT_EQ(s.states.size(), 2u);
  ASSERT_EQ(s.counties.size(), 1u);
  EXPECT_EQ(s.states[0].fips, 49000);
  EXPECT_EQ(s.states[0].name, "Utah");
  EXPECT_EQ(s.states[1].fips, 11001);  // DC's one county is its state
  EXPECT_EQ(s.counties[0].name, "Utah County, Utah");
  const AplRow& u = s.states[0];
  EXPECT_EQ(u.netmig[0], DB_MISSING);
  EXPECT_DOUBLE_EQ(u.netmig[1], 1600);  // the 1960s: the file's last block
  EXPECT_DOUBLE_EQ(u.netmig[3], 4800);
  EXPECT_DOUBLE_EQ(u.endpop[3], 4800 + 160000);
  EXPECT_EQ(s.counties[0].netmig[1], DB_MISSING);
  EXPECT_DOUBLE_EQ(s.counties[0].netmig[2], 160);

  std::ofstream(path) << sample_row("Utah,Utah County,49000", county, 16000);
  EXPECT_THROW(apl_read(path), DBerror);  // a county row with a state's code
  unlink(path);
}
