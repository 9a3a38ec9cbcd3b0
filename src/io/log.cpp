// The error log, the output log and the fatal-error path.

#include "io/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "io/safefile.h"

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
VLfatalshow Show = nullptr;        // the alert on the display, installed at start-up
VLfatalcontext Context = nullptr;  // where a fatal error happened, while a file is read
constexpr size_t LOG_PATH_MAX = 4096;
char Log_folder[LOG_PATH_MAX] = "";  // prefix of both log names; empty: the working folder

// Opens a log as fopen would with mode_string ("w", "wt", "a"), but never
// through a symbolic link in its place and with 0666 less the umask; a log
// that cannot be opened is reported on standard error with the reason.
FILE* open_log(const char* name, const char* mode_string) {
  char path[LOG_PATH_MAX + 16];
  snprintf(path, sizeof path, "%s%s", Log_folder, name);
  const bool append = strchr(mode_string, 'a') != nullptr;
  int fd = open_nofollow(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
  FILE* fp = fd >= 0 ? fdopen(fd, append ? "a" : "w") : nullptr;
  if (fp == nullptr) {
    const int e = errno;
    if (fd >= 0) close(fd);
    fprintf(stderr, "Cannot open the log |%s|: %s\n", path, file_error_text(e));
    errno = e;
  }
  return fp;
}

}  // namespace

void VLlog_set_folder(const char* folder) {
  snprintf(Log_folder, sizeof Log_folder, "%s", folder != nullptr ? folder : "");
}

void VLlog_set_fatal_wait_ms(int ms) { Fatal_wait_ms = ms < 0 ? 0 : ms; }

void VLlog_set_fatal_handler(VLfatalhandler handler) { Fatal_handler = handler; }

void VLlog_set_fatal_alert(VLfatalshow show) { Show = show; }

void VLlog_set_fatal_context(VLfatalcontext context) { Context = context; }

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
  va_list echo, shown;
  va_copy(echo, args);
  va_copy(shown, args);
  vfprintf(Err_log, format, args);
  va_end(args);
  fflush(Err_log);

  if (done == 0) {
    va_end(echo);
    va_end(shown);
    return;
  }

  // Where it happened, when a file that is being read is to blame.
  const char* where = Context ? Context() : nullptr;
  if (where == nullptr) where = "";
  Context = nullptr;  // the reading is over, however the fatal path ends
  fputs(where, Err_log);
  fflush(Err_log);

  // A fatal message raised while the display shows the alert or closes must
  // neither show nor close it again.
  if (!Fatal_active) {
    Fatal_active = true;
    if (Show) {
      char text[2048];
      const int n = vsnprintf(text, sizeof text, format, shown);
      if (n >= 0 && (size_t)n < sizeof text) snprintf(text + n, sizeof text - (size_t)n, "%s", where);
      Show(text);  // while the window is still there to show it
    }
    if (Close_display) Close_display();
  }
  va_end(shown);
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
  fputs(where, stdout);
  fflush(stdout);
  if (Wait) Wait(Fatal_wait_ms);
  if (Fatal_handler) {
    Fatal_active = false;  // the shutdown is over; a later fatal closes the display again
    Fatal_handler(done);
  }
  exit(done);
}
