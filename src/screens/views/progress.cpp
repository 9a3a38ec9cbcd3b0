// The progress window "CalcStatus" and the agreement field.
#include "screens/views/progress.h"

#include <cstdint>
#include <cstdio>

#include "common/settings.h"
#include "model/agreement.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "ui/colours.h"
#include "ui/public.h"

// [SECTION] Progress window
static int BarColor, BarTLColor, BarBRColor;  // palette indices
static int BarX, BarY, BarWd, BarHt;          // rectangle in "CalcStatus"
static bool BarDrawn = false;                 // the bar was drawn since the window opened

// A pass shows itself only when it lasts: every CLOCK_PLACES places the
// clock is read, and when a frame's time has gone by since the window opened
// or since the last frame asked for, the platform is asked to present. A
// pass over the counties reads the clock a dozen times, and one that ends
// within a frame asks for none (the event loop presents its end).
constexpr int CLOCK_PLACES = 256;
constexpr int FRAME_MS = 16;
static int SinceClock = 0;     // places since the clock was read
static int32_t LastShown = 0;  // VLPread_timer at the opening or the last frame asked for

static void open_calcstat(const char* msgname) {
  VLdrawnamedwindow("CalcStatus", Use_bstore, 1);
  oldbarwd = 0;
  BarDrawn = false;
  SinceClock = 0;
  LastShown = VLPread_timer();
  int x, y;
  VLgetfieldrect("Message", &x, &y, nullptr, nullptr, nullptr);
  VLsetfont(LARGE);
  VLsetcolor(VLconvertcolor("black"));
  VLwwritenamedmsg(x, y, msgname);
  VLgetfieldrect("PercCompBar", nullptr, nullptr, nullptr, nullptr, &BarColor);
  VLgetfieldrect("TopLeftColor", nullptr, nullptr, nullptr, nullptr, &BarTLColor);
  VLgetfieldrect("BottomRightColor", nullptr, nullptr, nullptr, nullptr, &BarBRColor);
  VLgetfieldrect("PercentComplete", &BarX, &BarY, &BarWd, &BarHt, nullptr);
}

// Grows the bar from oldbarwd to barwd; the last position closes the window.
static void grow_bar(int barwd, bool last) {
  BarDrawn = true;
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  VLsetcurrentnamedwindow("CalcStatus");

  VLsetcolor(BarColor);
  VLwfillrect(BarX + oldbarwd, BarY, barwd - oldbarwd, BarHt);
  VLsetcolor(BarTLColor);
  VLwdrawline(BarX + oldbarwd, BarY, BarX + barwd, BarY);
  // The left edge stands until a fill from the bar's start covers it again.
  if (oldbarwd == 0) VLwdrawline(BarX, BarY, BarX, BarY + BarHt);
  VLsetcolor(BarBRColor);
  VLwdrawline(BarX + oldbarwd, BarY + BarHt, BarX + barwd, BarY + BarHt);
  VLwdrawline(BarX + barwd, BarY, BarX + barwd, BarY + BarHt);
  oldbarwd = barwd;

  if (last) VLremovenamedwindow("CalcStatus");
  VLsetcurrentnamedwindow(current);
}

void update_calcstat_window(int numcomplete, const char* msgname) {
  if (msgname) {
    open_calcstat(msgname);
    return;
  }
  int total = Datatype == COUNTY ? NUM_COUNTIES : NUM_STATES;
  float fraction = (float)numcomplete / (float)total;
  int barwd = (int)((float)BarWd * fraction);
  const bool last = numcomplete == total - 1;
  // Most of the 3139 county steps leave the width as it is: the same pixels
  // again, so only the first draw, a change and the close do any work.
  if (!BarDrawn || barwd != oldbarwd || last) grow_bar(barwd, last);

  if (++SinceClock < CLOCK_PLACES) return;
  SinceClock = 0;
  const int32_t now = VLPread_timer();
  // A timer started again since (a time before the last) counts as a frame due.
  if (now - LastShown >= FRAME_MS || now < LastShown) {
    LastShown = now;
    VLPpresent_if_due();
  }
}

// [SECTION] Agreement field
void writekhat() {
  char text[32];
  std::snprintf(text, sizeof text, "%.3lf", Khat);
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  VLsetcurrentnamedwindow("map2");
  int x, y, wd, ht, color;
  VLgetfieldrect("corrfield", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 11, text);
  VLsetcurrentnamedwindow(current);
}

void announcekhat() {
  char text[48];
  std::snprintf(text, sizeof text, "Agreement %.3lf", Khat);
  VLPannounce(text);
}
