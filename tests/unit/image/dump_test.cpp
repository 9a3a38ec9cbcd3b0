// VLdumpscreen on the headless surface: the numbered names, the three
// formats read back, the progress marks, the restored drawing state and the
// redraw, and every failure message.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "image/dump.h"
#include "io/log.h"
#include "platform/platform.h"
#include "readers.h"
#include "ui/colours.h"
#include "ui/loader.h"
#include "ui/public.h"

namespace {

// The redraw repaints the screen, as the program's does; it notes whether the
// dump left its progress marks at both edges.
int Redraws = 0;
int MarkedRedraws = 0;
bool KillInRedraw = false;
void paint_screen();
int redraw() {
  if (KillInRedraw) raise(SIGKILL);
  Redraws++;
  if (VLPget_pixel(4, 200) == VLconvertcolor("white") && VLPget_pixel(636, 200) == VLconvertcolor("white"))
    MarkedRedraws++;
  paint_screen();
  return 1;
}

}  // namespace

static IntrFunction Commands[] = {{"redraw", cmd_plain<redraw>}};
// The comma expression runs VLsetcommands while statics are initialised, before the suite loads
// the interface that names redraw. Commands stands above it because statics in one source are
// initialised in order.
static const bool CommandsRegistered = (VLsetcommands(Commands, 1), true);

namespace {

// Indices 8..15 are the test palette's colours 8..15; 0..7 are the defaults.
const char* const kInterface =
    "palette\n"
    "(c8 48 20 5)\n(c9 10 40 60)\n(c10 33 1 50)\n(c11 7 55 21)\n"
    "(c12 60 30 12)\n(c13 25 25 62)\n(c14 5 12 18)\n(c15 63 63 63)\n"
    "end\n"
    "redrawfunc(redraw)\n"
    "window(root 0 0 640 480 black lgray dgray 2 1 0)\n"
    "window(panel 100 100 200 100 black white black 1 1 0)\n";

// Opens the clip to the whole surface first, so that a smaller clip left by a window cannot cut
// the rows. The saved cw goes back at the end, so a repaint leaves that field as it found it.
void paint_screen() {
  int cw = InfState.cw;
  VLPset_clip_rect(0, 0, VLP_WIDTH, VLP_HEIGHT);
  for (int y = 0; y < 480; y++) VLPfastrow(0, y, TestScreen[y], 640);
  InfState.cw = cw;
}

const char* const kFinal = "Error:  Screen not copied to output file.\n";

class DumpTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite: it writes the interface and an empty script into the current
  // folder, then starts the interface from them. The tests share the loaded palette and windows,
  // and SetUp puts the rest back before each one.
  static void SetUpTestSuite() {
    FILE* f = fopen("dump.inf", "w");
    fputs(kInterface, f);
    fclose(f);
    f = fopen("dump.script", "w");
    fclose(f);
    // Static storage keeps the argument strings and the array valid after this function returns.
    static char prog[] = "test_image_dump";
    static char script[] = "dump.script";
    static char* argv[] = {prog, script, nullptr};
    static VLPstartargs args = {2, argv};
    VLinterfaceinit("Corvenna dump test", "dump.inf", 1, "w", G640x480x16, &args);
    VLlog_set_fatal_wait_ms(0);
  }

  // Gives each test a new folder, a known screen and a known drawing state. Window panel and
  // colour 3 are what expect_state_restored looks for later, so the two must be changed together.
  void SetUp() override {
    dir = fresh_dir("dump_out");
    base = dir + "/pelnor";
    // The screen: two maps; its colours through the loaded palette.
    fill_mapscreen(21);
    paint_screen();
    // Expected colours come from the palette the interface really loaded, since the definition
    // gives only entries 8 to 15 and the map screen also uses 0 and 7.
    memcpy(TestPalette, Interface_Palette, sizeof TestPalette);
    VLsetcurrentnamedwindow("panel");
    VLsetcolor(3);
    Redraws = 0;
    MarkedRedraws = 0;
    // Taken last, so that new_log leaves out whatever the setup or an earlier test logged.
    log_start = log_text().size();
  }

  // The log is still open for writing, so its buffer is flushed before the file is read from disk.
  std::string log_text() {
    if (Err_log) fflush(Err_log);
    std::vector<unsigned char> d = read_bytes("error.log");
    return std::string(d.begin(), d.end());
  }
  std::string new_log() { return log_text().substr(log_start); }

  // The default text is four bytes long. Tests later check for a size of 4 to see that a file
  // already there was left alone.
  void touch(const std::string& path, const char* text = "keep") {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    fputs(text, f);
    fclose(f);
  }

  // VLdumpscreen receives the base name in a buffer and writes the finished name back into it. The
  // buffer is copied out on failure too, so tests can see whether a number was chosen.
  int dump(int type, std::string* name) {
    BigString fname;
    snprintf(fname, sizeof fname, "%s", base.c_str());
    int ok = VLdumpscreen(fname, type);
    *name = fname;
    return ok;
  }

  void expect_state_restored() {
    char wname[VL_CONTROL_TEXT];
    EXPECT_STREQ(VLgetcurrentwindowname(wname), "panel");
    EXPECT_EQ(VLgetcolor(), 3);
  }

  std::string dir, base;
  size_t log_start = 0;
};

// Colours of a decoded picture against the screen, scaled by scale(palette value).
template <typename Scale>
void expect_screen(const Decoded& d, Scale scale) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 480);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      for (int k = 0; k < 3; k++)
        ASSERT_EQ(d.at(x, y)[k], scale(TestPalette[3 * TestScreen[y][x] + k])) << x << "," << y;
}

TEST_F(DumpTest, NumberingIsPerExtensionAndSkipsWhatExists) {
  touch(base + "00.bmp");
  touch(base + "01.bmp");
  touch(base + "02.bmp");
  std::string name;
  ASSERT_EQ(dump(BMP_16, &name), 1);
  EXPECT_EQ(name, base + "03.bmp");
  Decoded d;
  ASSERT_TRUE(pil_decode(name, &d));
  // BMP levels are four times the palette value, so 63 becomes 252. The GIF below uses v * 255 /
  // 63, where 63 becomes 255.
  expect_screen(d, [](int v) { return 4 * v; });
  for (const char* n : {"00", "01", "02"}) EXPECT_EQ(read_bytes(base + n + ".bmp").size(), 4u) << n;

  // Only .bmp names are taken so far, so the GIF starts at 00. The two PostScript types share one
  // extension, so the second of them gets 01.
  ASSERT_EQ(dump(GIF_16, &name), 1);
  EXPECT_EQ(name, base + "00.gif");
  ASSERT_TRUE(giflib_decode(name, &d, nullptr));
  expect_screen(d, [](int v) { return v * 255 / 63; });

  ASSERT_EQ(dump(PS_GRAY, &name), 1);
  EXPECT_EQ(name, base + "00.ps");
  ASSERT_EQ(dump(PS_COLOR, &name), 1);
  EXPECT_EQ(name, base + "01.ps");
  ASSERT_TRUE(gs_render(name, &d));
  ASSERT_EQ(d.width, 480);
  int worst = 0;
  // The page is turned: screen pixel (x, y) is found at (y, 639 - x), so the top left corner (0,
  // 0) lands at (0, 639). One level of difference is allowed for rendering.
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      for (int k = 0; k < 3; k++)
        worst = std::max(worst, std::abs(d.at(y, 639 - x)[k] - 4 * TestPalette[3 * TestScreen[y][x] + k]));
  EXPECT_LE(worst, 1);

  // Four pictures, one redraw each, and the marks were still on the screen every time.
  EXPECT_EQ(Redraws, 4);
  EXPECT_EQ(MarkedRedraws, 4);
  expect_state_restored();
}

// A dangling link is a name in use: it is neither followed nor replaced.
TEST_F(DumpTest, NeverWritesThroughAnExistingName) {
  std::filesystem::create_symlink("elsewhere.gif", base + "00.gif");
  std::string name;
  ASSERT_EQ(dump(GIF_16, &name), 1);
  EXPECT_EQ(name, base + "01.gif");
  // Writing through the link would have created this target.
  EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere.gif"));
  std::filesystem::create_symlink("elsewhere.bmp", base + "00.bmp");
  ASSERT_EQ(dump(BMP_16, &name), 1);
  EXPECT_EQ(name, base + "01.bmp");
  EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere.bmp"));
}

TEST_F(DumpTest, InvalidTypes) {
  for (int type : {(int)NO_FILE, 6, -1}) {
    std::string name;
    EXPECT_EQ(dump(type, &name), 0);
    EXPECT_EQ(name, base);
  }
  EXPECT_EQ(new_log(),
            "Invalid screen save file type.\nInvalid screen save file type.\nInvalid screen save file type.\n");
  EXPECT_EQ(Redraws, 0);
}

TEST_F(DumpTest, FileCannotBeCreated) {
  for (int type : {BMP_16, PS_COLOR, GIF_16}) {
    SCOPED_TRACE(type);
    // Moved forward on each pass, so the exact comparison below sees only the messages of this
    // type.
    log_start = log_text().size();
    // The parent folder does not exist, so opening fails for a reason other than a taken name. The
    // search stops at 00 and the name keeps that number.
    base = dir + "/missing/pelnor";
    std::string name;
    EXPECT_EQ(dump(type, &name), 0);
    const char* ext = type == BMP_16 ? ".bmp" : type == GIF_16 ? ".gif" : ".ps";
    EXPECT_EQ(name, base + "00" + ext);
    EXPECT_EQ(new_log(),
              "Cannot open graphics output file |" + base + "00" + ext + "|: No such file or directory\n" + kFinal);
  }
  EXPECT_EQ(Redraws, 0);
  expect_state_restored();
}

TEST_F(DumpTest, AllHundredNamesTaken) {
  char n[8];
  for (int i = 0; i <= 99; i++) {
    snprintf(n, sizeof n, "%02d", i);
    touch(base + n + ".ps");
  }
  std::string name;
  EXPECT_EQ(dump(PS_GRAY, &name), 0);
  EXPECT_EQ(name, base);
  EXPECT_EQ(new_log(),
            "No free picture number (00–99) for |" + base + "NN.ps|: move or delete old pictures.\n" + kFinal);
  EXPECT_FALSE(std::filesystem::exists(base + "100.ps"));
  EXPECT_EQ(read_bytes(base + "99.ps").size(), 4u);
  int error = 0;
  EXPECT_EQ(VLdumpscreen_as(base, PS_GRAY, nullptr, &error), 0);
  EXPECT_EQ(VLdump_failure_text(error), "no free picture number (00–99): move or delete old pictures");
}

// A folder name far longer than a BigString holds.
TEST_F(DumpTest, ABaseNameOfAnyLength) {
  std::string deep = dir;
  for (int i = 0; i < 4; i++) {
    deep += "/" + std::string(40, (char)('a' + i));
    std::filesystem::create_directory(deep);
  }
  std::string written;
  int error = -5;
  ASSERT_EQ(VLdumpscreen_as(deep + "/corvenna", PNG_256, &written, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(written, deep + "/corvenna00.png");
  EXPECT_GT(read_bytes(written).size(), 100u);
}

// A program killed while it writes a picture leaves a temporary file (which
// the next start removes), never a torn picture under the number.
TEST_F(DumpTest, AKilledPictureLeavesItsNumberFree) {
  const pid_t kid = fork();
  ASSERT_GE(kid, 0);
  if (kid == 0) {
    KillInRedraw = true;  // the redraw comes once every row is written, before the rename
    std::string name;
    dump(BMP_16, &name);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(kid, &status, 0), kid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(std::filesystem::exists(base + "00.bmp"));
  int temporaries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(e.path().extension(), ".tmp") << e.path();
    temporaries++;
  }
  EXPECT_EQ(temporaries, 1);
  std::string name;
  EXPECT_EQ(dump(BMP_16, &name), 1);
  EXPECT_EQ(name, base + "00.bmp");
}

// A full file system, made with a file size limit (far above the size of the
// error log, which it limits too): the writer's message, the reason, the
// final message, result 0, the drawing state back; only the GIF redraws. The
// partial file is gone and the next picture takes its number.
TEST_F(DumpTest, FullDisk) {
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which is the
  // "File too large" in the expected text.
  signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct {
    int type;
    rlim_t limit;
    const char* message;
    int redraws;
  } cases[] = {
      {BMP_16, 100000, "Error writing Bit Map pixels to file.\n", 0},
      {PS_GRAY, 100000, "Error writing pixel RGB values to PostScript file.\n", 0},
      {GIF_16, 10000, "Error compressing GIF file.\n", 1},
      {GIF_16, 0, "Error closing GIF file.\n", 1},  // limit: just below the whole file
  };
  std::string good;
  // A complete GIF is made first to learn its size. The screen stays the same, so a limit 10 bytes
  // below that size fails only near the very end.
  ASSERT_EQ(dump(GIF_16, &good), 1);
  const rlim_t gif_size = read_bytes(good).size();
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_start = log_text().size();
    Redraws = 0;
    rlimit lim = old;
    // Only the soft limit is lowered, so the old value can be set again without special rights. A
    // limit of 0 in the table selects the measured size less 10.
    lim.rlim_cur = c.limit ? c.limit : gif_size - 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    std::string name;
    int ok = dump(c.type, &name);
    // The limit covers every file the process writes, so it is lifted before the log is read and
    // before the next dump.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ok, 0);
    EXPECT_NE(new_log().find(std::string(c.message) + "Picture |" + name +
                             "| not written (File too large), the partial file removed.\n" + kFinal),
              std::string::npos)
        << new_log();
    EXPECT_EQ(Redraws, c.redraws);
    expect_state_restored();
    EXPECT_FALSE(std::filesystem::exists(name));
    std::string next;
    EXPECT_EQ(dump(c.type, &next), 1);
    EXPECT_EQ(next, name) << "the number is free again";
    std::filesystem::remove(next);
  }
}

}  // namespace
