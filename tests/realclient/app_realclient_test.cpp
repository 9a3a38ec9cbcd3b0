// The real SDL program under its own Xvfb, driven by xdotool through the road
// of one decade and a model run; its presented window must show the very
// pixels of the headless program's shot of the same road, and a resized or
// full-screen window must take the same clicks where it draws the buttons.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "scenario.h"
#include "support/cases.h"

namespace {

constexpr int STEP_MS = 120;    // after every press, release and move: the program's turn
constexpr int SETTLE_MS = 600;  // before the window is read

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool have(const char* tool) {
  std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Output of a shell command, trailing blanks cut.
std::string output_of(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && std::isspace((unsigned char)out.back())) out.pop_back();
  return out;
}

pid_t spawn(const std::string& dir, const std::vector<std::string>& argv, const std::string& log) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    FILE* f = std::freopen(log.c_str(), "w", stdout);
    if (f) dup2(fileno(stdout), 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Ends a child; its exit status, or -1 when a signal ended it.
int stop(pid_t pid) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; i++) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    sleep_ms(50);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// An X server of its own on a display nobody uses, screen WxH; with a
// window manager (evilwm, for full screen) when asked.
struct Display {
  pid_t pid = -1;
  pid_t wm = -1;
  std::string name;
  explicit Display(const std::string& log, const std::string& screen = "1280x1024", bool window_manager = false) {
    for (int d = 99; d <= 160; d++) {
      std::string n = std::to_string(d);
      struct stat st;
      if (stat(("/tmp/.X11-unix/X" + n).c_str(), &st) == 0 || stat(("/tmp/.X" + n + "-lock").c_str(), &st) == 0)
        continue;
      name = ":" + n;
      break;
    }
    if (name.empty()) return;
    pid = spawn("", {"Xvfb", name, "-screen", "0", screen + "x24", "-nolisten", "tcp"}, log);
    for (int i = 0; i < 50 && !up(); i++) sleep_ms(100);
    if (!window_manager || !up()) return;
    // evilwm's default font may be missing; any of the 100 dpi fonts does.
    wm = spawn("", {"env", "DISPLAY=" + name, "evilwm", "-fn", "-*-helvetica-medium-r-*-*-12-*-*-*-*-*-*-*"},
               log + ".wm");
    const std::string check =
        "DISPLAY=" + name + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
    for (int i = 0; i < 50 && std::system(check.c_str()) != 0; i++) sleep_ms(100);
  }
  ~Display() {
    stop(wm);
    stop(pid);
  }
  bool up() const {
    return std::system(("DISPLAY=" + name + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
  }
};

// Starts the real program of run folder f on display, with options; its
// window's id, or "" when no window came up within 20 seconds.
std::string start_program(const RunFolder& f, const Display& display, pid_t* prog,
                          const std::vector<std::string>& options = {}) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("DISPLAY", display.name.c_str(), 1);
  std::vector<std::string> argv = {CV_CORVENNA};
  argv.insert(argv.end(), options.begin(), options.end());
  *prog = spawn(f.bin(), argv, f.file("corvenna.log"));
  return output_of("DISPLAY=" + display.name +
                   " timeout 20 xdotool search --sync --onlyvisible --name '^Corvenna$' | head -1");
}

// Where a window of w x h draws the surface, worked out here on its own: as
// large as fits with its shape kept (the other side rounded to whole pixels),
// centred. A surface pixel's point is the window pixel at the centre of its
// picture.
struct Placement {
  int w = 640, h = 480;
  bool wide() const { return w * 480 > h * 640; }  // frame left and right
  int pw() const { return wide() ? (h * 640 * 2 + 480) / 960 : w; }
  int ph() const { return wide() ? h : (w * 480 * 2 + 640) / 1280; }
  int x(int sx) const { return (w - pw()) / 2 + (2 * sx + 1) * pw() / 1280; }
  int y(int sy) const { return (h - ph()) / 2 + (2 * sy + 1) * ph() / 960; }
};

// The client size of window wid.
Placement window_size(const std::string& display, const std::string& wid) {
  const std::string geo = output_of("DISPLAY=" + display + " xdotool getwindowgeometry --shell " + wid);
  Placement p;
  p.w = std::atoi(geo.substr(geo.find("WIDTH=") + 6).c_str());
  p.h = std::atoi(geo.substr(geo.find("HEIGHT=") + 7).c_str());
  return p;
}

// Plays the mouse and key lines of a script into window wid, whose surface
// is placed as place says; shots are read from the window with xwd. A key
// line becomes the X key of that name.
void play(const Script& script, const std::string& display, const std::string& wid, const std::string& dir,
          const Placement& place = {}) {
  const std::string x = "DISPLAY=" + display + " xdotool ";
  std::istringstream in(script.text());
  std::string line;
  auto at = [&](int px, int py) {
    return "mousemove --window " + wid + " " + std::to_string(place.x(px)) + " " + std::to_string(place.y(py));
  };
  while (std::getline(in, line)) {
    std::istringstream w(line);
    std::string cmd;
    w >> cmd;
    int a = 0, b = 0, c = 0, d = 0;
    std::string key_name;
    if (cmd == "click" && (w >> a >> b)) {
      ASSERT_EQ(std::system((x + at(a, b)).c_str()), 0);
      sleep_ms(STEP_MS);
      ASSERT_EQ(std::system((x + "click 1").c_str()), 0);
      sleep_ms(STEP_MS);
    } else if (cmd == "move" && (w >> a >> b)) {
      ASSERT_EQ(std::system((x + at(a, b)).c_str()), 0);
      sleep_ms(STEP_MS);
    } else if (cmd == "drag" && (w >> a >> b >> c >> d)) {
      ASSERT_EQ(std::system((x + at(a, b) + " mousedown 1").c_str()), 0);
      sleep_ms(STEP_MS);
      const int steps = 6;
      for (int i = 1; i <= steps; i++) {
        ASSERT_EQ(std::system((x + at(a + (c - a) * i / steps, b + (d - b) * i / steps)).c_str()), 0);
        sleep_ms(STEP_MS / 2);
      }
      ASSERT_EQ(std::system((x + "mouseup 1").c_str()), 0);
      sleep_ms(STEP_MS);
    } else if (cmd == "key" && (w >> key_name)) {
      static const std::map<std::string, std::string> keysyms = {
          {"tab", "Tab"},    {"shift-tab", "shift+Tab"}, {"enter", "Return"}, {"esc", "Escape"}, {"space", "space"},
          {"pgup", "Prior"}, {"pgdn", "Next"},           {"home", "Home"},    {"end", "End"},    {"up", "Up"},
          {"down", "Down"},  {"left", "Left"},           {"right", "Right"},  {"f1", "F1"},      {"/", "slash"}};
      const auto named = keysyms.find(key_name);
      const std::string sym = named != keysyms.end() ? named->second : key_name;
      ASSERT_EQ(std::system((x + "windowfocus --sync " + wid + " key " + sym).c_str()), 0) << sym;
      sleep_ms(STEP_MS);
    } else if (cmd == "shot") {
      std::string file;
      w >> file;
      sleep_ms(SETTLE_MS);
      std::string grab = "DISPLAY=" + display + " xwd -silent -id " + wid + " | convert xwd:- " + dir + "/" + file;
      ASSERT_EQ(std::system(grab.c_str()), 0) << grab;
    } else if (cmd == "tick" || cmd == "wait" || cmd.empty() || cmd[0] == '#') {
      continue;
    } else {
      FAIL() << "the real-client player cannot play: " << line;
    }
  }
}

}  // namespace

// Plays script s in the real window and headless; the final shots agree.
static void looks_as_headless(Script s, bool reaches_a_model_map) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert"})
    ASSERT_TRUE(have(tool)) << "missing " << tool << " (packages xvfb xdotool x11-apps imagemagick)";

  RunFolder f;
  f.set_config("scale", "1");
  s.shot("final.png");
  RunResult headless = f.run(s);
  ASSERT_EQ(headless.status, 0) << headless.err;
  const Image want = read_png(f.file("final.png"));
  const Layout& L = shipped_layout();
  if (reaches_a_model_map) {
    ASSERT_TRUE(want.contains(L.field_on("map2", "map2"), L.colour("class1"))) << "the road did not reach a model map";
  }
  // The real program writes its own shot over the same name.
  ASSERT_EQ(std::rename(f.file("final.png").c_str(), f.file("headless.png").c_str()), 0);

  Display display(f.file("xvfb.log"));
  ASSERT_TRUE(display.up()) << "Xvfb did not start";
  pid_t prog;
  const std::string wid = start_program(f, display, &prog);
  if (wid.empty()) {
    stop(prog);
    FAIL() << "no window titled Corvenna; program log:\n" << read_file(f.file("corvenna.log"));
  }
  const std::string geo = output_of("DISPLAY=" + display.name + " xdotool getwindowgeometry --shell " + wid);
  const int width = std::atoi(geo.substr(geo.find("WIDTH=") + 6).c_str());
  const int height = std::atoi(geo.substr(geo.find("HEIGHT=") + 7).c_str());
  const int scale = width / 640;
  ASSERT_GE(scale, 1) << geo;
  ASSERT_EQ(width, 640 * scale);
  ASSERT_EQ(height, 480 * scale);

  play(s, display.name, wid, f.bin());
  const int status = stop(prog);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(status, 0) << "closing by a signal ends the program as closing the window does; its output:\n"
                       << read_file(f.file("corvenna.log"));

  const Image got = read_png(f.file("final.png"));
  ASSERT_EQ(got.w, width);
  ASSERT_EQ(got.h, height);
  int differ = 0, fx = -1, fy = -1;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++)
      if (got.at(x * scale + scale / 2, y * scale + scale / 2) != want.at(x, y)) {
        if (differ++ == 0) fx = x, fy = y;
      }
  EXPECT_EQ(differ, 0) << "pixels differ, the first at (" << fx << ", " << fy
                       << "); both shots kept as app_real.png and app_headless.png in the working folder";
  if (differ) {
    write_file("app_real.png", read_file(f.file("final.png")));
    write_file("app_headless.png", read_file(f.file("headless.png")));
  }
}

TEST(RealClient, RoadOfTheSeventiesLooksAsHeadless) { looks_as_headless(road_of_the_seventies(), true); }

// The keys of no character (Shift-Tab, PgUp, PgDn, Home, End) reach the
// program through the window as the headless script hands them over.
TEST(RealClient, TheKeysOfTheFocusArriveAsHeadless) {
  Script s;
  s.key("esc").key("d").key("down").key("down").key("enter");
  s.key("s").key("down").key("end").key("space").key("pgup").key("space").key("pgdn").key("home");
  s.key("down").key("space").key("tab").key("shift-tab").key("tab").key("enter");
  s.key("tab").key("tab").key("tab").key("shift-tab");
  looks_as_headless(s, false);
}

// With no window system the program says so and stops, instead of running
// on SDL's offscreen driver where nobody sees it.
TEST(RealClient, WithoutAWindowSystemItSaysSo) {
  RunFolder f;
  const std::string cmd = "cd '" + f.bin() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '" +
                          CV_CORVENNA + "' 2>/dev/null; echo \"status $?\"";
  const std::string out = output_of(cmd);
  EXPECT_NE(out.find("Can't open the display: no window system found"), std::string::npos) << out;
  EXPECT_NE(out.find("status 255"), std::string::npos) << out;
}

// A scale whose window would not fit the desktop (3 x 480 > 1024) falls back
// to the largest that fits, and standard error and the error log say so.
TEST(RealClient, AScaleTooLargeForTheDesktopFallsBackToTheLargestThatFits) {
  RunFolder f;
  f.set_config("scale", "3");
  Display display(f.file("xvfb.log"));
  ASSERT_TRUE(display.up()) << "Xvfb did not start";
  pid_t prog;
  const std::string wid = start_program(f, display, &prog);
  const std::string geo =
      wid.empty() ? "" : output_of("DISPLAY=" + display.name + " xdotool getwindowgeometry --shell " + wid);
  stop(prog);
  ASSERT_FALSE(wid.empty()) << "no window titled Corvenna; program log:\n" << read_file(f.file("corvenna.log"));
  EXPECT_NE(geo.find("WIDTH=1280"), std::string::npos) << geo;
  EXPECT_NE(geo.find("HEIGHT=960"), std::string::npos) << geo;
  EXPECT_NE(
      read_file(f.file("error.log")).find("Window scale 3 does not fit the desktop: the window opens at scale 2."),
      std::string::npos)
      << read_file(f.file("error.log"));
  // The user hears of it too, not only the log.
  EXPECT_NE(read_file(f.file("corvenna.log")).find("window scale 3 does not fit the desktop"), std::string::npos)
      << read_file(f.file("corvenna.log"));
}

// A window of another size than the surface's: resized by hand, or filling
// the screen from the start.
struct ShapedCase {
  const char* what;
  const char* screen;
  bool window_manager;
  std::vector<std::string> options;
  int resize_w, resize_h;  // 0: not resized
  int want_w, want_h;      // the client size it takes
  int whole = 0;           // the whole scale that size is: every window pixel is a surface pixel's
};

std::string describe(const ShapedCase& c) { return c.what; }
void PrintTo(const ShapedCase& c, std::ostream* os) { *os << c.what; }

class ShapedWindow : public ::testing::TestWithParam<ShapedCase> {};

// The window's client size once it is want_w x want_h, waiting up to 5 s.
Placement settled_size(const std::string& display, const std::string& wid, int want_w, int want_h) {
  Placement p;
  for (int i = 0; i < 50; i++) {
    p = window_size(display, wid);
    if (p.w == want_w && p.h == want_h) break;
    sleep_ms(100);
  }
  sleep_ms(SETTLE_MS);  // the program's turn to draw at that size
  return p;
}

// The road of the seventies clicked where the window draws the buttons ends
// on the headless program's screen: seen through the smoothed picture, every
// surface pixel's centre shows its colour, bar a few on sharp edges.
TEST_P(ShapedWindow, ClicksReachTheButtonsWhereTheyAreDrawn) {
  const ShapedCase& c = GetParam();
  for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert"})
    ASSERT_TRUE(have(tool)) << "missing " << tool << " (packages xvfb xdotool x11-apps imagemagick)";
  if (c.window_manager) {
    for (const char* tool : {"evilwm", "xprop"})
      ASSERT_TRUE(have(tool)) << "missing " << tool << " (packages evilwm x11-utils)";
  }

  RunFolder f;
  f.set_config("scale", "1");
  Script s = road_of_the_seventies();
  s.shot("final.png");
  RunResult headless = f.run(s);
  ASSERT_EQ(headless.status, 0) << headless.err;
  const Image want = read_png(f.file("final.png"));
  ASSERT_EQ(std::rename(f.file("final.png").c_str(), f.file("headless.png").c_str()), 0);

  Display display(f.file("xvfb.log"), c.screen, c.window_manager);
  ASSERT_TRUE(display.up()) << "Xvfb did not start";
  pid_t prog;
  const std::string wid = start_program(f, display, &prog, c.options);
  if (wid.empty()) {
    stop(prog);
    FAIL() << "no window titled Corvenna; program log:\n" << read_file(f.file("corvenna.log"));
  }
  if (c.resize_w > 0)  // at the top left, all of it on the screen for xwd
    std::system(("DISPLAY=" + display.name + " xdotool windowmove " + wid + " 0 0 windowsize " + wid + " " +
                 std::to_string(c.resize_w) + " " + std::to_string(c.resize_h))
                    .c_str());
  const Placement place = settled_size(display.name, wid, c.want_w, c.want_h);
  EXPECT_EQ(place.w, c.want_w);
  EXPECT_EQ(place.h, c.want_h);

  play(s, display.name, wid, f.bin(), place);
  bool left_full_screen = true;
  if (!c.options.empty() && c.options[0] == "--fullscreen") {
    // F11 gives the window back its own size.
    std::system(("DISPLAY=" + display.name + " xdotool key F11").c_str());
    Placement p;
    for (int i = 0; i < 50 && (p = window_size(display.name, wid)).w == c.want_w; i++) sleep_ms(100);
    left_full_screen = p.w < c.want_w && p.h < c.want_h;
  }
  const int status = stop(prog);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(status, 0) << read_file(f.file("corvenna.log"));
  EXPECT_TRUE(left_full_screen) << "F11 did not leave the full screen";

  const Image got = read_png(f.file("final.png"));
  ASSERT_EQ(got.w, place.w);
  ASSERT_EQ(got.h, place.h);
  // In the smoothing a surface pixel's centre takes some of its neighbours'
  // colours; half the range apart is another colour.
  auto far_apart = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 128) return true;
    return false;
  };
  Image seen;
  seen.w = 640;
  seen.h = 480;
  int differ = 0, other = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      seen.px.push_back(got.at(place.x(x), place.y(y)));
      if (seen.px.back() != want.at(x, y)) differ++;
      if (far_apart(seen.px.back(), want.at(x, y))) other++;
    }
  if (c.whole > 0) {
    int off = 0;
    for (int y = 0; y < got.h; y++)
      for (int x = 0; x < got.w; x++) off += got.at(x, y) != want.at(x / c.whole, y / c.whole);
    EXPECT_EQ(off, 0) << "window pixels that are not their surface pixel's at whole scale " << c.whole;
  }
  const Layout& L = shipped_layout();
  EXPECT_TRUE(seen.contains(L.field_on("map2", "map2"), L.colour("class1"))) << "the clicks did not reach a model map";
  EXPECT_EQ(other, 0) << "surface pixels of another colour through the window's picture; " << differ
                      << " of 307200 not quite their own";
  std::printf("%s: %d of 307200 not quite, %d of another colour\n", c.what, differ, other);
  if (other > 0) {
    write_file(std::string("shaped_real_") + case_name(c.what) + ".png", read_file(f.file("final.png")));
    write_file("shaped_headless.png", read_file(f.file("headless.png")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    RealClient, ShapedWindow,
    ::testing::Values(ShapedCase{"resized wider", "1280x1024", false, {}, 1200, 700, 1200, 700},
                      ShapedCase{"resized to whole scale 2", "1280x1024", false, {}, 1280, 960, 1280, 960, 2},
                      ShapedCase{"resized taller", "1280x1024", false, {}, 900, 1000, 900, 1000},
                      ShapedCase{"full screen on 1366x768", "1366x768", true, {"--fullscreen"}, 0, 0, 1366, 768}),
    CaseName());
