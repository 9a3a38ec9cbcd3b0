// Whole-file writes through a temporary file and rename, and the advisory
// lock file beside the file written.
#include "io/safefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int LOCK_POLL_MS = 5;
constexpr char TEMP_SUFFIX[] = ".tmp";

long now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

void sleep_ms(int ms) {
  timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode of the file that is replaced, or what a new file would get (a
// link there is replaced, not followed).
mode_t mode_for(const char* path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  // The owner always reads and writes the file (the web build's umask is 0777).
  return (0666 & ~mask) | 0600;
}

}  // namespace

// Same file: fd still the lock file that name names (a writer that let go
// removes it; the next one makes a new one).
static bool still_named(int fd, const std::string& name) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

SafeFileLock::SafeFileLock(const char* path, Mode mode, int wait_ms) : name_(std::string(path) + ".lock") {
  const int op = (mode == EXCLUSIVE ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const long until = now_ms() + wait_ms;
  for (;;) {
    // A reader does not create the lock file: without one no write has begun
    // (a write that begins meanwhile still renames a whole file into place).
    // A link planted in the lock file's place is never followed (ELOOP).
    int fd = mode == EXCLUSIVE ? open(name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666)
                               : open(name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Another user's lock file, in a folder both write to, still locks;
    // where there is none the first failure is the one that counts.
    bool theirs = false;
    if (fd < 0 && mode == EXCLUSIVE && errno == EACCES) {
      fd = open(name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) errno = EACCES;
      theirs = true;
    }
    if (fd < 0) {
      if (mode == SHARED && errno == ENOENT) fd_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
      return;
    }
    bool locked = false;
    for (;;) {
      if (flock(fd, op) == 0) {
        locked = true;
        break;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      if (now_ms() >= until) {
        errno = EWOULDBLOCK;
        break;
      }
      sleep_ms(LOCK_POLL_MS);
    }
    if (!locked) {
      const int e = errno;
      close(fd);
      errno = e;
      return;
    }
    if (still_named(fd, name_)) {
      fd_ = fd;
      remove_ = mode == EXCLUSIVE && !theirs;
      return;
    }
    close(fd);  // its writer let go and removed it: lock the current one
  }
}

SafeFileLock::~SafeFileLock() {
  if (fd_ < 0) return;
  // Removed while still held, so that whoever waits on it sees it gone.
  if (remove_) unlink(name_.c_str());
  close(fd_);  // closing releases the lock
}

bool safe_write_file(const char* path, const std::function<bool(FILE*)>& write) {
  SafeFileLock lock(path, SafeFileLock::EXCLUSIVE);
  return lock.held() && replace_file(path, write);
}

std::string write_temporary(const char* path, const std::function<bool(FILE*)>& write) {
  std::string temp = std::string(path) + ".XXXXXX" + TEMP_SUFFIX;
  int fd = mkostemps(temp.data(), (int)sizeof TEMP_SUFFIX - 1, O_CLOEXEC);
  if (fd < 0) return "";
  int error = 0;
  auto fail = [&error](int e) {
    if (error == 0) error = e != 0 ? e : EIO;
  };
  if (fchmod(fd, mode_for(path)) != 0) fail(errno);
  FILE* fp = fdopen(fd, "wb");
  if (fp == nullptr) {
    fail(errno);
    close(fd);
  } else {
    errno = 0;
    if (!write(fp) || ferror(fp)) fail(errno);
    if (fflush(fp) != 0) fail(errno);
    if (error == 0 && fsync(fileno(fp)) != 0) fail(errno);
    if (fclose(fp) != 0) fail(errno);
  }
  if (error != 0) {
    unlink(temp.c_str());
    errno = error;
    return "";
  }
  return temp;
}

namespace {

// The rename itself reaches the disk with the folder.
void sync_folder_of(const char* path) {
  int dir = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

}  // namespace

bool replace_file(const char* path, const std::function<bool(FILE*)>& write) {
  const std::string temp = write_temporary(path, write);
  if (temp.empty()) return false;
  if (rename(temp.c_str(), path) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    errno = e;
    return false;
  }
  sync_folder_of(path);
  return true;
}

int rename_new(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
    sync_folder_of(to);
    return 1;
  }
  if (errno != EINVAL && errno != ENOSYS) return 0;
#endif
  // A second name that fails where one is taken, then the first one gone.
  if (link(from, to) == 0) {
    unlink(from);
    sync_folder_of(to);
    return 1;
  }
  if (errno == EEXIST) return 0;
  // A file system without links: the name is checked just before the rename.
  struct stat st;
  if (lstat(to, &st) == 0) {
    errno = EEXIST;
    return 0;
  }
  if (rename(from, to) != 0) return 0;
  sync_folder_of(to);
  return 1;
}

namespace {

// "<name>.<ext>.XXXXXX.tmp" for a kind of file the program writes, the six
// characters those of mkstemp.
bool is_temporary_name(const char* name) {
  const size_t n = strlen(name), tail = 7 + sizeof TEMP_SUFFIX - 1;
  if (n <= tail || strcmp(name + n - (sizeof TEMP_SUFFIX - 1), TEMP_SUFFIX) != 0) return false;
  const char* x = name + n - tail;
  if (x[0] != '.') return false;
  for (int i = 1; i <= 6; i++) {
    const unsigned char c = (unsigned char)x[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  const std::string base(name, (size_t)(x - name));
  for (const char* ext : {".sav", ".csv", ".png", ".bmp", ".gif", ".ps"}) {
    const size_t e = strlen(ext);
    if (base.size() > e && base.compare(base.size() - e, e, ext) == 0) return true;
  }
  return false;
}

}  // namespace

int remove_stale_temporaries(const char* folder, int max_age) {
  const std::string dir = folder != nullptr && folder[0] ? folder : ".";
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return 0;
  const time_t now = time(nullptr);
  int removed = 0;
  while (const dirent* e = readdir(d)) {
    if (!is_temporary_name(e->d_name)) continue;
    const std::string path = dir + (dir.back() == '/' ? "" : "/") + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) continue;
    if (now - st.st_mtime <= max_age) continue;  // perhaps another instance's write under way
    if (unlink(path.c_str()) == 0) removed++;
  }
  closedir(d);
  return removed;
}

const char* file_error_text(int error) {
  if (error == EWOULDBLOCK) return "busy — another Corvenna is saving; try again";
  if (error == ELOOP) return "a symbolic link, not followed";
  return strerror(error);
}

int open_nofollow(const char* path, int flags) {
  // The umask takes its part from 0666 as open applies it.
  return open(path, flags | O_NOFOLLOW | O_CLOEXEC, 0666);
}
