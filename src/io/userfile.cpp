// The user's folder: file names in it and its absolute name.
#include "io/userfile.h"

#include <cstdio>
#include <filesystem>

#include "common/settings.h"

namespace fs = std::filesystem;

// Joins file names directly onto Userpath with no separator added, then fits the result into a
// fixed buffer or resolves the folder itself for display.
std::string userfile(const char* name) { return std::string(Userpath) + name; }

int userfile_short(char* out, const char* name) {
  const std::string whole = userfile(name);
  std::error_code ec;
  // An empty Userpath counts as the working folder; when equivalent fails it returns false, so the
  // bare name is not used.
  const bool here = !Userpath[0] || fs::equivalent(Userpath, ".", ec);
  const std::string& use = whole.size() < (size_t)BIGSTRING_LEN || !here ? whole : std::string(name);
  if (use.size() >= (size_t)BIGSTRING_LEN) {
    out[0] = '\0';
    return 0;
  }
  std::snprintf(out, BIGSTRING_LEN, "%s", use.c_str());
  return 1;
}

std::string userfolder() {
  std::error_code ec;
  fs::path p = fs::absolute(Userpath[0] ? Userpath : ".", ec);
  std::string folder = ec ? std::string(Userpath) : p.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
