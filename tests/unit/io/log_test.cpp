/*
 * Checks the error log and the output log through the files they leave. Each test runs in a fresh
 * working directory with both logs closed, and reads the files back while the logs may still be
 * open, so text left unflushed would fail it. Fatal cases run in a forked child that shares the
 * directory, so the parent can compare the files after the child has exited.
 */
#include <sys/stat.h>

#include "io/log.h"
#include "unit/io/testdir.h"

namespace {

using LogTest = TempDirTest;
using ::testing::ExitedWithCode;

TEST_F(LogTest, InitWritesVersionLineOnceAndKeepsTheLogOpen) {
  ASSERT_EQ(init_error_log("w"), 1);
  ASSERT_EQ(init_error_log("w"), 1);  // already open: no second version line
  EXPECT_EQ(read_file("error.log"), VERSION_LINE);
}

TEST_F(LogTest, WarningBeforeInitIsKeptByTheLaterInit) {
  // No init has run yet, so this call opens the log itself; the init after it must not empty the
  // file again.
  VLelog(0, "early warning %d\n", 7);
  ASSERT_EQ(init_error_log("w"), 1);
  VLelog(0, "later\n");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "early warning 7\nlater\n");
}

TEST_F(LogTest, EachRunStartsTheErrorLogAfresh) {
  write_file("error.log", "left over from the last run\n");
  VLelog(0, "this run\n");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "this run\n");
}

TEST_F(LogTest, MessageWithoutLineFeedRunsOnIntoTheNext) {
  VLelog(0, "abc");
  VLelog(0, "def|%s|\n", "x");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "abcdef|x|\n");
}

TEST_F(LogTest, OutputLogIsWrittenAndFlushed) {
  ASSERT_EQ(VLinitlog("wt"), 1);
  VLolog("n=%d\n", 3);
  EXPECT_EQ(read_file("output.log"), "n=3\n");
}

TEST_F(LogTest, OutputLogThatCannotBeCreatedFails) {
  // A directory in the file's place makes opening it for writing fail, even for root.
  ASSERT_EQ(mkdir("output.log", 0700), 0);
  EXPECT_EQ(VLinitlog("wt"), 0);
  EXPECT_EQ(Out_log, nullptr);
}

// ---------------------------------------------------------------------------
// Fatal path
// ---------------------------------------------------------------------------

TEST_F(LogTest, FatalClosesDisplayAndLogsEchoesWaitsAndExits255) {
  // EXPECT_EXIT matches only standard error, so the child's standard output goes to a file.
  const std::string out = at("stdout.txt");
  EXPECT_EXIT(
      {
        stdout_to(out);
        VLlog_set_fatal_wait_ms(5);
        VLinitlog("wt");
        VLelog(0, "warning\n");
        VLelog(-1, "Unable to open |%s|\n", "x.dat");
      },
      ExitedWithCode(255), "");
  EXPECT_EQ(read_file(out), "Unable to open |x.dat|\n");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "warning\nUnable to open |x.dat|\n");
  // The message is shown while the display is still open.
  EXPECT_EQ(read_file("platform_calls.log"), "alert Unable to open |x.dat|\n\nclosegraph\nVLdelay 5\n");
}

// The 5 ms wait set in the test above stayed in its child process, so the default of 2000 applies
// here.
TEST_F(LogTest, FatalWithoutOutputLogStillWaitsTwoSeconds) {
  const std::string out = at("stdout.txt");
  EXPECT_EXIT(
      {
        stdout_to(out);
        VLelog(-1, "stop\n");
      },
      ExitedWithCode(255), "");
  EXPECT_EQ(read_file(out), "stop\n");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "stop\n");
  // The message brings its own line feed and the alert hook adds another, hence the empty line.
  EXPECT_EQ(read_file("platform_calls.log"), "alert stop\n\nclosegraph\nVLdelay 2000\n");
}

TEST_F(LogTest, OutputLogBeforeInitIsFatal) {
  const std::string out = at("stdout.txt");
  EXPECT_EXIT(
      {
        stdout_to(out);
        VLolog("lost\n");
      },
      ExitedWithCode(255), "");
  // The text passed to VLolog reaches neither place, only the complaint does.
  EXPECT_EQ(read_file(out), "Tried to write to uninitialized output.log\n");
  EXPECT_EQ(read_file("error.log"), VERSION_LINE + "Tried to write to uninitialized output.log\n");
}

TEST_F(LogTest, UnwritableErrorLogExitsAtOnce) {
  ASSERT_EQ(mkdir("error.log", 0700), 0);
  const std::string out = at("stdout.txt");
  EXPECT_EXIT(
      {
        stdout_to(out);
        VLelog(0, "a warning\n");
      },
      ExitedWithCode(255), "");
  EXPECT_EQ(read_file(out), "Unable to write to error.log\n");
  EXPECT_FALSE(file_exists("platform_calls.log"));  // no display shut-down, no wait
}

}  // namespace
