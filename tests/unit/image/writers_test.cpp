// The BMP, PostScript and GIF dump writers on a test screen, read back by PIL,
// giflib and Ghostscript.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "image/gif.h"
#include "image/writers.h"
#include "io/log.h"
#include "readers.h"

namespace {

// The rows in the order the writers reported them finished. It is cleared before a run whose order
// is checked.
std::vector<int> RowsDone;

// Draws white marks into the screen as the real progress marks do, so a
// writer that reads a row after marking it is caught.
void mark_row(int y) {
  // The writer calls this after each row it reports. The marks cover columns 0 to 4 and 635 to 639
  // of TestScreen itself, which is why expected pixels are taken from Original.
  RowsDone.push_back(y);
  for (int i = 0; i < 5; i++) {
    TestScreen[y][i] = 15;
    TestScreen[y][639 - i] = 15;
  }
}

// The source that the writers share: rows from TestScreen, its palette, and the marking callback.
// A test that needs a grey table sets it in a copy.
const VLdumpsource kSource = {test_getrow, TestPalette, mark_row};

std::string log_text() {
  if (Err_log) fflush(Err_log);
  std::vector<unsigned char> d = read_bytes("error.log");
  return std::string(d.begin(), d.end());
}

class WriterTest : public ::testing::Test {
 protected:
  // Opening the log with "w" empties it, so messages of an earlier test cannot be found by this
  // one. Original is copied last, after the three known pixels are set and before any writer can
  // mark the screen.
  void SetUp() override {
    ASSERT_EQ(init_error_log("w"), 1);
    dir = fresh_dir("writers_out");
    RowsDone.clear();
    fill_mapscreen(11);
    // Known colours for the first pixels: 1 and 2 pack into the BMP byte 0x12, and 1, 2, 15 give
    // the first digits expected in the PostScript data.
    TestScreen[0][0] = 1;
    TestScreen[0][1] = 2;
    TestScreen[0][2] = 15;
    memcpy(Original, TestScreen, sizeof Original);
  }
  // Writes with write(file) into a new file; returns its bytes.
  template <typename F>
  std::vector<unsigned char> write_file(const std::string& name, F write, int* result) {
    std::string path = dir + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    EXPECT_TRUE(f);
    *result = write(f);
    // The file is closed before it is read back, since the last bytes may still be in its buffer.
    fclose(f);
    return read_bytes(path);
  }
  std::string dir;
  unsigned char Original[480][640];
};

// A BMP of positive height stores its bottom row first, so the rows are finished from 479 down to
// 0.
std::vector<int> descending_rows() {
  std::vector<int> v;
  for (int y = 479; y >= 0; y--) v.push_back(y);
  return v;
}

std::vector<int> ascending_rows(int n) {
  std::vector<int> v;
  for (int y = 0; y < n; y++) v.push_back(y);
  return v;
}

// ---------------------------------------------------------------------------
// BMP
// ---------------------------------------------------------------------------

TEST_F(WriterTest, BmpHeaderAndPixels) {
  int ok = 0;
  std::vector<unsigned char> f = write_file(
      "s.bmp", [](FILE* o) { return VLwrite_bmp(o, &kSource); }, &ok);
  ASSERT_EQ(ok, 1);
  // 14 bytes of file header, 40 of picture header, 16 colours of 4 bytes and 480 rows of 320
  // bytes: 54 + 64 + 153600 = 153718.
  ASSERT_EQ(f.size(), 153718u);
  // Numbers are stored low byte first: 0x76, 0x58, 0x02 is 0x025876, or 153718, and the pixel data
  // starts at 118.
  const unsigned char head[54] = {
      'B', 'M', 0x76, 0x58, 0x02, 0,    0,    0, 0,    0,    118, 0, 0, 0,        // file header
      40,  0,   0,    0,    0x80, 0x02, 0,    0, 0xE0, 0x01, 0,   0, 1, 0, 4, 0,  // size, width, height, planes, bits
      0,   0,   0,    0,    0x00, 0x58, 0x02, 0, 0,    0,    0,   0, 0, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0};
  EXPECT_EQ(0, memcmp(f.data(), head, sizeof head));
  // Colour table: blue, green, red, 0; entry 15 is (63, 63, 63), entry 8 (48, 20, 5).
  const unsigned char e15[4] = {252, 252, 252, 0}, e8[4] = {20, 80, 192, 0};
  // Entry 15 begins 15 * 4 = 60 bytes into the table. Levels are four times the palette value, so
  // 63 becomes 252, and entry 8 (48, 20, 5) is stored as 20, 80, 192.
  EXPECT_EQ(0, memcmp(f.data() + 54 + 60, e15, 4));
  EXPECT_EQ(0, memcmp(f.data() + 54 + 32, e8, 4));
  // The top row is stored last, left pixel in the high nibble.
  EXPECT_EQ(f[153718 - 320], 0x12);
  EXPECT_EQ(RowsDone, descending_rows());
  // A picture written without fault leaves nothing in the error log.
  EXPECT_EQ(log_text().find("Struct Sizes"), std::string::npos);

  Decoded p;
  ASSERT_TRUE(pil_decode(dir + "/s.bmp", &p));
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      for (int k = 0; k < 3; k++) ASSERT_EQ(p.at(x, y)[k], 4 * TestPalette[3 * Original[y][x] + k]) << x << "," << y;
}

// ---------------------------------------------------------------------------
// PostScript
// ---------------------------------------------------------------------------

std::vector<std::string> lines_of(const std::vector<unsigned char>& f) {
  // Splits at line feeds and expects the file to end with one, so that the line counts in the
  // layout test are exact.
  std::vector<std::string> lines;
  std::string cur;
  for (unsigned char c : f) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += (char)c;
    }
  }
  EXPECT_TRUE(cur.empty()) << "text after the last line feed";
  return lines;
}

// The result is cut to a whole number, not rounded. Pure red (63, 0, 0) gives 0.31 * 252 = 78.12,
// so 78 or 4e; white gives 249.48, so 249 or f9.
int grey_of(const unsigned char* rgb) { return (int)(0.31 * (4 * rgb[0]) + 0.5 * (4 * rgb[1]) + 0.18 * (4 * rgb[2])); }

struct PsCase {
  int use_color;
  // A colour row has 640 * 3 * 2 = 3840 digits, which is 58 lines of 66 and one of 12. A grey row
  // has 1280, which is 19 lines of 66 and one of 26.
  int lines_per_row;     // 66 digits each, then the short line
  size_t short_line;     // digits of each row's last line
  const char* image_op;  // last line of the prolog before its empty line
  const char* first_pixels;
};

TEST_F(WriterTest, PostScriptLayoutAndRendering) {
  const PsCase cases[] = {{1, 59, 12, "false 3 colorimage", "fc000000fc00fcfcfc"}, {0, 20, 26, "image", "4e7ef9"}};
  for (const PsCase& c : cases) {
    SCOPED_TRACE(c.use_color);
    // The colour pass has left its marks on the screen, so the clean picture goes back before the
    // grey pass.
    memcpy(TestScreen, Original, sizeof TestScreen);
    RowsDone.clear();
    int ok = 0;
    std::string name = c.use_color ? "c.ps" : "g.ps";
    std::vector<unsigned char> f = write_file(
        name, [&](FILE* o) { return VLwrite_ps(o, c.use_color, &kSource); }, &ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(RowsDone, ascending_rows(480));

    std::vector<std::string> lines = lines_of(f);
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-2.0 EPSF-2.0");
    // 546 - 66 = 480 wide and 716 - 76 = 640 high, the screen on its side.
    EXPECT_EQ(lines[2], "%%BoundingBox: 66 76 546 716");
    // The prolog's length is not assumed: the search stops at the image operator, and the data
    // begins after the empty line that follows it.
    size_t first = 0;
    while (first < lines.size() && lines[first] != c.image_op) first++;
    ASSERT_LT(first + 1, lines.size());
    EXPECT_EQ(lines[first + 1], "");
    first += 2;
    // Besides the pixel lines, only the nine trailer lines listed below may follow.
    ASSERT_EQ(lines.size(), first + 480u * c.lines_per_row + 9);
    EXPECT_EQ(lines[first].substr(0, strlen(c.first_pixels)), c.first_pixels);
    for (int r = 0; r < 480; r++)
      for (int l = 0; l < c.lines_per_row; l++) {
        size_t want = l + 1 < c.lines_per_row ? 66 : c.short_line;
        ASSERT_EQ(lines[first + (size_t)r * c.lines_per_row + l].size(), want) << "row " << r << " line " << l;
      }
    const char* trailer[] = {"showpage",
                             "",
                             "% stop using temporary dictionary",
                             "end",
                             "",
                             "% restore original state",
                             "origstate restore",
                             "",
                             "%%Trailer"};
    for (int i = 0; i < 9; i++) EXPECT_EQ(lines[lines.size() - 9 + i], trailer[i]);

    // Landscape on the page: screen column x, row y lands at image (y, 639 - x).
    Decoded g;
    ASSERT_TRUE(gs_render(dir + "/" + name, &g));
    ASSERT_EQ(g.width, 480);
    ASSERT_EQ(g.height, 640);
    int worst = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) {
        const unsigned char* rgb = TestPalette + 3 * Original[y][x];
        const unsigned char* got = g.at(y, 639 - x);
        for (int k = 0; k < 3; k++) {
          // In a grey picture all three channels must carry the same computed brightness.
          int want = c.use_color ? 4 * rgb[k] : grey_of(rgb);
          worst = std::max(worst, std::abs(got[k] - want));
        }
      }
    // Rendering may move a level by one, but no further.
    EXPECT_LE(worst, 1);
  }
}

// A grey table replaces the brightness of its indices; a hatched index draws
// black on every fourth diagonal and white between.
TEST_F(WriterTest, GreyTableSetsLevelsAndHatches) {
  int greys[256];
  // GREY_OWN leaves an index at the brightness of its palette colour. Only 1 and 2 are changed, so
  // column 6, which has colour 15, must still come out as f9.
  for (int& g : greys) g = GREY_OWN;
  greys[1] = 0x42;
  greys[2] = GREY_HATCH;
  // Columns 1 to 5 are hatched, and of these only column 4 is black. In row 1 the black pixel is
  // at column 3: ink falls where x + y is a multiple of 4.
  const unsigned char row0[8] = {1, 2, 2, 2, 2, 2, 15, 11};
  memcpy(TestScreen[0], row0, sizeof row0);
  TestScreen[1][0] = 2;
  TestScreen[1][3] = 2;
  // Works on a copy, so the grey table stays out of the other tests.
  VLdumpsource src = kSource;
  src.grey = greys;
  int ok = 0;
  std::vector<std::string> lines = lines_of(write_file(
      "t.ps", [&](FILE* o) { return VLwrite_ps(o, 0, &src); }, &ok));
  ASSERT_EQ(ok, 1);
  size_t first = 0;
  while (first < lines.size() && lines[first] != "image") first++;
  ASSERT_LT(first + 2 + 20, lines.size());
  const std::string& r0 = lines[first + 2];
  const std::string& r1 = lines[first + 2 + 20];  // a grey row is 20 lines
  const unsigned char* white = TestPalette + 3 * 15;
  char own[3];
  snprintf(own, sizeof own, "%02x", grey_of(white));
  // Two digits a pixel: 42 from the table, three white, one black, one white, then the colour's
  // own grey. The last pair is taken from the output itself, so only columns 0 to 6 are compared.
  EXPECT_EQ(r0.substr(0, 16), std::string("42") + "ff" + "ff" + "ff" + "00" + "ff" + own + r0.substr(14, 2));
  EXPECT_EQ(r1.substr(0, 2), "ff");  // (0, 1): off the diagonal
  EXPECT_EQ(r1.substr(6, 2), "00");  // (3, 1): on it
}

// ---------------------------------------------------------------------------
// GIF
// ---------------------------------------------------------------------------

TEST_F(WriterTest, GifOfTheScreen) {
  std::string path = dir + "/s.gif";
  // VLwrite_gif is given no file: it works on the picture that GIF_Create has opened, so this call
  // must come first and succeed.
  ASSERT_EQ(GIF_Create(path.c_str(), 640, 480, kNUMCOLORS, kCOLORRES), GIF_RESULT_OK);
  ASSERT_EQ(VLwrite_gif(&kSource), 1);
  // Rows 0 to 478 only.
  EXPECT_EQ(RowsDone, ascending_rows(479));  // the last row is not marked
  Decoded g, p;
  ASSERT_TRUE(giflib_decode(path, &g, nullptr));
  ASSERT_TRUE(pil_decode(path, &p));
  ASSERT_EQ(g.width, 640);
  ASSERT_EQ(p.height, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      for (int k = 0; k < 3; k++) {
        // Whole-number division: 63 gives 255 and 32 gives 129.
        int want = TestPalette[3 * Original[y][x] + k] * 255 / 63;
        ASSERT_EQ(g.at(x, y)[k], want) << x << "," << y;
        ASSERT_EQ(p.at(x, y)[k], want) << x << "," << y;
      }
}

// ---------------------------------------------------------------------------
// Write failures
// ---------------------------------------------------------------------------

// /dev/full unbuffered fails at the first write, buffered once the buffer
// spills; the limit case fails only when the last bytes are pushed out.
TEST_F(WriterTest, WriteFailuresAreLoggedAndReported) {
  struct {
    int format;  // 1 BMP, 2 grey PS, 3 colour PS
    int unbuffered;
    const char* message;
  } cases[] = {
      {1, 1, "Error writing Bit Map File Header to file.\n"},
      {1, 0, "Error writing Bit Map pixels to file.\n"},
      {2, 1, "Error writing preamble to greyscale PostScript file.\n"},
      {3, 1, "Error writing preamble to color PostScript file.\n"},
      {3, 0, "Error writing pixel RGB values to PostScript file.\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The log starts anew for each case, and the search begins at its size before the write, so
    // only this case's message can match.
    ASSERT_EQ(init_error_log("w"), 1);
    long before = (long)log_text().size();
    FILE* f = fopen("/dev/full", "wb");
    ASSERT_TRUE(f);
    // The buffer mode has to be set before anything is written to the stream. Without a buffer the
    // header itself fails; with one the headers seem to succeed and a later step reports the
    // error.
    if (c.unbuffered) setvbuf(f, nullptr, _IONBF, 0);
    int ok = c.format == 1 ? VLwrite_bmp(f, &kSource) : VLwrite_ps(f, c.format == 3, &kSource);
    fclose(f);
    EXPECT_EQ(ok, 0);
    EXPECT_NE(log_text().find(c.message, (size_t)before), std::string::npos);
  }
}

TEST_F(WriterTest, FullDiskAtTheLastBytesIsAFailure) {
  // The signal's default action would end the test program; ignored, the write returns an error
  // that the writers can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct {
    rlim_t limit;
    int kind;  // 1 BMP, 2 PS, 4 GIF
    const char* message;
  } cases[] = {
      {153700, 1, "Error writing Bit Map pixels to file.\n"},
      {624700, 2, "Error writing postamble to PostScript file.\n"},
      {10000, 4, "Error compressing GIF file.\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The log is not reopened between these cases, so the search starts at its present end.
    long before = (long)log_text().size();
    std::string path = dir + "/limit" + std::to_string(c.kind);
    rlimit lim = old;
    lim.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    int ok;
    if (c.kind == 4) {
      // The writer runs only if the file was created; otherwise ok is 0 and the missing message
      // shows what happened.
      ok = GIF_Create(path.c_str(), 640, 480, kNUMCOLORS, kCOLORRES) == GIF_RESULT_OK && VLwrite_gif(&kSource);
    } else {
      FILE* f = fopen(path.c_str(), "wb");
      ok = c.kind == 1 ? VLwrite_bmp(f, &kSource) : VLwrite_ps(f, 0, &kSource);
      fclose(f);
    }
    // The limit holds for the whole process, so it is lifted before the log and the test output
    // are needed again.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ok, 0);
    EXPECT_NE(log_text().find(c.message, (size_t)before), std::string::npos);
  }
}

}  // namespace
