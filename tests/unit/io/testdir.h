// A fresh temporary working directory per test (the logs are written to the
// working directory), both logs closed, and small file helpers. The fatal
// path's wait is left as it is: the headless backend's clock is virtual.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "io/log.h"
#include "support/tempfolder.h"

inline void close_logs() {
  if (Err_log) fclose(Err_log);
  if (Out_log) fclose(Out_log);
  Err_log = nullptr;
  Out_log = nullptr;
}

inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
}

inline std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

// The first line of every error log.
inline const std::string VERSION_LINE = "Corvenna error log, Velmora Interface Handler Library Version 2.0.6\n";

// In a death-test child: sends standard output to the file name.
inline void stdout_to(const std::string& name) {
  fflush(stdout);
  if (!freopen(name.c_str(), "w", stdout)) abort();
}

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Death-test children fork from here and so share this directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    folder_ = std::make_unique<TempFolder>("cv_unit");
    ASSERT_TRUE(folder_->made());
    dir_ = folder_->path();
    close_logs();
  }

  void TearDown() override {
    close_logs();
    folder_.reset();
  }

  // Absolute path of a file in the test directory.
  std::string at(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  std::unique_ptr<TempFolder> folder_;
};
