// Records written for spreadsheets and read back.
#include "io/csv.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Csv, FieldsNeedingQuotesComeBackAsTheyWere) {
  const std::vector<std::vector<std::string>> cases = {
      {"plain", "", "12.5"},
      {"Homicide rate (per 100,000)", "say \"hi\"", "two\r\nlines", "\"", ","},
      {""},
  };
  std::string text;
  for (const auto& fields : cases) text += csv_record(fields);
  EXPECT_EQ(csv_record(cases[1]), "\"Homicide rate (per 100,000)\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"\"\"\",\",\"\r\n");
  EXPECT_EQ(csv_parse(text), cases);
}

TEST(Csv, RecordsEndAtEitherLineBreakAndAtTheEnd) {
  const std::vector<std::vector<std::string>> want = {{"a", "b"}, {"c"}, {"d", ""}};
  EXPECT_EQ(csv_parse("a,b\nc\r\nd,"), want);
  EXPECT_TRUE(csv_parse("").empty());
}

TEST(Csv, NumbersReadBackExactly) {
  for (double v : {0.0, -0.38789568271019936, 34259.000256410254, 1e-300, 0.1, -999.0}) {
    const std::string t = csv_number(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
  }
  EXPECT_EQ(csv_number(24460), "24460");
  EXPECT_EQ(csv_number(0.1), "0.1");
}
