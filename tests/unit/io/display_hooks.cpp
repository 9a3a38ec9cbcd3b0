// The display side of the fatal path, as the log sees it: hooks installed
// before any test runs note each call in "platform_calls.log" in the working
// directory, so the tests see the order of the alert, shut-down and wait.
#include <cstdio>

#include "io/log.h"

namespace {

void note(const char* text) {
  FILE* f = fopen("platform_calls.log", "a");
  if (!f) return;
  fputs(text, f);
  fclose(f);
}

void close_display() { note("closegraph\n"); }

void wait(int ms) {
  char line[32];
  snprintf(line, sizeof line, "VLdelay %d\n", ms);
  note(line);
}

void show(const char* message) {
  note("alert ");
  note(message);
  note("\n");
}

const bool Installed = (VLlog_set_display_hooks(close_display, wait), VLlog_set_fatal_alert(show), true);

}  // namespace
