// Reading what a test made the program write to "error.log" in the working folder.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "io/log.h"

// Size of the log now (flushed first).
inline long error_log_size() {
  if (Err_log) std::fflush(Err_log);
  struct stat st;
  return ::stat("error.log", &st) == 0 ? (long)st.st_size : 0;
}

// The log's text from offset on.
inline std::string error_log_from(long offset) {
  if (Err_log) std::fflush(Err_log);
  FILE* f = std::fopen("error.log", "rb");
  if (!f) return "";
  std::fseek(f, offset, SEEK_SET);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

// A fatal exit with status 255 whose error-log text contains msg.
#define EXPECT_FATAL(stmt, msg)                                      \
  do {                                                               \
    long before_ = error_log_size();                                 \
    EXPECT_EXIT(stmt, ::testing::ExitedWithCode(255), "");           \
    EXPECT_THAT(error_log_from(before_), ::testing::HasSubstr(msg)); \
  } while (0)
