// Where the program finds its shipped files and keeps the user's.
//
// Run from the source tree (or any build folder) everything is relative to
// the working folder, as it always was. Installed (the executable sits in a
// bin folder beside share/corvenna), the program reads its shipped files from
// share/corvenna and works in the user's own folders:
//   $XDG_DATA_HOME/corvenna   the working folder: simulations, pictures,
//                             the experiment log and exports
//   $XDG_STATE_HOME/corvenna  error.log and output.log
//   $XDG_CONFIG_HOME/corvenna a config.rck whose keys win over the shipped one
#pragma once

#include <string>

struct ProgramFolders {
  bool installed = false;
  std::string shipped;  // share/corvenna/BIN/: the shipped config.rck and interface file
  std::string config;   // the user's configuration folder
  std::string data;     // the user's files; the working folder of an installed program
  std::string state;    // the logs
};

// An XDG base folder: value when it is an absolute path, else home + fallback
// (a relative or empty value is ignored, as the XDG rules say).
std::string xdg_base(const char* value, const std::string& home, const char* fallback);

// The shipped folder of a program whose executable is exe, with its trailing
// "/": exe's folder + share_from_bin + "/BIN/", without "..", when that holds
// config.rck and the interface file; empty otherwise (not installed).
std::string find_shipped_folder(const std::string& exe, const std::string& share_from_bin);

// The folders of this process: its executable (/proc/self/exe), $HOME (or
// the password entry) and the XDG variables of the environment.
ProgramFolders program_folders();

// Creates path and its missing parents (mode 0700, as XDG folders are made);
// true when it is a folder afterwards.
bool make_folders(const std::string& path);
