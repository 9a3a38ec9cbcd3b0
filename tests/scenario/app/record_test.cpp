// What a session leaves in the user's folder: the experiment log and its
// dialog, the ten simulation slots, PNG pictures and the CSV export, each
// read back with an independent reader (Python's csv module and PIL).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
const Rect KHAT = L.field_on("map2", "corrfield");

std::string three_decimals(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", v);
  return t;
}

Point exp_row(int row) {
  Rect area = L.button_rect("experiments", "exprect"), cell = L.field("explab");
  return {area.x + area.w / 2, area.y + cell.y + cell.h * row + cell.h / 2};
}

Script& experiments(Script& s) { return s.menu("controls", "filebtn", "quit", "q5"); }
Script& export_csv(Script& s) { return s.menu("controls", "filebtn", "quit", "q6"); }
Script& picture(Script& s) {
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump"));
  return s.click(L.button("alert", "okay"));
}

// Three runs, each different: the seventies road, the same with another
// target, the fifties by state.
Script three_runs() {
  Script s = road_of_the_seventies();
  s.shot("run0.png").save(0);
  s.drag_target(0, target_slider().places() / 5).run_model().shot("run1.png").save(1);
  s.decade(0).click(L.button("controls", "state")).pick({0}).run_model().shot("run2.png").save(2);
  return s;
}

}  // namespace

TEST(ExperimentLog, EachRunAddsALineWithTheAgreementShownAndSaved) {
  RunFolder f;
  RunResult r = f.run(three_runs());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> agreements = filecheck("log " + f.file("experiments.csv"));
  ASSERT_EQ(agreements.size(), 3u) << read_file(f.file("experiments.csv"));
  for (int k = 0; k < 3; k++) {
    SCOPED_TRACE(k);
    const double khat = read_simfile(f.file("md_00" + std::to_string(k) + ".sav")).khat;
    EXPECT_EQ(agreements[k], three_decimals(khat));
    EXPECT_EQ(read_png(f.file("run" + std::to_string(k) + ".png")).crop(KHAT), expected_khat_field(khat));
  }
  EXPECT_NE(agreements[0], agreements[2]);

  // The lines are whole CSV records a spreadsheet reads: a header, then
  // geography, decade and the chosen statistics with units.
  const std::string log = read_file(f.file("experiments.csv"));
  EXPECT_EQ(log.rfind("time,geography,decade,statistic 1,units 1,target 1,importance 1,", 0), 0u);
  EXPECT_NE(log.find(",states,1950s,"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
}

TEST(ExperimentsDialog, ARunMadeAgainGivesTheSameAgreement) {
  RunFolder f;
  Script s = three_runs();
  experiments(s).shot("dialog.png");
  // Newest first: row 2 is the first run.
  s.click(exp_row(2)).shot("again.png").save(3);
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  const SimFile first = read_simfile(f.file("md_000.sav")), again = read_simfile(f.file("md_003.sav"));
  EXPECT_EQ(again.khat, first.khat);
  EXPECT_EQ(again.decadenumber, 70);
  EXPECT_EQ(again.datatype, 1);
  for (int k = 0; k < 5; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(again.varstats[k].stat, first.varstats[k].stat);
    if (first.varstats[k].stat < 0) continue;
    EXPECT_EQ(again.varstats[k].target, first.varstats[k].target);
    EXPECT_EQ(again.varstats[k].weight, first.varstats[k].weight);
  }
  EXPECT_EQ(read_png(f.file("again.png")).crop(KHAT), expected_khat_field(first.khat));
  const std::vector<std::string> agreements = filecheck("log " + f.file("experiments.csv"));
  ASSERT_EQ(agreements.size(), 4u);
  EXPECT_EQ(agreements[3], agreements[0]);
}

// A log of twelve runs, the oldest the seventies road: its row is on the
// second page of the list, and made again it gives the road's agreement.
TEST(ExperimentsDialog, OlderRunsAreAPageDown) {
  RunFolder f;
  Script first = road_of_the_seventies();
  first.decade(0).click(L.button("controls", "state")).run_model();
  ASSERT_EQ(f.run(first).status, 0);
  const std::string log = read_file(f.file("experiments.csv"));
  const size_t header_end = log.find("\r\n") + 2, road_end = log.find("\r\n", header_end) + 2;
  std::string twelve = log.substr(0, road_end);
  for (int k = 0; k < 11; k++) twelve += log.substr(road_end);
  write_file(f.file("experiments.csv"), twelve);

  Script s;
  s.close_intro();
  experiments(s).shot("page1.png").click(L.button("experiments", "expearlier")).shot("page2.png");
  const int page = L.button_rect("experiments", "exprect").h / L.field("explab").h;
  s.click(exp_row(11 - page)).shot("again.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect list = L.button_rect("experiments", "exprect");
  EXPECT_NE(read_png(f.file("page1.png")).crop(list), read_png(f.file("page2.png")).crop(list));
  const std::vector<std::string> agreements = filecheck("log " + f.file("experiments.csv"));
  ASSERT_EQ(agreements.size(), 13u);
  EXPECT_EQ(agreements[12], agreements[0]);
  EXPECT_NE(agreements[12], agreements[1]);
  EXPECT_EQ(read_png(f.file("again.png")).crop(KHAT), expected_khat_field(std::stod(agreements[0])));
}

// A run's statistics fit their row, every one of them, over two lines:
// with their targets' units where they fit, else as bare numbers; never cut
// at the row's edge.
TEST(ExperimentsDialog, EachRunsStatisticsFitItsRow) {
  RunFolder f;
  Script s = road_of_the_seventies();
  // The road's three dropped (clicked again), five others chosen.
  s.decade(3).pick({3, 5, 9, 12, 13, 14, 15, 16}).run_model();
  experiments(s).shot("dialog.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("dialog.png"));
  const Rect area = L.button_rect("experiments", "exprect"), cell = L.field("explab");
  struct Row {
    int row;
    const char *first, *last;
  };
  for (const Row& row :
       {Row{0, "Median family inc", "Female-headed hh"}, Row{1, "January temperature", "(0 is average) (0.50)"}}) {
    SCOPED_TRACE(row.first);
    // The statistics' lines: the row below its first line.
    const Rect lines = {area.x, area.y + cell.y + cell.h * row.row + 12, area.w, cell.h - 12};
    const TextHit a = find_text(img, lines, row.first, 10), b = find_text(img, lines, row.last, 10);
    ASSERT_TRUE(a.found);
    ASSERT_TRUE(b.found) << row.last;
    EXPECT_FALSE(find_text(img, lines, "more", 10).found);
    int right = -1;
    for (int y = lines.y; y < lines.y + lines.h; y++)
      for (int x = lines.x; x < lines.x + lines.w; x++)
        if (img.at(x, y) == a.colour) right = std::max(right, x);
    EXPECT_LT(right, area.x + area.w - 6) << "a line runs to the row's edge";
  }
}

// A line whose statistic the decade lacks (a hand-edited log) cannot be
// made again: the bell and the hint, no run, nothing added to the log.
TEST(ExperimentsDialog, ARunWithAnUnknownStatisticIsRefused) {
  RunFolder f;
  ASSERT_EQ(f.run(road_of_the_seventies()).status, 0);
  std::string log = read_file(f.file("experiments.csv"));
  const size_t at = log.find(",counties,1970s,") + 16;
  log.insert(at, "No such statistic");
  write_file(f.file("experiments.csv"), log);
  Script s;
  s.close_intro();
  experiments(s).click(exp_row(0)).shot("refused.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 1);
  EXPECT_EQ(read_png(f.file("refused.png")).crop(L.window("message")), expected_message(18));
  EXPECT_TRUE(same_bytes(read_file(f.file("experiments.csv")), log));
}

TEST(SimulationSlots, TwoSlotsComeBackAndUsedSlotsAskFirst) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.save(2).shot("slot2.png");
  s.decade(0).click(L.button("controls", "state")).pick({1}).run_model().save(5).shot("slot5.png");
  s.load(2).shot("loaded2.png");
  s.load(5).shot("loaded5.png");
  // Saving over slot 2: the question, cancelled, leaves the file alone.
  s.menu("controls", "filebtn", "quit", "q1").click(slot_row(2)).shot("replace.png");
  s.click(L.button("simask", "askno")).click(L.button("simfiles", "slotscancel"));
  // A new run not saved: loading over it asks too.
  s.pick({0}).run_model().shot("newrun.png");
  s.menu("controls", "filebtn", "quit", "q3").click(slot_row(2)).shot("unsaved.png");
  s.click(L.button("simask", "askno")).click(L.button("simfiles", "slotscancel")).shot("stillnew.png");
  s.save(2, true);
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_TRUE(same_bytes(read_file(f.file("loaded2.png")), read_file(f.file("slot2.png"))));
  EXPECT_TRUE(same_bytes(read_file(f.file("loaded5.png")), read_file(f.file("slot5.png"))));
  const Rect ask = L.window("simask");
  const Image replace = read_png(f.file("replace.png")), unsaved = read_png(f.file("unsaved.png"));
  EXPECT_TRUE(replace.contains(ask, L.colour("paper"))) << "the question is up";
  EXPECT_TRUE(unsaved.contains(ask, L.colour("paper")));
  EXPECT_NE(replace.crop(ask), unsaved.crop(ask)) << "each question says what it is about";
  for (const auto& [img, line] :
       {std::pair{&replace, "md_002.sav already holds a simulation"}, std::pair{&unsaved, "Load md_002.sav over it?"},
        std::pair{&unsaved, "The run on the screen is then lost."}})
    EXPECT_TRUE(find_text(*img, ask, line, 15).found) << line;  // the large font
  EXPECT_TRUE(same_bytes(read_file(f.file("stillnew.png")), read_file(f.file("newrun.png"))));
  // Only the last save replaced slot 2: the fifties by state with the
  // statistics picked since slot 5 was saved.
  const SimFile now2 = read_simfile(f.file("md_002.sav")), slot5 = read_simfile(f.file("md_005.sav"));
  EXPECT_EQ(now2.decadenumber, 50);
  EXPECT_EQ(now2.datatype, 2);
  auto chosen = [](const SimFile& sim) {
    int n = 0;
    for (const SimRank& r : sim.varstats) n += r.stat >= 0;
    return n;
  };
  EXPECT_NE(chosen(now2), chosen(slot5));
  for (int k : {0, 1, 3, 4, 6, 7, 8, 9}) EXPECT_FALSE(file_exists(f.file("md_00" + std::to_string(k) + ".sav")));
}

// A simulation saved under a screen with other windows (a window-state
// block of another length, here cut short) still loads: the screen keeps
// its own window states.
TEST(SimulationSlots, AFileOfAnEarlierScreenLayoutLoads) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.save(0).shot("saved.png");
  ASSERT_EQ(f.run(s).status, 0);
  std::string file = read_file(f.file("md_000.sav"));
  // The screen before the slot, question and experiments dialogs: 3 windows,
  // 8 buttons and drag areas, 3 menu items fewer.
  file.resize(file.size() - 4 * (3 + 8 + 2 * 3));
  write_file(f.file("md_000.sav"), file);
  Script again;
  again.close_intro().load(0).shot("loaded.png");
  RunResult r = f.run(again);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image saved = read_png(f.file("saved.png")), loaded = read_png(f.file("loaded.png"));
  for (const char* w : {"map1", "map2", "pull"}) EXPECT_EQ(loaded.crop(L.window(w)), saved.crop(L.window(w))) << w;
  EXPECT_NE(read_file(f.file("error.log")).find("comes from another screen layout"), std::string::npos);
}

TEST(Pictures, APngIsTheScreenAndTheStemNamesIt) {
  for (const char* stem : {"", "pelnor"}) {
    SCOPED_TRACE(stem);
    RunFolder f;
    if (stem[0]) f.set_config("picturestem", stem);
    const std::string name = stem[0] ? stem : "corvenna";
    Script s = road_of_the_seventies();
    s.shot("screen.png");
    picture(s).shot("after.png");
    picture(s);
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(same_bytes(read_file(f.file("after.png")), read_file(f.file("screen.png"))));
    EXPECT_EQ(filecheck("pixels " + f.file(name + "00.png") + " " + f.file("screen.png")),
              (std::vector<std::string>{"mode P", "same"}));
    EXPECT_TRUE(file_exists(f.file(name + "01.png")));
  }
}

TEST(Export, EveryPlaceWithTheDataFilesValues) {
  struct Case {
    bool states, run;
    const char* file;
    const char* data;
    const char* rows;
    const char* codes;
  };
  // States: one row per state code 01..56, the codes no state has included.
  const Case cases[] = {
      {false, true, "corvenna-1970s-counties.csv", "70county.dat", "rows 3139", "codes 01001 01003 01005 56045"},
      {true, false, "corvenna-1980s-states.csv", "80state.dat", "rows 56", "codes 01 02 03 56"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RunFolder f;
    Script s;
    if (c.run) s = road_of_the_seventies();
    else
      s.close_intro().decade(3).click(L.button("controls", "state"));
    export_csv(s).shot("alert.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out =
        filecheck("export " + f.file(c.file) + " " + CV_SOURCE_DIR + "/data/DBASE/" + c.data);
    ASSERT_EQ(out.size(), 3u) << ::testing::PrintToString(out);
    EXPECT_EQ(out[0], c.rows);
    EXPECT_EQ(out[2], c.codes);
    const std::string& header = out[1];
    EXPECT_EQ(header.rfind("header code|name|state|net migration (percent)|", 0), 0u) << header;
    EXPECT_NE(header.find("|net migration class (1-5)"), std::string::npos);
    EXPECT_EQ(header.find("|model score") != std::string::npos, c.run);
    EXPECT_EQ(read_png(f.file("alert.png")).crop(L.window("alert")),
              expected_alert_text({"The places on show were written to", c.file, "in the folder " + f.bin()}));
  }
}

// A disk that fills up keeps the log and an earlier export whole, and says so.
TEST(FailingWrites, AFullDiskKeepsThePreviousFilesWhole) {
  RunFolder f;
  Script first = road_of_the_seventies();
  export_csv(first).click(L.button("alert", "okay"));
  ASSERT_EQ(f.run(first).status, 0);
  // Many earlier runs make the log larger than any screenshot.
  std::string log = read_file(f.file("experiments.csv"));
  const std::string line = log.substr(log.find("\r\n") + 2);
  while (log.size() < 400000) log += line;
  write_file(f.file("experiments.csv"), log);
  const std::string exported = read_file(f.file("corvenna-1970s-counties.csv"));
  ASSERT_GT(exported.size(), log.size());

  Script s = road_of_the_seventies();
  s.shot("logalert.png").click(L.button("alert", "okay"));
  export_csv(s).shot("exportalert.png");
  RunResult r = f.run(s, (long)log.size() + 10);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(same_bytes(read_file(f.file("experiments.csv")), log));
  EXPECT_TRUE(same_bytes(read_file(f.file("corvenna-1970s-counties.csv")), exported));
  for (const auto& e : std::filesystem::directory_iterator(f.bin()))
    EXPECT_EQ(e.path().filename().string().find(".csv."), std::string::npos) << "left behind: " << e.path();
  const std::string folder = "in the folder " + f.bin();
  EXPECT_EQ(read_png(f.file("logalert.png")).crop(L.window("alert")),
            expected_alert_text({"This run could not be added to", "experiments.csv", folder,
                                 "Check the disk space and permissions."}));
  EXPECT_EQ(read_png(f.file("exportalert.png")).crop(L.window("alert")),
            expected_alert_text({"The places could not be written to", "corvenna-1970s-counties.csv", folder,
                                 "Check the disk space and permissions."}));
}

// A link planted in the log's place (to /dev/full, which would take
// nothing), and a folder nobody can write (under /proc even root cannot):
// the run is shown, the alert says why nothing was written.
TEST(FailingWrites, AFolderThatTakesNothingGivesTheAlert) {
  RunFolder devfull, proc;
  ASSERT_EQ(symlink("/dev/full", devfull.file("experiments.csv").c_str()), 0);
  proc.set_config("userpath", "/proc/self/");
  const struct {
    RunFolder* f;
    std::string folder;
    const char* why;
  } cases[] = {{&devfull, devfull.bin(), "a symbolic link, not followed"},
               {&proc, "/proc/self", "Check the disk space and permissions."}};
  for (const auto& [f, folder, why] : cases) {
    SCOPED_TRACE(folder);
    Script s = road_of_the_seventies();
    s.shot("alert.png").click(L.button("alert", "okay")).shot("after.png");
    RunResult r = f->run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        read_png(f->file("alert.png")).crop(L.window("alert")),
        expected_alert_text({"This run could not be added to", "experiments.csv", "in the folder " + folder, why}));
    EXPECT_TRUE(read_png(f->file("after.png")).contains(L.field_on("map2", "map2"), L.colour("class5")));
  }
}

// With and without backing stores the new dialogs look the same, over each
// other and once closed.
TEST(RecordDialogs, WithoutBackingStoreTheScreensAreTheSame) {
  RunFolder with, without;
  without.set_config("bstore", "false");
  Script s = road_of_the_seventies();
  s.save(0).shot("saved.png");
  s.menu("controls", "filebtn", "quit", "q1").shot("slots.png").click(slot_row(0)).shot("ask.png");
  s.click(L.button("simask", "askno")).shot("noask.png").click(L.button("simfiles", "slotscancel")).shot("closed.png");
  experiments(s).shot("runs.png").click(L.button("experiments", "expclose")).shot("runsclosed.png");
  ASSERT_EQ(with.run(s).status, 0);
  RunResult r = without.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  // The two runs have folders and times of their own: the slot dialog's
  // folder line and the list of runs (which shows the times) are left out.
  const Rect folder = L.field_on("simfiles", "simfolder"), runs = L.button_rect("experiments", "exprect");
  for (const char* shot : {"slots.png", "ask.png", "noask.png", "closed.png", "runs.png", "runsclosed.png"}) {
    SCOPED_TRACE(shot);
    Image a = read_png(without.file(shot)), b = read_png(with.file(shot));
    for (Image* img : {&a, &b})
      for (const Rect& r : {folder, runs})
        for (int y = r.y; y < r.y + r.h; y++)
          for (int x = r.x; x < r.x + r.w; x++) img->px[(size_t)y * img->w + x] = 0;
    EXPECT_TRUE(a.px == b.px);
  }
  EXPECT_TRUE(same_bytes(read_file(with.file("closed.png")), read_file(with.file("saved.png"))));
  EXPECT_TRUE(same_bytes(read_file(with.file("runsclosed.png")), read_file(with.file("saved.png"))));
  EXPECT_TRUE(same_bytes(read_file(with.file("noask.png")), read_file(with.file("slots.png"))));
}

// A link planted where a script's shot goes is refused: the script stops
// with the line named, the link's target keeps what it held.
TEST(FailingWrites, AShotIsNotWrittenThroughAPlantedLink) {
  RunFolder f;
  const std::string target = f.file("private.txt");
  {
    std::FILE* t = std::fopen(target.c_str(), "w");
    ASSERT_NE(t, nullptr);
    std::fputs("mine\n", t);
    std::fclose(t);
  }
  ASSERT_EQ(symlink(target.c_str(), f.file("shot.png").c_str()), 0);
  Script s;
  s.close_intro().shot("shot.png");
  const RunResult r = f.run(s);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot write shot.png"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(target), "mine\n");
}
