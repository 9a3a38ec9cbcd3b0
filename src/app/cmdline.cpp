// Reading the command line and the texts of --help and --version.
#include "app/cmdline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "platform/platform.h"

#ifndef CV_VERSION
// Used when the build defines no CV_VERSION. A replacement must also be a quoted string, because
// version_text() appends it to a std::string.
#define CV_VERSION "0"
#endif

namespace {

// A whole number 0..VLP_MAX_WINDOW_SCALE, or -1.
int scale_value(const char* text) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Rejects text without digits and trailing characters, so "3x" gives -1. A number too large for
  // long comes back from strtol as LONG_MAX or LONG_MIN and fails the range test, which is why the
  // test comes before the cast to int.
  if (end == text || *end != '\0' || v < 0 || v > VLP_MAX_WINDOW_SCALE) return -1;
  return (int)v;
}

// The result points into path or at a literal, so nothing is to be freed. main passes null when
// argc is 0, hence the fallback name.
const char* base_name(const char* path) {
  if (path == nullptr || path[0] == '\0') return "corvenna";
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

CommandLine read_command_line(int argc, char** argv, bool windowed) {
  CommandLine line;
  line.windowed = windowed;
  if (argc > 0) line.platform.push_back(argv[0]);
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    // A lone "-" goes to the platform like a plain argument, and so does everything after "--",
    // even words that look like options.
    if (!options || a[0] != '-' || a[1] == '\0') {
      line.platform.push_back(argv[i]);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      options = false;
    } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      line.action = CMD_HELP;
      // The first --help, --version or error ends the reading: "--help --bogus" prints the help
      // and never reports the second word.
      break;
    } else if (std::strcmp(a, "--version") == 0) {
      line.action = CMD_VERSION;
      break;
    } else if (windowed && (std::strcmp(a, "--scale") == 0 || std::strncmp(a, "--scale=", 8) == 0)) {
      // The condition above leaves a[7] as either '=' or the terminator. "--scale=3" reads the "3"
      // at a + 8; "--scale 3" steps i past the value, so it is not also handed to the platform.
      // With nothing after it, value is null and becomes -1.
      const char* value = a[7] == '=' ? a + 8 : i + 1 < argc ? argv[++i] : nullptr;
      line.scale = value != nullptr ? scale_value(value) : -1;
      if (line.scale < 0) {
        line.action = CMD_BAD;
        line.error = std::string("--scale needs a whole number from 0 to ") + std::to_string(VLP_MAX_WINDOW_SCALE);
        break;
      }
    } else if (windowed && std::strcmp(a, "--fullscreen") == 0) {
      line.fullscreen = true;
    } else {
      // Without a window, --scale and --fullscreen end up here too.
      line.action = CMD_BAD;
      line.error = std::string("unknown option ") + a;
      break;
    }
  }
  // Added after an early break as well, since main always takes the argument count as size() - 1.
  line.platform.push_back(nullptr);
  return line;
}

std::string version_text() { return std::string("Corvenna ") + CV_VERSION + "\n"; }

std::string help_text(const char* program, bool windowed) {
  std::string name = base_name(program);
  std::string t;
  if (windowed) {
    t += "Usage: " + name + " [--scale N] [--fullscreen]\n";
    t += "Corvenna, a teaching program about U.S. population migration 1950-2020.\n\n";
    t += "  --scale N   first window size: the 640x480 screen times N (1-" + std::to_string(VLP_MAX_WINDOW_SCALE) +
         ");\n"
         "              0 picks the largest that fits the desktop. Wins over scale=\n"
         "              of config.rck. The window can then be resized: the picture\n"
         "              fills it with its shape kept, on a black frame.\n"
         "  --fullscreen  start filling the screen; F11 switches between the window\n"
         "              and the full screen at any time.\n";
  } else {
    t += "Usage: " + name + " SCRIPT\n";
    t += "Corvenna without a window: runs the events of SCRIPT on a virtual clock,\n"
         "for scripted worksheets and pictures of the screen.\n\n";
  }
  t += "  --help      this text\n"
       "  --version   the version\n\n";
  if (!windowed) t += VLPcommand_help() + std::string("\n");
  t += "Files of an installed program:\n"
       "  ~/.local/share/corvenna/  ($XDG_DATA_HOME) simulations, pictures (a\n"
       "                            script's shots too) and everything else the\n"
       "                            program writes; its working folder\n"
       "  ~/.local/state/corvenna/  ($XDG_STATE_HOME) error.log, output.log\n"
       "  ~/.config/corvenna/config.rck  ($XDG_CONFIG_HOME) settings that win\n"
       "                            over the shipped share/corvenna/BIN/config.rck\n"
       "Run from a build folder, the program works in the current folder.\n";
  return t;
}

int report_command_line(const CommandLine& line, const char* argv0, bool windowed) {
  if (line.action == CMD_HELP) {
    std::fputs(help_text(argv0, windowed).c_str(), stdout);
    return 0;
  }
  if (line.action == CMD_VERSION) {
    std::fputs(version_text().c_str(), stdout);
    return 0;
  }
  // Reached for any action but help and version; main keeps CMD_RUN away, for which error would be
  // empty.
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", base_name(argv0), line.error.c_str(), base_name(argv0));
  return 2;
}
