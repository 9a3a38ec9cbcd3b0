// Pinning and hovering a place on the maps.
#pragma once

#include "common/types.h"
#include "screens/views/place.h"

// Pins a place (pos -1: none): outlined on both maps and named in the place
// panel until the next pin.
void pin_place(int pos, Division geo);

// Outlines pos (-1: none) on both maps beside the pinned place, while the
// pointer is on its dot in the scatter plot; in the geography on show.
void hover_place(int pos);

// Drag-area command of both maps: hover names a place, a click pins it,
// a click on the pinned place lets it go.
int mapplace(int x, int y, int status);
