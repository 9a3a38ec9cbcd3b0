// Shared set-up of the platform tests: a cleared surface in a known state,
// and a surface region as text ('.' for index 0, else the index in hex).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "io/log.h"
#include "platform/backend.h"
#include "platform/platform.h"

inline void reset_platform() {
  VLlog_set_fatal_wait_ms(0);
  VLPxormode(0);
  VLsetlinesize(1);
  VLPset_clip_rect(0, 0, Maxx, Maxy);
  VLsetfont(SMALL);
  VLsetcolor(0);
  VLPfill_rect(0, 0, Maxx, Maxy);
}

inline std::string region(int x, int y, int w, int h) {
  std::string s;
  for (int r = y; r < y + h; r++) {
    for (int c = x; c < x + w; c++) s += VLPsurface[r][c] == 0 ? '.' : "0123456789abcdef"[VLPsurface[r][c] & 15];
    s += '\n';
  }
  return s;
}

// Rows of a picture given as one string per row.
inline std::string rows(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) (s += l) += '\n';
  return s;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_platform(); }
};
