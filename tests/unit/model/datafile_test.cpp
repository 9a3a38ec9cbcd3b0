// Number and line reading of the data files.
#include <cstdlib>
#include <cstring>
#include <random>

#include "model/datafile.h"
#include "support.h"

static void expect_like_strtod(const char* text) {
  char* se = nullptr;
  double want = std::strtod(text, &se);
  const char* e = nullptr;
  double got = parse_number(text, &e);
  EXPECT_EQ(e - text, se - text) << "|" << text << "|";
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "|" << text << "| " << got << " vs " << want;
}

TEST(ParseNumber, SameAsStrtodOnOddTexts) {
  const char* cases[] = {"0", "-0", "+5", "+-5", "-.5", ".5|", ".|", "-", "1e5", "1e", "1e+", "1e-3x", "  7|",
                         "\t-3.25", "0x1A|", "inf|", "-nan", "1e-400", "1e400", "-999|", "12abc", "", "|",
                         "4.9406564584124654e-324", "00012", "1.7976931348623157e308", "2.2250738585072011e-308",
                         "9007199254740993",
                         // the edges of the one-rounding path: 2^53, 19 and 20 digits, powers 22 and 23
                         "9007199254740992", "9007199254740994", "1234567890123456789", "12345678901234567890",
                         "0.000000000000000000000123", "1e22", "1e23", "3e-22", "3e-23", "1.", "1.e5", "-0.0e9",
                         "123.456e-20", "5e0400", "0e99999", ".000e1"};
  for (const char* c : cases) expect_like_strtod(c);
}

TEST(ParseNumber, SameAsStrtodOnRandomDecimals) {
  std::mt19937_64 rng(42);
  char buf[64];
  for (int i = 0; i < 20000; i++) {
    double v = std::ldexp((double)(rng() >> 11), (int)(rng() % 200) - 150);
    if (rng() & 1) v = -v;
    int prec = (int)(rng() % 20) + 1;
    std::snprintf(buf, sizeof buf, (rng() & 1) ? "%.*g|" : "%.*f|", prec, v);
    expect_like_strtod(buf);
  }
}

TEST(ParseFields, NumbersSeparatorsAndBadFields) {
  struct Case {
    const char* line;
    std::vector<double> want;
  } cases[] = {
      {"0|-523.5|10.5|800\n", {0, -523.5, 10.5, 800}},
      // A field that does not parse reads 0 and moves on by one character,
      // so "x|" gives two zeros.
      {"3|x|7\n", {3, 0, 0, 7}},
      {"3||7", {3, 0, 7}},
      {"12|-999|1e3|", {12, -999, 1000}},
      {"1|2|\n", {1, 2, 0}},  // a trailing separator leaves one empty field
  };
  for (auto& c : cases) {
    double out[MAX_FIELDS];
    int n = parse_fields(c.line, out, MAX_FIELDS);
    ASSERT_EQ(n, (int)c.want.size()) << c.line;
    for (int i = 0; i < n; i++) EXPECT_EQ(out[i], c.want[i]) << c.line << " column " << i;
  }
  double two[2];
  EXPECT_EQ(parse_fields("1|2|3|4\n", two, 2), 2);
}

TEST(ReadDataline, LimitAndLastLine) {
  write_text("lines.txt", std::string(9, 'a') + "\n" + std::string(10, 'b') + "\nlast");
  FILE* f = std::fopen("lines.txt", "r");
  char buf[11];
  EXPECT_EQ(read_dataline(f, buf, 10), 1);   // nine characters and the line feed
  EXPECT_EQ(read_dataline(f, buf, 10), -1);  // eleven with its line feed
  std::fclose(f);
  write_text("last.txt", "last");
  f = std::fopen("last.txt", "r");
  EXPECT_EQ(read_dataline(f, buf, 10), 1);
  EXPECT_STREQ(buf, "last");
  EXPECT_EQ(read_dataline(f, buf, 10), 0);
  std::fclose(f);
}

// Lines taken from text in memory come out as read_dataline reads them from
// the file: the limit, a last line without a line feed, a NUL byte (which
// ends the line as fgets leaves it), an empty file.
TEST(ReadTextline, SameAsReadDataline) {
  const std::string texts[] = {
      std::string(9, 'a') + "\n" + std::string(10, 'b') + "\nlast",
      std::string(10, 'c'),
      std::string(11, 'c'),
      "one\ntwo\n",
      std::string("ab\0cd\nef", 9),
      std::string("\0\n", 2),
      "",
      "\n\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    write_text("lines.txt", text);
    FILE* f = std::fopen("lines.txt", "r");
    ASSERT_NE(f, nullptr);
    const char* pos = text.data();
    const char* end = text.data() + text.size();
    for (int line = 0; line < 6; line++) {
      char a[11], b[11];
      int ra = read_dataline(f, a, 10);
      int rb = read_textline(&pos, end, b, 10);
      EXPECT_EQ(rb, ra) << "line " << line;
      EXPECT_STREQ(b, a) << "line " << line;
    }
    std::fclose(f);
  }
}

TEST(RecordIndex, CutTowardZeroAndRange) {
  EXPECT_EQ(record_index_or_die(1.0, 56, "f", 6), 1);
  EXPECT_EQ(record_index_or_die(56.9, 56, "f", 6), 56);
  EXPECT_FATAL(record_index_or_die(57.0, 56, "x.dat", 61),
               "Record index 57 out of range 1 to 56 at line 61 of file |x.dat|");
  EXPECT_FATAL(record_index_or_die(0.5, 56, "x.dat", 6), "out of range");
  EXPECT_FATAL(record_index_or_die(-999, 3139, "x.dat", 6), "out of range");
  EXPECT_FATAL(record_index_or_die(std::nan(""), 3139, "x.dat", 6), "out of range");
}

// Infinity or not-a-number would leave the ranking without an order.
TEST(ParseFieldsOrDie, NonFiniteNumbersAreFatal) {
  double out[4];
  EXPECT_EQ(parse_fields_or_die("1|-999|2.5|1e300", out, 4, "x.dat", 7), 4);
  EXPECT_EQ(out[3], 1e300);
  for (const char* line : {"1|nan|2", "1|inf|2", "1|-1e999|2", "1|NAN(0)|2"}) {
    SCOPED_TRACE(line);
    EXPECT_FATAL(parse_fields_or_die(line, out, 4, "x.dat", 7),
                 "Field 2 is not a finite number at line 7 of file |x.dat|");
  }
}

TEST(DatafileName, TooLongIsFatal) {
  char name[BIGSTRING_LEN];
  build_filename(name, "dbase/", "70", "county.dat");
  EXPECT_STREQ(name, "dbase/70county.dat");
  std::string folder(75, 'd');
  EXPECT_FATAL(build_filename(name, folder.c_str(), "70", "county.dat"), "longer than 80 characters");
}
