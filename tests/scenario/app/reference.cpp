// The reference screen parts and the recomputed agreement number.
#include "reference.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/settings.h"
#include "io/log.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "model/scoring.h"
#include "platform/backend.h"
#include "screens/run.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "ui/command.h"
#include "ui/help.h"
#include "ui/loader.h"
#include "ui/public.h"

// [SECTION] The library's needs
static int no_op() { return 1; }
static IntrFunction Commands[] = {{"okay", cmd_plain<no_op>}};
// The comma expression makes the call while the file's statics are set up, so the command table is
// in place before a test first calls reference().
static const bool CommandsRegistered = (VLsetcommands(Commands, 1), true);

// [SECTION] Set-up
namespace {

// Windows drawn here; of their buttons only the alert's, whose command is "okay".
bool kept_window(const std::string& name) {
  for (const char* w : {"root", "message", "alert", "map2", "CalcStatus", "scatterside"})
    if (name == w) return true;
  return false;
}

// The shipped interface file cut down to the palette, colours, fields,
// messages and the kept windows.
std::string reference_interface(const std::string& shipped) {
  std::istringstream in(shipped);
  std::string out, line, window;
  bool inpalette = false;
  while (std::getline(in, line)) {
    // Only the copy used for matching loses its indentation; lines that are kept go out as they
    // came. A blank line gives an empty t and matches nothing.
    size_t b = line.find_first_not_of(" \t");
    std::string t = b == std::string::npos ? "" : line.substr(b);
    auto starts = [&](const char* k) { return t.rfind(k, 0) == 0; };
    // A palette block is copied whole, up to and including the first line that starts with "end",
    // so its entries never reach the keyword tests below.
    if (t == "palette" || t.rfind("palette ", 0) == 0) inpalette = true;
    if (inpalette) {
      out += line + "\n";
      if (starts("end")) inpalette = false;
      continue;
    }
    // The name starts after the seven characters of "window(" and runs to the next white space. It
    // is remembered for dropped windows too, so that the labels and lines that follow them are
    // dropped as well.
    if (starts("window(")) {
      std::istringstream w(t.substr(7));
      w >> window;
      if (kept_window(window)) out += line + "\n";
      continue;
    }
    // A popup ends the current window. Without this, its labels would be counted as part of the
    // last kept window and written out.
    if (starts("popup(")) window.clear();
    bool global = starts("alias(") || starts("colorlist(") || starts("highlight(") || starts("buttonstuff(") ||
                  starts("speedup(") || starts("msg(") || starts("field(");
    bool drawing = starts("label(") || starts("labels(") || starts("rect(") || starts("line(");
    bool button = starts("button(") && window == "alert";
    // Global lines are kept wherever they stand, even after a dropped window, while drawing lines
    // depend on the window they follow.
    if (global || button || (drawing && kept_window(window))) out += line + "\n";
  }
  return out;
}

struct Reference {
  Reference() {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/cv_app_ref_XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp failed");
    Dir = dir;
    if (chdir(dir) != 0) throw std::runtime_error("chdir failed");
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // VLinterfaceinit is given its name.
    std::ofstream(Dir + "/reference.inf") << reference_interface(read_file(CV_SOURCE_DIR "/data/BIN/drovan.inf"));
    std::ofstream(Dir + "/empty.script") << "";
    std::snprintf(Datapath, sizeof Datapath, "%s", CV_SOURCE_DIR "/data/DBASE/");
    Use_bstore = 1;
    VLlog_set_fatal_wait_ms(0);
    // Static storage keeps the argument strings and the struct that points to them valid after the
    // constructor returns.
    static char prog[] = "reference";
    static char script[] = "empty.script";
    static char* argv[] = {prog, script, nullptr};
    static VLPstartargs args = {2, argv};
    std::string inf = Dir + "/reference.inf";
    VLinterfaceinit("Corvenna reference", inf.c_str(), 1, "w", G640x480x16, &args);
  }
  // Runs at normal exit, as the one object is a function static. It steps out of the folder before
  // removing it, and the error code form keeps a failed removal from throwing out of a destructor.
  ~Reference() {
    std::error_code ec;
    if (chdir("/") == 0) std::filesystem::remove_all(Dir, ec);
  }
  std::string Dir;
};

// The first call does the whole set-up and later calls return the same object. If the constructor
// throws, the next call tries again in a new folder.
Reference& reference() {
  static Reference r;
  return r;
}

// Row by row, in screen coordinates, with each surface value turned into a display colour. The
// rectangle must lie within the surface, as nothing is clipped here.
std::vector<uint32_t> surface(const Rect& r) {
  std::vector<uint32_t> px;
  for (int y = r.y; y < r.y + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++) px.push_back(VLPdisplay_color(VLPsurface[y][x]));
  return px;
}

}  // namespace

// [SECTION] Screen parts
std::vector<uint32_t> expected_message(int m) {
  reference();
  VLdrawnamedwindow("message", 0, 0);
  VLdisplayhelpmessage(0);  // forget the current number, so m is drawn
  VLdisplayhelpmessage(m);
  return surface(shipped_layout().window("message"));
}

std::vector<uint32_t> expected_alert(const std::vector<std::string>& names) {
  reference();
  const char* n[5] = {"", "", "", "", ""};
  for (size_t i = 0; i < names.size() && i < 4; i++) n[i] = names[i].c_str();
  VLalert(10, 0, n[0], n[1], n[2], n[3], n[4]);
  return surface(shipped_layout().window("alert"));
}

std::vector<uint32_t> expected_alert_text(const std::vector<std::string>& lines) {
  reference();
  // These pointers borrow from lines and are good only for this call; the null added last marks
  // the end of the list.
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  texts.push_back(nullptr);
  VLalerttext(10, 0, texts.data());
  return surface(shipped_layout().window("alert"));
}

std::vector<uint32_t> expected_khat_field(double khat) {
  reference();
  VLdrawnamedwindow("map2", 0, 0);
  // writekhat takes no argument, so the number is handed over in the global, after the window has
  // been drawn.
  Khat = khat;
  writekhat();
  return surface(shipped_layout().field_on("map2", "corrfield"));
}

std::vector<uint32_t> expected_scatter_line(int line, const std::string& text) {
  reference();
  VLdrawnamedwindow("scatterside", 0, 0);
  int x, y, wd, color;
  VLgetfieldrect("scatterinfo", &x, &y, &wd, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(SMALL);
  VLwwritemsg(x, y + 10 + 12 * line, text.c_str());
  Rect side = shipped_layout().window("scatterside");
  return surface({side.x + x, side.y + y + 12 * line, wd, 12});
}

// [SECTION] Text on a shot
std::vector<TextHit> find_texts(const Image& img, const Rect& r, const std::string& text, int font) {
  reference();
  // The text is first drawn in this scratch area of the root window to learn its shape. Ink
  // outside 400 by 24 is not seen, so longer texts would be matched only by their beginning.
  constexpr int W = 400, H = 24, BASE = 16;
  VLsetcurrentnamedwindow("root");
  VLsetcolor(0);
  VLwfillrect(0, 0, W, H);
  VLsetcolor(1);
  VLsetfont(font);
  VLwwritemsg(0, BASE, text.c_str());
  // The bounds start inside out, so the first inked pixel sets all four; x1 still at -1 means that
  // nothing was inked.
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      if (VLPsurface[y][x] == 1) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  std::vector<TextHit> hits;
  if (x1 < 0) return hits;
  const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
  std::vector<bool> ink((size_t)bw * bh);
  int first = -1;
  for (int y = 0; y < bh; y++)
    for (int x = 0; x < bw; x++) {
      ink[(size_t)y * bw + x] = VLPsurface[y0 + y][x0 + x] == 1;
      if (first < 0 && ink[(size_t)y * bw + x]) first = y * bw + x;
    }
  for (int sy = r.y; sy + bh <= r.y + r.h && sy + bh <= img.h; sy++)
    for (int sx = r.x; sx + bw <= r.x + r.w && sx + bw <= img.w; sx++) {
      // The colour is not known beforehand; it is taken from where the first inked pixel would
      // fall. With bw 5 and first 7, that is column 2 of row 1.
      const uint32_t c = img.at(sx + first % bw, sy + first / bw);
      bool ok = true;
      // Inked pixels must have colour c and blank ones must not; the first mismatch ends both
      // loops.
      for (int y = 0; y < bh && ok; y++)
        for (int x = 0; x < bw && ok; x++) ok = (img.at(sx + x, sy + y) == c) == ink[(size_t)y * bw + x];
      if (ok) hits.push_back({true, sx, sy, bw, bh, c});
    }
  return hits;
}

TextHit find_text(const Image& img, const Rect& r, const std::string& text, int font) {
  std::vector<TextHit> hits = find_texts(img, r, text, font);
  return hits.empty() ? TextHit{} : hits.front();
}

std::vector<uint32_t> expected_message_lines(const std::string& a, const std::string& b, const std::string& c) {
  reference();
  VLdrawnamedwindow("message", 0, 0);
  const char* lines[3] = {a.c_str(), b.c_str(), c.c_str()};
  VLdisplaymessagelines(lines, 3);
  return surface(shipped_layout().window("message"));
}

// [SECTION] Agreement
double recomputed_khat(const SimFile& sim) {
  reference();
  // Any value other than STATE counts as counties. The choice also picks the loader, the file name
  // and the number of divisions below.
  Datatype = sim.datatype == STATE ? STATE : COUNTY;
  if (Datatype == COUNTY) getdata(Datapath, sim.decadestring.c_str());
  else
    getstatedata(Datapath, sim.decadestring.c_str());
  // The slots go into the global VarStats before loadmodelstats, which takes no arguments.
  for (int k = 0; k < NUM_SLOTS; k++) {
    const SimRank& r = sim.varstats[k];
    VarStats[k] = {r.stat, r.target, r.min, r.max, r.weight, r.targpos, r.imppos};
  }
  loadmodelstats();
  static DecadeTable records;
  BigString fname;
  datafile_name(fname, Datapath, sim.decadestring.c_str(), Datatype);
  if (!readdecadetable(&records, fname, Datatype)) throw std::runtime_error(std::string("cannot read ") + fname);
  model(modelstats, ModelValues, &records, nullptr);
  const int n = division_count(Datatype);
  // Model and decade values are ranked over the same n divisions, and both rankings must be done
  // before correlation compares them.
  myqsort(n, Ranks, ModelValues);
  myqsort(n, DecadeRanks, DecadeValues);
  return correlation(DecadeRanks, Ranks, Datatype, nullptr);
}
