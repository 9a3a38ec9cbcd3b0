// The error log, the output log and the fatal-error path.

#include "io/log.h"

#include <cstdarg>
#include <cstdlib>

#include "io/reader.h"

FILE* Err_log = nullptr;
FILE* Out_log = nullptr;

namespace {

constexpr const char* VL_LIBRARY_VERSION = "2.0.6";
constexpr int VL_FATAL_WAIT_MS = 2000;

int Fatal_wait_ms = VL_FATAL_WAIT_MS;
bool Fatal_active = false;               // set while the fatal path shuts down
VLfatalhandler Fatal_handler = nullptr;  // test-only replacement of exit
VLfatalclose Close_display = nullptr;    // installed by the platform
VLfatalwait Wait = nullptr;
constexpr size_t LOG_PATH_MAX = 4096;
char Log_folder[LOG_PATH_MAX] = "";  // prefix of both log names; empty: the working folder

FILE* open_log(const char* name, const char* mode_string) {
  char path[LOG_PATH_MAX + 16];
  snprintf(path, sizeof path, "%s%s", Log_folder, name);
  return VLopen(path, mode_string);
}

}  // namespace

void VLlog_set_folder(const char* folder) {
  snprintf(Log_folder, sizeof Log_folder, "%s", folder != nullptr ? folder : "");
}

void VLlog_set_fatal_wait_ms(int ms) { Fatal_wait_ms = ms < 0 ? 0 : ms; }

void VLlog_set_fatal_handler(VLfatalhandler handler) { Fatal_handler = handler; }

void VLlog_set_display_hooks(VLfatalclose close_display, VLfatalwait wait) {
  Close_display = close_display;
  Wait = wait;
}

int VLinitlog(const char* mode_string) {
  if (Out_log) fclose(Out_log);
  Out_log = open_log("output.log", mode_string);
  return Out_log ? 1 : 0;
}

void VLolog(const char* format, ...) {
  if (!Out_log) VLelog(-1, "Tried to write to uninitialized output.log\n");
  va_list args;
  va_start(args, format);
  vfprintf(Out_log, format, args);
  va_end(args);
  fflush(Out_log);
}

int init_error_log(const char* mode_string) {
  if (Err_log) return 1;
  Err_log = open_log("error.log", mode_string);
  if (!Err_log) return 0;
  fprintf(Err_log, "Corvenna error log, Velmora Interface Handler Library Version %s\n", VL_LIBRARY_VERSION);
  fflush(Err_log);
  return 1;
}

void VLelog(int done, const char* format, ...) {
  if (!Err_log && !init_error_log("w")) {
    printf("Unable to write to error.log\n");
    exit(-1);
  }

  va_list args;
  va_start(args, format);
  va_list echo;
  va_copy(echo, args);
  vfprintf(Err_log, format, args);
  va_end(args);
  fflush(Err_log);

  if (done == 0) {
    va_end(echo);
    return;
  }

  // A fatal message raised while the display closes must not close it again.
  if (!Fatal_active) {
    Fatal_active = true;
    if (Close_display) Close_display();
  }
  if (Err_log) {
    fclose(Err_log);
    Err_log = nullptr;
  }
  if (Out_log) {
    fclose(Out_log);
    Out_log = nullptr;
  }
  vprintf(format, echo);
  va_end(echo);
  fflush(stdout);
  if (Wait) Wait(Fatal_wait_ms);
  if (Fatal_handler) {
    Fatal_active = false;  // the shutdown is over; a later fatal closes the display again
    Fatal_handler(done);
  }
  exit(done);
}
