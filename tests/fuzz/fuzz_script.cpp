// Fuzz target: headless scripts. One input is one script, checked in full by
// the headless backend as it starts (VLPbackend_open), before anything runs.
// The events are not replayed, since a "shot" line writes a file wherever the
// script says. The backend keeps the script open to read the events as they
// are due; it is closed while the harness still tracks the streams.
//
// A line the backend cannot read ends the program with exit status 2 from
// the backend itself, not through the error log; this target installs the
// backend's exit handler so that such an end while the script is read jumps
// back here. A jump, not an exception: the backend's end is declared not to
// return, so the compiler may leave the frames in between without unwind
// entries. The jump skips the reader's local strings, which stay allocated
// (run with -detect_leaks=0).
#include <csetjmp>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

bool Reading = false;  // inside VLPbackend_open
std::jmp_buf Back;     // where an exit while reading returns to
int ExitStatus = 0;    // status of that exit

}  // namespace

// The backend's end of a bad script: back to the input while it is read.
static void script_ended(int status) {
  if (!Reading) return;  // the backend exits as it would
  Reading = false;
  ExitStatus = status;
  std::longjmp(Back, 1);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  VLPheadless_set_exit_handler(script_ended);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzz_write("fuzz.script", data, size);
  static char prog[] = "corvenna-headless";
  char* argv[] = {prog, file.data(), nullptr};
  VLPstartargs args{2, argv};
  fuzz_track_begin();
  ExitStatus = 0;
  if (setjmp(Back) == 0) {
    Reading = true;
    VLPbackend_open("Corvenna", &args);
    Reading = false;
  }
  VLPbackend_close();
  fuzz_track_end(ExitStatus != 0);
  if (ExitStatus != 0 && ExitStatus != 2) std::abort();  // the only exit of a bad script is status 2
  return 0;
}
