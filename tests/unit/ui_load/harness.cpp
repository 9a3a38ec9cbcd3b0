/*
 * Feeds interface files to the loader, records the commands it calls and frees the tables it
 * builds. load_text() writes its text to t.inf and passes it to load(), which frees the previous
 * tables before starting the loader. The commands are registered during static initialisation, so
 * names resolve from the first load on. The test environment creates the folder and opens the log
 * before any test runs, and new_log() then returns what was added since its last call.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "io/log.h"
#include "support/tempfolder.h"
#include "ui/loader.h"
#include "ui/records.h"

std::vector<std::string> Calls;

namespace {

// Every command records how it was called: its name, or its position and status.
int record_call(const CommandCall* c) {
  // A null name is recorded as an empty string. Other calls become text: kind 2 at 10, 20 with
  // status 0 gives "2:10,20,0".
  if (c->kind == CALL_NAME) Calls.push_back(c->name ? c->name : "");
  else
    Calls.push_back(std::to_string(c->kind) + ":" + std::to_string(c->x) + "," + std::to_string(c->y) + "," +
                    std::to_string(c->status));
  return 1;
}

// Commands of tests/fixtures/ui/test.inf and of the tests' own files.
#define NAMED(n) \
  { #n, record_call }
}  // namespace

// An interface file that uses a command nobody registered ends the load with a getname message, so
// add new names here first.
static IntrFunction Commands[] = {
    NAMED(quit),       NAMED(help),        NAMED(noop),
    NAMED(pressme),    NAMED(repeatme),    NAMED(dragme),
    NAMED(dismiss),    NAMED(redraw),      NAMED(pickone),
    NAMED(toggleone),  NAMED(listdrag),    NAMED(helpnext),
    NAMED(helpprev),   NAMED(closedialog), NAMED(do_intro),
    NAMED(initialize), NAMED(checks),      NAMED(verylongfunctionname_over_thirtyone),
};
#undef NAMED
// The comma expression turns the call into an initialiser, which runs it before main. It must stay
// below Commands, since initialisation follows the order in the file.
static const bool CommandsRegistered = (VLsetcommands(Commands, sizeof Commands / sizeof Commands[0]), true);

namespace {

std::string WorkDir;
// Number of bytes of error.log that new_log() has already returned or skipped.
long LogSeen = 0;
char Prog[] = "ui_load_test";
char Script[] = "empty.script";
char* Argv[] = {Prog, Script, nullptr};
VLPstartargs Args{2, Argv};

// Frees the strings and inner arrays before the table that points to them. Pointers and counts are
// cleared afterwards, so it can run before the first load and twice in a row.
void free_tables() {
  for (int w = 0; Win && w < InfState.numwindows; w++) {
    for (int b = 0; b < Win[w].numbuttons; b++) {
      std::free(Win[w].wb[b].name);
      std::free(Win[w].wb[b].text);
    }
    for (int g = 0; g < Win[w].numgraphics; g++) std::free(Win[w].graphics[g].text);
    std::free(Win[w].name);
    std::free(Win[w].wb);
    std::free(Win[w].graphics);
  }
  std::free(Win);
  Win = nullptr;
  for (int p = 0; Popups && p < InfState.numpopups; p++) {
    for (int i = 0; i < Popups[p].numitems; i++) {
      std::free(Popups[p].item[i].name);
      std::free(Popups[p].item[i].text);
    }
    std::free(Popups[p].name);
    std::free(Popups[p].item);
  }
  std::free(Popups);
  Popups = nullptr;
  for (int i = 0; i < InfState.nummsgs; i++) {
    std::free(InfState.msgs[i].name);
    std::free(InfState.msgs[i].text);
  }
  for (int i = 0; i < InfState.numfuncs; i++) std::free(InfState.funcs[i].name);
  for (int i = 0; i < InfState.numfields; i++) std::free(InfState.fields[i].name);
  std::free(InfState.msgs);
  std::free(InfState.funcs);
  std::free(InfState.fields);
  InfState.msgs = nullptr;
  InfState.funcs = nullptr;
  InfState.fields = nullptr;
  InfState.nummsgs = InfState.numfuncs = InfState.numfields = InfState.numwindows = InfState.numpopups = 0;
  // Stops at the first null name.
  for (int i = 0; i <= VL_MAX_COLORS && Colorlist[i]; i++) {
    std::free(Colorlist[i]);
    Colorlist[i] = nullptr;
  }
  // Stops at an entry with an empty name without freeing it. Alias and Acolor are parallel, so
  // both go together.
  for (int i = 0; i < VL_MAX_ALIASES && Alias[i] && Alias[i][0]; i++) {
    std::free(Alias[i]);
    std::free(Acolor[i]);
    Alias[i] = Acolor[i] = nullptr;
  }
}

class Workdir : public ::testing::Environment {
 public:
  void SetUp() override {
    Folder = std::make_unique<TempFolder>("ui_load");
    ASSERT_TRUE(Folder->made());
    WorkDir = Folder->path();
    // Argv names this file as the script, so it is created before any load.
    write_file(Script, "");
    VLlog_set_fatal_wait_ms(0);
    ASSERT_EQ(init_error_log("w"), 1);
    ::testing::FLAGS_gtest_death_test_style = "fast";
  }
  void TearDown() override {
    free_tables();
    Folder.reset();
  }

 private:
  std::unique_ptr<TempFolder> Folder;
};

::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new Workdir);

}  // namespace

std::string write_file(const std::string& name, const std::string& text) {
  // Binary mode keeps newlines and zero bytes unchanged. The temporary stream closes at the end of
  // this statement, so the file is complete when the name is returned.
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

std::string new_log() {
  // Buffered text would be missing from the file read below.
  if (Err_log) std::fflush(Err_log);
  std::ifstream in("error.log", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  // With 100 bytes seen and 140 in the file, the last 40 are returned; a log that did not grow
  // gives an empty string.
  std::string fresh = static_cast<long>(all.size()) > LogSeen ? all.substr(LogSeen) : "";
  LogSeen = static_cast<long>(all.size());
  return fresh;
}

void load(const std::string& file, int bstore, int graphmode) {
  // Ends the life of any reference a test still holds into Win or Popups.
  free_tables();
  if (Err_log) std::fflush(Err_log);
  VLinterfaceinit("Corvenna test", file.c_str(), bstore, "w", graphmode, &Args);
}

// Each call overwrites the same t.inf.
void load_text(const std::string& text, int bstore, int graphmode) {
  load(write_file("t.inf", text), bstore, graphmode);
}

std::string fixture_path() { return std::string(CV_SOURCE_DIR) + "/tests/fixtures/ui/test.inf"; }
