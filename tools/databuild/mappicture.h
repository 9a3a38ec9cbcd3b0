// The county raster of the maps and the two run-length map picture files.
#pragma once

#include <string>
#include <vector>

#include "topology.h"

// 1990 units without a shape on the map, and the county whose area now holds them.
struct HostRule {
  int fips;
  int host;
};
extern const HostRule ShapelessUnits[];
extern const int NumShapelessUnits;

struct MapRaster {
  std::vector<int> owner;  // [row * DB_PIC_COLS + col]: county position, -1 background
  std::vector<int> given;  // positions that got a single pixel by the nearest-centroid rule
};

// Rasterises at pixel centres with the even-odd rule, then gives every county
// without a pixel the free pixel nearest its centroid (host counties' pixels for
// the shapeless units), never taking the last pixel of another county.
MapRaster map_rasterise(const MapShapes& shapes, const Geography& g);

// Kind 0x8C: pixel = county position + 1.
std::string map_county_picture(const MapRaster& r);
// Kind 0x88: pixel = state code.
std::string map_state_picture(const MapRaster& r, const Geography& g);
