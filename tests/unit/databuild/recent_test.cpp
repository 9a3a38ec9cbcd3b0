// The 1990s-2010s on small hand-made inputs: the readers of the Census
// Bureau's and ERS files, and the county figures fitted to the state totals.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <string>

#include "dbcommon.h"
#include "recent.h"

namespace {

struct TempFile {
  char path[32] = "/tmp/dbrecent-XXXXXX";
  TempFile() { close(mkstemp(path)); }
  ~TempFile() { unlink(path); }
  void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
};

// Counties of the given codes (ascending), their states real.
Geography small_geography(const std::vector<int>& fips) {
  Geography g{};
  for (int f : fips) {
    CountyUnit u{};
    u.fips = f;
    u.name = dbformat("County %05d", f);
    for (double& p : u.pop) p = -1;
    u.c2000 = u.c2010 = u.b2000 = u.b2010 = -1;
    g.index_of[f] = (int)g.county.size();
    g.county.push_back(u);
  }
  for (size_t i = 0; i < g.county.size(); i++) {
    StateUnit& s = g.state[g.county[i].fips / 1000];
    if (!s.real) s.first = (int)i;
    s.real = true;
    s.name = dbformat("State %d", g.county[i].fips / 1000);
    s.end = (int)i + 1;
  }
  return g;
}

// A CO-99-8 line: block, FIPS, the 1990-99 total, then the years from 1998-99 back.
std::string co99_line(int block, const char* fips, double total, double last) {
  return dbformat("%d  %-5s %11.0f %11.0f %11d %11d Some County\r\n", block, fips, total, last, 1, 2);
}

}  // namespace

TEST(RecentReaders, MigrationBlocksOfTheNinetiesByUnit) {
  Geography g = small_geography({1001, 12025});
  TempFile f;
  f.write("code\tfips\t1999\t1998\tname\r\n" + co99_line(6, "01", 14173, 1590) + co99_line(6, "01001", 47, -4) +
          co99_line(8, "01001", 6441, 658) + co99_line(8, "12086", 1000, 100) + co99_line(6, "72001", 5, 1));
  std::vector<double> nm(g.county.size(), DB_MISSING);
  recent_read_co99(f.path, g, &nm);
  // Both blocks, each to April 2000 with three quarters of 1998-99; the state row left out.
  EXPECT_DOUBLE_EQ(nm[0], 47 + 0.75 * -4 + 6441 + 0.75 * 658);
  EXPECT_DOUBLE_EQ(nm[1], 1000 + 75);  // Miami-Dade's later code is Dade County's unit

  struct Case {
    const char* what;
    std::string line;
  } bad[] = {
      {"a block of births", co99_line(4, "01001", 10, 1)},
      {"a county listed twice", co99_line(6, "01001", 10, 1)},
      {"a code outside the set", co99_line(6, "01999", 10, 1)},
  };
  for (const Case& c : bad) {
    f.write("header\r\n" + co99_line(6, "01001", 47, -4) + c.line);
    std::vector<double> v(g.county.size(), DB_MISSING);
    EXPECT_THROW(recent_read_co99(f.path, g, &v), DBerror) << c.what;
  }
}

TEST(RecentReaders, TableBehindAPreamble) {
  TempFile f;
  f.write(
      "\xEF\xBB\xBF\"Educational attainment, 1970-2018\",,\n"
      "\"Sources: U.S. Census Bureau\",,\n"
      "FIPS Code,State,\"Bachelor's degree or higher, 2000\"\n"
      "01001,AL,\"4,649\"\n"
      "01003,AL,\"22,900\"\n");
  CsvTable t = recent_read_table(f.path, "FIPS Code");
  ASSERT_EQ(t.header.size(), 3u);
  EXPECT_EQ(t.header[2], "Bachelor's degree or higher, 2000");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[1][2], "22,900");
  EXPECT_EQ(t.lines[0], 4);  // messages name the file's own line

  f.write("\"Only a preamble\",,\n01001,AL,3\n");
  EXPECT_THROW(recent_read_table(f.path, "FIPS Code"), DBerror);
}

TEST(RecentEstimate, CountiesAddUpToThePublishedTotals) {
  // Georgia: two counties; Virginia: Halifax with South Boston (merged 1995),
  // Bedford County with Bedford city (merged 2013).
  Geography g = small_geography({13001, 13003, 51019, 51083, 51515, 51780});
  auto unit = [&](int fips) -> CountyUnit& { return g.county[g.index_of.at(fips)]; };
  struct Counts {
    int fips;
    double p1990, c2000, b2000, c2010, b2010, p2020;
  } counts[] = {
      {13001, 10000, 11000, 11000, 12000, 12000, 12500}, {13003, 40000, 52000, 52100, 60000, 60000, 70000},
      {51019, 45000, 60000, 60000, 68000, 74000, 79000}, {51515, 6000, 6300, 6300, 6200, -1, -1},
      {51083, 29000, 37000, 37000, 36000, 36000, 34000}, {51780, 7000, -1, -1, -1, -1, -1},
  };
  Components c;
  c.nm1990s = {800, 9000, 9000, 100, 3000, 500};
  c.ni2000s = {400, 3000, 2000, 0, -500, 0};
  c.ni2010s = {300, 3500, 1500, 0, -800, 0};
  c.p2020.assign(g.county.size(), -1);
  for (const Counts& k : counts) {
    CountyUnit& u = unit(k.fips);
    u.pop[5] = k.p1990;
    u.c2000 = k.c2000;
    u.b2000 = k.b2000;
    u.c2010 = k.c2010;
    u.b2010 = k.b2010;
    c.p2020[g.index_of.at(k.fips)] = k.p2020;
  }
  c.nm1990s[g.index_of.at(51780)] = DB_MISSING;  // the later estimates hold the city in Halifax
  for (int code : {13, 51}) {
    g.state[code].c2000 = g.state[code].c2010 = 0;
    for (int i = g.state[code].first; i < g.state[code].end; i++) {
      g.state[code].c2000 += std::max(0.0, g.county[i].b2000);
      g.state[code].c2010 += std::max(0.0, g.county[i].b2010);
    }
  }
  // Published totals; Georgia's of the 2000s and 2010s equal the residuals.
  AplSample apl;
  for (int code : {13, 51}) {
    AplRow r{};
    r.fips = code * 1000;
    for (double& v : r.netmig) v = DB_MISSING;
    for (double& v : r.endpop) v = DB_MISSING;
    r.netmig[4] = code == 13 ? 12000 : 15000;
    r.netmig[5] = code == 13 ? (12000 - 11000 - 400) + (60000 - 52100 - 3000) : 4000;
    r.netmig[6] = code == 13 ? (12500 - 12000 - 300) + (70000 - 60000 - 3500) : 2500;
    apl.states.push_back(r);
  }
  recent_estimate(apl, c, &g);

  for (int d = DB_NUMDECADES; d < DB_ALLDECADES; d++)
    for (int code : {13, 51}) {
      double sum = 0;
      for (int i = g.state[code].first; i < g.state[code].end; i++)
        if (g.county[i].netmig[d] != DB_MISSING) sum += g.county[i].netmig[d];
      EXPECT_NEAR(sum, g.state[code].netmig[d], 1e-6) << "state " << code << ", decade " << d;
    }
  // The Census Bureau's residual, untouched where it adds up already.
  EXPECT_NEAR(unit(13003).netmig[5], 60000 - 52100 - 3000, 1e-6);
  EXPECT_NEAR(unit(13001).netmig[6], 12500 - 12000 - 300, 1e-6);
  EXPECT_EQ(unit(13003).mig_base[5], 52100);
  // A merged city: from its decade on its county holds both, the city nothing.
  EXPECT_EQ(unit(51780).netmig[4], DB_MISSING);
  EXPECT_EQ(unit(51083).mig_base[4], 29000 + 7000);
  EXPECT_EQ(unit(51515).netmig[6], DB_MISSING);
  EXPECT_NE(unit(51515).netmig[5], DB_MISSING);
  EXPECT_EQ(unit(51019).mig_base[6], 74000);

  // A state without a published total of the new decades stops the build.
  apl.states[1].netmig[6] = DB_MISSING;
  EXPECT_THROW(recent_estimate(apl, c, &g), DBerror);
}

TEST(RecentEstimate, GrowthCountsAMergedCityInItsCounty) {
  Geography g = small_geography({51083, 51780});
  CountyUnit& halifax = g.county[0];
  halifax.pop[4] = 30000;
  halifax.pop[5] = 29000;
  halifax.c2000 = 37000;  // with South Boston
  halifax.b2000 = 37000;
  halifax.c2010 = 36000;
  g.county[1].pop[5] = 7000;
  EXPECT_NEAR(recent_growth(g, halifax, DB_NUMDECADES), (29000 - 30000) / 300.0, 1e-9);
  EXPECT_NEAR(recent_growth(g, halifax, DB_NUMDECADES + 1), (37000 - 36000) / 360.0, 1e-9);
  EXPECT_NEAR(recent_growth(g, halifax, DB_NUMDECADES + 2), (36000 - 37000) / 370.0, 1e-9);
  EXPECT_EQ(recent_growth(g, g.county[1], DB_NUMDECADES + 1), DB_MISSING);
}
