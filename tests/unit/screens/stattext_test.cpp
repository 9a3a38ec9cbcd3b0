// Statistic values and descriptions as students read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "common/settings.h"
#include "screens/state/sliderscale.h"
#include "screens/state/stattext.h"

// Table-driven checks of the texts for statistic values, the descriptions looked up by label and
// year, and the mapping between a slider's knob and its target. The description lookup depends on
// the global Datapath, so its test points that at the shipped data and puts the old path back at
// the end. For the slider, target_scale first picks the scale, which knob_of_target and
// target_of_knob then use on fractions from 0 to 1.
TEST(StatText, ValuesHaveSensiblePrecisionSeparatorsAndUnitsInWords) {
  struct Case {
    double value;
    const char* units;
    const char* want;
  } cases[] = {
      {20549.4, "1979 dollars", "$20,549 (1979 dollars)"},
      {31789.6, "per square mile", "31,790 per square mile"},
      {41.16, "per square mile", "41.2 per square mile"},
      {0.03, "per square mile", "0.03 per square mile"},
      {2273776.9, "persons", "2,273,777 people"},
      {-42.78, "percent", "-42.8 percent"},
      {-0.001, "percent", "0.00 percent"},
      {999.96, "", "1,000"},
      {-1234567.0, "units", "-1,234,567 units"},
      {0.37203, "Gini index 1969", "0.372 (Gini, 1969)"},
      {17.26, "percent 1969", "17.3 percent (1969)"},
      {8.893, "code 1-21", "9 of 21, plains with hills"},
      {21.0, "code 1-21", "21 of 21, high mountains"},
      {0.0548, "sum of z-scores", "0.05 (0 is average)"},
      {151.594, "hours in month", "152 hours of sun"},
      {6.38, "per 100,000", "6.4 per 100,000 people"},
      {42.4, "miles, 250,000+", "42.4 miles"},
      {5.5, "furlongs", "5.5 furlongs"},
  };
  // Decimals shrink as values grow: 0.03, 41.2, 31,790. The choice has to suit the rounded number,
  // as 999.96 reads 1,000, and -0.001 loses its sign because it rounds to zero.
  for (const Case& c : cases) EXPECT_EQ(stat_value_text(c.value, c.units), c.want) << c.value << " " << c.units;
}

// The descriptions come from the shipped data set's statinfo.txt.
TEST(StatText, DescriptionsNameTheYearOfTheData) {
  // A copy, because the buffer itself is overwritten below.
  const std::string saved = Datapath;
  std::snprintf(Datapath, sizeof Datapath, "%s", CV_SOURCE_DIR "/data/DBASE/");
  struct Case {
    const char* label;
    int year;
    const char* when;
    bool known;
  } cases[] = {
      {"Density", 1970, "1970", true},
      {"Median family inc", 1980, "1979", true},
      {"Growth prev decade", 1960, "1950-1960", true},
      {"July humidity", 1950, "1941-1970", true},
      {"Topography", 1970, "", true},
      {"Something new", 1980, "1980", false},
      {"Growth 1930-40", 1950, "1930-1940", true},
      {"Families < $3,000", 1960, "1959", true},
      {"Bachelor's degree", 2010, "2014-2018", true},
      {"Birth rate", 2000, "July 2000 - June 2001", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const StatAbout a = stat_about(c.label, c.year);
    EXPECT_EQ(a.when, c.when);
    // An unknown label yields empty texts, while its year falls back to the one asked for.
    EXPECT_EQ(!a.what.empty(), c.known);
    EXPECT_EQ(!a.source.empty(), c.known);
  }
  EXPECT_NE(stat_about("Growth prev decade", 1970).what.find("momentum"), std::string::npos);
  // A label measured otherwise in another decade says so.
  EXPECT_EQ(stat_about("Unemployment", 1980).source.find("BLS"), std::string::npos);
  EXPECT_NE(stat_about("Unemployment", 2010).source.find("BLS"), std::string::npos);
  EXPECT_NE(stat_about("Income inequality", 1960).what.find("1960s only"), std::string::npos);
  EXPECT_EQ(stat_about("Income inequality", 1970).what.find("1960s only"), std::string::npos);
  // Another data folder has its own descriptions, or none.
  std::snprintf(Datapath, sizeof Datapath, "%s", "/nonexistent/");
  // The same label was found under the shipped folder, so descriptions read earlier must not
  // outlive a change of Datapath.
  EXPECT_TRUE(stat_about("Density", 1970).what.empty());
  EXPECT_EQ(stat_about("Density", 1970).when, "1970");
  std::snprintf(Datapath, sizeof Datapath, "%s", saved.c_str());
}

// The limit is strict: 1 to 100 stays linear, 1 to 100.5 becomes logarithmic. Zero or negative
// lower ends stay linear because they have no logarithm.
TEST(SliderScale, OnlyPositiveRangesOverTwoOrdersOfMagnitudeAreLogarithmic) {
  struct Case {
    double lo, hi;
    bool log;
  } cases[] = {{0.03, 67937.31, true},
               {164, 7032075, true},
               {1.0, 100.0, false},
               {1.0, 100.5, true},
               {0.0, 75.0, false},
               {-51.4, 225.1, false},
               {2407, 18333, false},
               // A damaged catalogue: a ratio past the largest double has no logarithm to spread.
               {2.33419537006e-313, 7477503.0, false}};
  for (const Case& c : cases) EXPECT_EQ(target_scale(c.lo, c.hi).log, c.log) << c.lo << " " << c.hi;
  // 7477503 divided by this lower end is about 3e319, beyond the largest double, so the ratio
  // overflows to infinity.
  const TargetScale tiny = target_scale(2.33419537006e-313, 7477503.0);
  for (double t : {0.25, 0.5}) EXPECT_TRUE(std::isfinite(knob_of_target(tiny, t))) << t;

  // Knob and target fractions turn into each other; the ends stay the ends.
  const TargetScale s = target_scale(0.05, 50000);
  for (double knob : {0.0, 0.1, 0.5, 0.9, 1.0}) EXPECT_NEAR(knob_of_target(s, target_of_knob(s, knob)), knob, 1e-12);
  // Half way on the logarithmic scale lies the square root of 0.05 * 50000 = 2500, which is 50.
  EXPECT_NEAR(0.05 + target_of_knob(s, 0.5) * (50000 - 0.05), 50.0, 1e-9);  // the middle is the geometric mean
}
