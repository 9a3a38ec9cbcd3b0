// Shared pieces of the fuzz targets: the fatal handler, the private folder,
// and the streams opened by the program during one input.
//
// The program opens every file through fopen and keeps a stream open only
// until the function that opened it returns -- unless the fatal path ends it
// first. The targets define fopen and fclose themselves, over the C
// library's (found with dlsym), so that the streams a fatal end left open are
// known and closed; the two logs are the program's own and stay.
#include "harness.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "io/log.h"

namespace {

// The C library's own fopen and fclose, behind the definitions below.
FILE* real_fopen(const char* name, const char* mode) {
  using Fopen = FILE* (*)(const char*, const char*);
  static const Fopen f = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
  if (f == nullptr) std::abort();
  return f(name, mode);
}

int real_fclose(FILE* file) {
  using Fclose = int (*)(FILE*);
  static const Fclose f = reinterpret_cast<Fclose>(dlsym(RTLD_NEXT, "fclose"));
  if (f == nullptr) std::abort();
  return f(file);
}

std::string Dir;          // private folder, trailing "/"
bool Tracking = false;    // inside fuzz_run
std::vector<FILE*> Open;  // streams opened while tracking, still open

[[noreturn]] void on_fatal(int status) { throw FuzzFatal{status}; }

void remove_dir() {
  std::error_code ec;
  if (!Dir.empty()) std::filesystem::remove_all(Dir, ec);
}

}  // namespace

extern "C" FILE* fopen(const char* name, const char* mode) {
  FILE* f = real_fopen(name, mode);
  if (f != nullptr && Tracking) Open.push_back(f);
  return f;
}

extern "C" int fclose(FILE* file) {
  auto it = std::find(Open.begin(), Open.end(), file);
  if (it != Open.end()) Open.erase(it);
  return real_fclose(file);
}

void fuzz_setup() {
  if (!Dir.empty()) return;
  char tmpl[] = "/tmp/corvenna-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  Dir = std::string(tmpl) + "/";
  std::atexit(remove_dir);
  VLlog_set_fatal_wait_ms(0);
  VLlog_set_fatal_handler(on_fatal);
  init_error_log("w");
}

const std::string& fuzz_dir() { return Dir; }

std::string fuzz_write(const char* name, const uint8_t* data, size_t size) {
  std::string path = Dir + name;
  FILE* f = real_fopen(path.c_str(), "wb");
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size)) {
    std::perror(path.c_str());
    std::abort();
  }
  real_fclose(f);
  return path;
}

void fuzz_track_begin() {
  Open.clear();
  Tracking = true;
}

void fuzz_track_end(bool fatal) {
  Tracking = false;
  if (fatal)
    for (FILE* f : Open)
      if (f != Err_log && f != Out_log) real_fclose(f);
  Open.clear();
}

const char* fuzz_source_dir() { return CV_SOURCE_DIR; }
