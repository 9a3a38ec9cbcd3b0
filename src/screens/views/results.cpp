// The out-of-date model map.
#include "screens/views/results.h"

#include <cstdio>

#include "model/agreement.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/state/results.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// A note in a box across the top of the model map.
static void map_note(const char* msg) {
  char note[64];
  std::snprintf(note, sizeof note, "%s", VLgetmsg(msg));
  if (!note[0]) return;
  int mx, my, mwd;
  VLgetfieldrect("map2", &mx, &my, &mwd, nullptr, nullptr);
  VLsetfont(LARGE);
  const int tw = VLtextwidth(note);
  const int bx = mx + (mwd - tw) / 2 - 6, by = my + 3;
  VLsetcolor(VLconvertcolor("paper"));
  VLwfillrect(bx, by, tw + 12, 16);
  VLsetcolor(VLconvertcolor("ink"));
  VLwdrawrect(bx, by, tw + 12, 16);
  VLwwritemsg(bx + 5, by + 12, note);
}

void redrawstalemodel() {
  if (!model_out_of_date() && !model_elsewhere()) return;
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  const int font = VLPgetfont(), colour = VLgetcolor();
  show_screen_window("map2", 0);
  if (model_elsewhere()) {
    // The last run was of the other geography: an empty map that says so.
    map_note(Datatype == STATE ? "nomodelstates" : "nomodelcounties");
    VLsetfont(font);
    VLsetcolor(colour);
    VLsetcurrentnamedwindow(current);
    return;
  }
  drawfadedmap(LastRun.geo, "map2", ModelColors);

  // The agreement in grey, and a note across the top of the map.
  int x, y, wd, ht;
  VLgetfieldrect("corrfield", &x, &y, &wd, &ht, nullptr);
  VLwclearrect(x, y, wd, ht);
  char text[32];
  std::snprintf(text, sizeof text, "%.3lf", Khat);
  VLsetcolor(VLconvertcolor("mgray"));
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 11, text);

  map_note("outofdate");
  VLsetfont(font);
  VLsetcolor(colour);
  VLsetcurrentnamedwindow(current);
}
