// In-process start-up of the program for the benchmarks.
#include "session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/config.h"
#include "io/log.h"
#include "io/picture.h"
#include "io/reader.h"
#include "model/geography.h"
#include "screens/commands.h"
#include "screens/decade.h"
#include "screens/picklist.h"
#include "screens/smallcommands.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "ui/colours.h"
#include "ui/loader.h"

namespace fs = std::filesystem;

// Empty until mkdtemp has succeeded; end_session takes an empty value to mean there is no folder
// to remove.
static std::string RunDir;

static bool load_picture(VLPicture* pic, const char* name) {
  BigString path;
  std::snprintf(path, sizeof path, "%s%s", Datapath, name);
  FILE* fp = VLopen(path, "rb");
  if (!fp) return false;
  // The buffer is the file's length less 8 bytes: a file of 1008 bytes gets 1000. At 8 bytes or
  // fewer, one byte is still requested, so a null from malloc means only that memory ran out.
  long size = VLfilesize(fp) - 8;
  auto* mem = (unsigned char*)std::malloc(size > 0 ? (size_t)size : 1);  // kept for the run, as the program does
  bool ok = mem && VLinitpic(fp, pic, mem);
  std::fclose(fp);
  return ok;
}

bool start_session() {
  // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer to
  // a literal.
  char dir[] = "/tmp/cv_bench_XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("mkdtemp");
    return false;
  }
  RunDir = dir;
  std::error_code ec;
  fs::copy(CV_SOURCE_DIR "/data", RunDir, fs::copy_options::recursive, ec);
  if (ec || chdir((RunDir + "/BIN").c_str()) != 0) {
    std::fprintf(stderr, "cannot prepare the run folder %s: %s\n", dir, ec.message().c_str());
    return false;
  }
  std::FILE* script = std::fopen("empty.script", "w");  // the headless backend wants a script
  if (!script) return false;
  std::fclose(script);

  // Static storage keeps the strings, argv and args valid after this function returns.
  static char prog[] = "corvenna-bench";
  static char name[] = "empty.script";
  static char* argv[] = {prog, name, nullptr};
  static VLPstartargs args = {2, argv};
  Home[0] = '\0';
  VLsetcommands(FuncNames, NumFuncs);
  configure();
  // The SDL benchmark pushes clicks in surface pixels: its window is the
  // surface's size, so that they land where they are meant.
#ifdef CV_BENCH_SDL
  args.window_scale = 1;
#else
  args.window_scale = Window_scale;
#endif
  VLinterfaceinit("Corvenna", InterfaceFile, Use_bstore, "w", VideoMode, &args);
  if (!VLinitlog("wt")) {
    std::fprintf(stderr, "cannot open output.log\n");
    return false;
  }
  readdata(Datapath, VLconvertcolor);
  if (!load_picture(&Countiespic, CountiesMapFile) || !load_picture(&Statespic, StatesMapFile)) {
    std::fprintf(stderr, "cannot load the map pictures\n");
    return false;
  }
  initialize();
  redraw_all();
  return true;
}

void end_session() {
  // The process steps out of the run folder before deleting it, so its working directory is not
  // inside the tree being removed.
  if (RunDir.empty() || chdir("/") != 0) return;
  std::error_code ec;
  fs::remove_all(RunDir, ec);
}

#ifndef CV_BENCH_SDL
// The negative value makes the model benchmarks leave out their event_asks counter.
long display_asks() { return -1; }
#endif

void load_seventies() { getdecadeitem(2, 0); }

// The edit is made on a copy of all slots: slot 0 gets statistic 3, target 0.7 and weight 0.9,
// while slots from 3 up go back unchanged. pickdone comes last, once VarStats holds the new
// choice.
void choose_three_stats() {
  getvars();
  Rank chosen[NUM_SLOTS];
  CopyRankStats(chosen, VarStats);
  for (int i = 0; i < 3; i++) {
    chosen[i].stat = BENCH_STATS[i];
    chosen[i].target = BENCH_TARGETS[i];
    chosen[i].weight = BENCH_WEIGHTS[i];
  }
  CopyRankStats(VarStats, chosen);
  pickdone();
}
