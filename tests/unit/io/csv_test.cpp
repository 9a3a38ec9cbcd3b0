// Records written for spreadsheets and read back.
#include "io/csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

TEST(Csv, FieldsNeedingQuotesComeBackAsTheyWere) {
  // The record with one empty field must come back as a record, although empty text parses to no
  // records at all.
  const std::vector<std::vector<std::string>> cases = {
      {"plain", "", "12.5"},
      {"Homicide rate (per 100,000)", "say \"hi\"", "two\r\nlines", "\"", ","},
      {""},
  };
  // All records are parsed from one string, so a line break inside quotes that wrongly ended a
  // record would shift everything after it.
  std::string text;
  for (const auto& fields : cases) text += csv_record(fields);
  EXPECT_EQ(csv_record(cases[1]),
            "\"Homicide rate (per 100,000)\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"\"\"\",\",\"\r\n");
  EXPECT_EQ(csv_parse(text), cases);
}

TEST(Csv, RecordsEndAtEitherLineBreakAndAtTheEnd) {
  // The comma before the end of the text still opens a field, hence the empty string after d,
  // while the end itself adds no further record.
  const std::vector<std::vector<std::string>> want = {{"a", "b"}, {"c"}, {"d", ""}};
  EXPECT_EQ(csv_parse("a,b\nc\r\nd,"), want);
  EXPECT_TRUE(csv_parse("").empty());
}

TEST(Csv, NumbersReadBackExactly) {
  // Compared with EXPECT_EQ and not a tolerance: the text must carry enough digits to restore the
  // identical double.
  for (double v : {0.0, -0.38789568271019936, 34259.000256410254, 1e-300, 0.1, -999.0}) {
    const std::string t = csv_number(v);
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), v) << t;
  }
  EXPECT_EQ(csv_number(24460), "24460");
  EXPECT_EQ(csv_number(0.1), "0.1");
}

// The formatter for libraries without floating-point to_chars writes what
// to_chars writes: the same digits, the same choice of notation.
TEST(Csv, ShortestTextIsWhatToCharsWrites) {
  // to_chars writes no terminating null, so the string's length comes from r.ptr.
  auto to_chars_text = [](double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  };
  // These values sit around the switch of notation, where the shorter text wins and a tie goes to
  // fixed: 0.001 ties with 1e-03 and stays fixed, but 1e-04 beats 0.0001. The extremes of the
  // double range and both signs of zero are here too.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                100.0,
                                1e6,
                                123456.0,
                                1234567.0,
                                1e15,
                                1e16,
                                1e21,
                                1.5e20,
                                1e22,
                                1e23,
                                0.001,
                                1e-4,
                                1.5e-7,
                                0.1,
                                0.3,
                                2.0 / 3,
                                -24460.0,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                9007199254740993.0,
                                123.456,
                                -0.38789568271019936};
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; i++) {
    // Random bit patterns reach every exponent, subnormals included; infinities and NaNs are
    // dropped.
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
    // Shifting by 11 leaves 53 bits, which a double holds exactly. The cast to int comes before
    // subtracting 80, as unsigned arithmetic would wrap; exponents run from -80 to 39.
    values.push_back(std::ldexp((double)(rng() >> 11), (int)(rng() % 120) - 80));  // ordinary sizes
    values.push_back((double)(rng() % 1000000) / 1000.0);                          // short decimals
  }
  for (double v : values) EXPECT_EQ(shortest_text(v), to_chars_text(v)) << std::hexfloat << v;
}

// Values written to the precision of their units: no float noise, nothing
// a spreadsheet would show as a different number.
TEST(Csv, FixedNumbersDropTheNoise) {
  // The decimals are an upper limit, not padding: 5.0 with 3 gives 5. A negative value that rounds
  // to zero loses its sign, and large values stay out of exponent notation.
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {234.23999999999998, 2, "234.24"},
      {0.5051546391752577, 2, "0.51"},
      {0.7312345678901234, 4, "0.7312"},
      {2407.0, 0, "2407"},
      {5.0, 3, "5"},
      {0.5, 3, "0.5"},
      {-0.0001, 2, "0"},
      {-40.81, 2, "-40.81"},
      {1234567.0, 1, "1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_fixed(c.v, c.decimals), c.text) << c.v;
  // What is written reads back as the value to within half a unit of its last place.
  for (double v : {234.23999999999998, 67937.31, -0.38789568271019936})
    for (int d = 0; d <= 6; d++) EXPECT_NEAR(std::strtod(csv_fixed(v, d).c_str(), nullptr), v, 0.5 * std::pow(10, -d));
}
