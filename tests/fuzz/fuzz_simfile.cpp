// Fuzz target: simulation files. The program is brought up once as its
// start-up does (configuration of data/BIN, the shipped screen, the county
// and state records, both map pictures), the 1970s loaded for the counties,
// and that state saved as a baseline.
// Each input is then loaded as the "load" command loads a file: the baseline
// is restored, loadnamedfile reads the input, and a file that loads is shown
// with redraw_all, and run when it holds a decade and chosen statistics. A
// file that loads and then ends the program on the way to the screen or
// through the run was not checked well enough, and counts as a crash.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config.h"
#include "harness.h"
#include "interface.h"
#include "io/log.h"
#include "io/picture.h"
#include "io/reader.h"
#include "model/geography.h"
#include "screens/commands.h"
#include "screens/decade.h"
#include "screens/run.h"
#include "screens/simfile.h"
#include "screens/state/slots.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "ui/colours.h"

namespace {

constexpr int BASE_DECADE = 2;  // decade item of the 1970s
std::string Baseline;           // the state with the baseline decade loaded

// Datapath + name into pic, as start-up loads a map; the block of an
// earlier load (it starts with the row vector) is released.
void load_map(VLPicture* pic, const char* name) {
  std::free(pic->rowvec);
  pic->rowvec = nullptr;
  std::string path = std::string(Datapath) + name;
  FILE* fp = VLopen(path.c_str(), "rb");
  if (fp == nullptr) VLelog(-1, "fuzz: cannot open |%s|\n", path.c_str());
  long size = VLfilesize(fp) - 8;
  unsigned char* mem = (unsigned char*)std::malloc(size > 0 ? (size_t)size : 1);
  if (mem == nullptr || !VLinitpic(fp, pic, mem)) VLelog(-1, "fuzz: cannot load |%s|\n", path.c_str());
  std::fclose(fp);
}

void start_up() {
  int status = fuzz_run([] {
    std::snprintf(Home, sizeof Home, "%s/data/BIN/", fuzz_source_dir());
    configure();
    VLsetcommands(FuncNames, NumFuncs);
    fuzz_load_interface(InterfaceFile, Use_bstore, VideoMode);
    if (!VLinitlog("wt")) VLelog(-1, "fuzz: cannot open output.log\n");
    readdata(Datapath, VLconvertcolor);
    load_map(&Countiespic, CountiesMapFile);
    load_map(&Statespic, StatesMapFile);
  });
  if (status != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  start_up();
  Baseline = fuzz_dir() + "baseline.sav";
  // Runs add to the experiment log: it lives beside the baseline and goes
  // after every input.
  std::snprintf(Userpath, sizeof Userpath, "%s", fuzz_dir().c_str());
  if (fuzz_run([] { getdecadeitem(BASE_DECADE, 0); }) != 0 || !savenamedfile(Baseline.c_str())) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_write("fuzz.sav", data, size);
  bool loaded = false;
  int status = fuzz_run([&] {
    if (!loadnamedfile(Baseline.c_str())) VLelog(-1, "fuzz: the baseline does not load\n");
    loaded = loadnamedfile(file.c_str()) == 1;
    if (loaded) redraw_all();
    if (loaded && DataLoaded && NumRankStats > 0) runmodel();  // as the run button would
  });
  if (status != 0 && loaded) {
    std::fprintf(stderr, "fuzz: a simulation file that loaded ended the program (status %d)\n", status);
    std::abort();
  }
  if (status != 0) start_up();  // the fatal end closed the display
  std::remove((fuzz_dir() + "experiments.csv").c_str());
  return 0;
}
