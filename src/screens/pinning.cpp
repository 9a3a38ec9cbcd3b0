// Pinning a place on the maps, outlining the hovered one, and the maps'
// drag-area command.
#include "screens/pinning.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/geography.h"
#include "screens/state/results.h"

#include "screens/state/place.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/place.h"
#include "screens/views/progress.h"
#include "screens/views/results.h"
#include "ui/events.h"
#include "ui/focus.h"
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

namespace {

constexpr double NEAR_ENOUGH = 1.25;  // candidates this much farther than the nearest still compete by size
constexpr double NEAR_SLACK = 2.0;    // pixels
constexpr double CONE = 1.5;          // at most this far aside per pixel ahead

int Cursor = -1;  // the place the keys point at, -1 none
Division CursorGeo = COUNTY;

// The map a surface point lies on: 1 the decade's, 2 the model's, 0 none;
// geo gets its geography.
int map_at(int sx, int sy, Division* geo) {
  for (int m = 1; m <= 2; m++) {
    const char* map = m == 1 ? "map1" : "map2";
    int wx, wy, wd, ht, active;
    VLgetwindowspecs(map, &wx, &wy, &wd, &ht, &active);
    if (active <= 0 || sx < wx || sy < wy || sx >= wx + wd || sy >= wy + ht) continue;
    if (m == 1 ? !(FirstDataLoaded && DataLoaded) : !model_on_show()) return 0;
    *geo = m == 1 ? Datatype : model_geography();
    return m;
  }
  return 0;
}

// How far spot q lies ahead of (x, y) in direction (dx, dy), counting a
// step aside twice; -1 when it lies behind or outside the cone. from -1: the
// distance to (x, y), whatever the direction.
double spot_score(const std::vector<PlaceSpot>& spots, int q, int from, double x, double y, int dx, int dy) {
  if (q == from || spots[q].pixels == 0) return -1;
  const double vx = spots[q].x - x, vy = spots[q].y - y;
  if (from < 0) return 2 * std::hypot(vx, vy);
  const double ahead = vx * dx + vy * dy, aside = std::fabs(vx * dy - vy * dx);
  if (ahead <= 0 || aside > CONE * ahead) return -1;
  return ahead + 2 * aside;
}

// The place nearest to (x, y) ahead in direction (dx, dy) of the picture;
// among those about as near, the largest. from -1: nearest to (x, y) at all.
int neighbour(const std::vector<PlaceSpot>& spots, int from, double x, double y, int dx, int dy) {
  double best = 1e30;
  for (int q = 0; q < (int)spots.size(); q++) {
    const double score = spot_score(spots, q, from, x, y, dx, dy);
    if (score >= 0) best = std::min(best, score);
  }
  if (best >= 1e30) return -1;
  int chosen = -1;
  double chosen_score = 0;
  for (int q = 0; q < (int)spots.size(); q++) {
    const double score = spot_score(spots, q, from, x, y, dx, dy);
    if (score < 0 || score > best * NEAR_ENOUGH + NEAR_SLACK) continue;
    if (chosen < 0 || spots[q].pixels > spots[chosen].pixels ||
        (spots[q].pixels == spots[chosen].pixels && score < chosen_score))
      chosen = q, chosen_score = score;
  }
  return chosen;
}

void point_at(int pos, Division geo) {
  Cursor = pos;
  CursorGeo = geo;
  hover_place(pos);
  show_place(pos, geo);
}

}  // namespace

int mapkey(int key) {
  Division geo = COUNTY;
  if (!map_at(Cursx, Cursy, &geo)) {
    VLbell();
    return 1;
  }
  const std::vector<PlaceSpot>& spots = place_spots(geo);
  if (spots.empty()) return 1;
  int dx = 0, dy = 0;
  switch (key) {
    case VL_KEY_LEFT: dx = -1; break;
    case VL_KEY_RIGHT: dx = 1; break;
    case VL_KEY_UP: dy = -1; break;
    case VL_KEY_DOWN: dy = 1; break;
    case VL_KEY_ENTER:
    case ' ':
      if (Cursor < 0 || CursorGeo != geo) {
        VLbell();
        return 1;
      }
      hover_place(-1);
      pin_place(Cursor == Pinned && geo == PinnedGeo ? -1 : Cursor, geo);
      return 1;
    default: return 1;
  }
  int from = Cursor >= 0 && CursorGeo == geo ? Cursor : -1;
  if (from < 0 && Shown >= 0 && ShownGeo == geo) from = Shown;
  if (from < 0 && Pinned >= 0 && PinnedGeo == geo) from = Pinned;
  int next;
  if (from < 0 || from >= (int)spots.size() || spots[from].pixels == 0) {
    // The first key starts in the middle of the map.
    double cx = 0, cy = 0, n = 0;
    for (const PlaceSpot& s : spots)
      if (s.pixels) cx += s.x * s.pixels, cy += s.y * s.pixels, n += s.pixels;
    next = n > 0 ? neighbour(spots, -1, cx / n, cy / n, 0, 0) : -1;
  } else {
    next = neighbour(spots, from, spots[from].x, spots[from].y, dx, dy);
  }
  if (next < 0) {
    VLbell();
    return 1;
  }
  point_at(next, geo);
  return 1;
}

void mapleave() {
  if (Cursor < 0) return;
  Cursor = -1;
  hover_place(-1);
}

int mapwords(int map, char* text, int size) {
  const char* name = VLgetmsg(map == 1 ? "say_map1pick" : "say_map2pick");
  int wx, wy;
  VLgetwindowspecs(map == 1 ? "map1" : "map2", &wx, &wy, nullptr, nullptr, nullptr);
  Division geo = COUNTY;
  if (Cursor < 0 || map_at(wx + 1, wy + 1, &geo) != map || geo != CursorGeo) {
    std::snprintf(text, size, "%s", name);
    return 1;
  }
  const PlaceText t = place_text(Cursor, geo);
  std::string words = name;
  for (int k = 0; k < t.n; k++) {
    std::string line = t.line[k];
    while (!line.empty() && line.front() == ' ') line.erase(line.begin());
    if (!line.empty()) words += ", " + line;
  }
  if (Cursor == Pinned && geo == PinnedGeo) words += ", pinned";
  std::snprintf(text, size, "%s", words.c_str());
  return 1;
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
      mapleave();
      if (Shown != Pinned || ShownGeo != PinnedGeo) show_place(Pinned, PinnedGeo);
      break;
    case KEY_PRESS: mapkey(VLfocuskey()); break;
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
