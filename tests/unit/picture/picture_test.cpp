// Map picture decoding: runs of every kind, row look-ups and refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/picture.h"

namespace {

// Builds a picture file: tag kind, cols, and each row's raw run bytes.
std::vector<unsigned char> make_file(unsigned char kind, int cols,
                                     const std::vector<std::vector<unsigned char>>& rows) {
  std::vector<unsigned char> f = {'R', 'U', 'N', kind};
  // Numbers are 16 bits, low byte first; higher bits are dropped silently.
  auto put16 = [&](int v) {
    f.push_back(v & 0xFF);
    f.push_back((v >> 8) & 0xFF);
  };
  put16((int)rows.size());
  put16(cols);
  // Offset of the first run byte: 4 tag bytes, three 16-bit numbers and 2 bytes a row, so 12 for
  // one row.
  put16(10 + 2 * (int)rows.size());
  for (auto& r : rows) put16((int)r.size());
  // Rows follow each other without padding, so a row's start is found only by adding up the sizes
  // before it.
  for (auto& r : rows) f.insert(f.end(), r.begin(), r.end());
  return f;
}

FILE* as_file(const std::vector<unsigned char>& bytes) {
  FILE* fp = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), fp);
  // Besides going back to the start, this is the repositioning C requires between writing and
  // reading one stream. The caller closes it, which also deletes the file.
  rewind(fp);
  return fp;
}

// Keeps the picture together with the memory it was loaded into, which must live as long as pixels
// are looked up. Moving a Loaded keeps the vector's buffer in place; copying it would not redirect
// pointers held in pic.
struct Loaded {
  VLPicture pic{};
  std::vector<unsigned char> mem;
  int ok = 0;
};

Loaded load(const std::vector<unsigned char>& bytes) {
  Loaded l;
  // Room for everything after the tag, rows and columns (8 bytes), and at least 1 byte so that
  // data() is a usable pointer for a truncated file.
  l.mem.resize(bytes.size() > 8 ? bytes.size() - 8 : 1);
  FILE* fp = as_file(bytes);
  l.ok = VLinitpic(fp, &l.pic, l.mem.data());
  fclose(fp);
  return l;
}

}  // namespace

TEST(PictureRuns, EveryKindDecodesLengthAndCode) {
  struct Case {
    uint32_t tag;
    std::vector<unsigned char> bytes;
    unsigned len;
    uint16_t code;
  };
  // Kinds 0x84 and 0x8C keep the length in the top 4 bits, where 0 means 16; 0x88 and 0x90 spend a
  // whole byte on it, where 0 means 256. Two-byte values are low byte first: FF 0F is 0x0FFF,
  // length field 0 and code 4095.
  const Case cases[] = {
      {VLPIC_TAG_84, {0x05}, 16, 5},
      {VLPIC_TAG_84, {0x35}, 3, 5},
      {VLPIC_TAG_88, {0x00, 0x07}, 256, 7},
      {VLPIC_TAG_88, {0x03, 0xFE}, 3, 254},
      {VLPIC_TAG_8C, {0xFF, 0x0F}, 16, 4095},
      {VLPIC_TAG_8C, {0x43, 0x1C}, 1, 3139},  // 0x1C43: top bits 1, code 3139
      {VLPIC_TAG_90, {0x00, 0x34, 0x12}, 256, 0x1234},
  };
  for (const Case& c : cases) {
    unsigned len = 0;
    uint16_t code = 0;
    getnextrun(c.tag, c.bytes.data(), &len, &code);
    EXPECT_EQ(len, c.len);
    EXPECT_EQ(code, c.code);
  }
}

TEST(PictureRows, GetpixelReadsAcrossRunsAndPadsPastTheEdge) {
  // Kind 0x88, 6 columns: row 0 = 2x code 1, 4x code 2; row 1 = 6x code 9.
  Loaded l = load(make_file(0x88, 6, {{2, 1, 4, 2}, {6, 9}}));
  ASSERT_EQ(l.ok, 1);
  EXPECT_EQ(l.pic.rows, 2);
  EXPECT_EQ(l.pic.cols, 6);
  EXPECT_EQ(l.pic.runsize, 2);

  uint16_t buf[6];
  VLgetpixel(&l.pic, 0, 0, buf, 6);
  EXPECT_EQ(std::vector<uint16_t>(buf, buf + 6), (std::vector<uint16_t>{1, 1, 2, 2, 2, 2}));
  // The arguments are column, then row. Column 1 is inside the first run, so only one code 1 is
  // left before the 2s.
  VLgetpixel(&l.pic, 1, 0, buf, 3);
  EXPECT_EQ(std::vector<uint16_t>(buf, buf + 3), (std::vector<uint16_t>{1, 2, 2}));
  VLgetpixel(&l.pic, 4, 1, buf, 5);  // cols - 2: two codes, then outside
  EXPECT_EQ(std::vector<uint16_t>(buf, buf + 5), (std::vector<uint16_t>{9, 9, 0xFFFF, 0xFFFF, 0xFFFF}));
  VLgetpixel(&l.pic, 0, 2, buf, 4);  // one past the last row
  EXPECT_EQ(std::vector<uint16_t>(buf, buf + 4), (std::vector<uint16_t>(4, 0xFFFF)));
  // A start left of the picture gives the outside code as well, not a pixel of another row.
  VLgetpixel(&l.pic, -1, 0, buf, 2);
  EXPECT_EQ(buf[0], 0xFFFF);
}

TEST(PictureRows, CountyKindCarriesTwelveBitCodes) {
  // Kind 0x8C, 20 columns: 16x code 3139 (length field 0), 4x code 0.
  Loaded l = load(make_file(0x8C, 20, {{0x43, 0x0C, 0x00, 0x40}}));
  ASSERT_EQ(l.ok, 1);
  uint16_t buf[20];
  VLgetpixel(&l.pic, 0, 0, buf, 20);
  // Positions 15 and 16 are the two sides of the run boundary. Code 0 is an ordinary code,
  // distinct from 0xFFFF for outside.
  EXPECT_EQ(buf[15], 3139);
  EXPECT_EQ(buf[16], 0);
  EXPECT_EQ(buf[19], 0);
}

// Each refusal says what is wrong with the file, for the start-up message.
TEST(PictureLoad, RefusesBadFiles) {
  // The unchanged file must load, or the refusals below would prove nothing about the damage done
  // to it.
  auto good = make_file(0x88, 6, {{2, 1, 4, 2}});
  EXPECT_EQ(load(good).ok, 1);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"unknown tag", good, "not a run-length picture (unknown tag)"},
      {"cut", good, "a row whose runs do not make its width or run past the file"},
      {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 8), "shorter than its row table"},
      {"short header", std::vector<unsigned char>(good.begin(), good.begin() + 6), "shorter than its header"},
      {"runs that do not add up to the columns", make_file(0x88, 6, {{2, 1, 3, 2}}),
       "a row whose runs do not make its width or run past the file"},
      {"row count past the block", good, "a row whose runs do not make its width or run past the file"},
      {"row table elsewhere", good, "a row table that does not start after the header"},
  };
  // The edits go by position in the list, so a new case belongs at the end or these indices must
  // change.
  cases[0].bytes[3] = 0x85;
  // The row still claims 4 bytes but only 3 are left.
  cases[1].bytes.pop_back();
  cases[5].bytes[10] = 40;  // row 0 claims 40 bytes
  // Turns the offset 12 into 0.
  cases[6].bytes[8] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.bytes).ok, 0);
    std::vector<unsigned char> mem(c.bytes.size() > 8 ? c.bytes.size() - 8 : 1);
    // load() has closed its own stream, so the second loader gets a fresh one and clean memory.
    FILE* fp = as_file(c.bytes);
    VLPicture pic{};
    const char* reason = VLloadpic(fp, &pic, mem.data());
    fclose(fp);
    // A null reason means success; turning it into an empty string makes that a plain mismatch
    // instead of a crash.
    EXPECT_EQ(reason ? reason : "", c.reason);
  }
}

TEST(PictureFile, FilePixelsMatchHeldPixels) {
  // Row 0 is 3x code 1 and 5x code 2, row 1 is 8x code 7.
  auto bytes = make_file(0x84, 8, {{0x31, 0x52}, {0x87}});
  FILE* fp = as_file(bytes);
  int rows = 0, cols = 0;
  VLgetfilepictspecs(fp, &rows, &cols);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 8);
  uint16_t buf[4] = {0, 0, 0, 0};
  // Column 2 is the last pixel of the first run, so two pixels cross into the next. The stream is
  // not rewound between calls, so each look-up has to find its own row.
  VLgetfilepixel(fp, 2, 0, buf, 2);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[1], 2);
  VLgetfilepixel(fp, 0, 1, buf, 1);
  EXPECT_EQ(buf[0], 7);
  fclose(fp);
}
