// The whole build: sources in, a complete data folder out (or nothing at all).
#pragma once

#include <map>
#include <string>

// File name -> contents of every file of the data folder.
using DBfiles = std::map<std::string, std::string>;

// Reads the sources of folder sources (the map from atlas: a .tgz holding
// counties-albers-10m.json, or that .json itself; empty: the sources' us-atlas
// archive) and returns the files. Throws DBerror.
DBfiles DBmake(const std::string& sources, const std::string& atlas);

// Writes the files into a new folder beside outdir and renames it into place;
// the old folder is replaced only when every file is written. Throws DBerror.
void DBwrite_folder(const DBfiles& files, const std::string& outdir);

// DBmake and DBwrite_folder; 1 on success, else 0 with the message in *message
// ("file:line: problem").
int DBbuild(const std::string& sources, const std::string& atlas, const std::string& outdir, std::string* message);
