// Simulation files through the File menu: save and load give back the same
// screen and state; a bad file or a failing save leaves everything as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "reference.h"
#include "scenario.h"
#include "support/cases.h"

namespace {

const Layout& L = shipped_layout();

void put_i32(std::string& b, size_t at, int32_t v) {
  for (int k = 0; k < 4; k++) b[at + k] = (char)((uint32_t)v >> (8 * k));
}

// Offset of a field behind the catalogue of a file image.
size_t behind_catalogue(const std::string& b, size_t off) {
  int32_t n;
  std::memcpy(&n, b.data() + 4, 4);
  return 8 + 100 * (size_t)n + off;
}

// A run folder holding the md_000.sav of the seventies road.
struct SavedRoad {
  RunFolder f;
  std::string saved;
  SavedRoad() {
    Script s = road_of_the_seventies();
    s.save();
    RunResult r = f.run(s);
    EXPECT_EQ(r.status, 0) << r.err;
    saved = read_file(f.file("md_000.sav"));
  }
};

}  // namespace

TEST(SimulationFile, LoadGivesBackTheSavedScreenAndState) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.menu("controls", "filebtn", "quit", "q1").click(slot_row(0)).shot("savealert.png");
  s.click(L.button("alert", "okay")).shot("saved.png");
  // Another decade, the states, one more statistic.
  s.decade(0).click(L.button("controls", "state")).pick({0}).run_model();
  s.load(0, true).shot("loaded.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_png(f.file("savealert.png")).crop(L.window("alert")),
            expected_alert_text({"The simulation was saved to the file", "md_000.sav", "in the folder " + f.bin()}));
  EXPECT_TRUE(same_bytes(read_file(f.file("loaded.png")), read_file(f.file("saved.png"))));

  // In a new run: loading and saving again writes the same bytes, but for
  // Savemsg, which takes the message on show when the File menu opens.
  const std::string first = read_file(f.file("md_000.sav"));
  ASSERT_EQ(first.size() % 4, 3u) << "57443 + 100 n + 4 k bytes";
  Script again;
  again.close_intro().load().save(0, true);
  ASSERT_EQ(f.run(again).status, 0);
  const std::string second = read_file(f.file("md_000.sav"));
  EXPECT_TRUE(same_bytes(second.substr(4), first.substr(4)));
}

// A state saved before any decade was chosen brings back the screen of
// that moment, even after a decade was shown: no decade, no map.
TEST(SimulationFile, AStateFromBeforeAnyDecadeClearsTheDecade) {
  RunFolder f;
  Script s;
  s.close_intro().save().shot("start.png");
  s.decade(2).load().shot("loaded.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image start = read_png(f.file("start.png")), loaded = read_png(f.file("loaded.png"));
  EXPECT_EQ(loaded.crop(L.window("map1")), start.crop(L.window("map1")));
  const Rect decade = L.field_on("controls", "statusdecadefield");
  EXPECT_EQ(loaded.crop(decade), start.crop(decade));
}

struct BadFile {
  const char* what;
  std::function<void(std::string&)> spoil;
};
std::string describe(const BadFile& c) { return c.what; }
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class BadSimulationFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSimulationFile, GetsTheLoadAlertAndChangesNothing) {
  SavedRoad road;
  ASSERT_FALSE(road.saved.empty());
  std::string bad = road.saved;
  GetParam().spoil(bad);
  write_file(road.f.file("md_000.sav"), bad);

  // A different state on the screen, then the load.
  Script s;
  s.close_intro().decade(1).pick({0, 1}).run_model().shot("before.png");
  s.load(0, true).shot("alert.png");
  s.click(L.button("alert", "okay")).shot("after.png").save(0, true);
  RunResult r = road.f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_EQ(read_png(road.f.file("alert.png")).crop(L.window("alert")),
            expected_alert_text({"The simulation could not be loaded from", "md_000.sav",
                                 "in the folder " + road.f.bin(), "The file is damaged or does not fit this data."}));
  EXPECT_TRUE(same_bytes(read_file(road.f.file("after.png")), read_file(road.f.file("before.png"))));
  EXPECT_NE(read_file(road.f.file("error.log")).find("Simulation from |md_000.sav| not loaded."), std::string::npos);
  SimFile now = read_simfile(road.f.file("md_000.sav"));
  EXPECT_EQ(now.decadenumber, 60) << "the state of the screen is saved, not the bad file's";
  EXPECT_EQ(now.varstats[0].stat, 0);
  EXPECT_EQ(now.varstats[1].stat, 1);
  EXPECT_EQ(now.varstats[2].stat, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, BadSimulationFile,
    ::testing::Values(
        BadFile{"empty", [](std::string& b) { b.clear(); }},
        BadFile{"one byte short", [](std::string& b) { b.pop_back(); }},
        BadFile{"one byte long", [](std::string& b) { b.push_back('\0'); }},
        BadFile{"cut inside ModelValues", [](std::string& b) { b.resize(behind_catalogue(b, 6742 + 1000)); }},
        BadFile{"21 statistics", [](std::string& b) { put_i32(b, 4, 21); }},
        // 21 whole catalogue records, the size right for them: only the bound stops it.
        BadFile{"21 whole statistics",
                [](std::string& b) {
                  const std::string rec = b.substr(8, 100);
                  for (int32_t n; std::memcpy(&n, b.data() + 4, 4), n < 21;) {
                    b.insert(behind_catalogue(b, 0), rec);
                    put_i32(b, 4, n + 1);
                  }
                }},
        BadFile{"negative count", [](std::string& b) { put_i32(b, 4, -1); }},
        BadFile{"geography 7", [](std::string& b) { put_i32(b, behind_catalogue(b, 0), 7); }},
        BadFile{"slot statistic beyond any catalogue", [](std::string& b) { put_i32(b, behind_catalogue(b, 4), 20); }},
        BadFile{"decade 65", [](std::string& b) { put_i32(b, behind_catalogue(b, 57431), 65); }},
        BadFile{"menu item checked 2", [](std::string& b) { put_i32(b, b.size() - 4, 2); }},
        // A map that would show other data than its values: a black county,
        // and the 1970s county file taken for states.
        BadFile{"decade colour black", [](std::string& b) { b[behind_catalogue(b, 464 + 100)] = 0; }},
        BadFile{"counties read as states", [](std::string& b) { put_i32(b, behind_catalogue(b, 0), 2); }}),
    CaseName());

TEST(SimulationFile, FailingSaveKeepsThePreviousFile) {
  SavedRoad road;
  ASSERT_FALSE(road.saved.empty());
  Script s;
  s.close_intro().decade(0).pick({1}).shot("before.png");
  s.menu("controls", "filebtn", "quit", "q1").click(slot_row(0)).click(L.button("simask", "askyes")).shot("alert.png");
  s.click(L.button("alert", "okay")).shot("after.png");
  RunResult r = road.f.run(s, 50000);  // a disk that takes no file as large as a save
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_TRUE(same_bytes(read_file(road.f.file("md_000.sav")), road.saved));
  EXPECT_EQ(read_png(road.f.file("alert.png")).crop(L.window("alert")),
            expected_alert_text({"The simulation could not be saved to", "md_000.sav", "in the folder " + road.f.bin(),
                                 "Check the disk space and permissions."}));
  EXPECT_TRUE(same_bytes(read_file(road.f.file("after.png")), read_file(road.f.file("before.png"))));
  EXPECT_NE(read_file(road.f.file("error.log")).find("Error saving current simulation. |md_000.sav|: File too large"),
            std::string::npos);
}

// A picture that the disk cannot take leaves no partial file behind, and
// the next picture gets its number.
TEST(ScreenPicture, AFailedPictureLeavesNoFileAndKeepsItsNumber) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2);
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump"));
  RunResult r = f.run(s, 8000);  // the shipped format, PNG, of a map screen takes more
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(file_exists(f.file("corvenna00.png")));
  EXPECT_NE(read_file(f.file("error.log")).find("Picture |corvenna00.png| not written (File too large)"),
            std::string::npos);
  ASSERT_EQ(f.run(s).status, 0);
  EXPECT_TRUE(file_exists(f.file("corvenna00.png")));
  EXPECT_FALSE(file_exists(f.file("corvenna01.png")));
}

// A file saved before target sliders had a logarithmic scale: population and
// density (logarithmic now) and January temperature, run in the 1970s. It
// loads to the same slots and, run again, to the same agreement. Its
// window-state block is taken from a save of this program, which follows
// the interface file of the day. (The fixture was saved on the shipped data
// set; tests/fixtures/sim/README.md says how to make it again.)
TEST(SimulationFile, AnOlderFileRunsToTheSameAgreement) {
  const std::string old = read_file(CV_SOURCE_DIR "/tests/fixtures/sim/seventies_density_population.sav");
  const SavedRoad today;
  const size_t old_fixed = behind_catalogue(old, 57435), today_fixed = behind_catalogue(today.saved, 57435);
  ASSERT_LT(today_fixed, today.saved.size());
  RunFolder f;
  write_file(f.file("md_000.sav"), old.substr(0, old_fixed) + today.saved.substr(today_fixed));
  const SimFile before = read_simfile(f.file("md_000.sav"));
  ASSERT_EQ(before.modelrun, 1);
  Script s;
  s.close_intro().load().tick().run_model().save();
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(f.file("error.log")).find("Error"), std::string::npos) << read_file(f.file("error.log"));
  const SimFile after = read_simfile(f.file("md_000.sav"));
  for (int k = 0; k < 5; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(after.varstats[k].stat, before.varstats[k].stat);
    EXPECT_EQ(after.varstats[k].target, before.varstats[k].target);
    EXPECT_EQ(after.varstats[k].weight, before.varstats[k].weight);
  }
  for (int k = 0; k < 10; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(after.modelstats[k].stat, before.modelstats[k].stat);
    EXPECT_EQ(after.modelstats[k].target, before.modelstats[k].target) << "the target in the statistic's units";
    EXPECT_EQ(after.modelstats[k].weight, before.modelstats[k].weight);
  }
  EXPECT_EQ(after.modelrun, 1);
  EXPECT_EQ(after.khat, before.khat);
}

// A save killed half way left its temporary file a while ago: the next start
// removes it; one that is fresh may be another instance's write and stays.
TEST(SimulationFile, AStartRemovesWhatAKilledSaveLeft) {
  RunFolder f;
  const std::string stale = f.file("md_000.sav.Ab12Cd.tmp"), fresh = f.file("experiments.csv.Zz99Yy.tmp");
  write_file(stale, "half a simulation");
  write_file(fresh, "a line");
  struct stat st;
  ASSERT_EQ(stat(stale.c_str(), &st), 0);
  const timespec times[2] = {{st.st_mtime - 120, 0}, {st.st_mtime - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), times, 0), 0);
  Script s;
  s.close_intro();
  ASSERT_EQ(f.run(s).status, 0);
  EXPECT_FALSE(file_exists(stale));
  EXPECT_TRUE(file_exists(fresh));
}

// Another instance that keeps the file's lock past the wait: the save and
// the load both say so, and the saved file stays as it was.
TEST(SimulationFile, ALockHeldByAnotherInstanceSaysBusy) {
  SavedRoad road;
  ASSERT_FALSE(road.saved.empty());
  const int other = open(road.f.file("md_000.sav.lock").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  Script s;
  s.close_intro().decade(0).pick({1});
  s.menu("controls", "filebtn", "quit", "q1").click(slot_row(0)).click(L.button("simask", "askyes")).shot("save.png");
  s.click(L.button("alert", "okay")).load(0, true).shot("load.png");
  RunResult r = road.f.run(s);
  close(other);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string busy = "busy - another Corvenna is saving; try again";
  const std::string folder = "in the folder " + road.f.bin();
  EXPECT_EQ(read_png(road.f.file("save.png")).crop(L.window("alert")),
            expected_alert_text({"The simulation could not be saved to", "md_000.sav", folder, busy}));
  EXPECT_EQ(read_png(road.f.file("load.png")).crop(L.window("alert")),
            expected_alert_text({"The simulation could not be loaded from", "md_000.sav", folder, busy}));
  EXPECT_TRUE(same_bytes(read_file(road.f.file("md_000.sav")), road.saved));
  const std::string log = read_file(road.f.file("error.log"));
  EXPECT_NE(log.find("Error saving current simulation. |md_000.sav|: busy — another Corvenna is saving; try again"),
            std::string::npos)
      << log;
}

// Every number taken: the alert says so and what to do; in a user folder
// whose name is far longer than a file name may be, a picture is written.
TEST(ScreenPicture, NoFreeNumberIsSaidAndLongFolderNamesServe) {
  RunFolder full, deep;
  for (int n = 0; n <= 99; n++) {
    char name[32];
    std::snprintf(name, sizeof name, "corvenna%02d.png", n);
    write_file(full.file(name), "taken");
  }
  // As long as a word of the settings may be: a picture's whole name is longer.
  const std::string folder = deep.root() + "/" + std::string(78 - deep.root().size(), 'f');
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  deep.set_config("userpath", folder);
  Script s;
  s.close_intro().decade(2);
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump")).shot("result.png");
  ASSERT_EQ(full.run(s).status, 0);
  EXPECT_NE(read_file(full.file("error.log"))
                .find("No free picture number (00–99) for |corvennaNN.png|: move or delete old pictures.\n"),
            std::string::npos)
      << read_file(full.file("error.log"));
  ASSERT_EQ(deep.run(s).status, 0);
  EXPECT_TRUE(file_exists(folder + "/corvenna00.png"));
}
