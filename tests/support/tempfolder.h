// A fresh temporary folder made the working directory, removed with all it
// holds when its owner goes (the working directory it replaced comes back
// first). Every test group that writes files works in one. Only the process
// that made it removes it: a death test's child, forked from the test and
// ending through exit, runs the destructors of the statics that own these
// folders, and must leave the parent's files alone.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
 public:
  explicit TempFolder(const char* stem = "cv_test") {
    namespace fs = std::filesystem;
    std::error_code ec;
    home_ = fs::current_path(ec);
    owner_ = getpid();
    std::string pattern = (fs::temp_directory_path(ec) / (std::string(stem) + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    fs::current_path(path_, ec);
    if (ec) path_.clear();
  }
  ~TempFolder() {
    if (path_.empty() || getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::current_path(home_.empty() ? std::filesystem::path("/") : home_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path home_;
  std::string path_;
  pid_t owner_ = 0;
};
