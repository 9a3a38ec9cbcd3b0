// Files that other instances of the program may write and read at the same
// time: a whole-file write that a reader never sees half done, and an
// advisory lock shared by the writers and readers of one file.
//
//   SafeFileLock lock(path, SafeFileLock::SHARED);   // a reader
//   if (!lock.held()) ... refuse, strerror(errno) says why
//
//   bool ok = safe_write_file(path, [&](FILE* fp) { return write_all(fp); });
//   if (!ok) ... strerror(errno) says why; path is as it was
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// An advisory lock (flock) on path, taken through the lock file "<path>.lock"
// beside it, released when the object goes. Writers take it EXCLUSIVE: they
// create the lock file and remove it again as they let go, so that none is
// left in the user's folder; readers take it SHARED, and need none where no
// writer made one. A lock taken on a lock file that its writer removed
// meanwhile is taken again on the path's current one. Waiting gives up after
// wait_ms milliseconds.
class SafeFileLock {
 public:
  enum Mode { SHARED, EXCLUSIVE };
  static constexpr int DEFAULT_WAIT_MS = 3000;

  SafeFileLock(const char* path, Mode mode, int wait_ms = DEFAULT_WAIT_MS);
  ~SafeFileLock();
  SafeFileLock(const SafeFileLock&) = delete;
  SafeFileLock& operator=(const SafeFileLock&) = delete;

  // True when the lock is held. False when the lock file cannot be opened or
  // another instance kept the lock past the wait; errno then tells which.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string name_;     // the lock file
  bool remove_ = false;  // ours to remove: held EXCLUSIVE
};

// Replaces path by what write(fp) puts into a new temporary file in path's
// folder, under the exclusive lock of path. The temporary file is flushed to
// the disk and renamed over path only when write returned true and every
// write, the flush and the close succeeded; otherwise it is removed, path is
// untouched and the result is false, with errno set to the first failure.
// A new file gets the permissions of the old one, or 0666 less the umask
// (but always readable and writable by its owner).
bool safe_write_file(const char* path, const std::function<bool(FILE*)>& write);

// safe_write_file without the lock (and without a lock file beside path):
// for files the program only writes, such as exports, where the last whole
// file renamed into place is all that is needed.
bool replace_file(const char* path, const std::function<bool(FILE*)>& write);

// What write(fp) puts into a new temporary file beside path ("<path>.XXXXXX.tmp"),
// flushed to the disk and closed: its name, or "" with errno set to the first
// failure (the temporary file then removed).
std::string write_temporary(const char* path, const std::function<bool(FILE*)>& write);

// Gives the file from the new name to, never replacing a file or a link that
// is there (EEXIST). 1 on success; 0 with errno set.
int rename_new(const char* from, const char* to);

// Removes the temporary files that writes of this program left in folder
// ("*.sav.XXXXXX.tmp", and the same for .csv and the picture formats;
// regular files of this user) when older than max_age seconds: a write
// killed half way. Returns how many went.
int remove_stale_temporaries(const char* folder, int max_age = 60);

// The words for a failed file operation's errno, as alerts and logs say it:
// a lock another instance held past the wait, a symbolic link that was not
// followed, otherwise the system's own text.
const char* file_error_text(int error);

// Opens path for writing without following a symbolic link there (ELOOP):
// flags are open's (O_WRONLY, O_CREAT, O_TRUNC, O_APPEND); a new file gets
// 0666 less the umask. The descriptor, or -1 with errno set.
int open_nofollow(const char* path, int flags);
