// County shapes from the pre-projected TopoJSON map, in map-picture pixel units.
#pragma once

#include <string>
#include <vector>

#include "geography.h"

constexpr double DB_VIEW_WIDTH = 975.0;  // width of the projected map's viewport

struct MapPoint {
  double x, y;  // pixels, y downwards
};
using MapRing = std::vector<MapPoint>;

struct MapShapes {
  std::vector<std::vector<MapRing>> rings;  // [county position]: every ring of its polygons
};

// Decodes the quantised, delta-encoded arcs of objects.counties, applies the
// transform and scales the viewport by DB_PIC_COLS / DB_VIEW_WIDTH; ids are
// recoded to the county set. name is used in messages.
MapShapes topo_read_counties(const std::string& json_text, const std::string& name, const Geography& g);
