// The story chart: seven columns, one a decade, each with its value above,
// a bar up (gained) or down (lost) from a zero line, and the decade below
// ("'50s" .. "'10s").
#include "screens/views/story.h"

#include <cmath>
#include <cstdio>

#include "model/ranking.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "screens/state/story.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

constexpr int CHART_LEFT = 6;    // first column's left edge, in the window
constexpr int COLUMN = 31;       // column pitch
constexpr int BAR_WIDTH = 13;    // of a bar, centred in its column
constexpr int VALUE_Y = 11;      // baseline of the values
constexpr int ZERO_Y = 25;       // the zero line
constexpr int BAR_REACH = 10;    // pixels from the zero line to the longest bar's end
constexpr int LABEL_Y = 45;      // baseline of the decade names
constexpr double MIN_SCALE = 5;  // percent a full bar stands for at least, so small moves stay small

bool OnShow = false;

void centred(int x, int wd, int y, const char* text) { VLwwritemsg(x + (wd - VLtextwidth(text)) / 2, y, text); }

// "+42", "-3.1": whole percent from 10 on, one decimal below.
void value_text(double v, char* out, int size) {
  if (std::fabs(v) >= 9.95) std::snprintf(out, (size_t)size, "%+.0f", v);
  else if (std::fabs(v) < 0.05)
    std::snprintf(out, (size_t)size, "0.0");  // no "-0.0"
  else
    std::snprintf(out, (size_t)size, "%+.1f", v);
}

}  // namespace

void draw_place_story(int pos, Division geo) {
  const PlaceStory s = place_story(pos, geo);
  double scale = MIN_SCALE;
  for (double v : s.value)
    if (v != NO_DATA && std::fabs(v) > scale) scale = std::fabs(v);

  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  const int font = VLPgetfont(), colour = VLgetcolor();
  VLredrawnamedwindow("message");
  VLsetcurrentnamedwindow("message");
  const int ink = VLconvertcolor("ink"), shadow = VLconvertcolor("shadow");
  const int gained = FIRST_CLASS_COLOR + NUM_CLASSES - 1, lost = FIRST_CLASS_COLOR;
  VLsetfont(SMALL);
  VLsetcolor(ink);
  VLwdrawline(CHART_LEFT, ZERO_Y, CHART_LEFT + NUM_DECADES * COLUMN - 2, ZERO_Y);
  for (int item = 0; item < NUM_DECADES; item++) {
    const int x = CHART_LEFT + item * COLUMN, bx = x + (COLUMN - 1 - BAR_WIDTH) / 2;
    const double v = s.value[item];
    char text[16];
    if (v == NO_DATA) {
      // A gap: a dashed empty box where the bar would be.
      VLsetcolor(shadow);
      for (int k = 0; k < BAR_WIDTH; k += 3) {
        VLwdrawpoint(bx + k, ZERO_Y - 4);
        VLwdrawpoint(bx + k, ZERO_Y + 4);
      }
      centred(x, COLUMN - 1, VALUE_Y, "n/a");
    } else {
      const int len = (int)std::lround(BAR_REACH * std::fabs(v) / scale);
      VLsetcolor(v >= 0 ? gained : lost);
      if (len > 0) VLwfillrect(bx, v >= 0 ? ZERO_Y - len : ZERO_Y + 1, BAR_WIDTH, len);
      VLsetcolor(ink);
      value_text(v, text, sizeof text);
      centred(x, COLUMN - 1, VALUE_Y, text);
    }
    char name[16];
    std::snprintf(name, sizeof name, "'%02ds", decade_number(item) % 100);
    VLsetcolor(ink);
    centred(x, COLUMN - 1, LABEL_Y, name);
    if (decade_number(item) == DecadeNumber && geo == Datatype) VLwdrawrect(x - 1, 1, COLUMN, 46);
  }
  OnShow = true;
  VLsetfont(font);
  VLsetcolor(colour);
  VLsetcurrentnamedwindow(current);
}

void clear_place_story() {
  if (!OnShow) return;
  OnShow = false;
  VLdisplayhelpmessage(VL_HELP_AGAIN);
}
