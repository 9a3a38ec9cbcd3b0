// Rebuilds the data folder from the sources in the repository and compares it
// with the shipped one; feeds the builder broken sources and checks it writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "build.h"

namespace fs = std::filesystem;

namespace {

// The source folder has to be an absolute path: the bad-source test stores paths built from it as
// symlink targets, and a relative target would be resolved from the temporary folder that holds
// the link.
const std::string Sources = std::string(CV_SOURCE_DIR) + "/data/sources";
const std::string Shipped = std::string(CV_SOURCE_DIR) + "/data/DBASE";

// A file that can't be opened reads as an empty string, so comparing contents alone can't tell a
// missing file from an empty one.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Holds a fresh folder under /tmp for one scope, so tests and loop rounds don't see each other's
// output, and an early return from a failed ASSERT still cleans up.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the six X's in place with the unique suffix, so this must be a writable
    // array and not a pointer to a literal.
    char t[] = "/tmp/dbtest-XXXXXX";
    path = mkdtemp(t);
  }
  // remove_all deletes symlinks without following them, so the repository sources linked into the
  // folder survive.
  ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(Reproduction, RebuildMatchesTheShippedFiles) {
  TempDir tmp;
  std::string out = (tmp.path / "DBASE").string(), msg;
  ASSERT_EQ(DBbuild(Sources, "", out, &msg), 1) << msg;
  // Names are compared before contents, which reports a missing or an extra file on either side;
  // the loop below walks only the built names.
  std::set<std::string> built, shipped;
  for (const auto& e : fs::directory_iterator(out)) built.insert(e.path().filename());
  for (const auto& e : fs::directory_iterator(Shipped)) shipped.insert(e.path().filename());
  EXPECT_EQ(built, shipped);
  // The contents are compared inside EXPECT_TRUE so that a mismatch prints the file name and not
  // two whole files.
  for (const std::string& name : built)
    EXPECT_TRUE(slurp(out + "/" + name) == slurp(Shipped + "/" + name)) << name << " differs from the shipped file";
  // A second build over the first replaces it whole.
  ASSERT_EQ(DBbuild(Sources, "", out, &msg), 1) << msg;
  // Counts the folders beside the output. Only DBASE may remain; a working or backup folder left
  // by either build would raise the count to 2.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(tmp.path)) entries += e.is_directory();
  EXPECT_EQ(entries, 1);
}

namespace {

// One way to spoil a single source file, and the error text that the build must then give.
struct BadSource {
  const char* what;
  const char* file;                                       // source file to change
  // An empty function means the file is left out of the source folder altogether.
  std::function<std::string(const std::string&)> change;  // new contents from old
  const char* message;                                    // expected in the error
};

// Replaces line n (1-based) with f(line).
std::function<std::string(const std::string&)> edit_line(int n, std::function<std::string(std::string)> f) {
  // Captures by copy because the returned function outlives the parameters n and f. Each line is
  // written back with a newline, even a last one that had none, and an n past the end changes
  // nothing.
  return [=](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string l;
    for (int i = 1; std::getline(in, l); i++) out += (i == n ? f(l) : l) + "\n";
    return out;
  };
}

}  // namespace

TEST(Reproduction, BadSourcesStopTheBuildAndWriteNothing) {
  const BadSource cases[] = {
      {"count not a number", "census-county-population-1900-1990.csv",
       edit_line(100, [](std::string l) { return l.replace(0, l.find(','), "12x"); }),
       "census-county-population-1900-1990.csv:100: pop1900: \"12x\" is not a count"},
      {"unknown historical unit", "census-county-population-1900-1990.csv",
       [](const std::string& t) { return t + ".,.,.,.,.,.,500,.,.,.,1999.1,AL Nowhere County\n"; },
       "census-county-population-1900-1990.csv:3225: unknown FIPS code 1999.1"},
      {"unknown county code", "county-land-area-2010s.csv",
       edit_line(2,
                 [](std::string l) {
                   // The search includes the quotes, so 7 characters are replaced and the field
                   // stays quoted. If the code is no longer on this line, find gives npos and
                   // replace throws, which fails the test instead of passing unedited data.
                   size_t a = l.find("\"31039\"");
                   return l.replace(a, 7, "\"01999\"");
                 }),
       "county-land-area-2010s.csv:2: unknown FIPS code 01999"},
      {"column missing", "ers-natural-amenities.csv",
       edit_line(1, [](std::string l) { return l.replace(l.find("Percent Water area"), 7, "Share"); }),
       "ers-natural-amenities.csv:1: no column \"Percent Water area\""},
      {"short row", "ncovr-county-1960-1990.csv", edit_line(7, [](std::string l) { return l.substr(0, 40); }),
       "ncovr-county-1960-1990.csv:7:"},
      {"file missing", "ncovr-county-1960-1990.csv", nullptr, "ncovr-county-1960-1990.csv: cannot open"},
      {"age group of a total cut", "apl-netmigration-sample.csv",
       edit_line(1, [](std::string l) { return l.substr(0, l.rfind(',', l.rfind(',') - 1)) + ",,"; }),
       "apl-netmigration-sample.csv:1: 1960s: 2 of the 16 age groups are empty"},
      {"state total missing", "apl-netmigration-sample.csv",
       [](const std::string& t) {
         std::string out;
         std::istringstream in(t);
         for (std::string l; std::getline(in, l);)
           if (l.rfind("Utah,State Total,", 0) != 0) out += l + "\n";
         return out;
       },
       "no state total for Utah"},
      {"state total of the 2010s missing", "apl-netmigration-sample.csv",
       [](const std::string& t) {
         std::string out;
         std::istringstream in(t);
         for (std::string l; std::getline(in, l);) {
           if (l.rfind("Utah,State Total,", 0) == 0) {  // empty the first of the six decades
             // Skipping three commas puts at on the fourth field, where the first decade starts.
             // Another 48 commas put end just past that decade's 48 fields.
             size_t at = 0;
             for (int k = 0; k < 3; k++) at = l.find(',', at) + 1;
             size_t end = at;
             for (int k = 0; k < 48; k++) end = l.find(',', end) + 1;
             // Writes 47 commas and resumes at end - 1, which is itself a comma: 48 empty fields,
             // so the later decades keep their columns and the row isn't rejected as short.
             l = l.substr(0, at) + std::string(47, ',') + l.substr(end - 1);
           }
           out += l + "\n";
         }
         return out;
       },
       "no 2010s total for Utah"},
      {"unknown county of the 2010 census", "census-county-2010.csv",
       edit_line(2, [](std::string l) { return l.replace(9, 5, "01999"); }),
       "census-county-2010.csv:2: unknown FIPS code 01999"},
      {"county without its last year of components", "census-co-est2020-2020-columns.csv",
       [](const std::string& t) {
         // The leading newline ties the match to the start of a row. The cut runs from that
         // newline up to the next one, which is kept, so the neighbouring rows stay separate.
         size_t a = t.find("\n50,3,6,1,1,");
         return t.substr(0, a) + t.substr(t.find('\n', a + 1));
       },
       "county 01001 has no 2020 components"},
  };
  // Each case gets its own source folder with a single fault, made of links to the real files plus
  // the one changed file.
  for (const BadSource& c : cases) {
    TempDir tmp;
    fs::path src = tmp.path / "sources";
    fs::create_directory(src);
    for (const auto& e : fs::directory_iterator(Sources)) {
      fs::path to = src / e.path().filename();
      if (e.path().filename() != c.file) {
        fs::create_symlink(e.path(), to);
      } else if (c.change) {
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before DBbuild reads them.
        std::ofstream(to, std::ios::binary) << c.change(slurp(e.path()));
      }
    }
    fs::path out = tmp.path / "DBASE";
    fs::create_directory(out);
    // An output folder with old contents already exists, so the test also shows that a failed
    // build leaves the earlier data in place.
    std::ofstream(out / "keep.txt") << "old";
    std::string msg;
    EXPECT_EQ(DBbuild(src.string(), "", out.string(), &msg), 0) << c.what;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(slurp(out / "keep.txt"), "old") << c.what;
    // The two expected folders are sources and DBASE.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(tmp.path)) entries += e.is_directory();
    EXPECT_EQ(entries, 2) << c.what << ": a folder was left behind";
  }
}

TEST(Reproduction, BrokenMapStopsTheBuild) {
  TempDir tmp;
  fs::path json = tmp.path / "counties-albers-10m.json";
  std::ofstream(json) << "{\"type\": \"Topology\",\n \"arcs\": [[[0, 0], [1, 1]],\n ]}\n";
  std::string msg;
  EXPECT_EQ(DBbuild(Sources, json.string(), (tmp.path / "DBASE").string(), &msg), 0);
  EXPECT_NE(msg.find("counties-albers-10m.json:3: not valid JSON"), std::string::npos) << msg;
  // No output folder existed beforehand, so a failed build mustn't create even an empty one.
  EXPECT_FALSE(fs::exists(tmp.path / "DBASE"));
}
