// The road of one decade through the real screen, the geography switch and
// the decade steps.
#include <gtest/gtest.h>

#include "reference.h"
#include "scenario.h"
#include "support/cases.h"

namespace {

// Drives the headless program with scripts and checks its screenshots and its saved simulation
// against the interface file, the data files and the recomputed model. Each test builds a Script,
// runs it in a fresh RunFolder and asserts exit status 0 before reading a shot or md_000.sav,
// since the run itself writes them. Positions and colours come from the one shared layout, so the
// clicks follow the interface file when it changes.
const Layout& L = shipped_layout();

std::vector<uint32_t> class_colours() {
  return {L.colour("class1"), L.colour("class2"), L.colour("class3"), L.colour("class4"), L.colour("class5")};
}

// How many of the five class colours the rectangle shows.
int classes_shown(const Image& img, const Rect& r) {
  int n = 0;
  // contains gives true or false, so each class adds at most 1: the result is the number of
  // distinct classes, 0 to 5, not of pixels.
  for (uint32_t c : class_colours()) n += img.contains(r, c);
  return n;
}

}  // namespace

TEST(Road, OneDecadeFromTheMenuToTheAgreement) {
  RunFolder f;
  Script s;
  s.close_intro().shot("start.png");
  s.decade(2).shot("decade.png");
  s.pick({3, 5, 9}).shot("pull.png");
  s.drag_target(0, road_target_place()).drag_importance(1, road_importance_place());
  s.run_model().shot("run.png");
  s.save();
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.bells(), 0) << "a saved simulation is no error";

  const Rect map1 = L.field_on("map1", "map1"), map2 = L.field_on("map2", "map2");
  const Image start = read_png(f.file("start.png")), decade = read_png(f.file("decade.png"));
  const Image pull = read_png(f.file("pull.png")), run = read_png(f.file("run.png"));

  // The decade map in the five classes, and help message 9.
  EXPECT_EQ(classes_shown(start, map1), 0);
  EXPECT_EQ(classes_shown(decade, map1), 5);
  EXPECT_EQ(decade.crop(L.window("message")), expected_message(9));

  // Three slots framed, run enabled, help message 12; no model map yet.
  const Rect pw = L.window("pull"), ps = L.field("pullslot");
  for (int slot = 0; slot < 5; slot++)
    EXPECT_EQ(pull.at(pw.x + ps.x + 1, pw.y + ps.y + 3 * ps.h * slot + ps.h) == L.colour("white"), slot < 3)
        << "slot " << slot;
  const Rect runbtn = L.button_rect("controls", "run");
  EXPECT_FALSE(decade.contains(runbtn, L.colour("ink"))) << "run button enabled before any statistic";
  EXPECT_TRUE(pull.contains(runbtn, L.colour("ink"))) << "run button still disabled";
  EXPECT_EQ(pull.crop(L.window("message")), expected_message(12));
  EXPECT_EQ(classes_shown(pull, map2), 0);

  // The model map and its agreement number.
  EXPECT_EQ(classes_shown(run, map2), 5);
  SimFile sim = read_simfile(f.file("md_000.sav"));
  EXPECT_EQ(sim.datatype, 1);
  EXPECT_EQ(sim.decadenumber, 70);
  EXPECT_EQ(sim.decadestring, "70");
  EXPECT_EQ(sim.drawpulls, 1);
  EXPECT_EQ(sim.modelrun, 1);
  const int stats[5] = {3, 5, 9, -1, -1};
  for (int k = 0; k < 5; k++) EXPECT_EQ(sim.varstats[k].stat, stats[k]) << "slot " << k;
  // Knob places over the slider's width - 3 places; an untouched target
  // stays at the statistic's mean, an untouched importance at one half.
  const Slider ts = target_slider(), ws = importance_slider();
  EXPECT_EQ(sim.varstats[0].targpos, ts.x(road_target_place()));
  EXPECT_EQ(sim.varstats[0].target, (double)road_target_place() / ts.places());
  EXPECT_EQ(sim.varstats[1].imppos, ws.x(road_importance_place()));
  EXPECT_EQ(sim.varstats[1].weight, (double)road_importance_place() / ws.places());
  EXPECT_DOUBLE_EQ(sim.varstats[2].target, sim.county_mean_fraction(9));
  EXPECT_EQ(sim.varstats[2].weight, 0.5);

  const double khat = recomputed_khat(sim);
  EXPECT_EQ(sim.khat, khat);
  EXPECT_GT(khat, -1.0);
  EXPECT_LT(khat, 1.0);
  EXPECT_EQ(run.crop(L.field_on("map2", "corrfield")), expected_khat_field(khat));
}

TEST(Road, StateAndCountySwitchReloadsTheDecade) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).shot("county.png");
  s.click(L.button("controls", "state")).shot("state.png");
  s.click(L.button("controls", "county")).shot("again.png");
  // Ends on the states so that the saved file holds state values.
  s.click(L.button("controls", "state")).save();
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;

  const Rect map1 = L.field_on("map1", "map1");
  const Image state = read_png(f.file("state.png"));
  EXPECT_EQ(classes_shown(state, map1), 5);
  EXPECT_NE(state.crop(map1), read_png(f.file("county.png")).crop(map1));
  // Compares the whole screen, not only the map, so any trace left by the state view fails here.
  EXPECT_TRUE(same_bytes(read_file(f.file("again.png")), read_file(f.file("county.png")))) << "back to counties";

  SimFile sim = read_simfile(f.file("md_000.sav"));
  EXPECT_EQ(sim.datatype, 2);
  EXPECT_EQ(sim.decadenumber, 70);
  const std::vector<double> net = shipped_net_migration("70state.dat");
  // Guards the loop below, which indexes net up to 55.
  ASSERT_EQ(net.size(), 56u);
  for (int p = 0; p < 56; p++) EXPECT_EQ(sim.decadevalues[p], net[p]) << "state " << p + 1;
}

// A data file whose record lines are not one per place (here the shipped
// 1970s county records ten times over, and the same file a line short) is
// refused as the decade loads, naming the file and both counts, before any
// map is painted from it; the program goes on.
TEST(Road, ADataFileWithMoreOrFewerLinesThanPlacesIsRefused) {
  const std::string shipped = read_file(std::string(CV_SOURCE_DIR) + "/data/DBASE/70county.dat");
  size_t records = shipped.find('\n');
  for (int i = 1; i < 5; i++) records = shipped.find('\n', records + 1);
  const std::string header = shipped.substr(0, records + 1), body = shipped.substr(records + 1);
  std::string tenfold = header;
  for (int i = 0; i < 10; i++) tenfold += body;
  const std::string short_one = shipped.substr(0, shipped.rfind('\n', shipped.size() - 2) + 1);
  for (const auto& [text, lines] : {std::pair{tenfold, 31390}, std::pair{short_one, 3138}}) {
    SCOPED_TRACE(lines);
    RunFolder f;
    write_file(f.root() + "/DBASE/70county.dat", text);
    Script s;
    s.close_intro().decade(2).shot("never.png");
    RunResult r = f.run(s);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string msg = "Data file |../DBASE/70county.dat| has " + std::to_string(lines) +
                            " record lines, not one for each of the 3139 counties\n" +
                            "Decade data file |../DBASE/70county.dat| refused; the session goes on as it was\n";
    EXPECT_NE(read_file(f.file("error.log")).find(msg), std::string::npos) << read_file(f.file("error.log"));
    EXPECT_FALSE(read_png(f.file("never.png")).contains(L.field_on("map1", "map1"), L.colour("class5")));
  }
}

// A step from one decade gives the same screen as choosing the next one.
struct StepCase {
  // from and to are items of the decade menu, counted from 0; decade is the number the saved file
  // holds, as 80 for item 3.
  int from;
  const char* button;
  int to, decade;
};
std::string describe(const StepCase& c) { return std::string(c.button) + " from " + std::to_string(c.from); }
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.button << " from item " << c.from << " to " << c.to << " (" << c.decade << "s)";
}

class DecadeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DecadeStep, WrapsAndMatchesTheMenu) {
  const StepCase c = GetParam();
  // Two folders, because both runs write a screen.png.
  RunFolder stepped, chosen;
  Script s;
  // The shot comes before the save, whose menu and alert the other run never opens.
  s.close_intro().decade(c.from).click(L.button("controls", c.button)).shot("screen.png").save();
  ASSERT_EQ(stepped.run(s).status, 0);
  EXPECT_EQ(read_simfile(stepped.file("md_000.sav")).decadenumber, c.decade);

  Script m;
  m.close_intro().decade(c.to).shot("screen.png");
  ASSERT_EQ(chosen.run(m).status, 0);
  EXPECT_TRUE(same_bytes(read_file(stepped.file("screen.png")), read_file(chosen.file("screen.png"))));
}

INSTANTIATE_TEST_SUITE_P(Steps, DecadeStep,
                         ::testing::Values(StepCase{0, "decdec", 6, 110}, StepCase{6, "incdec", 0, 50},
                                           StepCase{1, "incdec", 2, 70}, StepCase{3, "incdec", 4, 90}),
                         CaseName());

// Each decade after the 1980s, counties and states: five statistics, a run,
// a save and a load in a new session give back the screen and the agreement
// the data files give.
struct LaterDecade {
  int item;
  int number;
  const char* digits;
  bool states;
};
std::string describe(const LaterDecade& c) { return std::string(c.digits) + (c.states ? "_states" : "_counties"); }
void PrintTo(const LaterDecade& c, std::ostream* os) { *os << describe(c); }

class LaterDecades : public ::testing::TestWithParam<LaterDecade> {};

TEST_P(LaterDecades, RunSaveAndLoad) {
  const LaterDecade c = GetParam();
  RunFolder f;
  Script s;
  s.close_intro();
  if (c.states) s.click(L.button("controls", "state"));
  s.decade(c.item).pick({0, 3, 5, 9, 11});
  s.drag_target(0, road_target_place()).drag_importance(1, road_importance_place());
  s.run_model().shot("run.png").save();
  ASSERT_EQ(f.run(s).status, 0);

  const SimFile sim = read_simfile(f.file("md_000.sav"));
  EXPECT_EQ(sim.decadenumber, c.number);
  EXPECT_EQ(sim.decadestring, c.digits);
  EXPECT_EQ(sim.modelrun, 1);
  for (int k = 0; k < 5; k++) EXPECT_GE(sim.varstats[k].stat, 0) << "slot " << k;
  const double khat = recomputed_khat(sim);
  EXPECT_EQ(sim.khat, khat);
  EXPECT_GT(khat, -1.0);
  EXPECT_LT(khat, 1.0);
  const Image run = read_png(f.file("run.png"));
  EXPECT_EQ(classes_shown(run, L.field_on("map1", "map1")), 5);
  EXPECT_EQ(classes_shown(run, L.field_on("map2", "map2")), 5);
  EXPECT_EQ(run.crop(L.field_on("map2", "corrfield")), expected_khat_field(khat));

  Script again;
  again.close_intro().load().shot("loaded.png");
  ASSERT_EQ(f.run(again).status, 0);
  const Image loaded = read_png(f.file("loaded.png"));
  for (const char* map : {"map1", "map2"})
    EXPECT_EQ(loaded.crop(L.field_on(map, map)), run.crop(L.field_on(map, map))) << map;
}

INSTANTIATE_TEST_SUITE_P(Decades, LaterDecades,
                         ::testing::Values(LaterDecade{4, 90, "90", false}, LaterDecade{5, 100, "00", false},
                                           LaterDecade{6, 110, "10", false}, LaterDecade{6, 110, "10", true}),
                         CaseName());
