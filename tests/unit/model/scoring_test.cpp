// The model's scores against the formula's worked examples.
#include <cfloat>
#include <cmath>

#include "model/geography.h"
#include "model/scoring.h"
#include "support.h"

namespace {

// State file with two statistics; rows 1..3 carry the case's values, the
// others 50 and 50.
DataFileContents two_stat_states(const double (*rows)[3]) {
  // The header takes five lines ahead of the records, so rows[i] is line i + 6 of the written
  // file; the line numbers expected in the bad-file test rest on this.
  DataFileContents s;
  s.labels = {"Rain", "Snow"};
  s.units = {"in", "in"};
  s.mins = {0, 0};
  s.maxs = {100, 100};
  s.means = {50, 50};
  // Records are numbered from 1 and the results from position 0, so record k is checked at
  // position k - 1. A row holds the record number, net migration, Rain and Snow.
  for (int k = 1; k <= NUM_STATES; k++) {
    if (k <= 3) s.rows.push_back({double(k), rows[k - 1][0], rows[k - 1][1], rows[k - 1][2]});
    else
      s.rows.push_back({double(k), 1, 50, 50});
  }
  return s;
}

// Each slot of stats gives the statistic's index (0 Rain, 1 Snow), its range, the target and the
// importance. The range used for scoring comes from here, not from the 0 to 100 in the file, which
// lets a case try extreme ranges.
struct ScoreCase {
  const char* what;
  Modelstruct stats[MAX_MODEL_STATS];
  double rows[3][3];  // net migration, Rain, Snow of records 1..3
  double want[3];
};

// Index -1 marks a slot with no statistic chosen.
const Modelstruct END = {-1, 0, 0, 0, 0};

// The records of dbase/<decade>state.dat or county.dat, read as a decade load reads them.
const DecadeTable* records(const char* decade, Division type) {
  // One table serves every call, so a returned pointer shows the new records after the next call.
  // Use it before calling again.
  static DecadeTable table;
  BigString fname;
  datafile_name(fname, TEST_DATAPATH, decade, type);
  EXPECT_EQ(readdecadetable(&table, fname, type), 1) << fname;
  return &table;
}

// Each statistic adds importance * (R - |value - target|) / R, where R is the distance from the
// target to the farther end of the range. The score is 2 * sum / (importances + 0.0001) - 1. For
// target 25 in 0 to 100, R is 75 and 62.5 gives 37.5 / 75 = 0.5. The small term keeps all-zero
// importances at -1 instead of 0 / 0. An infinite R gives no score even on the target, as infinity
// / infinity is not a number.
const ScoreCase Cases[] = {
    {"target 100, importance 1",
     {{0, 0, 100, 100, 1}, END, END, END, END},
     {{1, 100, 0}, {1, 0, 0}, {1, 50, 0}},
     {2 * (1 / 1.0001) - 1, -1, 2 * (0.5 / 1.0001) - 1}},
    {"target 25: R is 75",
     {{0, 0, 100, 25, 1}, END, END, END, END},
     {{1, 100, 0}, {1, 25, 0}, {1, 62.5, 0}},
     {-1, 2 * (1 / 1.0001) - 1, 2 * (0.5 / 1.0001) - 1}},
    {"importance 0 still needs data",
     {{0, 0, 100, 100, 1}, {1, 0, 100, 0, 0}, END, END, END},
     {{1, 100, -999}, {1, 100, 0}, {1, -999, 7}},
     {-999, 2 * (1 / 1.0001) - 1, -999}},
    {"no-data net migration scores normally",
     {{0, 0, 100, 100, 1}, END, END, END, END},
     {{-999, 100, 0}, {-999, -999, 0}, {1, 0, 0}},
     {2 * (1 / 1.0001) - 1, -999, -1}},
    {"infinity over infinity gives no score",
     {{0, -1e308, 1e308, 1e308, 1}, END, END, END, END},
     {{1, -1e308, 0}, {1, 1e308, 0}, {1, 0, 0}},
     {-999, -999, -999}},
    {"an overflowing score keeps its end",
     {{0, 0, 1e-309, 0, 1}, END, END, END, END},
     {{1, 1e5, 0}, {1, 0, 0}, {1, -1e5, 0}},
     {-DBL_MAX, 2 * (1 / 1.0001) - 1, -DBL_MAX}},
    {"no statistic chosen", {END, END, END, END, END}, {{1, 100, 0}, {1, -999, 0}, {1, 0, 0}}, {-1, -1, -1}},
    {"all importances 0",
     {{0, 0, 100, 30, 0}, {1, 0, 100, 70, 0}, END, END, END},
     {{1, 30, 70}, {1, 0, 0}, {1, 99, 1}},
     {-1, -1, -1}},
    {"two weighted statistics",
     {{0, 0, 100, 40, 0.5}, {1, 0, 100, 90, 1}, END, END, END},
     {{1, 40, 90}, {1, 100, 0}, {1, 20, 45}},
     {2 * (0.5 + 1) / 1.5001 - 1, -1, 2 * ((40 / 60.0) * 0.5 + (45 / 90.0) * 1) / 1.5001 - 1}},
    {"one-value range, target on it",
     {{0, 5, 5, 5, 1}, END, END, END, END},
     {{1, 5, 0}, {1, 6, 0}, {1, 4, 0}},
     {2 * (1 / 1.0001) - 1, -1, -1}},
};

}  // namespace

// The file is rewritten and read again for each case, after a reset that keeps one case's scores
// from passing for the next one's.
TEST(Model, WorkedExamples) {
  for (const ScoreCase& c : Cases) {
    SCOPED_TRACE(c.what);
    reset_model_state();
    write_datafile("50", STATE, two_stat_states(c.rows));
    model(c.stats, ModelValues, records("50", STATE), nullptr);
    for (int p = 0; p < 3; p++) EXPECT_NEAR(ModelValues[p], c.want[p], 1e-12) << "position " << p;
    // Net migration is copied as it stands, -999 included, whatever the score.
    for (int p = 0; p < 3; p++) EXPECT_EQ(DecadeValues[p], c.rows[p][0]);
  }
}

// What the progress function saw: "running" as the pass starts, then every
// position in order.
static std::vector<std::string> Progress;
// A message is recorded in place of the number, so the done value that comes with it goes
// unchecked.
static void note_progress(int done, const char* msg) {
  Progress.push_back(msg ? std::string(msg) : std::to_string(done));
}

TEST(Model, ScoresAtPositionsAndReportsProgress) {
  reset_model_state();
  double rows[3][3] = {{4, 100, 0}, {5, 0, 0}, {6, 50, 0}};
  write_datafile("60", STATE, two_stat_states(rows));
  Modelstruct stats[MAX_MODEL_STATS] = {{0, 0, 100, 100, 1}, END, END, END, END};
  Progress.clear();
  model(stats, ModelValues, records("60", STATE), note_progress);
  EXPECT_DOUBLE_EQ(ModelValues[0], 2 * (1 / 1.0001) - 1);
  // Record 56 has the filler Rain of 50, half of R = 100 away from the target.
  EXPECT_DOUBLE_EQ(ModelValues[55], 2 * (0.5 / 1.0001) - 1);
  EXPECT_EQ(DecadeValues[2], 6);
  EXPECT_EQ(DecadeValues[55], 1);
  std::vector<std::string> want = {"running"};
  for (int p = 0; p < NUM_STATES; p++) want.push_back(std::to_string(p));
  EXPECT_EQ(Progress, want);
}

TEST(ModelDeath, BadDataFiles) {
  reset_model_state();
  Modelstruct stats[MAX_MODEL_STATS] = {{1, 0, 100, 100, 1}, END, END, END, END};
  double rows[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};

  // Dropping the last row leaves records 1 to 55.
  DataFileContents short_file = two_stat_states(rows);
  short_file.rows.pop_back();
  write_datafile("70", STATE, short_file);
  EXPECT_FATAL(model(stats, ModelValues, records("70", STATE), nullptr),
               "Data file |dbase/70state.dat| has 55 record lines, not one for each of the 56 states\n");

  DataFileContents narrow = two_stat_states(rows);
  narrow.rows[20].pop_back();
  write_datafile("70", STATE, narrow);
  EXPECT_FATAL(model(stats, ModelValues, records("70", STATE), nullptr),
               "Too few columns (3, need 4) at line 26 of file |dbase/70state.dat|");

  DataFileContents bad_index = two_stat_states(rows);
  bad_index.rows[9][0] = 57;
  write_datafile("70", STATE, bad_index);
  EXPECT_FATAL(model(stats, ModelValues, records("70", STATE), nullptr),
               "Record index 57 out of range 1 to 56 at line 15 of file |dbase/70state.dat|");

  // Element 2 is Rain, the third field counted from 1. The chosen statistic is Snow, so a bad
  // number is fatal even in a column the model does not score.
  DataFileContents infinite = two_stat_states(rows);
  infinite.rows[9][2] = HUGE_VAL;
  write_datafile("70", STATE, infinite);
  EXPECT_FATAL(model(stats, ModelValues, records("70", STATE), nullptr),
               "Field 3 is not a finite number at line 15 of file |dbase/70state.dat|");
}
