// County and state record files.
#include <cstring>
#include <string>

#include "model/geography.h"
#include "support.h"

// Checks readdata, which loads the county records, the run-together county names and the state
// records into the globals County, CntyString and State. county_qdf builds a county file with a
// chosen number of records and, if wanted, an altered keyword or format. write_geography stores it
// beside a names text and a copy of the state fixture, and fixture_colour turns colour names into
// indexes during the load. All three files must be in place before readdata runs; the fatal tests
// then spoil or remove one of them.
static std::string county_qdf(int records,
                              const char* namelen_kw = "namelen=", const char* format = "fipscode position") {
  std::string t = "database= ZUN_qdf\n";
  t += std::string(namelen_kw) + " 12\nformat= " + format + " tamrof\n";
  // Record 61 gets (61 / 60 + 1) * 1000 + 1 = 2001 and the last one, 3138, gets 53018, so every
  // state part stays within 57. The name positions stay inside the 12 characters of the names
  // text.
  for (int i = 0; i < records; i++)
    t += std::to_string((i / 60 + 1) * 1000 + i % 60) + " " + std::to_string(i % 12) + "\n";
  return t + "endformat\n";
}

static void write_geography(const std::string& county) {
  write_text("dbase/county.qdf", county);
  write_text("dbase/county.txt", "AutaugaBaldw");
  std::string state;
  FILE* f = std::fopen(CV_SOURCE_DIR "/tests/fixtures/model/state.qdf", "r");
  // A failed ASSERT returns from this helper only, so the calling test would go on without a fresh
  // state file.
  ASSERT_NE(f, nullptr);
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) state += buf;
  std::fclose(f);
  write_text("dbase/state.qdf", state);
}

// The palette of the fixture's colour names (tests/fixtures/model/state.qdf).
static unsigned char fixture_colour(const char* name) {
  static const struct {
    const char* name;
    unsigned char index;
  } palette[] = {{"peach", 7}, {"class2", 8}, {"class3", 9}, {"sea", 12}};
  for (const auto& c : palette)
    if (std::strcmp(c.name, name) == 0) return c.index;
  // This marks the test as failed but does not stop it; the load goes on with colour 0, which is
  // not in the palette.
  ADD_FAILURE() << "colour " << name;
  return 0;
}

TEST(Geography, ReadsCountiesNamesAndStates) {
  write_geography(county_qdf(NUM_COUNTIES));
  readdata(TEST_DATAPATH, fixture_colour);
  EXPECT_EQ(County[0].fips, 1000);
  EXPECT_EQ(County[61].fips, 2001);
  EXPECT_EQ(County[NUM_COUNTIES - 1].namepos, (NUM_COUNTIES - 1) % 12);
  EXPECT_EQ(CntyStringLen, 12);
  EXPECT_EQ(std::string(CntyString, 12), "AutaugaBaldw");

  EXPECT_STREQ(State[1].name, "Alabama");
  EXPECT_STREQ(State[1].abbrev, "AL");
  EXPECT_STREQ(State[2].name, "Alaska");
  EXPECT_STREQ(State[36].name, "New York");  // a tab ends the phrase
  EXPECT_STREQ(State[36].abbrev, "NY");
  EXPECT_EQ(State[36].color, 12);
  EXPECT_EQ(State[1].color, 7);
  // Missing codes take the first county of the next listed code above them.
  EXPECT_EQ(State[2].fipsstart, 67);
  // Codes 3 and 35 lie in the same gap and share a start. NUM_COUNTIES, used further on, is one
  // past the last county position, so no county follows it.
  EXPECT_EQ(State[3].fipsstart, 1800);
  EXPECT_EQ(State[35].fipsstart, 1800);
  EXPECT_EQ(State[39].fipsstart, 1900);
  EXPECT_EQ(State[41].fipsstart, NUM_COUNTIES);
  EXPECT_EQ(State[STATE_END_CODE].fipsstart, NUM_COUNTIES);
  EXPECT_EQ(State[0].fipsstart, -1);  // entry 0 is not filled
  EXPECT_STREQ(State[3].abbrev, "");
}

TEST(Geography, KeywordsCompareExactly) {
  // NAMELEN= is not namelen=: the names text stays empty.
  write_geography(county_qdf(NUM_COUNTIES, "NAMELEN="));
  readdata(TEST_DATAPATH, fixture_colour);
  EXPECT_EQ(CntyStringLen, 0);
  EXPECT_EQ(County[5].fips, 1005);

  // A format statement with the names in another order is ignored.
  write_geography(county_qdf(NUM_COUNTIES, "namelen=", "position fipscode"));
  readdata(TEST_DATAPATH, fixture_colour);
  // The load before this one left 1005 here, so readdata clears the counties even when it then
  // ignores the records.
  EXPECT_EQ(County[5].fips, 0);
  EXPECT_EQ(County[NUM_COUNTIES - 1].fips, 0);
}

TEST(GeographyDeath, BadFiles) {
  // With one record too few, the word endformat stands where the number of record 3139 should be.
  write_geography(county_qdf(NUM_COUNTIES - 1));
  EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour),
               "Error encountered while processing county file|dbase/county.qdf|\n");
  EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour), "County record 3139 of 3139 missing or not a number");

  std::string bad_fips = county_qdf(NUM_COUNTIES);
  // The pattern is 8 characters long with both line feeds, so exactly the first record is
  // replaced. 58000 / 1000 = 58 is just above the highest state code.
  bad_fips.replace(bad_fips.find("\n1000 0\n"), 8, "\n58000 0\n");
  write_geography(bad_fips);
  EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour), "FIPS code 58000 of county record 1 out of range");

  write_geography(county_qdf(NUM_COUNTIES));
  // Seven characters are fewer than the 12 that namelen= announces.
  write_text("dbase/county.txt", "Autauga");
  EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour), "Error reading |dbase/county.txt|\n");

  // The numbers sit just outside their ranges; position 3139, the county count itself, is still
  // allowed. The last two cases have an abbreviation of three letters and no endformat.
  struct Case {
    const char* state;
    const char* msg;
  } cases[] = {
      {"database= ZUN_qdf\nformat= fipscode name abbrev position color tamrof\n58 Nowhere\tNO 0 peach\nendformat\n",
       "State code |58| out of range 0 to 57"},
      {"database= ZUN_qdf\nformat= fipscode name abbrev position color tamrof\n-1 Nowhere\tNO 0 peach\nendformat\n",
       "State code |-1| out of range"},
      {"database= ZUN_qdf\nformat= fipscode name abbrev position color tamrof\n5 Nowhere\tNO 3140 peach\nendformat\n",
       "First county position 3140 of state 5 out of range 0 to 3139"},
      {"database= ZUN_qdf\nformat= fipscode name abbrev position color tamrof\n5 Nowhere\tNOR 3 peach\nendformat\n",
       "Error encountered while processing state file|dbase/state.qdf|\n"},
      {"database= ZUN_qdf\nformat= fipscode name abbrev position color tamrof\n5 Nowhere\tNO 3 peach\n",
       "Error encountered while processing state file|dbase/state.qdf|\n"},
  };
  for (auto& c : cases) {
    // This also restores the full names text, which was cut to Autauga above and would fail first.
    // It writes the good state file as well, so the faulty one must come after it.
    write_geography(county_qdf(NUM_COUNTIES));
    write_text("dbase/state.qdf", c.state);
    EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour), c.msg);
  }

  // The state file is still the faulty one of the last case, yet the county message is expected,
  // because the county file is opened first.
  std::remove("dbase/county.qdf");
  EXPECT_FATAL(readdata(TEST_DATAPATH, fixture_colour), "Unable to open county records file |dbase/county.qdf|\n");
}
