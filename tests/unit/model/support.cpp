// Test environment of the model tests.
#include "support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/config.h"
#include "io/log.h"
#include "model/appstate.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "ui/command.h"
#include "ui/loader.h"

// [SECTION] Command table of the test interface
static int no_op() { return 1; }
IntrFunction FuncNames[] = {{"no_op", cmd_plain<no_op>}};
int NumFuncs = 1;

// [SECTION] Doubles of the screen operations
std::vector<std::string> ScreenCalls;

void highlightfield(const char* window, const char* field, unsigned char bg, unsigned char tl, unsigned char br) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "highlightfield %s %s %d %d %d", window, field, bg, tl, br);
  ScreenCalls.push_back(buf);
}

int drawlittlemap(Division datatype, const char* field, unsigned char*) {
  ScreenCalls.push_back(std::string("drawlittlemap ") + (datatype == COUNTY ? "county " : "state ") + field);
  return 1;
}

int redraw_all() {
  ScreenCalls.push_back("redraw_all");
  return 1;
}

// [SECTION] Files
void write_text(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

static std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string datafile_text(const DataSpec& s) {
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

void write_datafile(const char* decade, Division type, const DataSpec& data) {
  write_text(std::string(TEST_DATAPATH) + decade + (type == COUNTY ? "county.dat" : "state.dat"),
             datafile_text(data));
}

DataSpec one_stat_spec(const std::vector<double>& vals, const std::vector<double>& nets) {
  DataSpec s;
  s.labels = {"Rain"};
  s.units = {"inches"};
  s.mins = {0};
  s.maxs = {100};
  s.means = {50};
  for (size_t i = 0; i < vals.size(); i++) s.rows.push_back({double(i + 1), nets[i], vals[i]});
  return s;
}

void reset_model_state() {
  ScreenCalls.clear();
  Datatype = COUNTY;
  DrawPulls = DataLoaded = FirstDataLoaded = ModelRun = 0;
  DecadeNumber = 0;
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
    write_text("empty.script", "");
    VLlog_set_fatal_wait_ms(0);
    std::snprintf(Datapath, sizeof Datapath, "%s", TEST_DATAPATH);
    Use_bstore = 1;
    static char prog[] = "model_test";
    static char script[] = "empty.script";
    static char* argv[] = {prog, script, nullptr};
    static VLPstartargs args = {2, argv};
    VLinterfaceinit("Corvenna model test", CV_SOURCE_DIR "/tests/fixtures/model/model.inf", 1, "w",
                    G640x480x16, &args);
  }
  void TearDown() override {
    if (chdir("/") == 0 && !Dir.empty()) std::filesystem::remove_all(Dir);
  }

 private:
  std::string Dir;
};
const auto* const Env = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);
}  // namespace
