// The place under the pointer: which county or state a point of either map
// shows, its name and values as lines of text, and the pinned place drawn
// outlined on both maps. The maps' drag areas call mapplace; other screens
// (a scatter plot) may use the same operations.
#pragma once

#include <vector>

#include "common/types.h"
#include "screens/state/place.h"

constexpr int PLACE_LINES = 10;       // lines of place_text
constexpr int PLACE_LINE_CHARS = 64;  // characters of a line, terminator included
constexpr int PLACE_REACH = 3;        // pixels to the nearest place from water or a border

struct PlaceText {
  int n;  // lines used; line 0 is the name
  char line[PLACE_LINES][PLACE_LINE_CHARS];
};

// Position (0-based county or state) shown at surface point (sx, sy) of
// "map1" or "map2", or -1 when the point shows none. A place within
// PLACE_REACH pixels counts when the point itself is water or a border, and
// a place of one or two pixels right beside the point wins over a larger one.
// geo receives the geography of that map.
int place_at(int sx, int sy, Division* geo);

// The position whose picture code covers map pixel (px, py) of the map picture
// of geo, with the reach rules of place_at; -1 for none.
int place_at_pixel(int px, int py, Division geo);

// The name of position pos of geo: "Cook County, IL", "Illinois (IL)".
void place_name(int pos, Division geo, char* buf, int size);
// Where each position of geo lies on its map picture: the middle of its
// pixels and how many there are (0: not on the map). Counted once.
struct PlaceSpot {
  double x = 0, y = 0;
  int pixels = 0;
};
const std::vector<PlaceSpot>& place_spots(Division geo);
// Name and values of position pos of geo: name; the decade's net migration
// and its colour class; the model's score, rank and class when a run is on
// show; the chosen statistics with their units.
PlaceText place_text(int pos, Division geo);

// Draws the outline of the pinned place (and of the hovered one) on the map field (in the current
// window, the map's window), for a map painted with geography geo.
void outline_pinned(const char* field, Division geo);

// The place panel: pos's text, or the reading guide for pos -1.
void show_place(int pos, Division geo);

// The panel again after a full repaint.
void redrawplace();
// The place on show written again, its values having changed (a run).
void refreshplace();
