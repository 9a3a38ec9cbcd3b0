// The builder's pieces on small hand-made inputs: catalogue limits, run coding,
// the tar.gz reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue.h"
#include "dbcommon.h"
#include "mappicture.h"
#include "tgz.h"

namespace {

// Each column gives label, unit and decimals. The first three counties mix values with DB_MISSING
// so that minimum, maximum and mean have gaps to skip, and Rain's -0.0001 rounds to zero at one
// decimal. The remaining counties and the states stay wholly missing.
DecadeTable small_table() {
  DecadeTable t;
  t.decade = 60;
  t.column = {{"Net migration", "percent", 2}, {"Rain", "inches", 1}, {"Income", "dollars", 0}};
  t.county.assign(DB_NUMCOUNTIES, {DB_MISSING, DB_MISSING, DB_MISSING});
  t.county[0] = {-12.5, 10.5, 800};
  t.county[1] = {30.25, 20.5, DB_MISSING};
  t.county[2] = {DB_MISSING, -0.0001, 1000};
  t.state.assign(DB_NUMSTATES, {DB_MISSING, DB_MISSING, DB_MISSING});
  return t;
}

// Returns line n, counted from 1, without its line feed. The text must have at least n lines.
std::string line(const std::string& text, int n) {
  size_t a = 0;
  for (int i = 1; i < n; i++) a = text.find('\n', a) + 1;
  return text.substr(a, text.find('\n', a) - a);
}

}  // namespace

TEST(CatalogueWriter, HeaderSkipsMissingValues) {
  std::string f = cat_write(small_table(), false, "60county.dat");
  EXPECT_EQ(line(f, 1), "Index|Net migration|Rain|Income");
  EXPECT_EQ(line(f, 2), "units|percent|inches|dollars");
  EXPECT_EQ(line(f, 3), "0|-12.50|0.0|800");
  EXPECT_EQ(line(f, 4), "0|30.25|20.5|1000");
  // Rain's mean is (10.5 + 20.5 - 0.0001) / 3, written 10.333, and Income's is (800 + 1000) / 2,
  // written 900.00: two decimals more than the column's own values. The first column gets a plain
  // 0 in place of its mean.
  EXPECT_EQ(line(f, 5), "0|0|10.333|900.00");
  EXPECT_EQ(line(f, 6), "1|-12.50|10.5|800");
  EXPECT_EQ(line(f, 8), "3|-999|0.0|1000");  // no negative zero
  EXPECT_EQ(line(f, 5 + DB_NUMCOUNTIES), dbformat("%d|-999|-999|-999", DB_NUMCOUNTIES));
}

TEST(CatalogueWriter, RefusesWhatTheProgramCannotRead) {
  struct Case {
    const char* what;
    int column;
    std::string label, units;
    // Header line the error must name: 1 for a bad label, 2 for a bad unit.
    long line;
  } cases[] = {
      {"label of 20", 1, "January temperatures", "inches", 1},
      {"units of 20", 2, "Income", "dollars of 1959 (US)", 2},
      {"empty label", 1, "", "inches", 1},
      {"separator", 2, "Inc|ome", "dollars", 1},
  };
  for (const Case& c : cases) {
    DecadeTable t = small_table();
    t.column[c.column].label = c.label;
    t.column[c.column].units = c.units;
    try {
      cat_write(t, false, "60county.dat");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DBerror& e) {
      EXPECT_EQ(e.file, "60county.dat") << c.what;
      EXPECT_EQ(e.line, c.line) << c.what;
    }
  }
  // With 21 columns the count is still accepted, so 22 is the first that must be refused. The rows
  // grow along with the columns, so that the column count is the only thing wrong.
  DecadeTable many = small_table();
  many.column.resize(22, {"Rain", "inches", 1});
  for (auto& row : many.county) row.resize(22, 1.0);
  EXPECT_THROW(cat_write(many, false, "60county.dat"), DBerror);
  DecadeTable wide = small_table();
  // 21 columns pass the count check, which leaves the line length as the reason to refuse the
  // table.
  wide.column.resize(21, {"Rain", "inches", 90});  // 90 decimals: record lines too long
  for (auto& row : wide.county) row.resize(21, 1.0);
  try {
    cat_write(wide, false, "60county.dat");
    ADD_FAILURE() << "long lines accepted";
  } catch (const DBerror& e) {
    EXPECT_NE(e.problem.find("limit"), std::string::npos) << e.problem;
  }
}

TEST(PictureWriter, LongRunsUseTheZeroLength) {
  Geography g;
  g.county.resize(DB_NUMCOUNTIES);
  // Gives made-up ascending codes, a thousand counties to a state: i = 0 becomes 1001 and i = 3138
  // becomes 4139, which puts the county drawn below in state 4.
  for (int i = 0; i < DB_NUMCOUNTIES; i++) g.county[i].fips = 1000 * (1 + i / 1000) + 1 + i % 1000;
  MapRaster r;
  r.owner.assign(DB_PIC_ROWS * DB_PIC_COLS, -1);
  for (int i = 0; i < 17; i++) r.owner[i] = 3138;  // row 0: 17 pixels of index 3139
  std::string cp = map_county_picture(r);
  ASSERT_EQ(cp.substr(0, 4), std::string("RUN\x8C", 4));
  EXPECT_EQ((unsigned char)cp[4] | (unsigned char)cp[5] << 8, DB_PIC_ROWS);
  EXPECT_EQ((unsigned char)cp[6] | (unsigned char)cp[7] << 8, DB_PIC_COLS);
  EXPECT_EQ((unsigned char)cp[8] | (unsigned char)cp[9] << 8, 10 + 2 * DB_PIC_ROWS);
  // The run codes start after 10 header bytes and one 16-bit length per row. Expected strings are
  // built with an explicit length, because they hold zero bytes that would otherwise end them
  // early.
  size_t codes = 10 + 2 * DB_PIC_ROWS;
  // 16 + 1 pixels of code 3139 (0x0C43), then 295 = 18 x 16 + 7 background.
  EXPECT_EQ(cp.substr(codes, 6), std::string("\x43\x0C\x43\x1C\x00\x00", 6));
  EXPECT_EQ((unsigned char)cp[10] | (unsigned char)cp[11] << 8, 2 * (2 + 19));

  std::string sp = map_state_picture(r, g);
  ASSERT_EQ(sp.substr(0, 4), std::string("RUN\x88", 4));
  // State 4 for 17 pixels, then 295 = 256 + 39 background.
  EXPECT_EQ(sp.substr(codes, 6), std::string("\x11\x04\x00\x00\x27\x00", 6));
  // Other rows: 312 = 256 + 56.
  size_t row1 = codes + ((unsigned char)sp[10] | (unsigned char)sp[11] << 8);
  EXPECT_EQ(sp.substr(row1, 4), std::string("\x00\x00\x38\x00", 4));
}

namespace {

// A ustar header block for one regular file.
std::string tar_header(const std::string& prefix, const std::string& name, size_t size) {
  // Fields sit at the fixed ustar offsets: name at 0, size at 124 as eleven octal digits and a
  // zero byte, type at 156, magic at 257, prefix at 345. The checksum field stays zero. Name and
  // prefix are copied unchecked, so they must fit their fields of 100 and 155 bytes.
  std::string h(512, '\0');
  memcpy(&h[0], name.data(), name.size());
  snprintf(&h[124], 12, "%011zo", size);
  h[156] = '0';
  memcpy(&h[257], "ustar", 5);
  memcpy(&h[345], prefix.data(), prefix.size());
  return h;
}

// Compresses the bytes into a new file under /tmp and returns its path; the caller unlinks it.
// mkstemp fills in the X's in place, hence the writable array, and its descriptor is closed
// because gzopen opens the file again by name.
std::string make_tgz(const std::string& tar) {
  char path[] = "/tmp/dbtgz-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  gzFile f = gzopen(path, "wb");
  gzwrite(f, tar.data(), (unsigned)tar.size());
  gzclose(f);
  return path;
}

}  // namespace

TEST(TgzReader, FindsAMemberBehindAnother) {
  std::string a = "first", b = "{\"x\": 1}\n";
  // Each body is padded to a full 512-byte block, since the next header starts on a block
  // boundary, and two zero blocks end the archive.
  std::string tar = tar_header("package", "other.txt", a.size()) + a + std::string(512 - a.size(), '\0') +
                    tar_header("package", "map.json", b.size()) + b + std::string(512 - b.size(), '\0') +
                    std::string(1024, '\0');
  std::string path = make_tgz(tar);
  EXPECT_EQ(tgz_member(path, "map.json"), b);
  EXPECT_EQ(tgz_member(path, "other.txt"), a);
  EXPECT_THROW(tgz_member(path, "missing.json"), DBerror);
  unlink(path.c_str());

  // The header promises 4000 bytes but only the 9 of b follow.
  std::string cut = make_tgz(tar_header("package", "map.json", 4000) + b);  // body cut short
  try {
    tgz_member(cut, "map.json");
    ADD_FAILURE() << "cut archive accepted";
  } catch (const DBerror& e) {
    EXPECT_EQ(e.file, cut);
    EXPECT_NE(e.problem.find("cut short"), std::string::npos) << e.problem;
  }
  unlink(cut.c_str());
}
