// Whole-line appends and whole-file replacement.
#include "io/safewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes all of buf to fd; false on the first error or a write of nothing.
bool write_all(int fd, const char* buf, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    buf += n;
    size -= (size_t)n;
  }
  return true;
}

// Keeps the first error's errno over a later close's.
int fail_closing(int fd) {
  int e = errno;
  close(fd);
  errno = e;
  return 0;
}

}  // namespace

int append_whole(const char* path, const std::string& header, const std::string& text) {
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  struct stat st;
  if (fstat(fd, &st) != 0) return fail_closing(fd);
  const std::string all = st.st_size == 0 ? header + text : text;
  // One write: with O_APPEND the line lands after everything before it.
  ssize_t n = write(fd, all.data(), all.size());
  if (n != (ssize_t)all.size()) {
    if (n >= 0) errno = ENOSPC;
    int e = errno;
    // A part of the line got in: cut it off again (failing that, nothing
    // more can be done about it here).
    if (n > 0 && ftruncate(fd, st.st_size) != 0) e = errno;
    close(fd);
    errno = e;
    return 0;
  }
  if (close(fd) != 0) return 0;
  return 1;
}

int replace_whole(const char* path, const void* bytes, size_t size) {
  std::string tmpl = std::string(path) + ".XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return 0;
  fchmod(fd, 0644);
  if (!write_all(fd, (const char*)bytes, size) || fsync(fd) != 0) {
    int e = errno;
    close(fd);
    unlink(tmpl.c_str());
    errno = e;
    return 0;
  }
  if (close(fd) != 0 || rename(tmpl.c_str(), path) != 0) {
    int e = errno;
    unlink(tmpl.c_str());
    errno = e;
    return 0;
  }
  // The rename itself reaches the disk with the folder.
  const char* slash = strrchr(path, '/');
  const std::string folder = slash ? std::string(path, (size_t)(slash - path + 1)) : std::string(".");
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return 1;
}
