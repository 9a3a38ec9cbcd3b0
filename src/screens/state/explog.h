// The experiment log: every model run adds one line to "experiments.csv" in
// the user's folder, which a spreadsheet opens and from which any run can be
// made again.
#pragma once

#include <string>
#include <vector>

#include "common/types.h"

constexpr const char* EXPERIMENT_LOG = "experiments.csv";
constexpr int LOG_STATS = 5;  // statistic columns of a line

struct ExperimentStat {
  std::string label, units;
  double target = 0;      // in the statistic's units
  double importance = 0;  // 0..1
  int decimals = 2;       // of target as written: its column's in the data file
  // The two sliders' fractions, which make the run again exactly; -1 in a
  // line of a log written before they were logged.
  double target_slider = -1, importance_slider = -1;
};

struct Experiment {
  std::string time;  // local time of the run
  Division geography = COUNTY;
  int decade = 0;  // 50 .. 80
  std::vector<ExperimentStat> stats;
  std::string agreement;  // as written: three decimals
};

// The log's header and the line of one run, each with its CRLF. Targets are
// written to the precision of their units, importances to two decimals; the
// sliders' fractions follow the agreement in their own columns, and a line
// without them (an older log) still reads.
std::string experiment_header();
std::string experiment_line(const Experiment& e);

// The run just made, from modelstats, the catalogue, Datatype, DecadeNumber
// and Khat.
Experiment current_experiment();

// The runs of the log in file order; lines that are not runs are skipped.
std::vector<Experiment> read_experiments();
