// The user's folder: file names in it and its absolute name.
#include "io/userfile.h"

#include <cstdio>
#include <filesystem>

#include "common/settings.h"

int userfile(char* out, const char* name) {
  if (std::snprintf(out, BIGSTRING_LEN, "%s%s", Userpath, name) < BIGSTRING_LEN) return 1;
  out[0] = '\0';
  return 0;
}

std::string userfolder() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(Userpath[0] ? Userpath : ".", ec);
  std::string folder = ec ? std::string(Userpath) : p.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
