// The user's folder: file names in it and its absolute name.
#include "io/userfile.h"

#include <cstdio>
#include <filesystem>

#include "common/settings.h"

namespace fs = std::filesystem;

// Joins file names directly onto Userpath with no separator added, then fits the result into a
// fixed buffer or resolves the folder itself for display.
std::string userfile(const char* name) { return std::string(Userpath) + name; }

std::string userfolder() {
  std::error_code ec;
  fs::path p = fs::absolute(Userpath[0] ? Userpath : ".", ec);
  std::string folder = ec ? std::string(Userpath) : p.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
