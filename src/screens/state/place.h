// The place pinned on the maps, the one hovered in the scatter plot and the
// one the place panel shows.
#pragma once

#include "common/types.h"

extern int Pinned;  // position pinned, -1 for none
extern Division PinnedGeo;
extern int Hovered;  // also outlined: the place of the scatter plot's dot under the pointer
extern int Shown;    // position on show in the panel; -1 the guide, -2 not drawn yet
extern Division ShownGeo;

// The pinned place (-1: none) and its geography.
int pinned_place(Division* geo);
