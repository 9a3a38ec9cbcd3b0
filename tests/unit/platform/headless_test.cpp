// The headless backend end to end: the probe program runs a script; its
// event log, exit status, standard error and screenshots are checked.

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
  int status;       // exit status
  std::string log;  // the probe's event lines
  std::string err;  // standard error
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string temp_path(const std::string& name) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "platform_" + t->name() + "_" + name;
}

// piped: the script comes through a pipe on standard input, not from a file.
ProbeRun run_probe(const std::string& script, bool piped = false) {
  std::string sp = temp_path("script.txt"), lp = temp_path("events.log"), ep = temp_path("stderr.txt");
  std::ofstream(sp) << script;
  std::remove(lp.c_str());
  std::string cmd = (piped ? "cat '" + sp + "' | " : std::string()) + "CV_PROBE_LOG='" + lp +
                    "' '" PROBE_HEADLESS "' '" + (piped ? std::string("/dev/stdin") : sp) + "' 2>'" + ep + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(lp), slurp(ep)};
}

TEST(Headless, EventsFollowTheScriptOnAVirtualClock) {
  ProbeRun r = run_probe(
      "# events in order\n"
      "\n"
      "move 5 6\n"
      "click 100 200\n"
      "tick 2\n"
      "key a\n"
      "key left\n"
      "key delete\n"
      "  wait 25  \n"
      "expose\r\n"
      "drag 10 10 30 12\n");
  EXPECT_EQ(r.status, 0);  // the end of the script ends the program as a closed window does
  EXPECT_EQ(r.log,
            // type key x y ms
            "0 0 0 0 0\n"      // the first repaint
            "4 0 5 6 0\n"      // move
            "1 0 100 200 0\n"  // click: down, one tick, up
            "4 0 100 200 10\n"
            "2 0 100 200 10\n"
            "4 0 100 200 20\n"  // tick 2
            "4 0 100 200 30\n"
            "3 97 100 200 30\n"  // keys keep the cursor
            "3 28 100 200 30\n"
            "3 8 100 200 30\n"
            "4 8 100 200 40\n"  // wait 25: three ticks
            "4 8 100 200 50\n"
            "4 8 100 200 60\n"
            "0 8 100 200 60\n"  // expose
            "1 8 10 10 60\n"    // drag: down, tick, moves of at most 8 pixels, up
            "4 8 10 10 70\n"
            "4 8 16 10 70\n"
            "4 8 16 10 80\n"
            "4 8 23 11 80\n"
            "4 8 23 11 90\n"
            "4 8 30 12 90\n"
            "4 8 30 12 100\n"
            "2 8 30 12 100\n");
  EXPECT_EQ(r.err, "");
}

TEST(Headless, ControlKeysAndTheBell) {
  ProbeRun r = run_probe("key b\nkey ctrl-t\nkey b\nkey ctrl-q\ntick 5\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "bell\nbell\n");
  EXPECT_NE(r.log.find("3 20 "), std::string::npos);
  EXPECT_NE(r.log.find("3 17 "), std::string::npos);
  EXPECT_EQ(r.log.find("\n4 "), std::string::npos);  // the probe quit on Control-Q
}

TEST(Headless, ShotShowsTheSurfaceThroughThePalette) {
  std::string shot = temp_path("shot.png");
  std::remove(shot.c_str());
  ProbeRun r = run_probe("click 300 200\nshot " + shot + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  png_image img = {};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, shot.c_str())) << img.message;
  img.format = PNG_FORMAT_RGB;
  ASSERT_EQ(img.width, 640u);
  ASSERT_EQ(img.height, 480u);
  std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
  auto at = [&](int x, int y) {
    const unsigned char* p = &px[(size_t)(y * 640 + x) * 3];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  // The probe's colours 1 (background), 12 (the press mark) and 15 (frame), times 4.
  EXPECT_EQ(at(100, 300), 0x0000A8);
  EXPECT_EQ(at(300, 200), 0xFC5454);
  EXPECT_EQ(at(305, 205), 0xFC5454);
  EXPECT_EQ(at(306, 200), 0x0000A8);
  EXPECT_EQ(at(10, 10), 0xFCFCFC);
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      int c = at(x, y);
      ASSERT_TRUE(c == 0x0000A8 || c == 0xFC5454 || c == 0xFCFCFC) << x << "," << y << " " << std::hex << c;
    }
}

struct BadLine {
  std::string script;
  const char* where;
};

TEST(Headless, UnreadableLineStopsBeforeAnythingRuns) {
  const BadLine cases[] = {
      {"tick 1\nmove 5\n", "line 2"},
      {"# ok\ntick 1\njump 1 2\n", "line 3"},
      {"key ctrl-1\n", "line 1"},
      {"key enter\ntick -1\n", "line 2"},
      {"move 640 0\n", "line 1"},
      {"tick 1\n\nclick 1 2 3\n", "line 3"},
      {"shot\n", "line 1"},
      // A comment may be of any length, a command line not.
      {"# " + std::string(5000, '#') + "\nmove 1 1" + std::string(5000, ' ') + "\n", "line 2"},
  };
  for (const BadLine& c : cases) {
    ProbeRun r = run_probe(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.where), std::string::npos) << c.script << " -> " << r.err;
    EXPECT_EQ(r.log, "") << c.script;  // checked in full before the first event
  }
}

// A script through a pipe cannot be checked before it runs: its events run
// as they come, and a bad line stops the program when it is reached.
TEST(Headless, APipedScriptRunsAsItIsRead) {
  const std::string script = "tick 1\nmove 5 6\nclick 7 8\n";
  ProbeRun file = run_probe(script), pipe = run_probe(script, true);
  EXPECT_EQ(pipe.status, 0) << pipe.err;
  EXPECT_EQ(pipe.log, file.log);
  ProbeRun bad = run_probe(script + "jump 1 2\n", true);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("line 4"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.log, file.log.substr(0, bad.log.size()));
  EXPECT_FALSE(bad.log.empty()) << "the lines before it ran";
}

TEST(Headless, MissingScriptIsReported) {
  std::string ep = temp_path("stderr.txt");
  int rc = std::system(("'" PROBE_HEADLESS "' 2>'" + ep + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  EXPECT_NE(slurp(ep).find("usage:"), std::string::npos);
  ProbeRun r = run_probe("");
  EXPECT_EQ(r.status, 0);  // an empty script: the first repaint, then the end
  EXPECT_EQ(r.log, "0 0 0 0 0\n");
  rc = std::system(("'" PROBE_HEADLESS "' /nonexistent/script 2>'" + ep + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  EXPECT_NE(slurp(ep).find("/nonexistent/script"), std::string::npos);
}

}  // namespace
