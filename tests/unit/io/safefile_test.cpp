// Whole-file writes and the lock beside the file: a write that fails leaves
// the old file and no temporary one; a held lock makes the other side give up
// after its wait.
#include "io/safefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "testdir.h"

namespace {

class SafeFile : public TempDirTest {};

bool temporary_left() {
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".tmp") return true;
  return false;
}

}  // namespace

TEST_F(SafeFile, ReplacesTheWholeFileOrNothing) {
  struct Case {
    const char* what;
    std::function<bool(FILE*)> write;
    const char* after;
    int error;  // errno of a failure
  };
  const std::string big(64 * 1024, 'x');
  const Case cases[] = {
      {"written", [](FILE* f) { return std::fputs("new", f) >= 0; }, "new", 0},
      {"the writer gives up", [](FILE* f) { return std::fputs("half", f) < 0; }, "old", EIO},
      {"the disk takes no more", [&](FILE* f) { return std::fwrite(big.data(), 1, big.size(), f) == big.size(); },
       "old", EFBIG},
  };
  std::signal(SIGXFSZ, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("f.txt", "old");
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    const bool ok = safe_write_file("f.txt", c.write);
    const int error = errno;
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ok, c.error == 0);
    if (!ok) {
      EXPECT_EQ(error, c.error) << std::strerror(error);
    }
    EXPECT_EQ(read_file("f.txt"), c.after);
    EXPECT_FALSE(temporary_left());
  }
  EXPECT_FALSE(safe_write_file("no/such/folder/f.txt", [](FILE*) { return true; }));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(SafeFile, KeepsThePermissionsOfTheReplacedFile) {
  write_file("f.txt", "old");
  ASSERT_EQ(chmod("f.txt", 0640), 0);
  ASSERT_TRUE(safe_write_file("f.txt", [](FILE* f) { return std::fputs("new", f) >= 0; }));
  struct stat st;
  ASSERT_EQ(stat("f.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file under a umask that takes everything (the browser build's) can
  // still be read back by its owner.
  const mode_t old_mask = umask(0777);
  const bool written = safe_write_file("new.txt", [](FILE* f) { return std::fputs("new", f) >= 0; });
  umask(old_mask);
  ASSERT_TRUE(written);
  ASSERT_EQ(stat("new.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 0600, 0600u);
}

TEST_F(SafeFile, AHeldLockMakesTheOtherSideGiveUp) {
  {
    SafeFileLock writer("f.txt", SafeFileLock::EXCLUSIVE);
    ASSERT_TRUE(writer.held());
    SafeFileLock reader("f.txt", SafeFileLock::SHARED, 50);
    EXPECT_FALSE(reader.held());
    EXPECT_EQ(errno, EWOULDBLOCK);
    SafeFileLock other("f.txt", SafeFileLock::EXCLUSIVE, 50);
    EXPECT_FALSE(other.held());
  }
  SafeFileLock reader("f.txt", SafeFileLock::SHARED, 50);
  EXPECT_TRUE(reader.held());
  SafeFileLock second("f.txt", SafeFileLock::SHARED, 50);
  EXPECT_TRUE(second.held()) << "readers share the lock";
}

// A reader where nothing was ever written creates no lock file.
TEST_F(SafeFile, AReaderLeavesNoLockFile) {
  SafeFileLock reader("f.txt", SafeFileLock::SHARED);
  EXPECT_TRUE(reader.held());
  EXPECT_FALSE(file_exists("f.txt.lock"));
}

// The user's folder keeps no lock files: a writer removes its own as it lets
// go. A writer that was waiting on the removed one takes the lock afresh, so
// that two writers never hold it at once.
TEST_F(SafeFile, WritersLeaveNoLockFileAndStillExcludeEachOther) {
  ASSERT_TRUE(safe_write_file("f.txt", [](FILE* f) { return std::fputs("new", f) >= 0; }));
  EXPECT_EQ(read_file("f.txt"), "new");
  EXPECT_FALSE(file_exists("f.txt.lock"));

  auto first = std::make_unique<SafeFileLock>("f.txt", SafeFileLock::EXCLUSIVE);
  ASSERT_TRUE(first->held());
  EXPECT_TRUE(file_exists("f.txt.lock"));
  bool second_held = false;
  std::unique_ptr<SafeFileLock> second;
  std::thread waiter([&] {
    second = std::make_unique<SafeFileLock>("f.txt", SafeFileLock::EXCLUSIVE, 2000);
    second_held = second->held();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the waiter has opened the first one's file
  first.reset();
  waiter.join();
  ASSERT_TRUE(second_held);
  SafeFileLock third("f.txt", SafeFileLock::EXCLUSIVE, 50);
  EXPECT_FALSE(third.held()) << "two writers at once";
  second.reset();
  EXPECT_FALSE(file_exists("f.txt.lock"));
}
