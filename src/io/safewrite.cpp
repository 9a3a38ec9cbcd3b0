// Whole-line appends and whole-file replacement.
#include "io/safewrite.h"

#include "io/safefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int APPEND_WAIT_MS = SafeFileLock::DEFAULT_WAIT_MS;
constexpr int APPEND_POLL_MS = 5;

// An exclusive flock on fd, waited for as SafeFileLock waits; EWOULDBLOCK
// when another instance keeps it longer.
bool lock_for_append(int fd) {
  for (int waited = 0;; waited += APPEND_POLL_MS) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // A file system without locks: the single write still lands whole.
    if (errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOLCK) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (waited >= APPEND_WAIT_MS) {
      errno = EWOULDBLOCK;
      return false;
    }
    usleep(APPEND_POLL_MS * 1000);
  }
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
  // A link in the file's place is refused (ELOOP), never written through.
  int fd = open_nofollow(path, O_WRONLY | O_CREAT | O_APPEND);
  if (fd < 0) return 0;
  // The file's own lock, held while its size decides on the header: two
  // instances adding the first run write one header between them.
  if (!lock_for_append(fd)) return fail_closing(fd);
  struct stat st;
  if (fstat(fd, &st) != 0) return fail_closing(fd);
  if (!S_ISREG(st.st_mode)) {
    errno = EISDIR;
    return fail_closing(fd);
  }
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
  // The whole line is in the file: a failing close takes nothing away.
  close(fd);
  return 1;
}

int replace_whole(const char* path, const void* bytes, size_t size) {
  const bool ok = replace_file(path, [&](FILE* fp) { return std::fwrite(bytes, 1, size, fp) == size; });
  return ok ? 1 : 0;
}
