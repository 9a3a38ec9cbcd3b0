// Shared pieces of the fuzz targets. A target runs one input the way the
// program runs one file: the program's fatal exit becomes an unwind back into
// the target, and the streams the program had open when it ended are closed,
// so the next input starts clean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Thrown in place of the program's exit.
struct FuzzFatal {
  int status;
};

// Once per process: a private folder for the inputs written as files, the
// fatal handler, no fatal wait, "error.log" in the working directory.
void fuzz_setup();

// The private folder, with its trailing "/".
const std::string& fuzz_dir();

// Writes data to name in the private folder; returns the full path.
std::string fuzz_write(const char* name, const uint8_t* data, size_t size);

// Opens and closes the window of files fuzz_run tracks. After a fatal end
// the streams still open are closed; after a normal end they stay, as the
// program keeps them (the headless backend reads its script while the
// display is open).
void fuzz_track_begin();
void fuzz_track_end(bool fatal);

// Runs body; a fatal exit ends it early, and every stream opened inside and
// left open is closed afterwards. Returns 0, or the exit status of a fatal end.
template <typename F>
int fuzz_run(F&& body) {
  int status = 0;
  fuzz_track_begin();
  try {
    body();
  } catch (const FuzzFatal& f) {
    status = f.status != 0 ? f.status : -1;
  }
  fuzz_track_end(status != 0);
  return status;
}

// The source tree, for the shipped files the targets start from.
const char* fuzz_source_dir();

// libFuzzer's entry points, also called by the replay driver.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
