// Finding the shipped files beside the executable and the user's XDG folders.
#include "app/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#ifndef CV_SHARE_FROM_BIN
#define CV_SHARE_FROM_BIN "../share/corvenna"
#endif

namespace {

bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A relative or empty HOME is passed over, since the folders built on it must not depend on the
// working folder.
std::string user_home() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const struct passwd* pw = getpwuid(getuid());
  if (pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') return pw->pw_dir;
  return "/";
}

std::string executable() {
  char buf[4096];
  // readlink writes no terminator, so one byte of the buffer is kept back for it. A failure gives
  // an empty path, which find_shipped_folder takes as not installed.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  buf[n] = '\0';
  return buf;
}

std::string with_slash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string xdg_base(const char* value, const std::string& home, const char* fallback) {
  if (value != nullptr && value[0] == '/') return value;
  return with_slash(home) + fallback;
}

std::string find_shipped_folder(const std::string& exe, const std::string& share_from_bin) {
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  // With "../share/corvenna", /usr/bin/corvenna leads to /usr/share/corvenna/BIN. realpath removes
  // the ".." and resolves links, and returns null when the folder does not exist. It allocates the
  // result, which is freed once folder holds a copy.
  char* real = realpath((exe.substr(0, slash + 1) + share_from_bin + "/BIN").c_str(), nullptr);
  if (real == nullptr) return "";
  std::string folder = with_slash(real);
  std::free(real);
  if (!is_file(folder + "config.rck") || !is_file(folder + "drovan.inf")) return "";
  return folder;
}

ProgramFolders program_folders() {
  ProgramFolders f;
  f.shipped = find_shipped_folder(executable(), CV_SHARE_FROM_BIN);
  f.installed = !f.shipped.empty();
  // The three user folders stay empty here, so callers must test installed before using them.
  if (!f.installed) return f;
  const std::string home = user_home();
  f.config = with_slash(xdg_base(std::getenv("XDG_CONFIG_HOME"), home, ".config")) + "corvenna/";
  f.data = with_slash(xdg_base(std::getenv("XDG_DATA_HOME"), home, ".local/share")) + "corvenna/";
  f.state = with_slash(xdg_base(std::getenv("XDG_STATE_HOME"), home, ".local/state")) + "corvenna/";
  return f;
}

bool make_folders(const std::string& path) {
  if (path.empty()) return false;
  // Starting at 1 skips the root slash, which would give an empty name. For "/a/b/" the loop makes
  // /a and /a/b, and the mkdir after it meets EEXIST.
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // EEXIST is also reported for a plain file of that name, so only this check proves that a folder
  // is there.
  return is_folder(path);
}
