// Loading the statistics catalogue from the header of a decade file.
#include "model/catalogue.h"
#include "support.h"

// Checks how the five header lines of a decade file (labels, units, minimum, maximum, mean) become
// the catalogue in Stats. The first two columns are not statistics, but the second one supplies
// the bounds in DecadeMig. Each test writes a file, loads it with getdata for counties or
// getstatedata for states, and reads these globals, which a later load replaces. The fatal tests
// cut short or spoil one header line at a time and expect the message for that line.
static const char* TwoStats =
    "FIPS|NET|Rain|Income\n"
    "id|percent|inches|dollars\n"
    "0|-523.5|10.5|800\n"
    "0|412.25|70|40000\n"
    "0|0|30.2|210\n"
    "1|2.5|11|900\n";

TEST(Catalogue, CountyHeader) {
  write_text("dbase/60county.dat", TwoStats);
  EXPECT_EQ(getdata(TEST_DATAPATH, "60"), 1);
  ASSERT_EQ(Stats.numstats, 2);
  EXPECT_STREQ(Stats.list[0].slabel, "Rain");
  EXPECT_STREQ(Stats.list[1].slabel, "Income");  // the line feed is not part of it
  EXPECT_STREQ(Stats.list[0].units, "inches");
  EXPECT_STREQ(Stats.list[1].units, "dollars");
  EXPECT_STREQ(Stats.list[0].file, "");
  EXPECT_EQ(DecadeMig.min, -523.5);
  EXPECT_EQ(DecadeMig.max, 412.25);
  EXPECT_EQ(Stats.list[0].cntymin, 10.5);
  EXPECT_EQ(Stats.list[1].cntymin, 800);
  EXPECT_EQ(Stats.list[0].cntymax, 70);
  EXPECT_EQ(Stats.list[1].cntymax, 40000);
  EXPECT_EQ(Stats.list[0].cntymean, 30.2);
  EXPECT_EQ(Stats.list[1].cntymean, 210);
  // The flags tell which geography's minimum, maximum and mean the last load filled.
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(Stats.list[i].county_act, 1);
    EXPECT_EQ(Stats.list[i].state_act, 0);
    EXPECT_EQ(Stats.list[i].stmin, 0);  // the other geography starts at zero
  }
}

TEST(Catalogue, StateAfterCountyReplacesEveryEntry) {
  write_text("dbase/60county.dat", TwoStats);
  write_text("dbase/60state.dat",
             "FIPS|NET|Pop|Age|Jobs\nid|percent|persons|years|count\n"
             "0|-5|1|20|3\n0|5|2|40|4\n0|0|1.5|30|3.5\n");
  getdata(TEST_DATAPATH, "60");
  EXPECT_EQ(getstatedata(TEST_DATAPATH, "60"), 1);
  ASSERT_EQ(Stats.numstats, 3);
  EXPECT_STREQ(Stats.list[2].slabel, "Jobs");
  EXPECT_EQ(DecadeMig.min, -5);
  EXPECT_EQ(DecadeMig.max, 5);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(Stats.list[i].state_act, 1);
    EXPECT_EQ(Stats.list[i].county_act, 0);
  }
  EXPECT_EQ(Stats.list[1].stmin, 20);
  EXPECT_EQ(Stats.list[1].stmax, 40);
  EXPECT_EQ(Stats.list[1].stmean, 30);
  // The county load had put 800 here for Income. Zero shows that the state load clears an entry
  // before filling it, rather than merging the two geographies.
  EXPECT_EQ(Stats.list[1].cntymin, 0);
}

TEST(Catalogue, NoStatistics) {
  write_text("dbase/50state.dat", "FIPS|NET\nid|percent\n0|-1\n0|1\n0|0\n");
  getstatedata(TEST_DATAPATH, "50");
  // Two columns less the two fixed ones leave no statistics, which is valid, and the migration
  // bounds are still read.
  EXPECT_EQ(Stats.numstats, 0);
  EXPECT_EQ(DecadeMig.max, 1);
}

TEST(CatalogueDeath, MissingFiles) {
  EXPECT_FATAL(getdata(TEST_DATAPATH, "90"), "Unable to open county stat list file |dbase/90county.dat|\n");
  EXPECT_FATAL(getstatedata(TEST_DATAPATH, "90"), "Unable to open state statistics list file |dbase/90state.dat|\n");
}

TEST(CatalogueDeath, UnreadableHeaderLines) {
  const std::string lines[] = {"FIPS|NET|Rain\n", "id|pct|in\n", "0|-1|0\n", "0|1|9\n", "0|0|5\n"};
  const char* msgs[] = {"Unable to read first line of file |dbase/70county.dat|\n",
                        "Unable to read units line of file |dbase/70county.dat|\n",
                        "Unable to read min line of file |dbase/70county.dat|\n",
                        "Unable to read max line of file |dbase/70county.dat|\n",
                        "Unable to read mean line of file |dbase/70county.dat|\n"};
  std::string text;
  // Before step i the text holds exactly the first i lines, so reading fails at line i + 1. At i =
  // 2 the labels and units are there and the minimum line is missing.
  for (int i = 0; i < 5; i++) {
    write_text("dbase/70county.dat", text);
    EXPECT_FATAL(getdata(TEST_DATAPATH, "70"), msgs[i]);
    text += lines[i];
  }
}

TEST(CatalogueDeath, MalformedHeaders) {
  struct Case {
    const char* text;
    const char* msg;
  } cases[] = {
      {"FIPS\n", "Bad number of statistics (-1) in first line of file |dbase/80county.dat|"},
      {"FIPS|NET|Rain||Income\nid|pct|in|usd\n0|0|0|0\n0|0|0|0\n0|0|0|0\n",
       "Fewer texts than statistics at line 1 of file |dbase/80county.dat|"},
      {"FIPS|NET|A long label of twenty\nid|pct|in\n0|0|0\n0|0|0\n0|0|0\n",
       "Text |A long label of twenty| longer than 19 characters at line 1"},
      {"FIPS|NET|Rain\nid|pct|in|extra\n0|0|0\n0|0|0\n0|0|0\n", "More texts than statistics at line 2"},
      {"FIPS|NET|Rain|Snow\nid|pct|in|in\n0|0|1\n0|0|0|0\n0|0|0|0\n",
       "Fewer numbers than statistics at line 3 of file |dbase/80county.dat|"},
  };
  for (auto& c : cases) {
    write_text("dbase/80county.dat", c.text);
    EXPECT_FATAL(getdata(TEST_DATAPATH, "80"), c.msg);
  }
  std::string many = "FIPS|NET";
  // Labels s0 to s20 make a line of only 82 characters, so the count is at fault and not the
  // length.
  for (int i = 0; i < 21; i++) many += "|s" + std::to_string(i);
  write_text("dbase/80county.dat", many + "\n");
  EXPECT_FATAL(getdata(TEST_DATAPATH, "80"), "Bad number of statistics (21)");
  // The label of 400 characters also breaks the limit of 19, but the line length is checked first.
  write_text("dbase/80county.dat", "FIPS|NET|Rain|" + std::string(400, 'x') + "\n");
  EXPECT_FATAL(getdata(TEST_DATAPATH, "80"), "Line 1 of file |dbase/80county.dat| is longer than 359 characters");
}
