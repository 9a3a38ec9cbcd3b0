// The glyphs of the two bitmap fonts as a table made at build time by
// tools/fontgen from helvR08.pcf.gz and helvB08.pcf.gz (font_table.cpp).
#pragma once

#include <cstdint>

struct VLPglyph_box {
  int16_t advance;     // pixels the pen moves right after the glyph
  int16_t left;        // bitmap's left column relative to the pen
  int16_t top;         // bitmap's top row above the baseline
  int16_t width;       // bitmap columns
  int16_t rows;        // bitmap rows
  uint16_t first_row;  // index of its first row in VLPfont_rows
};

struct VLPfont_table {
  const char* name;
  int ascent;                // pixels above the baseline
  VLPglyph_box glyphs[256];  // Latin-1 byte -> glyph (a missing code has the font's default glyph)
};

extern const VLPfont_table VLPfont_tables[2];  // helvR08 (SMALL), helvB08 (LARGE)
extern const uint32_t VLPfont_rows[];          // bit c of a row: ink in column c
