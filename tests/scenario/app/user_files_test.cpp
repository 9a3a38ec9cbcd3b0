// The files a user keeps, as faithful records: numbers written to the
// precision of their units, a run of the log made again exactly, old logs
// still read, every statistic of a run or a slot named, and nothing left
// beside them that the user did not ask for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>

#include "io/csv.h"
#include "places.h"
#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();
constexpr int SMALL_FONT = 10, LARGE_FONT = 15;

Script& experiments(Script& s) { return s.menu("controls", "filebtn", "quit", "q5"); }

Point exp_row(int row) {
  const Rect area = L.button_rect("experiments", "exprect"), cell = L.field("explab");
  return {area.x + area.w / 2, area.y + cell.y + cell.h * row + cell.h / 2};
}

std::vector<std::vector<std::string>> csv_of(const std::string& path) { return csv_parse(read_file(path)); }

size_t column(const std::vector<std::string>& header, const std::string& name) {
  for (size_t i = 0; i < header.size(); i++)
    if (header[i] == name) return i;
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// Digits after the point.
int decimals(const std::string& number) {
  const size_t dot = number.find('.');
  return dot == std::string::npos ? 0 : (int)(number.size() - dot - 1);
}

}  // namespace

// Targets with the decimals of their data, importances with two, scores with
// four; the sliders' fractions in their own columns make the run again to
// the same agreement.
TEST(Records, NumbersHaveThePrecisionOfTheirUnits) {
  RunFolder f;
  Script s = road_of_the_seventies();
  s.save(0).menu("controls", "filebtn", "quit", "q6").click(L.button("alert", "okay"));
  experiments(s).click(exp_row(0)).save(1);
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto log = csv_of(f.file("experiments.csv"));
  ASSERT_EQ(log.size(), 3u);
  const std::vector<std::string>& header = log[0];
  for (int k = 1; k <= 3; k++) {
    SCOPED_TRACE(k);
    const std::string n = std::to_string(k);
    const std::string& target = log[1][column(header, "target " + n)];
    // January and July temperature have one decimal, natural amenities two.
    EXPECT_LE(decimals(target), k == 3 ? 2 : 1) << target;
    EXPECT_LE(decimals(log[1][column(header, "importance " + n)]), 2);
    EXPECT_FALSE(log[1][column(header, "target slider " + n)].empty());
    EXPECT_FALSE(log[1][column(header, "importance slider " + n)].empty());
  }
  EXPECT_EQ(read_simfile(f.file("md_001.sav")).khat, read_simfile(f.file("md_000.sav")).khat);

  const auto places = csv_of(f.file("corvenna-1970s-counties.csv"));
  const size_t score = column(places[0], "model score (-1 to 1; 1 = on the targets)");
  for (size_t p = 1; p < places.size(); p++) ASSERT_LE(decimals(places[p][score]), 4) << places[p][score];
}

// A log written before the sliders' columns: its lines are listed and a run
// made again from its exact targets gives the same agreement.
TEST(Records, AnOlderLogStillReadsAndRunsAgain) {
  RunFolder f;
  Script first = road_of_the_seventies();
  first.save(0);
  ASSERT_EQ(f.run(first).status, 0);
  const SimFile sim = read_simfile(f.file("md_000.sav"));
  auto log = csv_of(f.file("experiments.csv"));
  ASSERT_EQ(log.size(), 2u);
  const size_t agreement = column(log[0], "agreement");
  std::string old;
  for (auto& record : log) {
    record.resize(agreement + 1);  // the columns of the older log
    if (&record != &log[0])
      for (int k = 0; k < 3; k++) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17g", sim.modelstats[k].target);
        record[column(log[0], "target " + std::to_string(k + 1))] = exact;
        std::snprintf(exact, sizeof exact, "%.17g", sim.modelstats[k].weight);
        record[column(log[0], "importance " + std::to_string(k + 1))] = exact;
      }
    old += csv_record(record);
  }
  write_file(f.file("experiments.csv"), old);

  Script s;
  s.close_intro();
  experiments(s).click(exp_row(0)).save(1);
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_simfile(f.file("md_001.sav")).khat, sim.khat);
}

// The slot list says when each slot was saved and names all its
// statistics; saving and loading leave no lock file in the user's folder.
TEST(Records, SlotsShowTheirTimeAndEveryStatisticAndLeaveNoLock) {
  RunFolder f;
  Script s;
  s.close_intro().decade(3).pick({12, 13, 14, 15, 16}).run_model().save(0).save(1);
  s.load(0).menu("controls", "filebtn", "quit", "q3").tick().shot("slots.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Image img = read_png(f.file("slots.png"));
  const Rect area = L.button_rect("simfiles", "slotrect"), cell = L.field("slotlab");
  const Rect row = {area.x, area.y + cell.y, area.w, cell.h};
  struct stat st;
  ASSERT_EQ(stat(f.file("md_000.sav").c_str(), &st), 0);
  std::tm tm{};
  const std::time_t when = st.st_mtime;
  char saved[32];
  std::strftime(saved, sizeof saved, "%Y-%m-%d %H:%M", localtime_r(&when, &tm));
  EXPECT_TRUE(find_text(img, row, saved, LARGE_FONT).found) << saved;
  for (const char* label :
       {"Median family inc", "Family poverty", "Black population", "Income inequality", "Female-headed hh"})
    EXPECT_TRUE(find_text(img, row, label, SMALL_FONT).found) << label;
  for (const auto& e : std::filesystem::directory_iterator(f.bin())) EXPECT_NE(e.path().extension(), ".lock");
}

// A simulation saved with a place pinned brings the pin back: named in the
// place panel and outlined on the maps.
TEST(Records, APinnedPlaceComesBackWithItsSimulation) {
  const int la = county_named("Los Angeles County, CA");
  const Point at = on_map("map1", inner_pixel(la));
  RunFolder f;
  Script s = road_of_the_seventies();
  s.click(at).move({630, 470}).tick().shot("pinned.png").save(0);
  s.click(at).move({630, 470}).tick().shot("let_go.png");
  s.load(0).move({630, 470}).tick().shot("loaded.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const Rect guide = L.window("guide");
  EXPECT_TRUE(find_text(read_png(f.file("pinned.png")), guide, "Los Angeles County, CA", LARGE_FONT).found);
  EXPECT_FALSE(find_text(read_png(f.file("let_go.png")), guide, "Los Angeles County, CA", LARGE_FONT).found);
  const Image loaded = read_png(f.file("loaded.png"));
  EXPECT_TRUE(find_text(loaded, guide, "Los Angeles County, CA", LARGE_FONT).found);
  EXPECT_EQ(loaded.crop(L.window("map1")), read_png(f.file("pinned.png")).crop(L.window("map1")))
      << "outlined on the map as when it was saved";
}
