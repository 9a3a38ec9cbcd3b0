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

// A key on a focused map (the pointer lies on that map for the call): the
// arrows move the place cursor to the neighbouring place that way (the
// largest first among places about as near), named in the place panel and
// outlined as a hovered place is; Enter and Space pin it (or let a pinned
// one go). Returns 1.
int mapkey(int key);
// The focus left the map: the cursor's outline goes.
void mapleave();
// The words for map 1 or 2 with the place under the cursor, for a screen reader.
int mapwords(int map, char* text, int size);
