// A decade's records read once into memory: every fault waits for the pass
// that would have met it reading the file, with the same message and line.
#include <cmath>
#include <string>
#include <vector>

#include "model/decadetable.h"
#include "model/geography.h"
#include "model/scoring.h"
#include "support.h"

namespace {

const Modelstruct END = {-1, 0, 0, 0, 0};

// A state file of one statistic: index, net migration, value.
DataFileContents states() {
  std::vector<double> vals(NUM_STATES), nets(NUM_STATES);
  for (int i = 0; i < NUM_STATES; i++) {
    vals[i] = i % 10;
    nets[i] = i - 20.0;
  }
  return one_stat_contents(vals, nets);
}

DecadeTable Table;

const DecadeTable* read_states(const DataFileContents& contents) {
  write_datafile("70", STATE, contents);
  EXPECT_EQ(readdecadetable(&Table, "dbase/70state.dat", STATE), 1);
  return &Table;
}

}  // namespace

TEST(DecadeTable, HoldsTheNumbersOfEveryRecord) {
  reset_model_state();
  const DecadeTable* t = read_states(states());
  EXPECT_TRUE(decadetable_holds(t, "dbase/70state.dat", STATE));
  EXPECT_FALSE(decadetable_holds(t, "dbase/70state.dat", COUNTY));
  EXPECT_FALSE(decadetable_holds(t, "dbase/60state.dat", STATE));
  EXPECT_EQ(t->failline, 0);
  EXPECT_EQ(t->ncols[12], 3);
  EXPECT_EQ(t->cols[12][0], 13);
  EXPECT_EQ(t->cols[12][2], 2);
  decadecolumn(t, DecadeValues, nullptr);
  EXPECT_EQ(DecadeValues[12], -8);

  // Once read, a run needs the file no more.
  std::remove("dbase/70state.dat");
  Modelstruct stats[MAX_MODEL_STATS] = {{0, 0, 9, 9, 1}, END, END, END, END};
  model(stats, ModelValues, t, nullptr);
  EXPECT_DOUBLE_EQ(ModelValues[9], 2 * (1 / 1.0001) - 1);
  EXPECT_EQ(DecadeValues[55], 35);
}

// A statistic by position, for a whole column or one place: records out of
// index order land at their place; a short record or a statistic past the
// catalogue has no data.
TEST(DecadeTable, StatisticsByPosition) {
  reset_model_state();
  DataFileContents c = states();
  std::swap(c.rows[3], c.rows[7]);  // indexes 8 and 4 change places in the file
  c.rows[20].resize(2);             // index 21 has no statistic
  const DecadeTable* t = read_states(c);
  static double column[NUM_COUNTIES];
  decadestatistic(t, 0, column);
  for (int p : {0, 3, 7, 20, 55}) {
    const double want = p == 20 ? NO_DATA : p % 10;
    EXPECT_EQ(column[p], want) << p;
    EXPECT_EQ(decadevalue(t, p, 0), want) << p;
  }
  EXPECT_EQ(decadevalue(t, 5, 1), NO_DATA);
  EXPECT_EQ(decadevalue(t, 5, -1), NO_DATA);
}

// The precision a statistic's column is written with, from its values as read.
TEST(DecadeTable, DecimalsOfAStatisticAreThoseOfItsValues) {
  struct Case {
    const char* what;
    double (*value)(int p);
    int decimals;
  } cases[] = {
      {"whole numbers", [](int p) { return (double)(p * 1000 + 7032075); }, 0},
      {"two decimals", [](int p) { return 234.24 + p * 0.01; }, 2},
      {"one decimal, some whole", [](int p) { return p % 2 ? 55.5 : 14.0; }, 1},
      {"no data is not a value", [](int p) { return p % 3 ? -999.0 : 0.2423 + p; }, 4},
      {"more than the file can hold", [](int p) { return p / 3.0; }, MAX_DATA_DECIMALS},
      {"no value at all", [](int) { return -999.0; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> vals(NUM_STATES), nets(NUM_STATES, 1.0);
    for (int p = 0; p < NUM_STATES; p++) vals[p] = c.value(p);
    const DecadeTable* t = read_states(one_stat_contents(vals, nets));
    EXPECT_EQ(decadedecimals(t, 0), c.decimals);
  }
}

TEST(DecadeTable, MissingFileIsReportedByTheCaller) {
  EXPECT_EQ(readdecadetable(&Table, "dbase/10state.dat", STATE), 0);
  EXPECT_FALSE(decadetable_holds(&Table, "dbase/10state.dat", STATE));
}

// A field past the net migration that is not finite stops a run, not the
// decade load, which reads the first two fields only; a line that cannot be
// read stops both at that line.
TEST(DecadeTableDeath, FaultsStopThePassThatMeetsThem) {
  reset_model_state();
  Modelstruct stats[MAX_MODEL_STATS] = {{0, 0, 9, 9, 1}, END, END, END, END};

  DataFileContents far = states();
  far.rows[9][2] = HUGE_VAL;
  const DecadeTable* t = read_states(far);
  decadecolumn(t, DecadeValues, nullptr);
  EXPECT_FATAL(model(stats, ModelValues, t, nullptr),
               "Field 3 is not a finite number at line 15 of file |dbase/70state.dat|");

  DataFileContents near = states();
  near.rows[9][1] = -HUGE_VAL;
  t = read_states(near);
  EXPECT_FATAL(decadecolumn(t, DecadeValues, nullptr), "Field 2 is not a finite number at line 15");

  DataFileContents narrow = states();
  narrow.rows[30] = {31};
  t = read_states(narrow);
  EXPECT_FATAL(decadecolumn(t, DecadeValues, nullptr),
               "Too few columns (need 2) at line 36 of file |dbase/70state.dat|");
  EXPECT_FATAL(model(stats, ModelValues, t, nullptr),
               "Too few columns (1, need 3) at line 36 of file |dbase/70state.dat|");

  const std::string text = datafile_text(states());
  write_text("dbase/70state.dat", text.substr(0, text.find('\n', text.find('\n') + 1) + 1));  // two header lines
  ASSERT_EQ(readdecadetable(&Table, "dbase/70state.dat", STATE), 1);
  EXPECT_FATAL(decadecolumn(&Table, DecadeValues, nullptr), "Unexpected end of file at line 3 of file");

  write_text("dbase/70state.dat", datafile_text(states()).replace(0, 4, std::string(600, 'F')));
  ASSERT_EQ(readdecadetable(&Table, "dbase/70state.dat", STATE), 1);
  EXPECT_FATAL(decadecolumn(&Table, DecadeValues, nullptr),
               "Line 1 of file |dbase/70state.dat| is longer than 499 characters");
}

// A file with more or fewer record lines than its geography has places is
// refused before any of its records is used, by the decade load and by a
// run, with the counts; blank lines at its end are no records.
TEST(DecadeTableDeath, AFileWithMoreOrFewerRecordLinesThanPlacesIsRefused) {
  reset_model_state();
  Modelstruct stats[MAX_MODEL_STATS] = {{0, 0, 9, 9, 1}, END, END, END, END};
  auto rows = [](Division type, int lines) {
    const int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
    std::vector<double> vals(lines), nets(lines);
    DataFileContents c = one_stat_contents(vals, nets);
    for (int i = 0; i < lines; i++) c.rows[i][0] = i % n + 1;
    return datafile_text(c);
  };
  struct Case {
    const char* name;
    Division type;
    std::string text;
    int counted;  // 0: accepted
  } cases[] = {
      {"one state short", STATE, rows(STATE, NUM_STATES - 1), NUM_STATES - 1},
      {"one state more", STATE, rows(STATE, NUM_STATES + 1), NUM_STATES + 1},
      {"short, blank lines after", STATE, rows(STATE, 40) + "\n \n", 40},
      {"blank lines at the end", STATE, rows(STATE, NUM_STATES) + "\n\t\n\n", 0},
      {"a last line without a line feed", STATE, rows(STATE, NUM_STATES) + "57 1 1", NUM_STATES + 1},
      {"a record past blank lines", STATE, rows(STATE, NUM_STATES) + "\n\n1 1 1\n", NUM_STATES + 3},
      {"ten times the counties", COUNTY, rows(COUNTY, 10 * NUM_COUNTIES), 10 * NUM_COUNTIES},
      {"one county short", COUNTY, rows(COUNTY, NUM_COUNTIES - 1), NUM_COUNTIES - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* fname = c.type == COUNTY ? "dbase/70county.dat" : "dbase/70state.dat";
    write_text(fname, c.text);
    ASSERT_EQ(readdecadetable(&Table, fname, c.type), 1);
    if (c.counted == 0) {
      decadecolumn(&Table, DecadeValues, nullptr);
      model(stats, ModelValues, &Table, nullptr);
      continue;
    }
    const std::string msg = "Data file |" + std::string(fname) + "| has " + std::to_string(c.counted) +
                            " record lines, not one for each of the " +
                            (c.type == COUNTY ? "3139 counties\n" : "56 states\n");
    EXPECT_FATAL(decadecolumn(&Table, DecadeValues, nullptr), msg);
    EXPECT_FATAL(model(stats, ModelValues, &Table, nullptr), msg);
  }
}
