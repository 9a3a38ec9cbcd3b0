// Run folders, scripts by name, headless runs, PNG shots and simulation files.
#include "scenario.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// [SECTION] Interface file
namespace {

// The three numbers below feed Layout::menu_row, which works out where a popup row lies from the
// interface file alone, without looking at the screen.
constexpr int MENU_ROW_HT = 15;  // popup rows
constexpr int MENU_TOP = 3;      // first row below the menu's top edge
constexpr int MENU_ITEM_X = 20;  // inside every item's text

// Names match without regard to case. The casts keep tolower defined for bytes above 127, which a
// signed char would pass as negative numbers.
bool iequal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

// The text before a '#' that lies outside |...|.
std::string strip_comment(const std::string& line) {
  // Each bar flips the state, so a '#' inside a label is text. After a bar that is never closed,
  // the rest of the line is kept whole.
  bool inbar = false;
  for (size_t i = 0; i < line.size(); i++) {
    if (line[i] == '|') inbar = !inbar;
    if (line[i] == '#' && !inbar) return line.substr(0, i);
  }
  return line;
}

// "keyword(name |label| a b c ...)" -> keyword, name, the numbers after name (and label).
struct Statement {
  std::string keyword, name;
  std::vector<int> nums;
};

// Returns false only for text without a '('. Missing numbers are no error here: nums just comes
// out shorter, and the caller checks its length.
bool parse_statement(const std::string& text, Statement* st) {
  size_t open = text.find('(');
  if (open == std::string::npos) return false;
  size_t k = text.find_first_not_of(" \t");
  st->keyword = text.substr(k, open - k);
  while (!st->keyword.empty() && std::isspace((unsigned char)st->keyword.back())) st->keyword.pop_back();
  std::string rest = text.substr(open + 1);
  std::istringstream in(rest);
  in >> st->name;
  std::string tail;
  std::getline(in, tail);
  size_t p = tail.find_first_not_of(" \t");
  // A label is skipped only when it comes straight after the name. Its own digits must not be
  // taken for coordinates; a label without its closing bar leaves no numbers at all.
  if (p != std::string::npos && tail[p] == '|') {
    size_t q = tail.find('|', p + 1);
    tail = q == std::string::npos ? "" : tail.substr(q + 1);
  }
  std::istringstream nums(tail);
  std::string w;
  st->nums.clear();
  while (nums >> w) {
    char* end;
    long v = std::strtol(w.c_str(), &end, 10);
    // The first word that is not a number ends the list. The last number may carry the closing
    // bracket, so "15)" still counts as 15, while "15x" stops the reading.
    if (end == w.c_str() || (*end && *end != ')')) break;
    st->nums.push_back((int)v);
  }
  return true;
}

}  // namespace

// Reads the interface file in one pass in which order matters: a button or field belongs to the
// last window above it, a menu item to the last popup. Rectangles are stored as written, relative
// to their window, and become screen positions only in the lookups.
Layout::Layout(const std::string& inf_path) {
  std::ifstream in(inf_path);
  if (!in) throw std::runtime_error("cannot read " + inf_path);
  // These two stand ahead of the file's own entries, and colour() takes the first match, so a
  // palette line named black or white does not replace them.
  palette_ = {{"black", 0x000000}, {"white", 0xFCFCFC}};
  std::string line, window;
  bool inpalette = false;
  while (std::getline(in, line)) {
    std::string t = strip_comment(line);
    size_t b = t.find_first_not_of(" \t\r");
    if (b == std::string::npos) continue;
    t = t.substr(b);
    while (!t.empty() && std::isspace((unsigned char)t.back())) t.pop_back();
    // From here to "end" each line is a colour entry and is not parsed as a statement.
    if (t == "palette") {
      inpalette = true;
      continue;
    }
    if (inpalette) {
      if (t == "end") {
        inpalette = false;
        continue;
      }
      // Without a '(' find gives npos, and adding 1 wraps to 0, so the whole line is read as the
      // entry.
      std::istringstream e(t.substr(t.find('(') + 1));
      std::string name;
      int r, g, bl;
      // Components are scaled by 4 and packed as 0xRRGGBB: 63 0 32 becomes 252, 0, 128, that is
      // 0xFC0080. An entry that lacks a name or a number is passed over.
      if (e >> name >> r >> g >> bl) palette_.push_back({name, (uint32_t)((r * 4) << 16 | (g * 4) << 8 | (bl * 4))});
      continue;
    }
    Statement st;
    if (!parse_statement(t, &st)) continue;
    // Fewer than four numbers give an empty rectangle instead of an error.
    auto rect = [&](size_t at) {
      return st.nums.size() >= at + 4 ? Rect{st.nums[at], st.nums[at + 1], st.nums[at + 2], st.nums[at + 3]}
                                      : Rect{0, 0, 0, 0};
    };
    if (st.keyword == "window") {
      window = st.name;
      windows_.push_back({"", st.name, rect(0)});
    } else if (st.keyword == "button" || st.keyword == "buttons" || st.keyword == "dragarea") {
      buttons_.push_back({window, st.name, rect(0)});
    } else if (st.keyword == "field") {
      fields_.push_back({window, st.name, rect(0)});
    } else if (st.keyword == "popup") {
      // A popup ends the current window; buttons that follow have no owner until the next window
      // statement.
      window = "";
      popups_.push_back(
          {"", st.name, {st.nums.size() > 1 ? st.nums[0] : 0, st.nums.size() > 1 ? st.nums[1] : 0, 0, 0}});
    } else if (st.keyword == "plabel" && !popups_.empty()) {
      // File order is kept because menu_item counts these entries to find an item's row.
      items_.push_back({popups_.back().name, st.name, {}});
    } else if (st.keyword == "alias") {
      std::istringstream a(t.substr(t.find('(') + 1));
      std::string from, to;
      a >> from >> to;
      // The stream splits at blanks only, so the target's name arrives with the closing bracket
      // attached.
      if (!to.empty() && to.back() == ')') to.pop_back();
      aliases_.push_back({from, to});
    }
  }
}

Rect Layout::window(const std::string& name) const {
  for (const auto& w : windows_)
    if (iequal(w.name, name)) return w.r;
  throw std::runtime_error("no window " + name);
}

// Returns screen coordinates: a button at 10,5 in a window at 100,50 comes out at 110,55. Size is
// unchanged. An unknown window or button throws, so a misspelt name ends the test instead of
// clicking somewhere else.
Rect Layout::button_rect(const std::string& win, const std::string& name) const {
  Rect w = window(win);
  for (const auto& b : buttons_)
    if (iequal(b.owner, win) && iequal(b.name, name)) return {w.x + b.r.x, w.y + b.r.y, b.r.w, b.r.h};
  throw std::runtime_error("no button " + win + "/" + name);
}

// Searches by name alone, whatever window the field was read under, and returns the first match
// relative to its window. field_on adds the origin of the window the caller names.
Rect Layout::field(const std::string& name) const {
  for (const auto& f : fields_)
    if (iequal(f.name, name)) return f.r;
  throw std::runtime_error("no field " + name);
}

Rect Layout::field_on(const std::string& win, const std::string& name) const {
  Rect w = window(win), f = field(name);
  return {w.x + f.x, w.y + f.y, f.w, f.h};
}

// Aims at the middle of a row, counted from 0. Row 2 lies 3 + 15 * 2 + 7 = 40 pixels below the
// popup's top.
Point Layout::menu_row(const std::string& popup, int row) const {
  for (const auto& p : popups_)
    if (iequal(p.name, popup)) return {p.r.x + MENU_ITEM_X, p.r.y + MENU_TOP + MENU_ROW_HT * row + MENU_ROW_HT / 2};
  throw std::runtime_error("no popup " + popup);
}

// Only items of this popup advance the row, so its third item gives row 2 however many items other
// popups have.
Point Layout::menu_item(const std::string& popup, const std::string& item) const {
  int row = 0;
  for (const auto& it : items_) {
    if (!iequal(it.owner, popup)) continue;
    if (iequal(it.name, item)) return menu_row(popup, row);
    row++;
  }
  throw std::runtime_error("no menu item " + popup + "/" + item);
}

// Follows aliases until a name has none, then looks it up in the palette. An alias may lead to
// another alias; the limit of 8 steps ends a chain that runs in a circle. The error quotes the
// name asked for, not the one reached.
uint32_t Layout::colour(const std::string& name) const {
  std::string n = name;
  for (int hops = 0; hops < 8; hops++) {
    bool followed = false;
    for (const auto& a : aliases_)
      if (iequal(a.first, n)) {
        n = a.second;
        followed = true;
        break;
      }
    if (!followed) break;
  }
  for (const auto& p : palette_)
    if (iequal(p.first, n)) return p.second;
  throw std::runtime_error("no colour " + name);
}

const Layout& shipped_layout() {
  // Built on the first call and shared from then on. Test files bind a reference to it while their
  // globals are initialised, so it has to be a local static: a global here might not be
  // constructed yet at that point.
  static const Layout layout(CV_SOURCE_DIR "/data/BIN/drovan.inf");
  return layout;
}

// [SECTION] Scripts
Script& Script::line(const std::string& text) {
  // Each step becomes one line of text, and nothing runs until RunFolder::run writes the text out.
  // Returning the script lets steps be chained in the order they are played.
  text_ += text + "\n";
  return *this;
}

static std::string xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Click, drag and key bring their own tick; move and shot do not. A test that wants to see the
// effect of a move puts a tick between the move and the shot.
Script& Script::click(Point p) { return line("click " + xy(p)).tick(); }
Script& Script::move(Point p) { return line("move " + xy(p)); }
Script& Script::drag(Point a, Point b) { return line("drag " + xy(a) + " " + xy(b)).tick(); }
Script& Script::key(const std::string& k) { return line("key " + k).tick(); }
Script& Script::tick(int n) { return line("tick " + std::to_string(n)); }
Script& Script::shot(const std::string& file) { return line("shot " + file); }

Script& Script::close_intro() { return click(shipped_layout().button("help", "helpdone")); }

// Opens the popup by its button, then clicks where the interface file places the item. The script
// cannot see whether the popup really opened.
Script& Script::menu(const std::string& win, const std::string& button, const std::string& popup,
                     const std::string& item) {
  const Layout& L = shipped_layout();
  return click(L.button(win, button)).click(L.menu_item(popup, item));
}

// Items count from 0: decade(0) picks "d0", the 1950s, and decade(2) picks "d2", the 1970s.
Script& Script::decade(int item) { return menu("controls", "decade", "getdecade", "d" + std::to_string(item)); }

// Rows count from 0 at the top of the list, which is not scrolled. With rows 12 pixels high, row 3
// is clicked 3 * 12 + 6 = 42 pixels below the top of the area.
Script& Script::pick(const std::vector<int>& rows) {
  const Layout& L = shipped_layout();
  click(L.button("controls", "getvars"));
  Rect area = L.button_rect("picklist", "pickrect");
  int rowht = L.field("picklab").h;
  for (int r : rows) click({area.x + area.w / 2, area.y + rowht * r + rowht / 2});
  return click(L.button("picklist", "done"));
}

Script& Script::run_model() { return click(shipped_layout().button("controls", "run")); }

Point slot_row(int slot) {
  const Layout& L = shipped_layout();
  Rect area = L.button_rect("simfiles", "slotrect"), cell = L.field("slotlab");
  return {area.x + area.w / 2, area.y + cell.y + cell.h * slot + cell.h / 2};
}

// The clicks are fixed in advance, so the caller must know whether the question before replacing
// will appear. A wrong flag puts the later clicks out of step with the windows.
Script& Script::save(int slot, bool replace) {
  const Layout& L = shipped_layout();
  menu("controls", "filebtn", "quit", "q1").click(slot_row(slot));
  if (replace) click(L.button("simask", "askyes"));
  return click(L.button("alert", "okay"));
}

// Unlike save, no alert is dismissed at the end. The flag again has to match whether the question
// comes up.
Script& Script::load(int slot, bool over_a_run) {
  menu("controls", "filebtn", "quit", "q3").click(slot_row(slot));
  if (over_a_run) click(shipped_layout().button("simask", "askyes"));
  return *this;
}

// A slot is three rows of the pull slot's height: label and importance, target, text.
static Point slot_row(int slot, int row, int x) {
  const Layout& L = shipped_layout();
  Rect pull = L.window("pull"), ps = L.field("pullslot");
  // With a slot field 10 pixels high, row 2 of slot 1 lies 30 + 20 + 5 = 55 pixels below the
  // field's top.
  return {pull.x + x, pull.y + ps.y + 3 * ps.h * slot + ps.h * row + ps.h / 2};
}

// The x of both sliders is relative to the pull window, because slot_row adds the window's own x.
// The importance slider starts from the right edge of the slot field, hence the extra ps.w there.
Slider target_slider() {
  const Layout& L = shipped_layout();
  Rect ps = L.field("pullslot"), ts = L.field("targetslider");
  return {ps.x + ts.x, ts.w};
}

Slider importance_slider() {
  const Layout& L = shipped_layout();
  Rect ps = L.field("pullslot"), ws = L.field("weightslider");
  return {ps.x + ps.w + ws.x, ws.w};
}

// Neither place is the middle, where a drag starts, so both drags really move their slider: of 100
// places, the target goes to 75 and the importance to 25.
int road_target_place() { return target_slider().places() * 3 / 4; }
int road_importance_place() { return importance_slider().places() / 4; }

// A drag starts in the middle of the slider.
Script& Script::drag_target(int slot, int place) {
  Slider s = target_slider();
  return drag(slot_row(slot, 1, s.x(s.places() / 2)), slot_row(slot, 1, s.x(place)));
}

Script& Script::drag_importance(int slot, int place) {
  Slider s = importance_slider();
  return drag(slot_row(slot, 0, s.x(s.places() / 2)), slot_row(slot, 0, s.x(place)));
}

// The slot numbers count the picked statistics, not catalogue rows: the target of the first pick
// and the importance of the second are moved. The model runs last so that it uses those settings.
Script road_of_the_seventies() {
  Script s;
  s.close_intro().decade(2).pick({3, 5, 9});
  s.drag_target(0, road_target_place()).drag_importance(1, road_importance_place());
  return s.run_model();
}

// [SECTION] Runs
int RunResult::bells() const {
  int n = 0;
  // Counts the word in the program's error output, which run() captured.
  for (size_t at = err.find("bell\n"); at != std::string::npos; at = err.find("bell\n", at + 1)) n++;
  return n;
}

// The name of the test running, "none" outside one.
static std::string test_name() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "none";
  // Parameterised tests have slashes in their names, which would otherwise split the name into
  // folders when a run is kept.
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

// Folders to keep are made at the same paths on every run (the alerts show
// them): the test's own count of its folders.
static std::string KeptTest;
static int KeptRuns = 0;

// Gives each run its own copy of the data folders, so what one test changes does not reach the
// shipped files or another test.
RunFolder::RunFolder() {
  char dir[] = "/tmp/cv_app_XXXXXX";
  if (std::getenv("CV_KEEP_RUNS")) {
    if (test_name() != KeptTest) KeptTest = test_name(), KeptRuns = 0;
    root_ = "/tmp/cv_app_kept" + std::to_string(KeptRuns++);
    fs::remove_all(root_);
    fs::create_directory(root_);
  } else {
    // mkdtemp writes the final name into its argument, so dir must be a writable array and not a
    // literal.
    if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
    root_ = dir;
  }
  for (const char* sub : {"BIN", "DBASE", "INFO"})
    fs::copy(fs::path(CV_SOURCE_DIR) / "data" / sub, fs::path(root_) / sub, fs::copy_options::recursive);
}

RunFolder::~RunFolder() {
  // The overloads that take an error code do not report failure by throwing, which matters in a
  // destructor: an exception leaving it would end the whole test program.
  std::error_code ec;
  if (const char* keep = std::getenv("CV_KEEP_RUNS")) {
    fs::create_directories(keep, ec);
    // Takes the digits at the end of the path, so "/tmp/cv_app_kept1" gives "1" and the folder is
    // kept as the test's name plus ".1".
    const std::string n = root_.substr(root_.find_last_not_of("0123456789") + 1);
    fs::rename(root_, fs::path(keep) / (test_name() + "." + n), ec);
    // Only a successful rename leaves the folder in place; after a failed one it is deleted like
    // any other.
    if (!ec) return;
  }
  fs::remove_all(root_, ec);
}

void RunFolder::set_config(const std::string& key, const std::string& value) const {
  std::istringstream in(read_file(file("config.rck")));
  std::string out, line;
  bool found = false;
  while (std::getline(in, line)) {
    // The '=' is part of the comparison, so setting "bstore" leaves a longer key such as "bstore2"
    // alone. Each matching line is rewritten; a key that is not found is added at the end.
    if (line.rfind(key + "=", 0) == 0) {
      line = key + "= " + value;
      found = true;
    }
    out += line + "\n";
  }
  if (!found) out += key + "= " + value + "\n";
  write_file(file("config.rck"), out);
}

// Plays the script in a new process and waits for it. The folder keeps its state between calls, so
// a second run sees what the first one saved, while the script and both output files are
// overwritten.
RunResult RunFolder::run(const Script& script, long file_size_limit) const {
  const std::string sfile = file("scenario.script"), ofile = file("run.out"), efile = file("run.err");
  write_file(sfile, script.text());
  RunResult r;
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int o = open(ofile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(efile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves with _exit, not exit, so that it does not flush the stream buffers or run
    // the exit handlers it inherited from the test program.
    if (o < 0 || e < 0 || chdir(bin().c_str()) != 0) _exit(127);
    if (file_size_limit > 0) {
      // A disk that is full past this size: writes beyond it fail with EFBIG.
      signal(SIGXFSZ, SIG_IGN);
      // The ignored signal and the limit both survive execl. The limit holds for every file the
      // program writes, its captured output included.
      struct rlimit lim = {(rlim_t)file_size_limit, (rlim_t)file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(127);
    }
    dup2(o, 1);
    dup2(e, 2);
    execl(CV_HEADLESS, CV_HEADLESS, "scenario.script", (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
  // 127 means that the setup or the start failed, as in a shell; -1 means a signal ended the
  // program. A test for status 0 catches both.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(ofile);
  r.err = read_file(efile);
  return r;
}

// [SECTION] Files
::testing::AssertionResult same_bytes(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  // When one string is the beginning of the other, the position reported is the length of the
  // shorter.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
  return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                       << i;
}

// The command goes through the shell, so args must already be quoted where needed. A failing
// script marks the test as failed, but the lines it printed are still returned.
std::vector<std::string> filecheck(const std::string& args) {
  const std::string cmd = "/usr/bin/python3 " CV_SOURCE_DIR "/tests/scenario/app/filecheck.py " + args;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) throw std::runtime_error("cannot run " + cmd);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << cmd;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A missing file reads as an empty string, just like an empty one. set_config builds on this to
// start a new file, and read_simfile then fails on the length.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(bytes.data(), (std::streamsize)bytes.size());
}

bool file_exists(const std::string& path) { return fs::exists(path); }

// Pixels come row by row from the top left, with the right and bottom edges excluded, so two crops
// of equal size can be compared directly.
std::vector<uint32_t> Image::crop(const Rect& r) const {
  std::vector<uint32_t> out;
  for (int y = r.y; y < r.y + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++) out.push_back(at(x, y));
  return out;
}

bool Image::contains(const Rect& r, uint32_t colour) const {
  for (int y = r.y; y < r.y + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++)
      if (at(x, y) == colour) return true;
  return false;
}

Image read_png(const std::string& path) {
  Image img;
  png_image pi;
  // libpng requires the structure to be zeroed and its version set before the first call.
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) throw std::runtime_error("cannot read PNG " + path);
  // Set between the two calls: libpng converts to this format whatever the file holds, and
  // PNG_IMAGE_SIZE below depends on it.
  pi.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> buf(PNG_IMAGE_SIZE(pi));
  if (!png_image_finish_read(&pi, nullptr, buf.data(), 0, nullptr)) throw std::runtime_error("bad PNG " + path);
  img.w = (int)pi.width;
  img.h = (int)pi.height;
  img.px.resize((size_t)img.w * img.h);
  // Three bytes become 0xRRGGBB, the same packing as Layout::colour, so pixels and named colours
  // compare as plain numbers.
  for (size_t i = 0; i < img.px.size(); i++)
    img.px[i] = (uint32_t)buf[3 * i] << 16 | (uint32_t)buf[3 * i + 1] << 8 | buf[3 * i + 2];
  return img;
}

// Little-endian fields of the simulation file.
static int32_t i32(const std::string& b, size_t at) {
  if (at + 4 > b.size()) throw std::runtime_error("simulation file too short");
  uint32_t v = 0;
  // Starts from the highest byte, so the bytes 01 02 00 00 give 0x0201, or 513, on any host.
  for (int k = 3; k >= 0; k--) v = v << 8 | (unsigned char)b[at + k];
  return (int32_t)v;
}

static double f64(const std::string& b, size_t at) {
  if (at + 8 > b.size()) throw std::runtime_error("simulation file too short");
  uint64_t v = 0;
  for (int k = 7; k >= 0; k--) v = v << 8 | (unsigned char)b[at + k];
  double d;
  // The bits are copied, not converted: the file holds the double's own representation.
  std::memcpy(&d, &v, sizeof d);
  return d;
}

SimFile read_simfile(const std::string& path) {
  SimFile s;
  s.bytes = read_file(path);
  const std::string& b = s.bytes;
  s.savemsg = i32(b, 0);
  s.n = i32(b, 4);
  // The catalogue has 100 bytes per statistic after an 8-byte head, and everything behind it moves
  // with n. With n = 20, a is 2008; the offsets below count from a.
  const size_t a = 8 + 100 * (size_t)s.n;
  s.datatype = i32(b, a);
  for (int k = 0; k < 5; k++) {
    // A record takes 44 bytes: an int, four doubles and two more ints.
    size_t r = a + 4 + 44 * k;
    s.varstats[k] = {i32(b, r),      f64(b, r + 4),  f64(b, r + 12), f64(b, r + 20),
                     f64(b, r + 28), i32(b, r + 36), i32(b, r + 40)};
  }
  s.drawpulls = i32(b, a + 444);
  s.dataloaded = i32(b, a + 448);
  s.modelrun = i32(b, a + 452);
  s.khat = f64(b, a + 57342);
  for (int k = 0; k < 10; k++) {
    // These 36-byte records hold their doubles in another order than the struct, hence the offsets
    // 20, 4, 12, 28. The last two members are not in the file and are set to 0.
    size_t m = a + 56966 + 36 * k;
    s.modelstats[k] = {i32(b, m), f64(b, m + 20), f64(b, m + 4), f64(b, m + 12), f64(b, m + 28), 0, 0};
  }
  // i32 and f64 check their own range, but the string below is taken through a bare pointer, so
  // the length must be checked first.
  if (a + 57431 > b.size()) throw std::runtime_error("simulation file too short");
  s.decadestring = std::string(b.c_str() + a + 57350);
  s.decadenumber = i32(b, a + 57431);
  // One double for each of the 3139 counties: 31854 + 8 * 3139 = 56966, exactly where the model
  // records begin.
  for (int p = 0; p < 3139; p++) s.decadevalues.push_back(f64(b, a + 31854 + 8 * (size_t)p));
  return s;
}

// Where the mean lies within the county range: with lo 10, hi 50 and mean 20 the result is 0.25.
// The two ends must differ.
double SimFile::county_mean_fraction(int stat) const {
  const size_t rec = 8 + 100 * (size_t)stat;  // cntymin at 44, cntymax at 52, cntymean at 76
  const double lo = f64(bytes, rec + 44), hi = f64(bytes, rec + 52), mean = f64(bytes, rec + 76);
  return (mean - lo) / (hi - lo);
}

std::string SimFile::label(int stat) const {
  const size_t rec = 8 + 100 * (size_t)stat;
  // A label may fill all 20 bytes without a terminating zero, so the search for its end stops
  // there.
  return std::string(bytes.c_str() + rec, strnlen(bytes.c_str() + rec, 20));
}

// Datatype 2 uses the state range, any other value the county range. The upper end lies 8 bytes
// after the lower: for datatype 2 and high that is 60 + 8 = 68.
double SimFile::range_end(int stat, bool high) const {
  const size_t rec = 8 + 100 * (size_t)stat;  // cntymin 44, cntymax 52, stmin 60, stmax 68
  return f64(bytes, rec + (datatype == 2 ? 60 : 44) + (high ? 8 : 0));
}

// Turns the slot's stored fraction back into the statistic's own units: with a range of 10 to 50,
// a target of 0.75 gives 40.
double SimFile::target_value(int slot) const {
  const int stat = varstats[slot].stat;
  const double lo = range_end(stat, false), hi = range_end(stat, true);
  return (hi - lo) * varstats[slot].target + lo;
}

std::vector<double> shipped_column(const std::string& name, int col) {
  std::istringstream in(read_file(CV_SOURCE_DIR "/data/DBASE/" + name));
  std::string line;
  std::vector<double> out;
  for (int n = 0; std::getline(in, line); n++) {
    // The first five lines are not data rows.
    if (n < 5) continue;
    std::vector<double> f;
    std::istringstream fields(line);
    for (std::string t; std::getline(fields, t, '|');) f.push_back(std::strtod(t.c_str(), nullptr));
    size_t index = (size_t)f[0];
    // Rows are placed by the number in their first field, which counts from 1, not by their order.
    // Numbers that no row supplies stay at -999, the mark for missing data, as does a row too
    // short to have the column.
    if (out.size() < index) out.resize(index, -999);
    out[index - 1] = (size_t)col < f.size() ? f[col] : -999;
  }
  return out;
}

std::vector<double> shipped_net_migration(const std::string& name) { return shipped_column(name, 1); }
