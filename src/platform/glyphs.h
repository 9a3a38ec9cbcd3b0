// The glyph cache of the two fonts, for the text drawing of surface.cpp.
#pragma once

#include <cstdint>

constexpr int VLP_GLYPH_MAX_W = 24;  // widest bitmap kept, pixels
constexpr int VLP_GLYPH_MAX_H = 16;  // tallest bitmap kept, pixels

struct VLPglyph {
  int16_t advance;                                // pixels the pen moves right after the glyph
  int16_t left;                                   // bitmap's left column relative to the pen, pixels
  int16_t top;                                    // bitmap's top row above the baseline, pixels
  int16_t width;                                  // bitmap columns used
  int16_t rows;                                   // bitmap rows used
  uint8_t ink[VLP_GLYPH_MAX_H][VLP_GLYPH_MAX_W];  // 1 where the glyph sets a pixel
};

// Makes both glyph caches (once).
void VLPfont_load();
// The glyph of Latin-1 byte c in the selected font.
const VLPglyph* VLPfont_glyph(unsigned char c);
