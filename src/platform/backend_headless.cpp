// Headless backend: no window; events come from a text script and the clock
// is virtual, so runs are exact and never sleep.
//
// Implements: the script's mouse, keys, close and repaints as VLEvents through
// the shared event loop (event_loop.cpp); its ticks as the loop's EV_NONE
// ticks, each 10 virtual ms; shots of the surface as 640x480 PNG files; the
// bell as "bell" on standard error; a virtual clock that VLdelay advances
// without sleeping.
// Leaves out: a window and presenting (VLPpresent_if_due does nothing), the
// window scale and fullscreen (ignored), sound, a screen reader, the
// browser's storage (every file is kept where it was written).
//
// The script (argv[1]) is checked in full when the platform starts: a line it
// cannot read stops the program before anything runs, with the line number
// on standard error and exit status 2 (a script that cannot be read twice,
// such as a pipe, is checked line by line as it runs). The events are then
// read from the file as they are due, so a script of any length takes the
// memory of one line. Its language is the text of VLPcommand_help below.

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "io/safefile.h"
#include "platform/backend.h"
#include "platform/event_loop.h"
#include "platform/headless.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int TICK_MS = VLP_TICK_MS;
constexpr int DRAG_STEP = 8;           // pixels per move of a drag
constexpr long MAX_TICKS = 100000000;  // of one tick or wait line
constexpr int MAX_PATH = 256;
constexpr size_t MAX_LINE = 4096;  // characters kept of a line; a longer one is refused

enum StepKind { STEP_EXPOSE, STEP_MOVE, STEP_DOWN, STEP_UP, STEP_KEY, STEP_TICKS, STEP_SHOT, STEP_CLOSE };

struct Step {
  StepKind kind;
  int x, y;             // cursor of mouse steps
  int key;              // character of a key step
  long count;           // ticks of a tick step
  int line;             // script line it came from
  char path[MAX_PATH];  // file of a shot step
};

const char* gProgram = "corvenna-headless";
std::string gScriptName;
FILE* gScript = nullptr;  // the script, read as its events are due
int gLine = 0;            // lines of it read so far
std::deque<Step> gSteps;  // the steps of the last line read, not yet handed out
long gTicksLeft = 0;      // ticks still due from the current tick step
uint32_t gClock = 0;      // virtual milliseconds
// The ticks' own clock: the script's waits move it, VLdelay does not, so a
// delay never makes a tick late and every tick is 10 ms of gClock.
uint32_t gTickClock = 0;

VLPheadless_exitfunc gExit = nullptr;  // how a bad script ends the program; null: exit

// Ends the program for a script it cannot run (status 2), or hands that end
// to the handler a test installed.
[[noreturn]] void end_script_run(int status) {
  if (gExit != nullptr) gExit(status);
  std::exit(status);
}

// ---------------------------------------------------------------------------
// Reading the script
// ---------------------------------------------------------------------------

[[noreturn]] void script_error(const char* script, int line, const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: %s line %d: %s: \"%s\"\n", gProgram, script, line, what, text.c_str());
  end_script_run(2);
}

bool parse_long(const std::string& word, long lo, long hi, long* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool parse_point(const std::vector<std::string>& w, size_t at, int* x, int* y) {
  long vx, vy;
  if (!parse_long(w[at], 0, VLP_WIDTH - 1, &vx) || !parse_long(w[at + 1], 0, VLP_HEIGHT - 1, &vy)) return false;
  *x = (int)vx;
  *y = (int)vy;
  return true;
}

// The character of a key argument, or -1.
int parse_key(const std::string& a) {
  static const struct {
    const char* name;
    int key;
  } named[] = {
      {"space", ' '},
      {"enter", VL_KEY_ENTER},
      {"tab", VL_KEY_TAB},
      {"escape", VL_KEY_ESC},
      {"backspace", VL_KEY_BACKSPACE},
      {"left", VL_KEY_LEFT},
      {"right", VL_KEY_RIGHT},
      {"up", VL_KEY_UP},
      {"down", VL_KEY_DOWN},
      {"delete", VL_KEY_BACKSPACE},
      {"esc", VL_KEY_ESC},
      {"f1", VL_KEY_F1},
      {"shift-tab", VL_KEY_SHIFT_TAB},
      {"pgup", VL_KEY_PGUP},
      {"pgdn", VL_KEY_PGDN},
      {"home", VL_KEY_HOME},
      {"end", VL_KEY_END},
  };
  if (a.size() == 1) return (unsigned char)a[0];
  for (const auto& n : named)
    if (a == n.name) return n.key & 0xFF;  // the keys of no character as their byte
  if (a.size() == 6 && a.compare(0, 5, "ctrl-") == 0 && std::isalpha((unsigned char)a[5]))
    return std::tolower((unsigned char)a[5]) - 'a' + 1;
  return -1;
}

void add(StepKind kind, int line, int x = 0, int y = 0, int key = 0, long count = 0) {
  Step s = {};
  s.kind = kind;
  s.x = x;
  s.y = y;
  s.key = key;
  s.count = count;
  s.line = line;
  gSteps.push_back(s);
}

void add_drag(int line, int x1, int y1, int x2, int y2) {
  add(STEP_DOWN, line, x1, y1);
  add(STEP_TICKS, line, 0, 0, 0, 1);
  int dx = x2 - x1, dy = y2 - y1;
  int far = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
  int n = (far + DRAG_STEP - 1) / DRAG_STEP;
  for (int i = 1; i <= n; i++) {
    add(STEP_MOVE, line, x1 + dx * i / n, y1 + dy * i / n);
    add(STEP_TICKS, line, 0, 0, 0, 1);
  }
  add(STEP_UP, line, x2, y2);
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace((unsigned char)text[i])) i++;
    size_t start = i;
    while (i < text.size() && !std::isspace((unsigned char)text[i])) i++;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// One line of the script; exits with its number when it cannot be read.
void parse_line(const char* script, int line, const std::string& text) {
  std::vector<std::string> w = split(text);
  if (w.empty() || w[0][0] == '#') return;
  const std::string& cmd = w[0];
  size_t args = w.size() - 1;
  int x, y, x2, y2;
  long n;
  if (cmd == "expose" && args == 0) {
    add(STEP_EXPOSE, line);
  } else if (cmd == "close" && args == 0) {
    add(STEP_CLOSE, line);
  } else if ((cmd == "move" || cmd == "down" || cmd == "up" || cmd == "click") && args == 2) {
    if (!parse_point(w, 1, &x, &y)) script_error(script, line, "bad position", text);
    if (cmd == "move") add(STEP_MOVE, line, x, y);
    else if (cmd == "down")
      add(STEP_DOWN, line, x, y);
    else if (cmd == "up")
      add(STEP_UP, line, x, y);
    else {
      add(STEP_DOWN, line, x, y);
      add(STEP_TICKS, line, 0, 0, 0, 1);
      add(STEP_UP, line, x, y);
    }
  } else if (cmd == "drag" && args == 4) {
    if (!parse_point(w, 1, &x, &y) || !parse_point(w, 3, &x2, &y2)) script_error(script, line, "bad position", text);
    add_drag(line, x, y, x2, y2);
  } else if (cmd == "key" && args == 1) {
    int k = parse_key(w[1]);
    if (k < 0) script_error(script, line, "unknown key", text);
    add(STEP_KEY, line, 0, 0, k);
  } else if (cmd == "tick" && args == 1) {
    if (!parse_long(w[1], 0, MAX_TICKS, &n)) script_error(script, line, "bad tick count", text);
    add(STEP_TICKS, line, 0, 0, 0, n);
  } else if (cmd == "wait" && args == 1) {
    if (!parse_long(w[1], 0, MAX_TICKS, &n)) script_error(script, line, "bad milliseconds", text);
    add(STEP_TICKS, line, 0, 0, 0, (n + TICK_MS - 1) / TICK_MS);
  } else if (cmd == "shot" && args >= 1) {
    size_t at = text.find("shot") + 4;
    while (at < text.size() && std::isspace((unsigned char)text[at])) at++;
    std::string file = text.substr(at);
    while (!file.empty() && std::isspace((unsigned char)file.back())) file.pop_back();
    if (file.size() >= (size_t)MAX_PATH) script_error(script, line, "file name too long", text);
    add(STEP_SHOT, line);
    std::snprintf(gSteps.back().path, MAX_PATH, "%s", file.c_str());
  } else {
    script_error(script, line, "cannot read the line", text);
  }
}

// The next line of the script into text, without its line end; false at
// the end of the file. Exits when the line is too long to be a command.
bool next_line(std::string& text) {
  text.clear();
  bool overlong = false;
  int c;
  while ((c = std::fgetc(gScript)) != EOF && c != '\n') {
    if (text.size() < MAX_LINE) text.push_back((char)c);
    else
      overlong = true;
  }
  if (c == EOF && text.empty() && !overlong) return false;
  gLine++;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (overlong) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] != '#')
      script_error(gScriptName.c_str(), gLine, "line too long", text.substr(0, 40) + "...");
  }
  return true;
}

// Reads lines until one gives steps; false at the end of the script.
bool read_steps() {
  std::string text;
  while (gSteps.empty()) {
    if (!next_line(text)) return false;
    parse_line(gScriptName.c_str(), gLine, text);
  }
  return true;
}

// Opens the script and checks every line, keeping none of their steps; then
// starts again from its first line.
void open_script(const char* script) {
  gScriptName = script;
  gScript = std::fopen(script, "rb");
  if (gScript == nullptr) {
    std::fprintf(stderr, "%s: cannot open the script %s\n", gProgram, script);
    end_script_run(2);
  }
  gLine = 0;
  gSteps.clear();
  if (std::fseek(gScript, 0, SEEK_SET) != 0) return;  // not seekable: checked as it runs
  std::string text;
  while (next_line(text)) {
    parse_line(script, gLine, text);
    gSteps.clear();
  }
  std::clearerr(gScript);
  if (std::fseek(gScript, 0, SEEK_SET) != 0) {
    std::fprintf(stderr, "%s: cannot read the script %s again\n", gProgram, script);
    end_script_run(2);
  }
  gLine = 0;
}

// ---------------------------------------------------------------------------
// Screenshots
// ---------------------------------------------------------------------------

// 1 when FILE holds the surface as a 640x480 RGB PNG afterwards.
int write_shot(const char* path) {
  // A planted symbolic link at path is refused, not written through.
  const int fd = open_nofollow(path, O_WRONLY | O_CREAT | O_TRUNC);
  FILE* f = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (f == nullptr) {
    if (fd >= 0) close(fd);
    return 0;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  static png_byte rows[VLP_HEIGHT][VLP_WIDTH * 3];
  int ok = 0;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    for (int y = 0; y < VLP_HEIGHT; y++)
      for (int x = 0; x < VLP_WIDTH; x++) {
        uint32_t rgb = VLPdisplay_color(VLPsurface[y][x]);
        rows[y][3 * x] = (png_byte)(rgb >> 16);
        rows[y][3 * x + 1] = (png_byte)(rgb >> 8);
        rows[y][3 * x + 2] = (png_byte)rgb;
      }
    png_init_io(png, f);
    png_set_IHDR(png, info, VLP_WIDTH, VLP_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < VLP_HEIGHT; y++) png_write_row(png, rows[y]);
    png_write_end(png, nullptr);
    ok = 1;
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) ok = 0;
  return ok;
}

// ---------------------------------------------------------------------------
// The script as the event loop's input
// ---------------------------------------------------------------------------

// The next mouse, key, close or repaint step into ev. False while ticks are
// due: the loop hands them out; shots are taken on the way.
bool take_step(VLEvent* ev) {
  for (;;) {
    if (gTicksLeft > 0) return false;
    if (gSteps.empty() && !read_steps()) VLquit(nullptr);
    const Step s = gSteps.front();
    gSteps.pop_front();
    if (s.kind == STEP_TICKS) {
      gTicksLeft = s.count;
      continue;
    }
    if (s.kind == STEP_SHOT) {
      if (!write_shot(s.path)) {
        std::fprintf(stderr, "%s: script line %d: cannot write %s\n", gProgram, s.line, s.path);
        closegraph();
        end_script_run(2);
      }
      continue;
    }
    if (s.kind == STEP_EXPOSE) ev->type = EV_EXPOSE;
    else if (s.kind == STEP_CLOSE)
      ev->type = EV_CLOSE;
    else if (s.kind == STEP_KEY) {
      ev->type = EV_KEY;
      ev->key = (int8_t)translate_key(s.key);
    } else {
      ev->type = s.kind == STEP_DOWN ? EV_MOUSEDOWN : s.kind == STEP_UP ? EV_MOUSEUP : EV_NONE;
      ev->mousex = (int16_t)s.x;
      ev->mousey = (int16_t)s.y;
    }
    return true;
  }
}

// Nothing comes while ticks are due: the time just passes.
bool pass_time(VLEvent*, int ms) {
  gClock += (uint32_t)ms;
  gTickClock += (uint32_t)ms;
  return false;
}

uint32_t tick_clock() { return gTickClock; }

void tick_taken() { gTicksLeft--; }

const VLPinput_source SCRIPT_INPUT = {take_step, pass_time, tick_clock, tick_taken};

}  // namespace

void VLPheadless_set_exit_handler(VLPheadless_exitfunc handler) { gExit = handler; }

// ---------------------------------------------------------------------------
// Backend hooks
// ---------------------------------------------------------------------------

const char* VLPcommand_help() {
  return "SCRIPT is a text file, one command a line, words separated by blanks.\n"
         "Positions are pixels of the 640x480 screen, 0 0 at the top left.\n"
         "  expose              repaint the screen\n"
         "  move X Y            move the mouse to (X, Y)\n"
         "  down X Y, up X Y    press / release the mouse button at (X, Y)\n"
         "  click X Y           down, one tick, up\n"
         "  drag X1 Y1 X2 Y2    press at (X1, Y1), move to (X2, Y2) in steps of at\n"
         "                      most 8 pixels with a tick after each, release\n"
         "  key C               the key C: one character, or space, enter, tab,\n"
         "                      shift-tab, escape (or esc), backspace, delete,\n"
         "                      left, right, up, down, pgup, pgdn, home, end, f1,\n"
         "                      ctrl-a .. ctrl-z (ctrl-q quits)\n"
         "  close               press the window's close button (it asks first)\n"
         "  tick N              N ticks of the 10 ms timer\n"
         "  wait MS             the ticks of MS milliseconds\n"
         "  shot FILE.png       write the screen as a PNG picture\n"
         "  # ...               a comment; blank lines are skipped\n"
         "The first event is always a repaint; after the last line the program ends\n"
         "at once. Every beep writes \"bell\" on standard error.\n"
         "A line the program cannot read stops it before anything runs (status 2);\n"
         "in a script read from a pipe, when the line is reached.\n";
}

void VLPbackend_open(const char*, const VLPstartargs* args) {
  if (args != nullptr && args->argc > 0 && args->argv[0] != nullptr) {
    const char* slash = std::strrchr(args->argv[0], '/');
    gProgram = slash != nullptr ? slash + 1 : args->argv[0];
  }
  if (args == nullptr || args->argc < 2 || args->argv[1] == nullptr) {
    std::fprintf(stderr, "usage: %s SCRIPT\n", gProgram);
    end_script_run(2);
  }
  open_script(args->argv[1]);
  gTicksLeft = 0;
  VLPevents_start(&SCRIPT_INPUT);
}

void VLPbackend_close() {
  gSteps.clear();
  if (gScript != nullptr) std::fclose(gScript);
  gScript = nullptr;
}

namespace {
VLPheadless_calls gCalls = {0, 0};
}  // namespace

VLPheadless_calls VLPheadless_call_counts() { return gCalls; }

uint32_t VLPbackend_clock_ms() {
  gCalls.clock_reads++;
  return gClock;
}

void VLPbackend_delay(int ms) { gClock += (uint32_t)ms; }

void VLPbackend_bell() { std::fputs("bell\n", stderr); }

// Files written here stay where they are.
int VLPfile_saved(const char*) { return 1; }
void VLPfile_exported(const char*) {}

void VLPannounce(const char*) {}
const char* VLPuser_folder_words() { return nullptr; }

// Nothing is shown, so there is nothing to present; the ask is counted.
void VLPpresent_if_due() { gCalls.present_asks++; }
