// The command line: --help, --version, --scale N and --fullscreen are the
// program's; every other argument goes on to the platform (the headless
// program's script).
#pragma once

#include <string>
#include <vector>

enum CommandAction { CMD_RUN, CMD_HELP, CMD_VERSION, CMD_BAD };

struct CommandLine {
  CommandAction action = CMD_RUN;
  int scale = -1;               // --scale N; -1 when not given
  bool fullscreen = false;      // --fullscreen
  std::vector<char*> platform;  // argv[0] and the arguments that are no options, then a null
  std::string error;            // what was wrong, for CMD_BAD
  bool windowed = true;         // the program has a window (not the headless one)
};

// Reads argv. windowed: the program has a window (--scale and --fullscreen are
// among its options).
CommandLine read_command_line(int argc, char** argv, bool windowed);

// The text of --help or --version for the program named program.
std::string help_text(const char* program, bool windowed);
std::string version_text();

// Prints what action asks for and returns the exit status: 0 for help and
// version, 2 (with a hint on standard error) for a bad command line.
int report_command_line(const CommandLine& line, const char* argv0, bool windowed);
