// The map key: the five colour classes of a map with their limits in the
// mapped variable's units and their counts, the zero line and the no-data
// swatch.
#pragma once

#include "common/types.h"
#include "model/ranking.h"

// What one map's colour array holds: per class the lowest and highest value
// and the number of places; places without data apart.
struct ClassLimits {
  double lo[NUM_CLASSES], hi[NUM_CLASSES];  // only where count > 0
  int count[NUM_CLASSES];
  int nodata;  // places whose value is the no-data mark
};

// Groups the first n values by their class colour (palette 7..11).
ClassLimits class_limits(const double* values, const unsigned char* colors, int n);

// A key label with decimals below 100 and none from 100 on; a plus sign
// when signed_ is set.
void key_number(double v, int decimals, bool signed_, char* buf, int size);

// The no-data colour: "nodata" of the interface file, else the map field's colour.
int nodata_color(int mapcolor);

// Draws the key of the map field ("map1" or "map2") into the current window,
// in the field "legend", for the colours and values of datatype.
void draw_map_key(const char* field, Division datatype);

// Clears the key with its frame and its widened bottom row from the current
// window.
void clear_map_key();

// Whether window point (wx, wy) of a map window lies on its key.
bool in_map_key(int wx, int wy);
