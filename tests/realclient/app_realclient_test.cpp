// The real SDL program under its own Xvfb, driven by xdotool through the road
// of one decade and a model run; its presented window must show the very
// pixels of the headless program's shot of the same road.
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

// An X server of its own on a display nobody uses.
struct Display {
  pid_t pid = -1;
  std::string name;
  explicit Display(const std::string& log) {
    for (int d = 99; d <= 160; d++) {
      std::string n = std::to_string(d);
      struct stat st;
      if (stat(("/tmp/.X11-unix/X" + n).c_str(), &st) == 0 || stat(("/tmp/.X" + n + "-lock").c_str(), &st) == 0)
        continue;
      name = ":" + n;
      break;
    }
    if (name.empty()) return;
    pid = spawn("", {"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, log);
    for (int i = 0; i < 50 && !up(); i++) sleep_ms(100);
  }
  ~Display() { stop(pid); }
  bool up() const {
    return std::system(("DISPLAY=" + name + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
  }
};

// Starts the real program of run folder f on display; its window's id, or ""
// when no window came up within 20 seconds.
std::string start_program(const RunFolder& f, const Display& display, pid_t* prog) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("DISPLAY", display.name.c_str(), 1);
  *prog = spawn(f.bin(), {CV_CORVENNA}, f.file("corvenna.log"));
  return output_of("DISPLAY=" + display.name +
                   " timeout 20 xdotool search --sync --onlyvisible --name '^Corvenna$' | head -1");
}

// Plays the mouse and key lines of a script into window wid; shots are read
// from the window with xwd. A key line becomes the X key of that name.
void play(const Script& script, const std::string& display, const std::string& wid, const std::string& dir) {
  const std::string x = "DISPLAY=" + display + " xdotool ";
  std::istringstream in(script.text());
  std::string line;
  auto at = [&](int px, int py) {
    return "mousemove --window " + wid + " " + std::to_string(px) + " " + std::to_string(py);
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
  if (reaches_a_model_map)
    ASSERT_TRUE(want.contains(L.field_on("map2", "map2"), L.colour("class1"))) << "the road did not reach a model map";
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
// to the largest that fits, and the error log says so.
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
}
