// Fuzz target: help files. One input is one help file, paged through the
// shipped screen's "help" window as the help commands do (first page, every
// next page while "helpnext" is enabled, back, the current page again, then
// closed), and read as the version file.
#include <cstdlib>
#include <string>

#include "harness.h"
#include "interface.h"
#include "ui/help.h"
#include "ui/public.h"
#include "ui/records.h"

namespace {

constexpr int BSTORE = 1;      // the shipped settings save the screen under dialogs
constexpr int HELP_MSG = 10;   // the help commands' message
constexpr int MAX_PAGES = 16;  // more than any real help file has

std::string Inf;

void load_screen() {
  if (fuzz_run([] { fuzz_load_interface(Inf.c_str(), BSTORE, 16); }) != 0) std::abort();
}

bool next_enabled() {
  int status = 0;
  VLgetbuttonspecs("help", "helpnext", nullptr, nullptr, nullptr, nullptr, &status);
  return status == ENABLED;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  Inf = std::string(fuzz_source_dir()) + "/data/BIN/drovan.inf";
  load_screen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_write("fuzz.hlp", data, size);
  int status = fuzz_run([&] {
    VLdohelpscreens(file.c_str(), FirstPage, BSTORE, HELP_MSG);
    for (int p = 1; p < MAX_PAGES && next_enabled(); p++) VLdohelpscreens(file.c_str(), NextPage, BSTORE, HELP_MSG);
    VLdohelpscreens(file.c_str(), PrevPage, BSTORE, HELP_MSG);
    VLdohelpscreens(file.c_str(), PrevPage, BSTORE, HELP_MSG);
    VLdohelpscreens(file.c_str(), CurrPage, BSTORE, HELP_MSG);
    VLremovenamedwindow("help");
    VLversion_reset();
    VLdisplayversion(file.c_str());
  });
  if (status != 0) load_screen();  // a fatal end closed the display
  return 0;
}
