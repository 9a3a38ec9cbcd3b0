// Decade data files written by the tests: header texts and numbers, then one
// row per record.
#pragma once

#include <string>
#include <vector>

#include "common/types.h"

// The folder the data files are written to, as Datapath holds it.
constexpr const char* TEST_DATAPATH = "dbase/";

// One decade data file: header texts and numbers, then one row per record
// (index, net migration, statistic values ...).
struct DataFileContents {
  std::vector<std::string> labels, units;
  double netmin = -10, netmax = 10;
  std::vector<double> mins, maxs, means;
  std::vector<std::vector<double>> rows;
};

void write_text(const std::string& path, const std::string& text);
// Writes dbase/<decade>county.dat or dbase/<decade>state.dat.
void write_datafile(const char* decade, Division type, const DataFileContents& data);
// The header of data and its rows as the file text.
std::string datafile_text(const DataFileContents& data);
// A data file with one statistic "Rain" (range 0..100) and n records whose
// statistic values come from vals and net migration from nets.
DataFileContents one_stat_contents(const std::vector<double>& vals, const std::vector<double>& nets);
