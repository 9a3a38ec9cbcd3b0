// Whole-line appends and whole-file replacement.
#include "io/safewrite.h"

#include "io/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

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
  const bool ok = replace_file(path, [&](FILE* fp) { return std::fwrite(bytes, 1, size, fp) == size; });
  return ok ? 1 : 0;
}
