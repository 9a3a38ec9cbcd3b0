// Main of every unit test binary: each test process works in a fresh
// temporary folder of its own, so tests that write logs or files into the
// working directory never meet when CTest runs them in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "cvtest-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  const fs::path home = fs::current_path();
  if (dir) fs::current_path(dir);
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  if (dir) {
    fs::current_path(home);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return status;
}
