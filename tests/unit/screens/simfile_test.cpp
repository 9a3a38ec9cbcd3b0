// Simulation files: the byte layout, a faithful round trip, files that are
// refused without touching the state, and a failed save that keeps the old file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "common/settings.h"
#include "io/bytes.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "model/scoring.h"
#include "screens/decade.h"
#include "screens/picklist.h"
#include "screens/simfile.h"
#include "screens/state/place.h"
#include "screens/state/simlayout.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "support.h"
#include "support/datafiles.h"
#include "ui/records.h"
#include "ui/winstate.h"

namespace {

std::vector<unsigned char> slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const char* path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// The data file the state in memory could come from: its decade and
// geography, the catalogue's labels and units, net migration limits that
// hold the decade's values; the catalogue's net migration range read back
// from it. Written only when it differs (a writer of another process may
// be making the same file while a load reads it).
void fit_the_data() {
  DataFileContents d;
  for (int i = 0; i < Stats.numstats; i++) {
    d.labels.push_back(Stats.list[i].slabel);
    d.units.push_back(Stats.list[i].units);
    d.mins.push_back(0);
    d.maxs.push_back(100);
    d.means.push_back(50);
  }
  d.netmin = d.netmax = 0;
  for (int i = 0; i < division_count(Datatype); i++) {
    d.netmin = std::min(d.netmin, DecadeValues[i]);
    d.netmax = std::max(d.netmax, DecadeValues[i]);
  }
  std::filesystem::create_directories(TEST_DATAPATH);
  std::snprintf(Datapath, sizeof Datapath, "%s", TEST_DATAPATH);
  const std::string path =
      std::string(TEST_DATAPATH) + DecadeString + (Datatype == COUNTY ? "county.dat" : "state.dat");
  const std::vector<unsigned char> was = slurp(path.c_str());
  if (std::string(was.begin(), was.end()) != datafile_text(d)) write_datafile(DecadeString, Datatype, d);
  Statnamelist list;
  ASSERT_EQ(readcatalogue(Datapath, DecadeString, Datatype, &list, &DecadeMig), "");
  freecatalogue(&list);
}

// A recognisable state: 20 statistics, states, two slots, a run of the 1970s,
// the maps coloured by their values (beyond the states, other colours), and
// with fit, the data file it comes from.
void make_state(bool fit = true) {
  reset_screen_state();
  make_catalogue(20);
  Savemsg = 12;
  Datatype = STATE;
  VarStats[0] = {3, 0.25, 0.0, 1.0, 0.75, 120, 300};
  VarStats[1] = {7, 0.5, 0.0, 1.0, 0.5, 200, 330};
  NumRankStats = 2;
  DrawPulls = 1;
  ModelRun = 1;
  for (int i = 0; i < NUM_COUNTIES; i++) {
    DecadeColors[i] = (unsigned char)(7 + i % 5);
    ModelColors[i] = (unsigned char)(11 - i % 5);
    ModelValues[i] = i * 0.001;
    DecadeValues[i] = -i * 0.5;
  }
  setcolors(DecadeColors, DecadeValues, "map1", Datatype);
  setcolors(ModelColors, ModelValues, "map2", Datatype);
  Khat = 0.523;
  DecadeNumber = 70;
  std::snprintf(DecadeString, sizeof DecadeString, "70");
  DataLoaded = 1;
  if (fit) fit_the_data();
}

}  // namespace

TEST(SimulationFile, LayoutOfTwentyStatistics) {
  make_state();
  ASSERT_EQ(savenamedfile("layout.sav"), 1);
  const std::vector<unsigned char> f = slurp("layout.sav");
  const long k = VLwindowstate_count();
  ASSERT_EQ((long)f.size(), 59443 + 4 * k);
  const long a = 8 + 100 * 20;
  EXPECT_EQ(le_get_i32(&f[0]), 12);
  EXPECT_EQ(le_get_i32(&f[4]), 20);
  EXPECT_EQ(std::string((const char*)&f[8]), "Stat 00");
  EXPECT_EQ(le_get_i32(&f[a]), STATE);
  EXPECT_EQ(le_get_i32(&f[a + 4]), 3);             // VarStats[0].stat
  EXPECT_EQ(le_get_f64(&f[a + 4 + 4]), 0.25);      // its target
  EXPECT_EQ(le_get_i32(&f[a + 4 + 40]), 300);      // its imppos
  EXPECT_EQ(le_get_i32(&f[a + 460]), 2);           // NumRankStats
  EXPECT_EQ(f[a + 464], 11);                       // DecadeColors[0], the highest value
  EXPECT_EQ(f[a + 3603], 7);                       // ModelColors[0], the lowest
  EXPECT_EQ(le_get_f64(&f[a + 6742 + 8]), 0.001);  // ModelValues[1]
  EXPECT_EQ(le_get_f64(&f[a + 31854 + 8]), -0.5);  // DecadeValues[1]
  EXPECT_EQ(le_get_f64(&f[a + 57342]), 0.523);     // Khat
  EXPECT_EQ(std::string((const char*)&f[a + 57350]), "70");
  EXPECT_EQ(le_get_i32(&f[a + 57431]), 70);
  EXPECT_EQ(le_get_i32(&f[a + 57435]), Win[0].active);  // first entry of the window block
}

TEST(SimulationFile, LoadGivesBackWhatWasSaved) {
  make_state();
  ASSERT_EQ(savenamedfile("round.sav"), 1);
  make_catalogue(4);
  Datatype = COUNTY;
  VarStats[0].stat = -1;
  NumRankStats = 0;
  std::memset(DecadeColors, 0, sizeof DecadeColors);
  Khat = 0;
  DecadeNumber = 50;
  ASSERT_EQ(loadnamedfile("round.sav"), 1);
  EXPECT_EQ(Stats.numstats, 20);
  EXPECT_EQ(Datatype, STATE);
  EXPECT_EQ(VarStats[0].stat, 3);
  EXPECT_EQ(VarStats[0].imppos, 300);
  EXPECT_EQ(NumRankStats, 2);
  EXPECT_EQ(DecadeColors[3138], 7 + 3138 % 5);
  EXPECT_EQ(Khat, 0.523);
  EXPECT_EQ(DecadeNumber, 70);
  ASSERT_EQ(savenamedfile("again.sav"), 1);
  EXPECT_EQ(slurp("round.sav"), slurp("again.sav"));
}

// The pinned place rides in the last model entry, which the model never
// reads: the file keeps its size and its first five entries; a file without
// the mark, or with a position past the geography, pins nothing.
TEST(SimulationFile, ThePinnedPlaceComesBackInAnUnusedModelEntry) {
  make_state();
  Pinned = -1;
  ASSERT_EQ(savenamedfile("plain.sav"), 1);
  Pinned = 40;
  PinnedGeo = STATE;
  ASSERT_EQ(savenamedfile("pinned.sav"), 1);
  const std::vector<unsigned char> plain = slurp("plain.sav"), pinned = slurp("pinned.sav");
  ASSERT_EQ(plain.size(), pinned.size());
  const long entry = 8 + 100 * 20 + 56966 + 36 * 9;  // modelstats[9]
  for (size_t i = 0; i < plain.size(); i++) {
    if ((long)i >= entry && (long)i < entry + 36) continue;
    ASSERT_EQ(plain[i], pinned[i]) << "byte " << i;
  }
  EXPECT_EQ(le_get_f64(&pinned[entry + 4]), 40.0);

  struct Case {
    const char* what;
    double position;
    bool marked;
    int pinned;
  };
  for (const Case& c : {Case{"pinned", 40, true, 40}, Case{"no mark", 40, false, -1},
                        Case{"past the states", 56, true, -1}, Case{"not whole", 40.5, true, -1}}) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> f = pinned;
    if (!c.marked) std::memcpy(&f[entry], &plain[entry], 36);
    le_put_f64(&f[entry + 4], c.position);
    spit("case.sav", f);
    Pinned = 7;
    ASSERT_EQ(loadnamedfile("case.sav"), 1);
    EXPECT_EQ(Pinned, c.pinned);
    EXPECT_EQ(modelstats[9].stat, -1) << "the mark stays in the file";
  }
}

// A file whose slots name statistics past its catalogue (as an earlier
// version kept them across decades) loads; those slots are dropped.
TEST(SimulationFile, SlotsPastTheCatalogueLoadAndAreDropped) {
  make_state();
  VarStats[0].stat = 15;
  SaveStats[0] = VarStats[0];
  modelstats[0].stat = 15;
  make_catalogue(10);
  fit_the_data();
  ASSERT_EQ(savenamedfile("fewer.sav"), 1);
  ASSERT_EQ(loadnamedfile("fewer.sav"), 1);
  EXPECT_EQ(Stats.numstats, 10);
  EXPECT_EQ(VarStats[0].stat, 7);
  EXPECT_EQ(VarStats[1].stat, -1);
  EXPECT_EQ(NumRankStats, 1);
}

TEST(SimulationFile, RefusedFilesLeaveTheStateUntouched) {
  make_state();
  ASSERT_EQ(savenamedfile("good.sav"), 1);
  const std::vector<unsigned char> good = slurp("good.sav");
  const long a = 8 + 100 * 20;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"one byte short", std::vector<unsigned char>(good.begin(), good.end() - 1)});
  cases.push_back({"one byte long", good});
  cases.back().bytes.push_back(0);
  cases.push_back({"empty", {}});
  auto with_i32 = [&](const char* what, long off, int v) {
    Case c{what, good};
    le_put_i32(&c.bytes[off], v);
    cases.push_back(c);
  };
  with_i32("hint without messages", 0, 4);  // there is no "hm40"
  with_i32("21 statistics", 4, 21);
  // A whole file of 21 statistics, its size right for them: only the bound
  // of the catalogue stops it.
  Case whole{"21 whole statistics", good};
  {
    int32_t n;
    std::memcpy(&n, good.data() + 4, 4);
    std::vector<unsigned char> rec(good.begin() + 8, good.begin() + 8 + STATNAMEREC_BYTES);
    for (int i = n; i < 21; i++)
      whole.bytes.insert(whole.bytes.begin() + 8 + (long)STATNAMEREC_BYTES * i, rec.begin(), rec.end());
    le_put_i32(&whole.bytes[4], 21);
  }
  cases.push_back(whole);
  with_i32("negative count", 4, -1);
  with_i32("geography 3", a, 3);
  with_i32("slot statistic past the catalogue", a + 4, 20);
  with_i32("six chosen statistics", a + 460, 6);
  with_i32("decade 90", a + 57431, 90);
  Case unnamed{"a decade loaded but none named", good};
  le_put_i32(&unnamed.bytes[a + 57431], 0);
  unnamed.bytes[a + 57350] = '\0';
  cases.push_back(unnamed);
  Case text{"decade text of another decade", good};
  text.bytes[a + 57350] = '6';
  cases.push_back(text);
  with_i32("button state 5", a + 57435 + 8, 5);  // root, controls, then its first button
  auto with_f64 = [&](const char* what, long off, double v) {
    Case c{what, good};
    le_put_f64(&c.bytes[off], v);
    cases.push_back(c);
  };
  with_f64("catalogue minimum not a number", 8 + 100 * 3 + 44, std::nan(""));
  with_f64("catalogue maximum near the largest double", 8 + 100 * 3 + 52, 1e308);
  with_f64("chosen slot's target infinite", a + 4 + 4, HUGE_VAL);
  with_f64("decade value not a number", a + 31854 + 8 * 100, std::nan(""));
  with_f64("agreement infinite", a + 57342, -HUGE_VAL);
  with_f64("chosen slot's target past the slider", a + 4 + 4, 1.5);
  with_f64("chosen slot's importance below the slider", a + 4 + 28, -0.25);
  with_i32("knob place far off the window", a + 4 + 36, 1 << 30);
  // What the maps would show against the values beside them.
  auto with_byte = [&](const char* what, long off, unsigned char v) {
    Case c{what, good};
    c.bytes[off] = v;
    cases.push_back(c);
  };
  with_byte("decade colour outside the classes", a + 464 + 5, 0);
  with_byte("decade colour of another class", a + 464 + 0, 7);
  with_byte("model colour outside the classes", a + 3603 + 55, 255);
  with_f64("decade value of another class than its colour", a + 31854 + 0, -100.0);
  with_f64("model value of another class than its colour", a + 6742 + 8 * 55, -1.0);
  with_i32("a state file taken for counties", a, COUNTY);
  Case run_alone{"a run without a decade", good};
  le_put_i32(&run_alone.bytes[a + 448], 0);
  le_put_i32(&run_alone.bytes[a + 57431], 0);
  run_alone.bytes[a + 57350] = '\0';
  cases.push_back(run_alone);

  make_catalogue(4);
  Khat = -0.25;
  DecadeNumber = 60;
  for (const Case& c : cases) {
    spit("bad.sav", c.bytes);
    EXPECT_EQ(checknamedfile("bad.sav"), 0) << c.what;  // an upload's check refuses what a load refuses
    EXPECT_EQ(loadnamedfile("bad.sav"), 0) << c.what;
    EXPECT_EQ(Stats.numstats, 4) << c.what;
    EXPECT_EQ(Khat, -0.25) << c.what;
    EXPECT_EQ(DecadeNumber, 60) << c.what;
  }
  EXPECT_EQ(loadnamedfile("no such file.sav"), 0);
  EXPECT_EQ(checknamedfile("no such file.sav"), 0);
  // The check takes the good file and loads nothing.
  EXPECT_EQ(checknamedfile("good.sav"), 1);
  EXPECT_EQ(Khat, -0.25);
  EXPECT_EQ(DecadeNumber, 60);
}

// Damage that leaves every number finite and every map in its classes: a
// file shows only what can be true, or is refused with what is wrong.
TEST(SimulationFile, DamageThatLooksSoundIsRefused) {
  make_state();
  modelstats[0] = {3, 0.0, 100.0, 25.0, 0.75};
  modelstats[1].stat = -1;
  ASSERT_EQ(savenamedfile("good.sav"), 1);
  const std::vector<unsigned char> good = slurp("good.sav");
  ASSERT_EQ(loadnamedfile("good.sav"), 1);
  const long a = SIM_HEAD_BYTES + STATNAMEREC_BYTES * 20;
  // The 1960s with another catalogue, and with this one but other limits.
  DataFileContents other;
  other.labels = {"Other"};
  other.units = {"pct"};
  other.mins = {0};
  other.maxs = {1};
  other.means = {0};
  write_datafile("60", STATE, other);
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> spoil;
    const char* problem;
  };
  auto flip = [](std::vector<unsigned char>& b, long at, int bit) {
    b[at + bit / 8] ^= (unsigned char)(1 << (bit % 8));
  };
  const Case cases[] = {
      {"agreement 2.5", [&](auto& b) { le_put_f64(&b[a + OFF_KHAT], 2.5); }, "an agreement outside -1 to 1"},
      {"agreement -7", [&](auto& b) { le_put_f64(&b[a + OFF_KHAT], -7); }, "an agreement outside -1 to 1"},
      {"agreement 1e10", [&](auto& b) { le_put_f64(&b[a + OFF_KHAT], 1e10); }, "an agreement outside -1 to 1"},
      {"a bit of the agreement's exponent", [&](auto& b) { flip(b, a + OFF_KHAT, 52); },
       "an agreement outside -1 to 1"},
      // -27.5 times 2 to the 8th: far below the file's lowest net migration.
      {"a bit of a decade value's exponent", [&](auto& b) { flip(b, a + OFF_DECADEVALUES + 8 * 55, 55); },
       "a decade value outside its catalogue's limits"},
      {"the decade relabelled 60",
       [&](auto& b) {
         b[a + OFF_DECADESTRING] = '6';
         le_put_i32(&b[a + OFF_DECADENUMBER], 60);
       },
       "does not fit this data (not the catalogue of its decade's data file)"},
      {"the decade relabelled 80, which has no data file",
       [&](auto& b) {
         b[a + OFF_DECADESTRING] = '8';
         le_put_i32(&b[a + OFF_DECADENUMBER], 80);
       },
       "does not fit this data (not the catalogue of its decade's data file)"},
      {"a bit of a label", [&](auto& b) { flip(b, SIM_HEAD_BYTES + STATNAMEREC_BYTES * 2, 0); },
       "does not fit this data (not the catalogue of its decade's data file)"},
      {"a bit of the net migration's maximum", [&](auto& b) { flip(b, a + OFF_DECADEMIG, 60); },
       "does not fit this data (not its decade's net migration limits)"},
      {"a model importance past 1", [&](auto& b) { le_put_f64(&b[a + OFF_MODELSTATS + 28], 1.5); },
       "an importance outside 0 to 1"},
      {"a model target past its range", [&](auto& b) { le_put_f64(&b[a + OFF_MODELSTATS + 20], 150.0); },
       "a model target outside its statistic's range"},
  };
  make_catalogue(4);
  Khat = -0.25;
  DecadeNumber = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<unsigned char> bytes = good;
    c.spoil(bytes);
    spit("bad.sav", bytes);
    const long log_at = error_log_size();
    EXPECT_EQ(loadnamedfile("bad.sav"), 0);
    EXPECT_EQ(error_log_from(log_at), std::string("Error while loading program state. |bad.sav|: ") + c.problem + "\n");
    EXPECT_EQ(Stats.numstats, 4);
    EXPECT_EQ(Khat, -0.25);
    EXPECT_EQ(DecadeNumber, 50);
  }
}

// A save that cannot be completed leaves the previous file as it was, no
// temporary file behind, and the reason in the log.
TEST(SimulationFile, FailedSaveKeepsThePreviousFile) {
  struct Case {
    const char* what;
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"the folder is missing", "gone/keep.sav", "No such file or directory"},
      {"the disk takes no more", "keep.sav", "File too large"},
  };
  make_state();
  ASSERT_EQ(savenamedfile("keep.sav"), 1);
  const std::vector<unsigned char> before = slurp("keep.sav");
  Khat = 0.9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    if (std::strcmp(c.file, "keep.sav") == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit small = old;
      small.rlim_cur = 20000;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const int saved = savenamedfile(c.file);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(slurp("keep.sav"), before);
    EXPECT_THAT(error_log_from(0),
                ::testing::HasSubstr(std::string("Error saving current simulation. |") + c.file + "|: " + c.reason));
  }
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_FALSE(e.path().extension() == ".tmp") << e.path();
}

// Two instances saving one file over and over while a third loads it: every
// load gets one whole save, never a mix of the two nor a part of one.
TEST(SimulationFile, ConcurrentSavesNeverMix) {
  struct Look {
    Division datatype;
    int decade;
    double khat, first_value;
  };
  const Look looks[2] = {{STATE, 70, 0.523, 0.0}, {COUNTY, 50, -0.25, 3.0}};
  auto make_look = [](const Look& l) {
    make_state(false);
    Datatype = l.datatype;
    DecadeNumber = l.decade;
    std::snprintf(DecadeString, sizeof DecadeString, "%d", l.decade);
    Khat = l.khat;
    for (int i = 0; i < NUM_COUNTIES; i++) DecadeValues[i] = l.first_value + (l.datatype == COUNTY ? i : -i);
    setcolors(DecadeColors, DecadeValues, "map1", Datatype);
    setcolors(ModelColors, ModelValues, "map2", Datatype);
    fit_the_data();
  };
  make_look(looks[1]);
  make_look(looks[0]);
  ASSERT_EQ(savenamedfile("shared.sav"), 1);

  // The loads go on for at least MIN_MS and until both writers' saves were
  // read, MAX_MS at the most (a loaded machine may starve one writer a while).
  constexpr long MIN_MS = 1500, MAX_MS = 20000;
  pid_t writers[2];
  for (int w = 0; w < 2; w++) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      make_look(looks[w]);
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(MAX_MS + 1000);
      // A pause between saves, as between a student's clicks, gives the
      // other writer its turns at the lock. The parent ends the writers.
      while (std::chrono::steady_clock::now() < end) {
        savenamedfile("shared.sav");
        usleep(2000);
      }
      _exit(0);
    }
  }
  bool seen[2] = {false, false};
  const auto start = std::chrono::steady_clock::now();
  auto going = [&] {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return ms < MIN_MS || (ms < MAX_MS && !(seen[0] && seen[1]));
  };
  while (going()) {
    make_catalogue(4);
    DecadeNumber = 60;
    const long log_at = error_log_size();
    if (loadnamedfile("shared.sav") == 0) {
      // Only a writer that keeps the lock too long makes a load give up.
      ASSERT_THAT(error_log_from(log_at), ::testing::HasSubstr("busy — another Corvenna is saving; try again"));
      EXPECT_EQ(DecadeNumber, 60) << "a refused file changes nothing";
      continue;
    }
    const int w = DecadeNumber == looks[0].decade ? 0 : 1;
    seen[w] = true;
    ASSERT_EQ(DecadeNumber, looks[w].decade);
    ASSERT_EQ(Datatype, looks[w].datatype);
    ASSERT_EQ(Khat, looks[w].khat);
    ASSERT_EQ(DecadeValues[NUM_STATES - 1], looks[w].first_value + (w == 1 ? 1 : -1) * (NUM_STATES - 1));
    ASSERT_EQ(Stats.numstats, 20);
  }
  for (pid_t p : writers) {
    kill(p, SIGTERM);
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM));
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both saves were read";
}

TEST(SimulationFile, TutorialSaveWithoutHomeStaysInTheWorkingFolder) {
  make_state();
  Home[0] = '\0';
  EXPECT_EXIT(ret_tut(), ::testing::ExitedWithCode(0), "");
  struct stat st;
  EXPECT_EQ(stat("md_tut.sav", &st), 0);
}

TEST(SimulationFile, StateSavedBeforeAnyDecadeLoadsBack) {
  reset_screen_state();
  make_catalogue(0);
  DataLoaded = 0;
  DecadeNumber = 0;
  DecadeString[0] = '\0';
  for (Modelstruct& m : modelstats) m.stat = -1;
  ASSERT_EQ(savenamedfile("early.sav"), 1);
  EXPECT_EQ(loadnamedfile("early.sav"), 1);
}
