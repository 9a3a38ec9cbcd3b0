// Shared set-up of the screens tests: the shipped
// interface file loaded on the headless platform in a temporary working
// directory, a hand-made catalogue, and readers of the surface.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/types.h"
#include "support/errorlog.h"

// One statistic of the test catalogue.
struct StatSpec {
  const char* label;
  bool county, state;
  double cmin, cmax, cmean;
  double smin, smax, smean;
};

// Replaces the catalogue by n statistics "Stat 00" .. with units "pct",
// counties 0..100 (mean 25), states 10..30 (mean 20), all in both geographies.
void make_catalogue(int n);
// Overwrites entry i with def.
void set_stat(int i, const StatSpec& def);

// Empty slots, counties, a loaded decade, no run, backing store on, no
// dialog up, the pull window not drawn; repaints the screen.
void reset_screen_state();

// Surface origin of a window.
void window_origin(const char* name, int* x, int* y);
// Status of a button (ENABLED, DISABLED ...).
int button_status(const char* window, const char* button);
// Palette index of a colour name.
int color_of(const char* name);
// Number of pixels of colour c in a surface rectangle.
int count_color(int x, int y, int wd, int ht, int c);

// A fresh "dbase/" data folder in the working directory as Datapath, the
// decade flags cleared; the data path is restored afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string saved_;
};

// Runs f and returns how often the bell rang meanwhile.
template <class F>
int bells_during(F f) {
  testing::internal::CaptureStderr();
  f();
  const std::string out = testing::internal::GetCapturedStderr();
  int n = 0;
  for (size_t p = out.find("bell"); p != std::string::npos; p = out.find("bell", p + 1)) n++;
  return n;
}
