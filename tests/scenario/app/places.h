// The shipped map pictures and geography, read in the test process: where
// a county lies on the map, and the names and state codes of the places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenario.h"

struct MapPicture {
  int rows = 0, cols = 0;
  std::vector<uint16_t> code;
  uint16_t at(int x, int y) const { return code[(size_t)y * cols + x]; }
};

MapPicture read_picture(const std::string& name);
const MapPicture& county_picture();
// State code of every county position, from county.qdf.
const std::vector<int>& county_states();
// Whether state position p (FIPS code p + 1) is a state of state.qdf.
bool is_state(int p);
// Position of the county of that name in county.txt ("San Bernardino County, CA").
int county_named(const std::string& name);
// The picture pixels of county p.
std::vector<Point> pixels_of(int p);
// A pixel of county p whose four neighbours belong to it too, else its first.
Point inner_pixel(int p);
// A county picture pixel drawn as a state border (left or upper neighbour of another state).
bool on_border(int x, int y);
// Screen point of picture pixel q on map "map1" or "map2".
Point on_map(const std::string& map, Point q);
