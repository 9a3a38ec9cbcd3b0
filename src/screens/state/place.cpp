// The places pinned, hovered and on show.
#include "screens/state/place.h"

int Pinned = -1;
Division PinnedGeo = COUNTY;
int Hovered = -1;
int Shown = -2;
Division ShownGeo = COUNTY;

int pinned_place(Division* geo) {
  if (geo) *geo = PinnedGeo;
  return Pinned;
}
