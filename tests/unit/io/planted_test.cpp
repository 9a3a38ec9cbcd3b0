// What is planted in the folders the program writes to: a symbolic link in
// the place of a file it writes is refused and its target left as it was; a
// write killed half way leaves a temporary file that the next start removes;
// the experiment log's header is written once however many instances race.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "io/log.h"
#include "io/safefile.h"
#include "io/safewrite.h"
#include "support/cases.h"
#include "testdir.h"

namespace fs = std::filesystem;

namespace {

class Planted : public TempDirTest {};

struct Writer {
  const char* what;
  const char* name;           // the file written, where the link is planted
  std::function<bool()> run;  // true when the write went ahead
};

std::string describe(const Writer& w) { return w.what; }

const Writer kWriters[] = {
    {"error log", "error.log", [] { return init_error_log("w") == 1; }},
    {"output log", "output.log", [] { return VLinitlog("wt") == 1; }},
    {"experiment log", "experiments.csv", [] { return append_whole("experiments.csv", "head\n", "line\n") == 1; }},
    {"lock of a save", "md_001.sav.lock",
     [] { return safe_write_file("md_001.sav", [](FILE* f) { return fputs("sim", f) >= 0; }); }},
    {"lock taken by a reader", "md_002.sav.lock",
     [] {
       SafeFileLock lock("md_002.sav", SafeFileLock::SHARED, 50);
       return lock.held();
     }},
};

class PlantedLink : public Planted, public ::testing::WithParamInterface<Writer> {};

// Both a link to a file that is there (which would be emptied or written)
// and a dangling one (which would create its target).
TEST_P(PlantedLink, IsRefusedAndItsTargetLeftAlone) {
  const Writer& w = GetParam();
  write_file("precious.txt", "keep me");
  for (const char* target : {"precious.txt", "created.txt"}) {
    SCOPED_TRACE(target);
    close_logs();
    fs::remove(w.name);
    fs::create_symlink(target, w.name);
    errno = 0;
    EXPECT_FALSE(w.run());
    EXPECT_EQ(errno, ELOOP) << std::strerror(errno);
    EXPECT_STREQ(file_error_text(ELOOP), "a symbolic link, not followed");
    EXPECT_EQ(read_file("precious.txt"), "keep me");
    EXPECT_FALSE(fs::exists("created.txt"));
    EXPECT_TRUE(fs::is_symlink(w.name));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenFile, PlantedLink, ::testing::ValuesIn(kWriters), CaseName());

// A whole-file replacement renames over the link itself: the link goes, its
// target stays.
TEST_F(Planted, AReplacedFileReplacesTheLinkNotItsTarget) {
  write_file("precious.txt", "keep me");
  fs::create_symlink("precious.txt", "export.csv");
  ASSERT_TRUE(replace_file("export.csv", [](FILE* f) { return fputs("new", f) >= 0; }));
  EXPECT_FALSE(fs::is_symlink("export.csv"));
  EXPECT_EQ(read_file("export.csv"), "new");
  EXPECT_EQ(read_file("precious.txt"), "keep me");
}

TEST_F(Planted, NewFilesFollowTheUmask) {
  for (mode_t mask : {022, 002, 077}) {
    SCOPED_TRACE(mask);
    close_logs();
    for (const char* n : {"experiments.csv", "error.log", "output.log", "md_000.sav.lock"}) fs::remove(n);
    const mode_t old = umask(mask);
    EXPECT_EQ(append_whole("experiments.csv", "head\n", "line\n"), 1);
    EXPECT_EQ(init_error_log("w"), 1);
    EXPECT_EQ(VLinitlog("wt"), 1);
    SafeFileLock lock("md_000.sav", SafeFileLock::EXCLUSIVE);  // its file is there while it is held
    umask(old);
    for (const char* n : {"experiments.csv", "error.log", "output.log", "md_000.sav.lock"}) {
      struct stat st;
      ASSERT_EQ(stat(n, &st), 0) << n;
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << n;
    }
  }
}

// Many first runs at once: one header, every line whole.
TEST_F(Planted, RacingFirstRunsWriteOneHeader) {
  constexpr int kRuns = 24;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t kids[kRuns];
  for (int i = 0; i < kRuns; i++) {
    kids[i] = fork();
    ASSERT_GE(kids[i], 0);
    if (kids[i] == 0) {
      // All at once: each waits until the parent closes the pipe.
      close(start[1]);
      char c;
      while (read(start[0], &c, 1) > 0) {
      }
      _exit(append_whole("experiments.csv", "time,agreement\r\n", "t,0.5\r\n") == 1 ? 0 : 1);
    }
  }
  close(start[0]);
  close(start[1]);
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string want = "time,agreement\r\n";
  for (int i = 0; i < kRuns; i++) want += "t,0.5\r\n";
  EXPECT_EQ(read_file("experiments.csv"), want);
}

// Another instance holding the log past the wait: refused with the words
// that say so, nothing written.
TEST_F(Planted, ALogHeldByAnotherInstanceIsBusy) {
  write_file("experiments.csv", "head\n");
  const int other = open("experiments.csv", O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  errno = 0;
  EXPECT_EQ(append_whole("experiments.csv", "head\n", "line\n"), 0);
  const int error = errno;
  close(other);
  EXPECT_EQ(error, EWOULDBLOCK);
  EXPECT_STREQ(file_error_text(error), "busy — another Corvenna is saving; try again");
  EXPECT_EQ(read_file("experiments.csv"), "head\n");
}

// Without write permission in the folder the lock file's own failure is
// reported, not that of the read-only retry. Root is bound by no permission:
// the test then takes the part of another user in a child.
TEST_F(Planted, ALockFileInAReadOnlyFolderSaysWhy) {
  fs::create_directory("ro");
  ASSERT_EQ(chmod("ro", 0555), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const pid_t kid = fork();
  ASSERT_GE(kid, 0);
  if (kid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    SafeFileLock lock("ro/md_000.sav", SafeFileLock::EXCLUSIVE);
    _exit(!lock.held() && errno == EACCES ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(kid, &status, 0), kid);
  chmod("ro", 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock's errno is not EACCES";
}

void age(const std::string& name, int seconds) {
  struct stat st;
  ASSERT_EQ(lstat(name.c_str(), &st), 0);
  utimbuf t = {st.st_atime - seconds, st.st_mtime - seconds};
  ASSERT_EQ(utime(name.c_str(), &t), 0);
}

// A save killed while it writes leaves its temporary file; once it is older
// than a minute the clean-up removes it, and only files of that pattern.
TEST_F(Planted, AKilledSaveLeavesATemporaryThatTheCleanUpRemoves) {
  write_file("md_000.sav", "old");
  const pid_t kid = fork();
  ASSERT_GE(kid, 0);
  if (kid == 0) {
    safe_write_file("md_000.sav", [](FILE* f) {
      fputs("half", f);
      fflush(f);
      raise(SIGKILL);
      return true;
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(kid, &status, 0), kid);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string left;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().extension() == ".tmp") left = e.path().filename().string();
  ASSERT_EQ(left.rfind("md_000.sav.", 0), 0u) << left;
  EXPECT_EQ(read_file("md_000.sav"), "old");

  EXPECT_EQ(remove_stale_temporaries(".", 60), 0) << "a fresh one may be another instance's";
  age(left, 120);
  const char* kept[] = {"notes.tmp", "md_000.sav.ABCDE.tmp", "md_000.sav.AB_DEF.tmp", "notes.txt.Ab12Cd.tmp",
                        "fresh.csv.Q1w2E3.tmp"};
  for (const char* n : kept) write_file(n, "x");
  for (const char* n : kept)
    if (std::strcmp(n, "fresh.csv.Q1w2E3.tmp") != 0) age(n, 120);
  fs::create_symlink("precious.txt", "link.sav.Zz9Zz9.tmp");
  write_file("corvenna00.png.a1B2c3.tmp", "torn");
  age("corvenna00.png.a1B2c3.tmp", 61 + 5);
  EXPECT_EQ(remove_stale_temporaries(".", 60), 2);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_FALSE(fs::exists("corvenna00.png.a1B2c3.tmp"));
  for (const char* n : kept) EXPECT_TRUE(fs::exists(n)) << n;
  EXPECT_TRUE(fs::is_symlink("link.sav.Zz9Zz9.tmp"));
}

TEST_F(Planted, ANewNameIsNeverTakenFromWhatIsThere) {
  write_file("a.tmp", "picture");
  write_file("taken.png", "old");
  fs::create_symlink("elsewhere.png", "dangling.png");
  for (const char* to : {"taken.png", "dangling.png"}) {
    SCOPED_TRACE(to);
    EXPECT_EQ(rename_new("a.tmp", to), 0);
    EXPECT_EQ(errno, EEXIST);
  }
  EXPECT_EQ(read_file("taken.png"), "old");
  EXPECT_FALSE(fs::exists("elsewhere.png"));
  EXPECT_EQ(rename_new("a.tmp", "free.png"), 1);
  EXPECT_EQ(read_file("free.png"), "picture");
  EXPECT_FALSE(fs::exists("a.tmp"));
}

}  // namespace
