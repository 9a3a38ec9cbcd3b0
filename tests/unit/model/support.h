// Shared set-up of the model tests: a temporary working directory with a
// data folder, the test interface loaded on the headless platform, data file
// writers and a look at the error log.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/types.h"
#include "support/errorlog.h"

// The folder the data files are written to, as Datapath holds it.
constexpr const char* TEST_DATAPATH = "dbase/";

// One decade data file: header texts and numbers, then one row per record
// (index, net migration, statistic values ...).
struct DataSpec {
  std::vector<std::string> labels, units;
  double netmin = -10, netmax = 10;
  std::vector<double> mins, maxs, means;
  std::vector<std::vector<double>> rows;
};

void write_text(const std::string& path, const std::string& text);
// Writes dbase/<decade>county.dat or dbase/<decade>state.dat.
void write_datafile(const char* decade, Division type, const DataSpec& data);
// The header of data and its rows as the file text.
std::string datafile_text(const DataSpec& data);
// A data file with one statistic "Rain" (range 0..100) and n records whose
// statistic values come from vals and net migration from nets.
DataSpec one_stat_spec(const std::vector<double>& vals, const std::vector<double>& nets);

// Screen operations seen by the doubles of highlightfield, drawlittlemap and
// redraw_all, as "highlightfield controls statusdecadefield 9 0 7" etc.
extern std::vector<std::string> ScreenCalls;

// Resets the application flags and working arrays between tests.
void reset_model_state();

// A fatal exit with status 255 whose error-log text contains msg.
#define EXPECT_FATAL(stmt, msg)                                                   \
  do {                                                                            \
    long before_ = error_log_size();                                              \
    EXPECT_EXIT(stmt, ::testing::ExitedWithCode(255), "");                        \
    EXPECT_THAT(error_log_from(before_), ::testing::HasSubstr(msg));              \
  } while (0)
