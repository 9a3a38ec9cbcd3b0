// The scatter plot panel's commands: opening and closing it, the axis menu
// and pointing at dots.
#include "screens/scatterpanel.h"

#include <cstdlib>

#include "io/reader.h"
#include "model/catalogue.h"
#include "screens/pinning.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/redraw.h"
#include "screens/views/scatter.h"
#include "ui/help.h"
#include "ui/public.h"

static ScatterState& S = ScatterPanel;

int openscatter() {
  if (!DataLoaded) {
    VLbell();
    VLdisplayhelpmessage(HM_DECADE_FIRST);
    return 1;
  }
  if (!S.open) {
    S.open = 1;
    choose_axis(first_chosen());
  }
  VLsetdeactivenamedwindow("pull");
  scatter_redraw();
  return 1;
}

void scatter_hide() {
  if (!S.open) return;
  S.open = 0;
  S.marked = -1;
  hover_place(-1);
  // The message window named the places of the dots: its help message comes back.
  if (VLgetcurrmsg() == 0) VLdisplayhelpmessage(-2);
  VLsetdeactivenamedwindow("scatter");
  VLsetdeactivenamedwindow("scatterside");
}

int closescatter() {
  if (!S.open) return 1;
  scatter_hide();
  redraw_all();
  return 1;
}

int scatteraxis(const char* itemName) {
  if (!S.open || !itemName) return 1;
  if (VLstricmp(itemName, "xrk") == 0) {
    if (!ranks_available()) return 1;
    choose_axis(X_RANKS);
  } else {
    int k = std::atoi(itemName + 1);
    if (k < 0 || k >= Stats.numstats) return 1;
    choose_axis(k);
  }
  scatter_redraw();
  return 1;
}

int dragscatter(int x, int y, int status) {
  if (!S.open) return 1;
  int dx, dy;
  VLgetdragareaspecs("scatter", "scatterrect", &dx, &dy, nullptr, nullptr, nullptr, nullptr);
  if (status == MOUSE_OUTSIDE) {
    hover_place(-1);
    Division geo;
    const int pinned = pinned_place(&geo);
    show_place(pinned, geo);  // the pinned place's name and dot again, or none
    return 1;
  }
  int p = dot_at(x + dx, y + dy);
  if (status == MOUSE_CLICK || status == DRAG_FINAL) {
    // A click pins the dot's place, outlined on both maps; a click beside the dots lets it go.
    Division geo;
    const int pinned = pinned_place(&geo);
    pin_place(p >= 0 && !(p == pinned && geo == Datatype) ? p : -1, Datatype);
    return 1;
  }
  // The dot's place is named in the message window and outlined on both maps.
  hover_place(p);
  if (p >= 0) show_place(p, Datatype);
  else
    scatter_mark_place(-1);
  return 1;
}
