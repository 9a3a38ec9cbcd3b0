// Data files written by the tests.
#include "support/datafiles.h"

#include <gtest/gtest.h>

#include <cstdio>

void write_text(const std::string& path, const std::string& text) {
  // The folder in path must already exist, since fopen makes none.
  FILE* f = std::fopen(path.c_str(), "w");
  // A failed ASSERT leaves only this function: the test is marked failed, but the caller carries
  // on without the file.
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Seventeen significant digits let a double read back as the same value; the longest such text is
// about 24 characters, so buf holds it.
static std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string datafile_text(const DataFileContents& s) {
  std::string t = "FIPS|NET";
  for (auto& l : s.labels) t += "|" + l;
  t += "\nunits|units";
  for (auto& u : s.units) t += "|" + u;
  t += "\n0|" + num(s.netmin);
  for (double v : s.mins) t += "|" + num(v);
  t += "\n0|" + num(s.netmax);
  for (double v : s.maxs) t += "|" + num(v);
  t += "\n0|0";
  for (double v : s.means) t += "|" + num(v);
  t += "\n";
  for (auto& row : s.rows) {
    for (size_t i = 0; i < row.size(); i++) t += (i ? "|" : "") + num(row[i]);
    t += "\n";
  }
  return t;
}

void write_datafile(const char* decade, Division type, const DataFileContents& data) {
  write_text(std::string(TEST_DATAPATH) + decade + (type == COUNTY ? "county.dat" : "state.dat"), datafile_text(data));
}

DataFileContents one_stat_contents(const std::vector<double>& vals, const std::vector<double>& nets) {
  DataFileContents s;
  s.labels = {"Rain"};
  s.units = {"inches"};
  s.mins = {0};
  s.maxs = {100};
  s.means = {50};
  // nets must be at least as long as vals: vals {5, 7} with nets {1, 2} give the rows {1, 1, 5}
  // and {2, 2, 7}.
  for (size_t i = 0; i < vals.size(); i++) s.rows.push_back({double(i + 1), nets[i], vals[i]});
  return s;
}
