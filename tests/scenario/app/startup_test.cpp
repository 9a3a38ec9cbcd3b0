// Start-up: map pictures that cannot be loaded, and the File menu's picture
// item, which needs a picture format in the settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "reference.h"
#include "scenario.h"

namespace {

const Layout& L = shipped_layout();

// config.rck without the line of key.
void drop_config_key(const RunFolder& f, const std::string& key) {
  std::istringstream in(read_file(f.file("config.rck")));
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) != 0) out += line + "\n";
  write_file(f.file("config.rck"), out);
}

// The runs of a picture file: the byte offset of each run and its code.
struct PicRun {
  size_t at;
  unsigned code;
};
std::vector<PicRun> runs_of(const std::string& b) {
  const unsigned kind = (unsigned char)b[3], rows = (unsigned char)b[4] | (unsigned char)b[5] << 8;
  const size_t size = kind == 0x84 ? 1 : kind == 0x90 ? 3 : 2;
  std::vector<PicRun> runs;
  auto byte = [&](size_t i) { return (unsigned)(unsigned char)b[i]; };
  size_t at = 8 + 2 * (rows + 1);
  for (unsigned r = 1; r <= rows; r++) {
    const size_t n = byte(8 + 2 * r) | byte(9 + 2 * r) << 8;
    for (size_t i = at; i < at + n; i += size) {
      const unsigned code = kind == 0x8C   ? (byte(i) | byte(i + 1) << 8) & 0x0FFF
                            : kind == 0x88 ? byte(i + 1)
                            : kind == 0x90 ? byte(i + 1) | byte(i + 2) << 8
                                           : byte(i) & 0x0F;
      runs.push_back({i, code});
    }
    at += n;
  }
  return runs;
}

// Flips one bit of the picture file: in the code of the first run that
// pick(runs, run) chooses, bit of the run's bytes.
void flip_code_bit(const RunFolder& f, const char* name,
                   const std::function<bool(const std::vector<PicRun>&, const PicRun&)>& pick, size_t byte, int bit) {
  const std::string path = f.root() + "/DBASE/" + name;
  std::string b = read_file(path);
  const std::vector<PicRun> runs = runs_of(b);
  for (const PicRun& r : runs)
    if (pick(runs, r)) {
      b[r.at + byte] = (char)(b[r.at + byte] ^ (1 << bit));
      write_file(path, b);
      return;
    }
  ADD_FAILURE() << "no run to spoil in " << name;
}

int runs_with_code(const std::vector<PicRun>& runs, unsigned code) {
  int n = 0;
  for (const PicRun& r : runs) n += r.code == code;
  return n;
}

}  // namespace

TEST(StartUp, MapPicturesThatCannotBeLoadedEndTheProgram) {
  const struct {
    const char* what;
    std::function<void(const RunFolder&)> spoil;
    const char* message;
  } cases[] = {
      {"no county map in the settings", [](const RunFolder& f) { drop_config_key(f, "countiesmapfile"); },
       "Unable to open counties map ||: config.rck sets no countiesmapfile=\n"},
      {"state map missing", [](const RunFolder& f) { std::remove((f.root() + "/DBASE/state.pic").c_str()); },
       "Unable to open states map |state.pic|: No such file or directory, looked for as |../DBASE/state.pic|\n"},
      {"county map of a bare header",
       [](const RunFolder& f) { write_file(f.root() + "/DBASE/county.pic", std::string(8, '\0')); },
       "Unable to initialize counties map |../DBASE/county.pic|: not a run-length picture (unknown tag)\n"},
      // One bit flipped on the disk: the map would show a wrong place.
      {"county code past the last county",
       [](const RunFolder& f) {
         flip_code_bit(
             f, "county.pic",
             [](const std::vector<PicRun>&, const PicRun& r) { return r.code >= 1100 && r.code < 2048; }, 1, 3);
       },
       "Unable to initialize counties map |../DBASE/county.pic|: a place number past the last place\n"},
      {"county drawn under another's number",
       [](const RunFolder& f) {
         flip_code_bit(
             f, "county.pic",
             [](const std::vector<PicRun>& runs, const PicRun& r) {
               return r.code > 1 && runs_with_code(runs, r.code) == 1;
             },
             0, 0);
       },
       "Unable to initialize counties map |../DBASE/county.pic|: a place that is missing from the map\n"},
      {"state code past the last state",
       [](const RunFolder& f) {
         flip_code_bit(
             f, "state.pic", [](const std::vector<PicRun>&, const PicRun& r) { return r.code > 0; }, 1, 7);
       },
       "Unable to initialize states map |../DBASE/state.pic|: a place number past the last place\n"},
      {"state map with a byte after its last row",
       [](const RunFolder& f) {
         const std::string path = f.root() + "/DBASE/state.pic";
         write_file(path, read_file(path) + std::string(1, '\0'));
       },
       "Unable to initialize states map |../DBASE/state.pic|: bytes after its last row\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f;
    c.spoil(f);
    Script s;
    s.tick(1).shot("never.png");
    RunResult r = f.run(s);
    EXPECT_EQ(r.status, 255) << r.err;
    EXPECT_NE(read_file(f.file("error.log")).find(c.message), std::string::npos) << read_file(f.file("error.log"));
    EXPECT_FALSE(file_exists(f.file("never.png")));
  }
}

// The File menu's second row is "Save screen picture..." with a picture format;
// without one that item is hidden and the row is "Load simulation...", whose
// dialog shows help message 20.
TEST(StartUp, ThePictureItemNeedsAPictureFormat) {
  for (bool format : {true, false}) {
    SCOPED_TRACE(format ? "PNG" : "no format");
    RunFolder f;
    if (!format) drop_config_key(f, "graphfileformat");
    Script s;
    s.close_intro();
    s.click(L.button("controls", "filebtn")).click(L.menu_row("quit", 1)).shot("after.png");
    RunResult r = f.run(s);
    ASSERT_EQ(r.status, 0) << r.err;
    const bool dialog = read_png(f.file("after.png")).crop(L.window("message")) == expected_message(15);
    const bool slots = read_png(f.file("after.png")).crop(L.window("message")) == expected_message(20);
    EXPECT_EQ(dialog, format);
    EXPECT_EQ(slots, !format);
  }
}

// A decade's data file damaged on the disk, chosen in the middle of a
// session: an alert names the file and its fault, and once it is closed the
// screen is the one before the choice; the program goes on.
TEST(DecadeFile, ADamagedFileIsRefusedAndTheSessionGoesOn) {
  RunFolder f;
  const std::string path = f.root() + "/DBASE/80county.dat";
  // The net migration of the fifth county (line 10) not a number.
  std::string data = read_file(path);
  size_t line = 0;
  for (int i = 1; i < 10; i++) line = data.find('\n', line) + 1;
  const size_t field = data.find('|', line) + 1;
  data.replace(field, data.find('|', field) - field, "nan");
  write_file(path, data);
  Script s;
  s.close_intro().decade(2).shot("before.png").decade(3).shot("alert.png");
  s.click(L.button("alert", "okay")).shot("after.png");
  RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = read_file(f.file("error.log"));
  EXPECT_NE(log.find("Decade data file |../DBASE/80county.dat| refused; the session goes on as it was\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(same_bytes(read_file(f.file("after.png")), read_file(f.file("before.png"))));
  EXPECT_EQ(read_png(f.file("alert.png")).crop(L.window("alert")),
            expected_alert_text({"This decade's data file is damaged:", "../DBASE/80county.dat",
                                 "Field 2 is not a finite number at line 10",
                                 "It was not loaded; the screen stays as it was."}));
}
