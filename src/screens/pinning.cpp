// Pinning a place on the maps, outlining the hovered one, and the maps'
// drag-area command.
#include "screens/pinning.h"

#include "screens/state/place.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/place.h"
#include "screens/views/progress.h"
#include "screens/views/results.h"
#include "ui/events.h"
#include "ui/public.h"

namespace {

// Repaints both maps, which draws the pinned outline.
void repaint_maps() {
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  if (FirstDataLoaded) redrawactualmap();
  if (ModelRun) {
    redrawmodelmap();
    writekhat();
  } else {
    redrawstalemodel();
  }
  VLsetcurrentnamedwindow(current);
}

}  // namespace

void pin_place(int pos, Division geo) {
  Pinned = pos;
  PinnedGeo = geo;
  repaint_maps();
  show_place(pos, geo);
}

void hover_place(int pos) {
  if (pos == Hovered) return;
  Hovered = pos;
  repaint_maps();
}

int mapplace(int, int, int status) {
  Division geo = COUNTY;
  const int pos = place_at(Cursx, Cursy, &geo);
  switch (status) {
    case MOUSE_INSIDE:
      if (pos >= 0 && (pos != Shown || geo != ShownGeo)) show_place(pos, geo);
      else if (pos < 0 && Shown != Pinned)
        show_place(Pinned, PinnedGeo);
      break;
    case MOUSE_OUTSIDE:
      if (Shown != Pinned || ShownGeo != PinnedGeo) show_place(Pinned, PinnedGeo);
      break;
    case MOUSE_CLICK:
    case DRAG_FINAL:
      if (pos >= 0 && (pos != Pinned || geo != PinnedGeo)) pin_place(pos, geo);
      else
        pin_place(-1, geo);
      break;
    default: break;
  }
  return 1;
}
