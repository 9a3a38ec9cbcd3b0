// Reading the surface back: the palette indices of a rectangle, row by row.
#pragma once

#include <vector>

#include "platform/platform.h"
#include "ui/public.h"

inline std::vector<int> grab(int x, int y, int wd, int ht) {
  std::vector<int> v;
  for (int j = y; j < y + ht; j++)
    for (int i = x; i < x + wd; i++) v.push_back(VLPget_pixel(i, j));
  return v;
}

// The pixels of a field of a window, wherever the window stands.
inline std::vector<int> grab_field(const char* window, const char* field) {
  int wx, wy, x, y, wd, ht;
  VLgetwindowspecs(window, &wx, &wy, nullptr, nullptr, nullptr);
  VLgetfieldrect(field, &x, &y, &wd, &ht, nullptr);
  return grab(wx + x, wy + y, wd, ht);
}
