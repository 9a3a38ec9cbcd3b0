// The shipped data set: every decade loads for counties and states, and a
// fixed model on the 1970s counties gives the Khat recomputed here from the
// data file.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "common/settings.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "model/scoring.h"
#include "screens/decade.h"
#include "screens/run.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/state/story.h"
#include "support.h"
#include "support/spearman.h"
#include "ui/colours.h"

// Runs the real loaders and the model on the data folder of the source tree and checks the globals
// they fill against a second, separate reading of the same text files. The fixture points Datapath
// at that folder, so getdecadeitem, runmodel and readdata find their files there. The decade tests
// set Datatype before getdecadeitem, since the load is not told the geography, and runmodel comes
// only after a load and the filling of VarStats. Expected values come from read_records, not from
// the loader being checked.
static const std::string Shipped = CV_SOURCE_DIR "/data/DBASE/";

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat st;
    if (::stat((Shipped + "70county.dat").c_str(), &st) != 0)
      GTEST_SKIP() << "the shipped data set is not built yet (" << Shipped << "70county.dat missing)";
    // snprintf cuts what does not fit, and a cut path would name some other folder.
    if (Shipped.size() >= (size_t)BIGSTRING_LEN) GTEST_SKIP() << "data folder path too long: " << Shipped;
    saved_ = Datapath;
    std::snprintf(Datapath, sizeof Datapath, "%s", Shipped.c_str());
    reset_screen_state();
    DataLoaded = 0;
    DecadeNumber = 0;
  }
  void TearDown() override { std::snprintf(Datapath, sizeof Datapath, "%s", saved_.c_str()); }

 private:
  std::string saved_;
};

// The file's records as columns, read with strtod.
static std::vector<std::vector<double>> read_records(const std::string& path, int n) {
  std::vector<std::vector<double>> rows;
  FILE* f = std::fopen(path.c_str(), "r");
  EXPECT_NE(f, nullptr) << path;
  if (!f) return rows;
  char line[1024];
  // The records start on the sixth line; these five are only stepped over.
  for (int i = 0; i < 5; i++) EXPECT_NE(std::fgets(line, sizeof line, f), nullptr);
  // Lines after the nth record are not looked at. A file with too few gives fewer rows, which the
  // callers' size check catches.
  while ((int)rows.size() < n && std::fgets(line, sizeof line, f)) {
    std::vector<double> cols;
    // strtod stops at the first character outside the number: a '|' leads on to the next column,
    // anything else ends the record. "1|-2.5|30" gives 1, -2.5 and 30, and a '|' right before the
    // newline adds no column.
    for (char* p = line; *p && *p != '\n';) {
      char* e;
      cols.push_back(std::strtod(p, &e));
      p = *e == '|' ? e + 1 : e;
      if (*e != '|') break;
    }
    rows.push_back(cols);
  }
  std::fclose(f);
  return rows;
}

TEST_F(ShippedData, EveryDecadeLoadsForCountiesAndStates) {
  for (Division type : {COUNTY, STATE}) {
    int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
    for (int item = 0; item < NUM_DECADES; item++) {
      Datatype = type;
      getdecadeitem(item, 0);
      SCOPED_TRACE(std::string(DecadeString) + (type == COUNTY ? " county" : " state"));
      EXPECT_GT(Stats.numstats, 0);
      // Every statistic is described for students.
      for (int s = 0; s < Stats.numstats; s++)
        EXPECT_FALSE(stat_about(Stats.list[s].slabel, decade_start_year(DecadeNumber)).what.empty())
            << Stats.list[s].slabel;
      // DecadeString is read after the load, so the path names the decade just loaded.
      auto rows = read_records(Datapath + std::string(DecadeString) + (type == COUNTY ? "county.dat" : "state.dat"), n);
      ASSERT_EQ((int)rows.size(), n);
      int valid = 0;
      for (int p = 0; p < n; p++) {
        // Places count from 1 in the file and from 0 in the arrays, so row p must be place p + 1
        // for the comparisons by index to hold.
        ASSERT_EQ(rows[p][0], p + 1);
        // Two columns, place number and decade value, come before the statistics.
        ASSERT_EQ((int)rows[p].size(), Stats.numstats + 2) << "record " << p + 1;
        EXPECT_EQ(DecadeValues[p], rows[p][1]);
        EXPECT_EQ(place_story(p, type).value[item], rows[p][1]);  // the place's story chart
        valid += rows[p][1] != NO_DATA;
      }
      // Colours 7 to 11 are the five classes. With 51 valid values L is 11, so the classes hold
      // 10, 11, 11, 11 and the remaining 8.
      int L = valid / 5 + 1, count[5] = {};
      for (int p = 0; p < n; p++)
        if (DecadeValues[p] != NO_DATA) count[DecadeColors[p] - 7]++;
      for (int c = 0; c < 4; c++) EXPECT_EQ(count[c], c == 0 ? L - 1 : L);
      EXPECT_EQ(count[4], valid - (L - 1) - 3 * L);
    }
  }
}

TEST_F(ShippedData, KhatOfTheSeventiesCountiesRecomputed) {
  Datatype = COUNTY;
  getdecadeitem(2, 0);
  ASSERT_GE(Stats.numstats, 2);
  const double target[2] = {0.35, 0.8}, weight[2] = {1.0, 0.6};
  VarStats[0] = {0, target[0], 0, 1, weight[0], 0, 0};
  VarStats[1] = {Stats.numstats - 1, target[1], 0, 1, weight[1], 0, 0};
  DrawPulls = 1;
  runmodel();

  // Scores and decade values straight from the file.
  auto rows = read_records(Shipped + "70county.dat", NUM_COUNTIES);
  ASSERT_EQ((int)rows.size(), NUM_COUNTIES);
  // Statistic s is in column s + 2, so these are the first and the last of the catalogue.
  int cols[2] = {2, Stats.numstats + 1};
  // The 0.0001 makes W 1.6001, so even a county on both targets scores just under 1, about
  // 0.999875.
  double W = 0.0001 + weight[0] + weight[1], t[2], R[2];
  for (int j = 0; j < 2; j++) {
    const Statnamerec& s = Stats.list[cols[j] - 2];
    t[j] = (s.cntymax - s.cntymin) * target[j] + s.cntymin;
    // R is the distance from the target to the farther limit. For a range of 0 to 200 and a target
    // of 0.35, t is 70 and R is 130: a value of 70 earns the full weight, 200 earns none.
    R[j] = std::max(s.cntymax - t[j], t[j] - s.cntymin);
  }
  std::vector<double> score(NUM_COUNTIES), decade(NUM_COUNTIES);
  for (int p = 0; p < NUM_COUNTIES; p++) {
    decade[p] = rows[p][1];
    double sum = 0;
    bool nodata = false;
    for (int j = 0; j < 2; j++) {
      double v = rows[p][cols[j]];
      // One missing statistic leaves the county without a score, whatever the other one gives.
      if (v == NO_DATA) nodata = true;
      else
        sum += (1 - std::fabs(t[j] - v) / R[j]) * weight[j] / W;
    }
    // Stretches the weighted sum from 0..1 to -1..1.
    score[p] = nodata ? NO_DATA : 2 * sum - 1;
    ASSERT_NEAR(ModelValues[p], score[p], 1e-12) << p;
    ASSERT_EQ(DecadeValues[p], decade[p]) << p;
  }

  // Over the positions with data in both, the run's ranks must order the
  // values (ties in any order) and be 1..f; Khat is Spearman's formula on them.
  std::vector<int> valid;
  for (int p = 0; p < NUM_COUNTIES; p++)
    if (score[p] != NO_DATA && decade[p] != NO_DATA) valid.push_back(p);
  // f is a double because the cube of some 3,000 counties, about 2.7e10, does not fit a 32-bit
  // int.
  double f = (double)valid.size(), d2 = 0;
  for (const int* ranks : {Ranks, DecadeRanks}) {
    const std::vector<double>& v = ranks == Ranks ? score : decade;
    std::vector<int> order = valid;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ranks[a] < ranks[b]; });
    for (size_t i = 0; i < order.size(); i++) {
      // A repeated or skipped rank fails here.
      ASSERT_EQ(ranks[order[i]], (int)i + 1);
      if (i) {
        ASSERT_LE(v[order[i - 1]], v[order[i]]);
      }
    }
  }
  for (int p : valid) d2 += (double)(DecadeRanks[p] - Ranks[p]) * (DecadeRanks[p] - Ranks[p]);
  EXPECT_NEAR(Khat, 1 - 6 * d2 / (f * f * f - f), 1e-12);

  // With ties given their mean rank the coefficient moves only slightly.
  EXPECT_NEAR(Khat, reference_spearman(decade.data(), score.data(), NUM_COUNTIES), 0.01);
  std::printf("Khat of the fixed 1970s county model: %.6f over %d counties\n", Khat, (int)valid.size());
}

TEST_F(ShippedData, GeographyRecords) {
  struct stat st;
  // SetUp looks only for the county file of the 1970s, so the geography files need their own
  // check.
  if (::stat((Shipped + "county.qdf").c_str(), &st) != 0 || ::stat((Shipped + "state.qdf").c_str(), &st) != 0)
    GTEST_SKIP() << "county.qdf or state.qdf not built yet";
  readdata(Datapath, VLconvertcolor);
  EXPECT_GT(CntyStringLen, 0);
  for (int i = 1; i < NUM_COUNTIES; i++) ASSERT_LT(County[i - 1].fips, County[i].fips) << i;
  // The entry at STATE_END_CODE closes the table: its start is the county count, which bounds the
  // last state's range below.
  EXPECT_EQ(State[STATE_END_CODE].fipsstart, NUM_COUNTIES);
  for (int s = 1; s < STATE_END_CODE; s++) {
    ASSERT_LE(State[s].fipsstart, State[s + 1].fipsstart) << s;
    // A state's counties run from its start up to the next state's start. A code without counties
    // has equal starts, so this loop is empty and its name is not checked.
    for (int i = State[s].fipsstart; i < State[s + 1].fipsstart; i++) ASSERT_EQ(County[i].fips / 1000, s) << i;
    if (State[s].fipsstart < State[s + 1].fipsstart) {
      EXPECT_STRNE(State[s].name, "") << s;
    }
  }
}
