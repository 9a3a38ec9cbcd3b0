// Entry point: the same program runs in an SDL window or on a scripted
// headless surface, depending on the backend it is linked with (the headless
// program is built with CV_HEADLESS).
#include "app/cmdline.h"
#include "app/startup.h"

#ifdef CV_HEADLESS
constexpr bool WINDOWED = false;
#else
constexpr bool WINDOWED = true;
#endif

int main(int argc, char** argv) {
  CommandLine line = read_command_line(argc, argv, WINDOWED);
  if (line.action != CMD_RUN) return report_command_line(line, argc > 0 ? argv[0] : nullptr, WINDOWED);
  VLPstartargs args = {(int)line.platform.size() - 1, line.platform.data()};
  return WinMain(&args, line);
}
