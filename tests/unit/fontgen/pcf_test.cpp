// The compiled-font reader on the real fonts and on damaged copies of one.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "pcf.h"

namespace {

// A file that cannot be opened gives an empty vector, so callers check the size. gzread returns 0
// at the end and a negative value on an error, and both end the loop, so a broken stream yields
// what was read before the break.
std::vector<uint8_t> inflated(const std::string& path) {
  std::vector<uint8_t> out;
  gzFile f = gzopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return out;
}

const std::string kRegular = std::string(CV_FONT_DIR) + "/helvR08.pcf.gz";

}  // namespace

TEST(Pcf, ReadsTheRegularFontsCellAndALetter) {
  PcfFont font;
  std::string error;
  ASSERT_TRUE(pcf_read_file(kRegular, &font, &error)) << error;
  EXPECT_EQ(font.ascent, 10);
  EXPECT_EQ(font.descent, 2);
  ASSERT_GE(font.index_of['I'], 0);
  const PcfGlyph& i = font.glyphs[font.index_of['I']];
  // A capital I is one column of ink standing on the baseline.
  EXPECT_EQ(i.width, 1);
  // With top equal to the number of rows, the lowest row rests on the baseline and none hangs
  // below it.
  EXPECT_EQ(i.top, i.rows);
  for (const auto& row : i.ink) EXPECT_EQ(row[0], 1);
  EXPECT_EQ(font.index_of[1], -1) << "control codes have no glyph of their own";
  EXPECT_GE(font.default_char, 0);
}

TEST(Pcf, DamagedFilesAreRefusedNotRead) {
  const std::vector<uint8_t> whole = inflated(kRegular);
  // The cuts below form iterators at offsets 4 and 20, which would lie outside an empty vector if
  // the font had not opened.
  ASSERT_GT(whole.size(), 1000u);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"magic only", {whole.begin(), whole.begin() + 4}},
      {"table of contents cut", {whole.begin(), whole.begin() + 20}},
      {"half the file", {whole.begin(), whole.begin() + whole.size() / 2}},
      {"nine tenths of the file", {whole.begin(), whole.begin() + whole.size() * 9 / 10}},
  };
  std::vector<uint8_t> bad_magic = whole;
  bad_magic[1] = 'x';
  cases.push_back({"wrong magic", bad_magic});
  std::vector<uint8_t> huge_count = whole;
  // The table count follows the four magic bytes. All bits set reads the same in either byte
  // order, 4294967295 unsigned, far more tables than the file could hold.
  huge_count[4] = huge_count[5] = huge_count[6] = huge_count[7] = 0xFF;
  cases.push_back({"table count past the file", huge_count});
  for (const Case& c : cases) {
    // A new error string for each case keeps an earlier message from satisfying the check.
    PcfFont font;
    std::string error;
    EXPECT_FALSE(pcf_parse(c.bytes, &font, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(Pcf, AMissingFileIsAnError) {
  PcfFont font;
  std::string error;
  EXPECT_FALSE(pcf_read_file("no-such-font.pcf.gz", &font, &error));
  EXPECT_NE(error.find("no-such-font"), std::string::npos);
}
