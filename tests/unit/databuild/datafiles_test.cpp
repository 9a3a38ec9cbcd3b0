// Reads the shipped data folder back with a small reader of its own and checks
// the layouts the program relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cases.h"

namespace {

// Rooted at the source tree, so the tests find the data whatever the working directory is.
const std::string Dbase = std::string(CV_SOURCE_DIR) + "/data/DBASE/";
constexpr int NCOUNTY = 3139;
// The highest state code, not the number of states: a state catalogue has one record per code 1 to
// 56, and the five codes that are not in use leave 51 real ones.
constexpr int NSTATE = 56;

// Binary mode keeps byte offsets and sizes exact. A file that cannot be opened gives an empty
// string and no error, so callers notice it through their size and count checks.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Empty fields are kept, so n separators give n + 1 fields: "a||b" gives "a", "" and "b", and an
// empty string gives one empty field.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t a = 0;
  for (;;) {
    size_t b = s.find(sep, a);
    out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return out;
    a = b + 1;
  }
}

// "60county.dat", "00county.dat": the decade's two digits.
std::string dbname(int decade, const char* tail) {
  char buf[8];
  // Decades count from 1900, so 100 gives "00" and 110 gives "10".
  snprintf(buf, sizeof buf, "%02d", decade % 100);
  return buf + std::string(tail);
}

// Numbers of a line the way the program reads them: a number, one character skipped.
std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  const char* p = line.c_str();
  const char* end = p + line.size();
  while (p < end) {
    char* q;
    v.push_back(strtod(p, &q));
    // strtod leaves q at p when it finds no number, and the 0 it returned is already stored.
    // "1||2\n" therefore gives {1, 0}, and the field count no longer matches. Without the break
    // the loop would step over the bad character and read on.
    if (q == p) break;
    p = q + 1;
  }
  return v;
}

// Lines of a text file, each with its line feed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t a = 0;
  while (a < text.size()) {
    size_t b = text.find('\n', a);
    // A last line without a line feed is still returned, up to the final byte. No piece is ever
    // empty, which is what lets callers look at line[0] and back() unchecked.
    if (b == std::string::npos) b = text.size() - 1;
    out.push_back(text.substr(a, b - a + 1));
    a = b + 1;
  }
  return out;
}

// The place in the vector matters as much as the fields: record i is code i + 1 in the county
// picture and line i + 1 of the records in a county catalogue. pos is the byte offset of the name
// in county.txt.
struct County {
  long fips;
  long pos;
};

// Treats the file as a stream of words once '#' lines are dropped: eight header words, then pairs
// of code and position up to "endformat". With fewer than eight words it returns an empty list and
// leaves *namelen unset, so callers assert the record count first.
std::vector<County> read_county_qdf(long* namelen) {
  std::vector<std::string> words;
  for (const std::string& line : lines_of(slurp(Dbase + "county.qdf"))) {
    if (line[0] == '#') continue;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
  }
  std::vector<County> c;
  EXPECT_GE(words.size(), 8u);
  if (words.size() < 8) return c;
  EXPECT_EQ(words[0], "database=");
  EXPECT_EQ(words[1], "ZUN_qdf");
  EXPECT_EQ(words[2], "namelen=");
  *namelen = atol(words[3].c_str());
  EXPECT_EQ(words[4], "format=");
  EXPECT_EQ(words[5], "fipscode");
  EXPECT_EQ(words[6], "position");
  EXPECT_EQ(words[7], "tamrof");
  size_t i = 8;
  while (i + 1 < words.size() && words[i] != "endformat") {
    c.push_back({atol(words[i].c_str()), atol(words[i + 1].c_str())});
    i += 2;
  }
  // The end word must be the last one. With 3139 pairs there are 8 + 6278 + 1 = 6287 words and i
  // stops at 6286; a lost number or trailing text breaks the equality.
  EXPECT_EQ(i + 1, words.size());
  EXPECT_EQ(words.back(), "endformat");
  return c;
}

// px holds one code per pixel, row after row from the first, with the runs already expanded.
struct Picture {
  int kind = 0, rows = 0, cols = 0;
  std::vector<unsigned> px;
};

// Low byte first: 0x38 0x01 is 0x138, or 312. The casts keep bytes from 0x80 up from turning
// negative where char is signed. The caller must know that at + 1 lies inside b.
unsigned u16(const std::string& b, size_t at) { return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8; }

// Decodes a whole picture; any layout fault fails the test.
Picture decode(const std::string& path) {
  Picture p;
  std::string b = slurp(path);
  EXPECT_GT(b.size(), 10u);
  if (b.size() <= 10) return p;
  EXPECT_EQ(b.substr(0, 3), "RUN");
  p.kind = (unsigned char)b[3];
  p.rows = (int)u16(b, 4);
  p.cols = (int)u16(b, 6);
  size_t off = u16(b, 8);
  // Ten bytes of header are followed by a 16-bit byte length for each row, so 195 rows put the
  // first run at 10 + 390 = 400.
  EXPECT_EQ(off, 10u + 2 * p.rows);
  for (int r = 0; r < p.rows; r++) {
    size_t n = u16(b, 10 + 2 * r), end = off + n;
    EXPECT_LE(end, b.size());
    if (end > b.size()) return p;
    int x = 0;
    while (off < end) {
      unsigned len, code;
      // Two-byte runs with the length in the top four bits and the code in the low twelve, enough
      // for codes up to 4095. 0x3C43 is three pixels of code 3139. A length of 0 stands for 16.
      if (p.kind == 0x8C) {
        unsigned w = u16(b, off);
        len = w >> 12 ? w >> 12 : 16;
        code = w & 0x0FFF;
      } else {
        // Here a run is a length byte and a code byte, with 0 standing for 256. A 312-pixel row of
        // a single code thus takes at least two runs, such as 256 + 56.
        len = (unsigned char)b[off] ? (unsigned char)b[off] : 256;
        code = (unsigned char)b[off + 1];
      }
      off += 2;
      for (unsigned k = 0; k < len; k++) p.px.push_back(code);
      x += len;
    }
    // Runs may not cross a row's end. Decoding stops at the first bad row, leaving px short, which
    // a caller can see from its size.
    EXPECT_EQ(x, p.cols) << path << " row " << r;
    if (x != p.cols) return p;
  }
  EXPECT_EQ(off, b.size());
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Catalogue files
// ---------------------------------------------------------------------------

class CatalogueFile : public ::testing::TestWithParam<std::string> {};

// Checks the five header lines (labels, units, minima, maxima, means) against figures worked out
// afresh from the records. The asserts on counts come before the loops that index by them.
TEST_P(CatalogueFile, HeaderAndRecordsAgree) {
  const std::string name = GetParam();
  const int n = name.find("county") != std::string::npos ? NCOUNTY : NSTATE;
  std::vector<std::string> lines = lines_of(slurp(Dbase + name));
  ASSERT_EQ((int)lines.size(), 5 + n) << name;
  // The sizes include the line feed, so a header line has at most 357 characters before it and a
  // record at most 497.
  for (int i = 0; i < 5; i++) EXPECT_LT(lines[i].size(), 359u) << name << " line " << i + 1;
  for (int i = 5; i < 5 + n; i++) ASSERT_LT(lines[i].size(), 499u) << name << " line " << i + 1;
  for (const std::string& l : lines) ASSERT_EQ(l.back(), '\n');

  // The program counts statistics from the first line's third character on.
  const std::string& l1 = lines[0];
  int pipes = 0;
  for (size_t i = 2; i < l1.size(); i++) pipes += l1[i] == '|';
  // Two columns come on top of the pipes less one: four pipes mean three statistics and five
  // columns, numbered 0 to 4.
  const int numstats = pipes - 1;
  ASSERT_GE(numstats, 1);
  ASSERT_LE(numstats, 20);
  std::vector<std::string> labels = split(l1.substr(0, l1.size() - 1), '|');
  std::vector<std::string> units = split(lines[1].substr(0, lines[1].size() - 1), '|');
  ASSERT_EQ((int)labels.size(), numstats + 2);
  ASSERT_EQ((int)units.size(), numstats + 2);
  // The count above starts at the third character, so a pipe before it would be missed; a first
  // label of two or more characters rules that out.
  EXPECT_GE(labels[0].size(), 2u);
  for (int k = 0; k < numstats + 2; k++) {
    EXPECT_GE(labels[k].size(), 1u);
    EXPECT_LE(labels[k].size(), 19u) << labels[k];
    EXPECT_GE(units[k].size(), 1u);
    EXPECT_LE(units[k].size(), 19u) << units[k];
  }
  std::vector<double> mins = numbers(lines[2]), maxs = numbers(lines[3]), means = numbers(lines[4]);
  ASSERT_EQ((int)mins.size(), numstats + 2);
  ASSERT_EQ((int)maxs.size(), numstats + 2);
  ASSERT_EQ((int)means.size(), numstats + 2);

  std::vector<double> lo(numstats + 2, 1e300), hi(numstats + 2, -1e300), sum(numstats + 2, 0);
  std::vector<int> count(numstats + 2, 0);
  for (int i = 0; i < n; i++) {
    std::vector<double> v = numbers(lines[5 + i]);
    ASSERT_EQ((int)v.size(), numstats + 2) << name << " line " << i + 6;
    // A record's first field is its own 1-based number, which for states is the state code.
    ASSERT_EQ(v[0], i + 1) << name << " line " << i + 6;
    for (int k = 1; k < numstats + 2; k++) {
      // -999 marks a missing value. Counting it would spoil the minimum and the mean.
      if (v[k] == -999) continue;
      lo[k] = std::min(lo[k], v[k]);
      hi[k] = std::max(hi[k], v[k]);
      sum[k] += v[k];
      count[k]++;
    }
  }
  for (int k = 1; k < numstats + 2; k++) {
    // Guards the division below and makes sure lo and hi no longer hold their starting values of
    // 1e300 and -1e300.
    ASSERT_GT(count[k], 0) << labels[k];
    EXPECT_EQ(mins[k], lo[k]) << name << " " << labels[k];
    EXPECT_EQ(maxs[k], hi[k]) << name << " " << labels[k];
    // Column 1's mean is not compared with the plain average. For the others the tolerance grows
    // with the value: a mean of 50000 may be off by 0.05 + 0.01.
    if (k >= 2) {
      double mean = sum[k] / count[k];
      EXPECT_NEAR(means[k], mean, 1e-6 * std::max(1.0, std::fabs(mean)) + 0.01) << name << " " << labels[k];
    }
  }
  if (n == NSTATE) {
    for (int code : {3, 7, 14, 43, 52}) {
      // Code 3 is the third record, after five header lines, so it sits at index 7. Unused codes
      // keep their line, since dropping one would shift the states behind it.
      std::vector<double> v = numbers(lines[4 + code]);
      for (size_t k = 1; k < v.size(); k++) EXPECT_EQ(v[k], -999) << name << " code " << code;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Decades, CatalogueFile,
                         ::testing::Values("50county.dat", "50state.dat", "60county.dat", "60state.dat", "70county.dat",
                                           "70state.dat", "80county.dat", "80state.dat", "90county.dat", "90state.dat",
                                           "00county.dat", "00state.dat", "10county.dat", "10state.dat"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return case_name(info.param); });

// ---------------------------------------------------------------------------
// Record files
// ---------------------------------------------------------------------------

TEST(RecordFiles, CountiesAscendAndNamesFit) {
  long namelen = -1;
  std::vector<County> c = read_county_qdf(&namelen);
  ASSERT_EQ((int)c.size(), NCOUNTY);
  std::string names = slurp(Dbase + "county.txt");
  ASSERT_EQ((long)names.size(), namelen);
  ASSERT_LE(namelen, 65535);  // positions are 16-bit
  for (int i = 0; i < NCOUNTY; i++) {
    if (i > 0) {
      ASSERT_LT(c[i - 1].fips, c[i].fips);
    }
    ASSERT_LT(c[i].fips, 57000);
    ASSERT_GE(c[i].pos, 0);
    ASSERT_LT(c[i].pos, namelen);
    size_t end = names.find('\n', c[i].pos);
    ASSERT_NE(end, std::string::npos);
    std::string n = names.substr(c[i].pos, end - c[i].pos);
    ASSERT_GT(n.size(), 4u);
    // "Autauga County, AL"; a merged unit named in brackets after the state.
    size_t comma = n.rfind(", ");
    ASSERT_NE(comma, std::string::npos) << n;
    // The length test comes first because it guards the two index reads after it.
    EXPECT_TRUE(comma + 4 <= n.size() && isupper((unsigned char)n[comma + 2]) && isupper((unsigned char)n[comma + 3]) &&
                (comma + 4 == n.size() || n.compare(comma + 4, 2, " (") == 0))
        << n;
    if (i + 1 < NCOUNTY) {
      // Names lie end to end in record order: one of 19 bytes with its line feed, starting at 0,
      // puts the next at 19.
      EXPECT_EQ((long)end + 1, c[i + 1].pos);
    }
  }
  EXPECT_EQ(names.substr(0, 19), "Autauga County, AL\n");
  for (long gone : {15005L, 30113L}) {
    for (const County& x : c) EXPECT_NE(x.fips, gone);
  }
}

TEST(RecordFiles, StatesPointAtTheirFirstCounty) {
  long namelen;
  std::vector<County> c = read_county_qdf(&namelen);
  ASSERT_EQ((int)c.size(), NCOUNTY);
  std::vector<std::string> lines = lines_of(slurp(Dbase + "state.qdf"));
  std::vector<std::string> recs;
  bool in_format = false, ended = false;
  for (const std::string& l : lines) {
    if (l[0] == '#') continue;
    // rfind with position 0 can match at the start of the line alone, which makes it a prefix
    // test.
    if (l.rfind("format=", 0) == 0) {
      EXPECT_EQ(l, "format= fipscode name abbrev position color tamrof\n");
      in_format = true;
    } else if (l == "endformat\n") {
      ended = true;
    } else if (in_format && !ended) {
      recs.push_back(l.substr(0, l.size() - 1));
    }
  }
  EXPECT_EQ(lines[0], "database= ZUN_qdf\n");
  ASSERT_TRUE(ended);
  ASSERT_EQ(recs.size(), 51u);
  std::set<long> codes;
  for (const std::string& r : recs) {
    // Tabs separate the fields because a state's name may itself contain spaces.
    std::vector<std::string> f = split(r, '\t');
    ASSERT_EQ(f.size(), 5u) << r;
    long code = atol(f[0].c_str()), pos = atol(f[3].c_str());
    codes.insert(code);
    EXPECT_LE(f[1].size(), 21u);
    EXPECT_EQ(f[1].find("  "), std::string::npos);
    EXPECT_EQ(f[2].size(), 2u);
    EXPECT_EQ(f[4], "lgray");
    ASSERT_GE(pos, 0);
    ASSERT_LT(pos, NCOUNTY);
    // Here the position is an index into the county records, not a byte offset as in county.qdf.
    // Dividing by 1000 drops the county part of a code: 56001 gives 56.
    EXPECT_EQ(c[pos].fips / 1000, code) << r;
    if (pos > 0) {
      // The county before must belong to a lower state. As the codes ascend, that makes pos the
      // first county of its state and not just one of them.
      EXPECT_LT(c[pos - 1].fips / 1000, code) << r;
    }
  }
  for (long gap : {3L, 7L, 14L, 43L, 52L}) EXPECT_EQ(codes.count(gap), 0u);
  EXPECT_EQ(*codes.rbegin(), 56);
}

// ---------------------------------------------------------------------------
// Map pictures
// ---------------------------------------------------------------------------

TEST(MapPictures, EveryCountyVisibleAndStatesMatch) {
  Picture cp = decode(Dbase + "county.pic"), sp = decode(Dbase + "state.pic");
  ASSERT_EQ(cp.kind, 0x8C);
  ASSERT_EQ(sp.kind, 0x88);
  for (const Picture* p : {&cp, &sp}) {
    ASSERT_EQ(p->rows, 195);
    ASSERT_EQ(p->cols, 312);
    // decode reports faults but returns what it has, so this stops the test before the loop below
    // indexes both pictures with the same i.
    ASSERT_EQ(p->px.size(), 195u * 312u);
  }
  long namelen;
  std::vector<County> c = read_county_qdf(&namelen);
  ASSERT_EQ((int)c.size(), NCOUNTY);
  std::vector<int> seen(NCOUNTY + 1, 0);
  for (size_t i = 0; i < cp.px.size(); i++) {
    unsigned code = cp.px[i];
    ASSERT_LE(code, (unsigned)NCOUNTY);
    seen[code]++;
    // Code 0 is background in both pictures; code k is county record k - 1, whose state code must
    // stand at the same pixel of the state picture.
    unsigned state = code ? (unsigned)(c[code - 1].fips / 1000) : 0;
    ASSERT_EQ(sp.px[i], state) << "pixel " << i;
  }
  for (int k = 1; k <= NCOUNTY; k++) EXPECT_GT(seen[k], 0) << "county index " << k << " fips " << c[k - 1].fips;
  EXPECT_GT(seen[0], 10000);  // background around the map
}

// ---------------------------------------------------------------------------
// Net migration against the published state totals
// ---------------------------------------------------------------------------

namespace {

// Column 1 (net migration) and 2 (population at the start) of every record.
struct Records {
  // Both vectors run parallel to the file's records, so a state is found at its code less one. A
  // line with too few fields still adds -999 to each and keeps the later ones in place.
  std::vector<double> rate, pop;
};

Records records(const std::string& name) {
  Records r;
  std::vector<std::string> lines = lines_of(slurp(Dbase + name));
  for (size_t i = 5; i < lines.size(); i++) {
    std::vector<double> v = numbers(lines[i]);
    r.rate.push_back(v.size() > 2 ? v[1] : -999);
    r.pop.push_back(v.size() > 2 ? v[2] : -999);
  }
  return r;
}

// State code -> net migrants of the 1960s .. the 2010s: the sum of the age groups'
// net migrants in the published rows (state totals, and DC's one county).
std::map<int, std::vector<double>> published_state_totals() {
  std::map<int, std::vector<double>> out;
  std::istringstream in(slurp(std::string(CV_SOURCE_DIR) + "/data/sources/apl-netmigration-sample.csv"));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = split(line, ',');
    EXPECT_EQ(f.size(), 291u);
    // 291 fields are 3 leading ones and six decades of 48. The split knows no quotes, so a comma
    // inside a name would change the count and the row would be passed over.
    if (f.size() != 291 || (f[1] != "State Total" && f[2] != "11001")) continue;
    std::vector<double>& nm = out[atoi(f[2].c_str()) / 1000];
    for (int block = 5; block >= 0; block--) {  // the 1960s are the last of six decades
      double sum = 0;
      // A decade's 48 fields are 16 rates, 16 migrant counts and 16 expected populations; the + 16
      // skips the rates. Block 5 reads fields 259 to 274 and is stored first, so index 0 is the
      // 1960s.
      for (int k = 0; k < 16; k++) sum += atof(f[3 + block * 48 + 16 + k].c_str());
      nm.push_back(sum);
    }
  }
  return out;
}

}  // namespace

TEST(NetMigration, StateRatesArePublishedTotals) {
  std::map<int, std::vector<double>> totals = published_state_totals();
  ASSERT_EQ(totals.size(), 51u);
  for (int d = 0; d < 6; d++) {
    Records st = records(dbname(60 + 10 * d, "state.dat"));
    for (const auto& [code, nm] : totals) {
      double p0 = st.pop[code - 1];
      // Also catches a missing population, as -999 is below zero.
      ASSERT_GT(p0, 0) << code;
      // The rate is a percentage of the starting population: 1600 migrants on 160000 give 1.00.
      // 0.005 is half a unit in the second decimal, the most that rounding can shift it.
      EXPECT_NEAR(st.rate[code - 1], nm[d] / p0 * 100, 0.005 + 1e-9)
          << "state " << code << ", the " << 1960 + 10 * d << "s";
    }
  }
}

TEST(NetMigration, CountiesAddUpToTheirState) {
  long namelen;
  std::vector<County> c = read_county_qdf(&namelen);
  ASSERT_EQ((int)c.size(), NCOUNTY);
  for (int decade : {50, 60, 70, 80, 90, 100, 110}) {
    Records co = records(dbname(decade, "county.dat")), st = records(dbname(decade, "state.dat"));
    int checked = 0;
    for (int code = 1; code <= NSTATE; code++) {
      if (st.rate[code - 1] == -999) continue;
      double sum = 0, pop = 0, slack = 0;
      bool all = true;
      for (int i = 0; i < NCOUNTY; i++) {
        if (c[i].fips / 1000 != code) continue;
        all = all && co.rate[i] != -999 && co.pop[i] > 0;
        // Turns a percentage back into people. A county with -999 makes the sum meaningless, but
        // it also clears all, and the state is then skipped.
        sum += co.rate[i] * co.pop[i] / 100;
        pop += co.pop[i];
        // Half a hundredth of a percent of 200000 people is 10, so the allowance adds up with the
        // size of the counties.
        slack += 0.005 * co.pop[i] / 100;  // the rates' rounding
      }
      // States with a county lacking a rate (a boundary change) or counts
      // outside their counties (Alaska) cannot be summed here.
      if (!all || pop != st.pop[code - 1]) continue;
      checked++;
      double total = st.rate[code - 1] * st.pop[code - 1] / 100;
      EXPECT_NEAR(sum, total, slack + 0.005 * st.pop[code - 1] / 100 + 1e-6)
          << "state " << code << ", the " << 1900 + decade << "s";
    }
    // Keeps the skips above from emptying the test: at least 45 states must really have been
    // compared in each decade.
    EXPECT_GE(checked, 45) << "the " << 1900 + decade << "s";
  }
}
