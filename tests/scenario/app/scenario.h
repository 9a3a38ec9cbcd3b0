// Driving the whole program: a fresh copy of the run folder, scripts written
// by the names of the interface file, runs of corvenna-headless, PNG shots,
// and simulation files read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// [SECTION] Screen positions from drovan.inf
struct Point {
  int x, y;
};

struct Rect {
  int x, y, w, h;
  Point centre() const { return {x + w / 2, y + h / 2}; }
};

// The layout of one interface file. Buttons, drag areas and fields are
// relative to the window declared before them; popup menus are absolute.
class Layout {
 public:
  explicit Layout(const std::string& inf_path);
  Rect window(const std::string& name) const;
  // Screen rectangle of a button or drag area of window win.
  Rect button_rect(const std::string& win, const std::string& name) const;
  Point button(const std::string& win, const std::string& name) const { return button_rect(win, name).centre(); }
  // Field rectangle as declared (window-relative).
  Rect field(const std::string& name) const;
  // A field placed inside window win, in screen coordinates.
  Rect field_on(const std::string& win, const std::string& name) const;
  // Centre of a popup menu's row; row counts the visible items from 0.
  Point menu_row(const std::string& popup, int row) const;
  // Centre of a named item, every item of the menu visible.
  Point menu_item(const std::string& popup, const std::string& item) const;
  // A palette colour (aliases followed) as 0xRRGGBB of the presented screen.
  uint32_t colour(const std::string& name) const;

 private:
  struct Named {
    std::string owner, name;
    Rect r;
  };
  std::vector<Named> windows_, buttons_, fields_, popups_, items_;
  std::vector<std::pair<std::string, uint32_t>> palette_;
  std::vector<std::pair<std::string, std::string>> aliases_;
};

// The layout of the shipped interface file.
const Layout& shipped_layout();

// [SECTION] Scripts
class Script {
 public:
  Script& click(Point p);
  Script& move(Point p);
  Script& drag(Point from, Point to);
  Script& key(const std::string& k);
  Script& tick(int n = 2);
  Script& shot(const std::string& file);
  Script& line(const std::string& text);
  // Closes the introduction window that the program starts with.
  Script& close_intro();
  // Opens popup menu button win/button and chooses popup item.
  Script& menu(const std::string& win, const std::string& button, const std::string& popup, const std::string& item);
  Script& decade(int item);  // 0: the 1950s .. 3: the 1980s
  // Opens the pick list, clicks the list rows of the first page, presses Done.
  Script& pick(const std::vector<int>& rows);
  Script& run_model();
  // File menu, Save simulation, the slot (Replace when it is used), OK on the alert.
  Script& save(int slot = 0, bool replace = false);
  // File menu, Load simulation, the slot (Load when a run on the screen is
  // not saved); no alert handled.
  Script& load(int slot = 0, bool over_a_run = false);
  // The pull window: drag a slot's target or importance knob from the middle
  // of its slider to place 0 .. places-1 (see below).
  Script& drag_target(int slot, int place);
  Script& drag_importance(int slot, int place);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The sliders of the pull window: a knob at place k lies at pull-window
// x = first + 1 + k; a slider of width w has w - 3 places.
struct Slider {
  int first, width;
  int places() const { return width - 3; }
  int x(int place) const { return first + 1 + place; }
};
Slider target_slider();
Slider importance_slider();

// The places the standard road drags to: slot 0's target, slot 1's importance.
int road_target_place();
int road_importance_place();

// The standard road: intro closed, the 1970s, three statistics, one target
// and one importance dragged, the model run.
Script road_of_the_seventies();

// Centre of a slot's row in the simulation dialog.
Point slot_row(int slot);

// [SECTION] Runs
struct RunResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out, err;
  int bells() const;
};

// A temporary copy of data/ (BIN, DBASE, INFO), removed at destruction;
// with CV_KEEP_RUNS=dir set it is moved to dir/SUITE.TEST.N instead, so that
// the files of two builds' runs can be compared.
class RunFolder {
 public:
  RunFolder();
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::string& root() const { return root_; }
  std::string bin() const { return root_ + "/BIN"; }
  std::string file(const std::string& name) const { return bin() + "/" + name; }
  // Replaces the value of key in BIN/config.rck.
  void set_config(const std::string& key, const std::string& value) const;
  // Runs the headless program in BIN with the script; with a limit, no file
  // the program writes can grow past that many bytes.
  RunResult run(const Script& script, long file_size_limit = 0) const;

 private:
  std::string root_;
};

// [SECTION] Files
// Equal byte strings, or where they first differ.
::testing::AssertionResult same_bytes(const std::string& a, const std::string& b);
std::string read_file(const std::string& path);
// The output lines of tests/scenario/app/filecheck.py with args (a shell
// word list); a failing run fails the test.
std::vector<std::string> filecheck(const std::string& args);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

// An RGB image; pixel values 0xRRGGBB.
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
  std::vector<uint32_t> crop(const Rect& r) const;
  bool contains(const Rect& r, uint32_t colour) const;
};
Image read_png(const std::string& path);

// The fields of a simulation file the tests look at.
struct SimRank {
  int stat;
  double target, min, max, weight;
  int targpos, imppos;
};
struct SimFile {
  std::string bytes;
  int savemsg = 0, n = 0, datatype = 0, drawpulls = 0, dataloaded = 0, modelrun = 0;
  SimRank varstats[5] = {};
  double khat = 0;
  SimRank modelstats[10] = {};  // of the last run: stat, min, max, target (in units), weight
  std::string decadestring;
  int decadenumber = 0;
  std::vector<double> decadevalues;  // 3139 entries
  // Where a county statistic's mean lies in its range, from the catalogue
  // stored in the file: the target a newly chosen statistic starts at.
  double county_mean_fraction(int stat) const;
  // The label of a statistic of the stored catalogue, and the target of a
  // slot in its units, over the range of the file's geography.
  std::string label(int stat) const;
  double target_value(int slot) const;
  double range_end(int stat, bool high) const;
};
SimFile read_simfile(const std::string& path);

// Column col (0: index, 1: net migration, 2..: statistics) of a shipped
// data file, by position; -999 where the file has no value.
std::vector<double> shipped_column(const std::string& name, int col);

// Column 1 (net migration) of a shipped data file, by position.
std::vector<double> shipped_net_migration(const std::string& name);
