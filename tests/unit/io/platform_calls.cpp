// Link-time wrappers (-Wl,--wrap) of the platform calls the fatal path makes:
// each call is noted in "platform_calls.log" in the working directory, then
// handed to the real one. The names are the mangled ones of closegraph() and
// VLdelay(int).
#include <cstdio>

extern "C" {
void __real__Z10closegraphv();
void __real__Z7VLdelayi(int ms);
}

static void note(const char* text) {
  FILE* f = fopen("platform_calls.log", "a");
  if (!f) return;
  fputs(text, f);
  fclose(f);
}

extern "C" void __wrap__Z10closegraphv() {
  note("closegraph\n");
  __real__Z10closegraphv();
}

extern "C" void __wrap__Z7VLdelayi(int ms) {
  char line[32];
  snprintf(line, sizeof line, "VLdelay %d\n", ms);
  note(line);
  __real__Z7VLdelayi(ms);
}
