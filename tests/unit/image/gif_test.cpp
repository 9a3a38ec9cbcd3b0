// The GIF encoder, read back by giflib and PIL.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "image/gif.h"
#include "readers.h"

namespace {

int ImgW = 640;  // size of the picture that pixel() serves
int pixel(int x, int y) { return TestScreen[y % 480][x % 640]; }

// Writes the test screen's top-left w x h pixels with n colours; the palette
// is TestPalette with indices taken modulo 16.
int encode(const std::string& path, int w, int h, int numcolors) {
  ImgW = w;
  int r = GIF_Create(path.c_str(), w, h, numcolors, 6);
  if (r) return r;
  for (int i = 0; i < numcolors; i++)
    GIF_SetColor(i, TestPalette[3 * (i % 16)], TestPalette[3 * (i % 16) + 1], TestPalette[3 * (i % 16) + 2]);
  r = GIF_CompressImage(0, 0, -1, -1, pixel);
  if (r) return r;
  return GIF_Close();
}

unsigned char scaled(int v) { return (unsigned char)(v * 255 / 63); }

// Both readers must give back the screen's colours pixel for pixel.
void expect_decodes_to_screen(const std::string& path, int w, int h) {
  Decoded g, p;
  ASSERT_TRUE(giflib_decode(path, &g, nullptr)) << path;
  ASSERT_TRUE(pil_decode(path, &p)) << path;
  ASSERT_EQ(g.width, w);
  ASSERT_EQ(g.height, h);
  ASSERT_EQ(p.width, w);
  ASSERT_EQ(p.height, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const unsigned char* want = TestPalette + 3 * (TestScreen[y][x] % 16);
      for (int k = 0; k < 3; k++) {
        ASSERT_EQ(g.at(x, y)[k], scaled(want[k])) << "giflib " << x << "," << y;
        ASSERT_EQ(p.at(x, y)[k], scaled(want[k])) << "PIL " << x << "," << y;
      }
    }
}

// Walks the data sub-blocks after the header; returns their lengths.
std::vector<int> sub_blocks(const std::vector<unsigned char>& f, size_t* end) {
  size_t pos = 13 + 3 * (size_t)(1 << ((f[10] & 7) + 1)) + 10 + 1;  // header, table, descriptor, code size
  std::vector<int> lens;
  while (pos < f.size() && f[pos] != 0) {
    lens.push_back(f[pos]);
    pos += 1 + f[pos];
  }
  *end = pos;
  return lens;
}

class GifTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = fresh_dir("gif_out"); }
  std::string dir;
};

struct PictureCase {
  const char* name;
  int width, height, numcolors;
  int fill;  // 0 one colour, 1 random, 2 map screen
};

// One colour, random noise that refills the string table many times, a map
// screen, small and odd sizes, 2 colours (code size raised to 2), 256 colours.
const PictureCase kPictures[] = {
    {"one_colour", 640, 480, 16, 0}, {"random16", 640, 480, 16, 1},  {"mapscreen", 640, 480, 16, 2},
    {"one_pixel", 1, 1, 16, 1},      {"odd", 37, 11, 16, 1},         {"two_colours", 101, 53, 2, 1},
    {"random256", 320, 200, 256, 1}, {"five_colours", 64, 64, 5, 1},
};

TEST_F(GifTest, DecodesUnchanged) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    if (c.fill == 0) fill_one(5);
    else if (c.fill == 1)
      fill_random(42, c.numcolors);
    else
      fill_mapscreen(7);
    std::string path = dir + "/" + c.name + ".gif";
    ASSERT_EQ(encode(path, c.width, c.height, c.numcolors), GIF_RESULT_OK);
    expect_decodes_to_screen(path, c.width, c.height);
    std::vector<unsigned char> f = read_bytes(path);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[f.size() - 2], 0);     // block terminator
    EXPECT_EQ(f[f.size() - 1], 0x3B);  // trailer
  }
}

TEST_F(GifTest, HeaderOfAScreenDump) {
  fill_one(0);
  std::string path = dir + "/header.gif";
  ASSERT_EQ(encode(path, 640, 480, 16), GIF_RESULT_OK);
  std::vector<unsigned char> f = read_bytes(path);
  const unsigned char head[] = {'G', 'I', 'F', '8', '7', 'a', 0x80, 0x02, 0xE0, 0x01, 0xD3, 0, 0};
  ASSERT_GT(f.size(), 13u + 48 + 11);
  EXPECT_EQ(0, memcmp(f.data(), head, sizeof head));
  // Entry 15 is (63, 63, 63), entry 7 (32, 32, 32).
  EXPECT_EQ(f[13 + 45], 255);
  EXPECT_EQ(f[13 + 21], 129);
  const unsigned char desc[] = {0x2C, 0, 0, 0, 0, 0x80, 0x02, 0xE0, 0x01, 0, 4};
  EXPECT_EQ(0, memcmp(f.data() + 13 + 48, desc, sizeof desc));
}

TEST_F(GifTest, OneColourScreenIsSmallAndStartsWithClearCode) {
  fill_one(3);
  std::string path = dir + "/flat.gif";
  ASSERT_EQ(encode(path, 640, 480, 16), GIF_RESULT_OK);
  std::vector<unsigned char> f = read_bytes(path);
  EXPECT_LT(f.size(), 1024u);
  size_t data = 13 + 48 + 10 + 1;  // after the code size byte: the first block's length
  ASSERT_GT(f.size(), data + 2);
  EXPECT_EQ(f[data + 1] & 0x1F, 16);  // clear code in the low 5 bits of the first byte
}

TEST_F(GifTest, ColourCountRoundsUpToPowerOfTwo) {
  struct {
    int numcolors, table, packed;
  } cases[] = {{16, 16, 0xD3}, {5, 8, 0xD2}, {2, 2, 0xD0}, {1, 2, 0xD0}, {17, 32, 0xD4}, {256, 256, 0xD7}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.numcolors);
    fill_random(1, c.numcolors);
    std::string path = dir + "/count.gif";
    remove(path.c_str());
    ASSERT_EQ(encode(path, 16, 16, c.numcolors), GIF_RESULT_OK);
    std::vector<unsigned char> f = read_bytes(path);
    EXPECT_EQ(f[10], c.packed);
    Decoded g;
    int count = 0;
    ASSERT_TRUE(giflib_decode(path, &g, &count));
    EXPECT_EQ(count, c.table);
  }
  EXPECT_EQ(BitsNeeded(0), 0);
  EXPECT_EQ(BitsNeeded(3), 2);
  EXPECT_EQ(BitsNeeded(9), 4);
  EXPECT_EQ(BitsNeeded(17), 5);
}

// Widths are tried until the compressed data is a whole number of full
// sub-blocks; the file must then go straight from a 255-byte block to the terminator.
TEST_F(GifTest, DataOfWholeSubBlocksEndsWithoutShortBlock) {
  fill_random(9, 16);
  std::string path = dir + "/blocks.gif";
  bool found = false;
  for (int w = 64; w <= 640 && !found; w++) {
    remove(path.c_str());
    ASSERT_EQ(encode(path, w, 40, 16), GIF_RESULT_OK);
    std::vector<unsigned char> f = read_bytes(path);
    size_t end = 0;
    std::vector<int> lens = sub_blocks(f, &end);
    long total = 0;
    for (int n : lens) total += n;
    for (size_t i = 0; i + 1 < lens.size(); i++) ASSERT_EQ(lens[i], 255) << "width " << w;
    ASSERT_EQ(end + 2, f.size());
    if (total % 255 == 0) {
      found = true;
      EXPECT_EQ(lens.back(), 255);
      expect_decodes_to_screen(path, w, 40);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(GifTest, NeverReplacesAnExistingFile) {
  std::string path = dir + "/taken.gif";
  FILE* f = fopen(path.c_str(), "w");
  fputs("keep", f);
  fclose(f);
  errno = 0;
  EXPECT_EQ(GIF_Create(path.c_str(), 640, 480, 16, 6), GIF_RESULT_CREATE);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read_bytes(path).size(), 4u);
  EXPECT_EQ(GIF_Create((dir + "/no/such/folder.gif").c_str(), 640, 480, 16, 6), GIF_RESULT_CREATE);
  // Nothing is open: the later steps report a write failure instead of crashing.
  EXPECT_EQ(GIF_CompressImage(0, 0, -1, -1, pixel), GIF_RESULT_WRITE);
  EXPECT_EQ(GIF_Close(), GIF_RESULT_WRITE);
}

// A full file system, made with a file size limit. Writes are buffered, so a
// big image fails while compressing and a small one only when the file is closed.
TEST_F(GifTest, WriteFailureIsReported) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct {
    rlim_t limit;
    int width, height, compress, close;
  } cases[] = {{1000, 640, 480, GIF_RESULT_WRITE, GIF_RESULT_WRITE}, {100, 32, 32, GIF_RESULT_OK, GIF_RESULT_WRITE}};
  fill_random(3, 16);
  for (auto& c : cases) {
    SCOPED_TRACE(c.limit);
    std::string path = dir + "/full" + std::to_string(c.limit) + ".gif";
    rlimit lim = old;
    lim.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    int r = GIF_Create(path.c_str(), c.width, c.height, 16, 6);
    int rc = GIF_CompressImage(0, 0, -1, -1, pixel);
    int rclose = GIF_Close();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(r, GIF_RESULT_OK);
    EXPECT_EQ(rc, c.compress);
    EXPECT_EQ(rclose, c.close);
  }
}

}  // namespace
