// The installed program: installed into a temporary prefix and started from
// another folder with a temporary HOME, it reads its shipped files from the
// prefix and writes everything else into the user's XDG folders.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

namespace fs = std::filesystem;

// Tests compare the whole error.log with this line, not just search for it, so a single extra
// message from a run makes them fail.
const std::string VERSION_LINE = "Corvenna error log, Velmora Interface Handler Library Version 2.0.6\n";

// The program is installed once for the suite, and each test gets its own home and work folder. A
// test must leave the shared prefix as it found it, since the tests after it run from the same
// files.
class Installed : public ::testing::Test {
 protected:
  // Nothing is asserted here: the outcome goes into installed_, and SetUp fails each test with the
  // install log when it is false.
  static void SetUpTestSuite() {
    prefix_ = fs::absolute("prefix").string();
    // The single quotes keep a path with spaces one shell word; the paths themselves must hold no
    // single quote.
    const std::string cmd = std::string("'") + CV_CMAKE + "' --install '" + CV_BINARY_DIR + "' --prefix '" + prefix_ +
                            "' > install.log 2>&1";
    installed_ = std::system(cmd.c_str()) == 0;
  }

  void SetUp() override {
    ASSERT_TRUE(installed_) << read_file("install.log");
    // Absolute paths, because the child changes into the work folder before it uses HOME. Both
    // names take the same number, home-0 with work-0, and the count rises only with the second.
    home_ = fs::absolute("home-" + std::to_string(count_)).string();
    work_ = fs::absolute("work-" + std::to_string(count_++)).string();
    fs::create_directories(home_);
    fs::create_directories(work_);
  }

  // Runs PREFIX/bin/program (or program, when it is a path) with args in
  // the work folder; HOME is the temporary home, the XDG variables are unset
  // unless env sets them.
  RunResult run(const std::string& program, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env = {}) const {
    const std::string exe = program.find('/') != std::string::npos ? program : prefix_ + "/bin/" + program;
    // The captured output lies beside the work folder, as work-0.out next to work-0, so that
    // work_files() lists only what was put inside it.
    const std::string out = work_ + ".out", err = work_ + ".err";
    pid_t pid = fork();
    if (pid == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // _exit and not exit: the child is a copy of the test process, and exit would flush its
      // copied stdio buffers and run its exit handlers a second time. No test expects status 127,
      // so a failed set-up shows as a wrong status.
      if (o < 0 || e < 0 || chdir(work_.c_str()) != 0) _exit(127);
      dup2(o, 1);
      dup2(e, 2);
      // Unset first, set from env afterwards: variables of the tester's own session cannot
      // redirect the files, while those a test passes still count.
      for (const char* v : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) unsetenv(v);
      setenv("HOME", home_.c_str(), 1);
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      // The pointers refer to the strings of exe and args, which outlive the call; execv needs the
      // null pointer at the end.
      std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    // Waiting comes before reading, so both output files are complete. A program ended by a signal
    // gives status -1.
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
  }

  RunResult run_script(const Script& s, const std::map<std::string, std::string>& env = {}) const {
    write_file(work_ + "/sheet.txt", s.text());
    return run("corvenna-headless", {"sheet.txt"}, env);
  }

  // These are the places used when the XDG variables are unset; a test that sets them builds its
  // own paths.
  std::string data(const std::string& name) const { return home_ + "/.local/share/corvenna/" + name; }
  std::string state(const std::string& name) const { return home_ + "/.local/state/corvenna/" + name; }
  std::vector<std::string> work_files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename().string());
    return names;
  }

  static inline std::string prefix_;
  static inline bool installed_ = false;
  static inline int count_ = 0;
  std::string home_, work_;
};

TEST_F(Installed, FindsItsDataAndWritesIntoTheUsersFolders) {
  Script s = road_of_the_seventies();
  s.save().shot("road.png");
  RunResult r = run_script(s);
  ASSERT_EQ(r.status, 0) << r.out << r.err << read_file(state("error.log"));
  // The one file expected is the script that run_script wrote there.
  EXPECT_EQ(work_files(), std::vector<std::string>{"sheet.txt"});  // nothing lands where it was started
  EXPECT_EQ(read_file(state("error.log")), VERSION_LINE);
  EXPECT_TRUE(file_exists(state("output.log")));

  // The same road in the source tree: the same screen and the same simulation.
  RunFolder tree;
  ASSERT_EQ(tree.run(s).status, 0);
  EXPECT_TRUE(same_bytes(read_file(data("road.png")), read_file(tree.file("road.png"))));
  EXPECT_TRUE(same_bytes(read_file(data("md_000.sav")), read_file(tree.file("md_000.sav"))));
}

TEST_F(Installed, XdgVariablesChooseTheFoldersWhenAbsolute) {
  struct Case {
    std::string name, data_home, state_home;  // values of the variables
    std::string data_dir, state_dir;          // where the files must land
  };
  const std::string abs = fs::absolute("xdg").string();
  // A relative value must be ignored, as if unset: with XDG_DATA_HOME=data the simulation is
  // expected under the home's .local/share/corvenna.
  const Case cases[] = {
      {"absolute", abs + "/data", abs + "/state", abs + "/data/corvenna/", abs + "/state/corvenna/"},
      {"relative", "data", "state", home_ + "/.local/share/corvenna/", home_ + "/.local/state/corvenna/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases save md_000.sav, so the folders are emptied first; otherwise a file from an
    // earlier case could pass for this one's.
    fs::remove_all(home_);
    fs::remove_all(abs);
    RunResult r =
        run_script(Script().close_intro().save(), {{"XDG_DATA_HOME", c.data_home}, {"XDG_STATE_HOME", c.state_home}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(file_exists(c.data_dir + "md_000.sav"));
    EXPECT_EQ(read_file(c.state_dir + "error.log"), VERSION_LINE);
  }
}

TEST_F(Installed, UsersConfigurationWinsKeyByKey) {
  struct Case {
    std::string name, user_file;  // empty: no user file
    std::string dump, not_dump;   // in the data folder, or absolute
  };
  const std::string mine = home_ + "/class/mine";
  // Each user file sets one key and leaves the rest to the shipped settings: with only userpath
  // given, the picture moves to that folder but is still a PNG.
  const Case cases[] = {
      {"shipped only", "", "corvenna00.png", "corvenna00.bmp"},
      {"user picks BMP", "database= ZN_config\ngraphfileformat= BMP16\n", "corvenna00.bmp", "corvenna00.png"},
      {"user's own folder", "database= ZN_config\nuserpath= " + mine + "\n", mine + "/corvenna00.png",
       "corvenna00.png"},
  };
  const Layout& L = shipped_layout();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_);
    // This folder lies inside the home, so it has to be made after the home is removed.
    fs::create_directories(mine);
    if (!c.user_file.empty()) {
      fs::create_directories(home_ + "/.config/corvenna");
      write_file(home_ + "/.config/corvenna/config.rck", c.user_file);
    }
    Script s;
    s.close_intro().menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump")).tick(5);
    RunResult r = run_script(s);
    EXPECT_EQ(r.status, 0) << r.out << r.err << read_file(state("error.log"));
    // A name that starts with a slash is taken as it stands; others are looked up in the data
    // folder.
    auto at = [&](const std::string& name) { return name[0] == '/' ? name : data(name); };
    EXPECT_TRUE(file_exists(at(c.dump)));
    EXPECT_FALSE(file_exists(at(c.not_dump)));
  }
}

TEST_F(Installed, CommandLineOptions) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string out, err;  // texts the output must hold
  };
  const Case cases[] = {
      {"corvenna", {"--version"}, 0, "Corvenna 1.0\n", ""},
      {"corvenna", {"--help"}, 0, "--scale N", ""},
      {"corvenna", {"--scale", "9"}, 2, "", "--scale needs a whole number from 0 to 4"},
      {"corvenna-headless", {"--help"}, 0, "drag X1 Y1 X2 Y2", ""},
      {"corvenna-headless", {"--version"}, 0, "Corvenna 1.0\n", ""},
      {"corvenna-headless", {"--frobnicate"}, 2, "", "unknown option --frobnicate"},
      {"corvenna-headless", {}, 2, "", "usage: corvenna-headless SCRIPT"},
  };
  for (const Case& c : cases) {
    std::string trace = c.program;
    for (const std::string& a : c.args) trace += " " + a;
    SCOPED_TRACE(trace);
    RunResult r = run(c.program, c.args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // All cases share one home, so a folder made by an earlier case would also show up here.
    if (!c.args.empty()) {
      EXPECT_FALSE(fs::exists(home_ + "/.local"));  // options alone make no folders
    }
  }
}

// File names are built in 80 characters: a prefix too long for the data
// file names ends start-up with a message that names the folder.
TEST_F(Installed, TooLongAPrefixIsNamedAtStartUp) {
  // The 60 letters are enough wherever the test runs: with the slash before them and the 20
  // characters of /share/corvenna/BIN/ the path has at least 81.
  const std::string deep = fs::absolute(std::string(60, 'p')).string();
  const std::string cmd =
      std::string("'") + CV_CMAKE + "' --install '" + CV_BINARY_DIR + "' --prefix '" + deep + "' > deep.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file("deep.log");
  // Written by hand because run_script starts the program of the shared prefix, while this test
  // needs the one under the long path.
  write_file(work_ + "/sheet.txt", "tick 1\n");
  RunResult r = run(deep + "/bin/corvenna-headless", {"sheet.txt"});
  EXPECT_EQ(r.status, 255);
  const std::string message = "Installed folder path too long: |" + deep + "/share/corvenna/BIN/|\n";
  // The log is still expected in its usual place, since the state folder depends on HOME and not
  // on the prefix.
  EXPECT_EQ(read_file(state("error.log")), VERSION_LINE + message);
  EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
}

}  // namespace
