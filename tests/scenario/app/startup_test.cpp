// Start-up: map pictures that cannot be loaded, and the File menu's picture
// item, which needs a picture format in the settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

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
