// Test environment of the pick list and pull window tests.
#include "support.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/settings.h"
#include "io/log.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/commands.h"
#include "screens/picklist.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/redraw.h"
#include "support/datafiles.h"
#include "support/tempfolder.h"
#include "ui/colours.h"
#include "ui/list.h"
#include "ui/loader.h"
#include "ui/public.h"

namespace {

// The list geometry as the interface file has it; tests may change it.
int PickrectHt, PicklabHt;

// Creates the file or cuts it to nothing. A failed assertion returns from this helper alone, so
// the caller carries on.
void write_empty(const char* path) {
  FILE* f = std::fopen(path, "w");
  ASSERT_NE(f, nullptr) << path;
  std::fclose(f);
}

// GoogleTest runs SetUp once before the first test and TearDown after the last, so the tests share
// one loaded interface and must reset what they change.
class PickEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Comes first, because the script below is written with a relative path.
    Folder = std::make_unique<TempFolder>("cv_screens");
    ASSERT_TRUE(Folder->made());
    write_empty("empty.script");
    VLlog_set_fatal_wait_ms(0);
    std::snprintf(Infopath, sizeof Infopath, "%s", CV_SOURCE_DIR "/data/INFO/");
    Use_bstore = 1;
    // Writable arrays, because argv takes char pointers that are not const; static, so that they
    // outlive SetUp.
    static char prog[] = "screens_pick_test";
    static char script[] = "empty.script";
    static char* argv[] = {prog, script, nullptr};
    static VLPstartargs args = {2, argv};
    VLsetcommands(FuncNames, NumFuncs);
    VLinterfaceinit("Corvenna pick test", CV_SOURCE_DIR "/data/BIN/drovan.inf", 1, "w", G640x480x16, &args);
    // Both heights are kept before a test can change them; reset_screen_state writes them back.
    VLgetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &PickrectHt, nullptr, nullptr);
    VLgetfieldrect("picklab", nullptr, nullptr, nullptr, &PicklabHt, nullptr);
  }
  void TearDown() override { Folder.reset(); }

 private:
  std::unique_ptr<TempFolder> Folder;
};
// The static initialiser registers the environment before the tests run. GoogleTest owns the
// object and deletes it.
const auto* const Env = ::testing::AddGlobalTestEnvironment(new PickEnvironment);

}  // namespace

void make_catalogue(int n) {
  allocstats(n);
  for (int i = 0; i < n; i++) {
    char label[16];
    std::snprintf(label, sizeof label, "Stat %02d", i);
    // The label points into this loop's buffer, which is enough because set_stat copies the text.
    set_stat(i, {label, true, true, 0, 100, 25, 10, 30, 20});
  }
}

void set_stat(int i, const StatSpec& s) {
  Statnamerec& r = Stats.list[i];
  // Clears the fields that StatSpec does not cover, so nothing of an earlier entry remains.
  std::memset(&r, 0, sizeof r);
  std::snprintf(r.slabel, sizeof r.slabel, "%s", s.label);
  std::snprintf(r.units, sizeof r.units, "%s", "pct");
  r.county_act = s.county;
  r.state_act = s.state;
  r.cntymin = s.cmin;
  r.cntymax = s.cmax;
  r.cntymean = s.cmean;
  r.stmin = s.smin;
  r.stmax = s.smax;
  r.stmean = s.smean;
}

void reset_screen_state() {
  if (PickListWinActive) {
    VLremovenamedwindow("picklist");
    PickListWinActive = 0;
  }
  // Taking the return value keeps the pointer from referring to the old list.
  gPickList = VLdismantlelist(gPickList);
  for (Rank& r : VarStats) r = {-1, 1.0, 0.0, 1.0, 0.5, 0, 0};
  NumRankStats = 0;
  Datatype = COUNTY;
  DataLoaded = 1;
  DrawPulls = 0;
  ModelRun = 0;
  FirstDataLoaded = 0;
  Use_bstore = 1;
  VLsetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &PickrectHt, nullptr);
  VLsetfieldrect("picklab", nullptr, nullptr, nullptr, &PicklabHt, nullptr);
  // Last, so that the repaint shows the state set above.
  redraw_all();
}

void window_origin(const char* name, int* x, int* y) { VLgetwindowspecs(name, x, y, nullptr, nullptr, nullptr); }

int button_status(const char* window, const char* button) {
  int status = 0;
  VLgetbuttonspecs(window, button, nullptr, nullptr, nullptr, nullptr, &status);
  return status;
}

int color_of(const char* name) { return VLconvertcolor(name); }

// The right and bottom edges are exclusive, so wd * ht pixels are looked at.
int count_color(int x, int y, int wd, int ht, int c) {
  int n = 0;
  for (int j = y; j < y + ht; j++)
    for (int i = x; i < x + wd; i++) n += VLPget_pixel(i, j) == c;
  return n;
}

void DataFolderTest::SetUp() {
  // Saved before anything can fail, because GoogleTest calls TearDown even after a fatal failure
  // in SetUp.
  saved_ = Datapath;
  std::filesystem::remove_all("dbase");
  ASSERT_TRUE(std::filesystem::create_directory("dbase"));
  std::snprintf(Datapath, sizeof Datapath, "%s", TEST_DATAPATH);
  reset_screen_state();
  // Must follow reset_screen_state, which sets DataLoaded to 1.
  DataLoaded = 0;
  DecadeNumber = 0;
  for (auto& v : DecadeValues) v = 0;
  for (auto& v : ModelValues) v = 0;
}

void DataFolderTest::TearDown() { std::snprintf(Datapath, sizeof Datapath, "%s", saved_.c_str()); }
