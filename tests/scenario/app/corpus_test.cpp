// The simulation-file seeds of the fuzz corpus are saves of this program.
// Each road below is saved afresh, loads back, and must match its seed's size; every
// other seed (the reproducers of old findings) must have a size a current
// save with its catalogue could have: a seed the loader refuses for its size
// alone only exercises the refusal.
// CV_WRITE_FUZZ_CORPUS=1 writes the fresh saves into the corpus instead, and
// gives the other seeds the window-state block of a fresh save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "scenario.h"

namespace fs = std::filesystem;

namespace {

const Layout& L = shipped_layout();
const fs::path SEEDS = fs::path(CV_SOURCE_DIR) / "tests/fuzz/corpus/simfile";

struct Road {
  const char* seed;
  std::function<void(Script&)> steps;
};

Script& state(Script& s) { return s.click(L.button("controls", "state")); }

const Road ROADS[] = {
    {"start.sav", [](Script& s) { s.close_intro(); }},
    {"county50.sav", [](Script& s) { s.close_intro().decade(0); }},
    {"county60pick1.sav", [](Script& s) { s.close_intro().decade(1).pick({0}); }},
    {"county70model.sav", [](Script& s) { s = road_of_the_seventies(); }},
    {"county80pick5model.sav",
     [](Script& s) {
       s.close_intro().decade(3).pick({0, 2, 4, 6, 8}).run_model();
     }},
    {"state50pick2model.sav",
     [](Script& s) {
       state(s.close_intro()).decade(0).pick({1, 7}).run_model();
     }},
    {"state70.sav", [](Script& s) { state(s.close_intro().decade(2)); }},
    {"state80pick4model.sav",
     [](Script& s) {
       state(s.close_intro()).decade(3).pick({3, 5, 9, 11}).run_model();
     }},
    // The help windows are modal: saved after the tutorial was paged and closed.
    {"state60tutorial.sav",
     [](Script& s) {
       state(s.close_intro()).decade(1).pick({2}).menu("controls", "helpbtn", "help", "h2");
       s.key("space").click(L.button("help", "helpdone"));
     }},
    // Saved, loaded over another decade and saved again.
    {"county50reloaded.sav", [](Script& s) { s.close_intro().decade(0).pick({6}).save().decade(3).load(); }},
};

constexpr long FIXED_PART = 57443;  // of a save without a catalogue, before its window states

int32_t count_of(const std::string& bytes) {
  int32_t n = -1;
  if (bytes.size() >= 8) std::memcpy(&n, bytes.data() + 4, 4);
  return n;
}

}  // namespace

TEST(FuzzCorpus, SimulationSeedsAreCurrentSaves) {
  const bool write = std::getenv("CV_WRITE_FUZZ_CORPUS") != nullptr;
  long fixed = -1;      // a current save's size less its catalogue
  std::string windows;  // a current save's window-state block
  for (const Road& road : ROADS) {
    SCOPED_TRACE(road.seed);
    RunFolder f;
    Script s;
    road.steps(s);
    s.save().load();
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(f.file("error.log")).find("not loaded"), std::string::npos) << "the save loads back";
    const std::string saved = read_file(f.file("md_000.sav"));
    ASSERT_GE(count_of(saved), 0);
    fixed = (long)saved.size() - 100L * count_of(saved);
    windows = saved.substr((size_t)(FIXED_PART + 100L * count_of(saved)));
    if (write) write_file((SEEDS / road.seed).string(), saved);
    EXPECT_EQ(read_file((SEEDS / road.seed).string()).size(), saved.size())
        << "stale seed; CV_WRITE_FUZZ_CORPUS=1 rewrites the saved roads";
  }
  for (const auto& e : fs::directory_iterator(SEEDS)) {
    std::string seed = read_file(e.path().string());
    const int32_t n = count_of(seed);
    if (write && n >= 0 && n <= 20 && (long)seed.size() >= FIXED_PART + 100L * n) {
      seed = seed.substr(0, (size_t)(FIXED_PART + 100L * n)) + windows;
      write_file(e.path().string(), seed);
    }
    EXPECT_TRUE(n >= 0 && n <= 20 && (long)seed.size() == fixed + 100L * n)
        << e.path().filename() << ": " << seed.size() << " bytes, a current save with " << n << " statistics has "
        << fixed + 100L * n;
  }
}
