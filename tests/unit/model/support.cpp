// Test environment of the model tests.
#include "support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "io/log.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "support/tempfolder.h"

void reset_model_state() {
  std::memset(ModelValues, 0, sizeof ModelValues);
  std::memset(DecadeValues, 0, sizeof DecadeValues);
}

// [SECTION] Environment
namespace {
class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Folder = std::make_unique<TempFolder>("cv_model");
    ASSERT_TRUE(Folder->made());
    // The path is relative, so the temporary folder must be in place before this call.
    ASSERT_EQ(mkdir("dbase", 0755), 0);
    // Without this a fatal exit could pause in each death test.
    VLlog_set_fatal_wait_ms(0);
    ASSERT_EQ(init_error_log("w"), 1);  // open here, so a death test's child appends to it
  }
  void TearDown() override { Folder.reset(); }

 private:
  std::unique_ptr<TempFolder> Folder;
};
// Registered during static initialisation, before the tests run; gtest owns the object, so nothing
// here may delete it.
const auto* const Env = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);
}  // namespace
