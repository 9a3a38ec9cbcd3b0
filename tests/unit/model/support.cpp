// Test environment of the model tests.
#include "support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "io/log.h"
#include "model/catalogue.h"
#include "model/geography.h"

void reset_model_state() {
  for (auto& r : VarStats) r = {-1, 1.0, 0.0, 1.0, 0.5, 0, 0};
  std::memset(ModelValues, 0, sizeof ModelValues);
  std::memset(DecadeValues, 0, sizeof DecadeValues);
}

// [SECTION] Environment
namespace {
class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char dir[] = "/tmp/cv_model_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    Dir = dir;
    ASSERT_EQ(chdir(dir), 0);
    ASSERT_EQ(mkdir("dbase", 0755), 0);
    VLlog_set_fatal_wait_ms(0);
    ASSERT_EQ(init_error_log("w"), 1);  // open here, so a death test's child appends to it
  }
  void TearDown() override {
    if (chdir("/") == 0 && !Dir.empty()) std::filesystem::remove_all(Dir);
  }

 private:
  std::string Dir;
};
const auto* const Env = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);
}  // namespace
