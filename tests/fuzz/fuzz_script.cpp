// Fuzz target: headless scripts. One input is one script, checked in full by
// the headless backend as it starts (VLPbackend_open), before anything runs.
// The events are not replayed, since a "shot" line writes a file wherever the
// script says. The backend keeps the script open to read the events as they
// are due; it is closed while the harness still tracks the streams.
//
// A line the backend cannot read ends the program with exit status 2 from
// the backend itself, not through the error log; this target installs the
// backend's exit handler so that such an end while the script is read
// unwinds back here, like the program's fatal end in the other targets: the
// reader's local strings are freed on the way, so a rejected script leaves
// nothing allocated.
#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

bool Reading = false;  // inside VLPbackend_open

}  // namespace

// The backend's end of a bad script: back to the input while it is read.
static void script_ended(int status) {
  if (!Reading) return;  // the backend exits as it would
  Reading = false;
  throw FuzzFatal{status};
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
  int status = 0;
  try {
    Reading = true;
    VLPbackend_open("Corvenna", &args);
    Reading = false;
  } catch (const FuzzFatal& f) {
    status = f.status;
  }
  VLPbackend_close();
  fuzz_track_end(status != 0);
  if (status != 0 && status != 2) std::abort();  // the only exit of a bad script is status 2
  return 0;
}
