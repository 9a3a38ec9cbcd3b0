// Reads an X11 bitmap font in the portable compiled format (.pcf, or .pcf.gz)
// into glyph boxes and bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcfGlyph {
  int advance = 0;                        // pen movement, pixels
  int left = 0;                           // first bitmap column relative to the pen
  int top = 0;                            // rows above the baseline
  int width = 0;                          // bitmap columns
  int rows = 0;                           // bitmap rows
  std::vector<std::vector<uint8_t>> ink;  // rows x width, 1 where set
};

struct PcfFont {
  int ascent = 0;
  int descent = 0;
  std::vector<PcfGlyph> glyphs;  // in file order
  // Glyph index of each code of the first 256, or -1 where the font has none.
  int index_of[256];
  int default_char = -1;  // glyph index drawn for a code without one, or -1
};

// Reads BYTES (a whole .pcf file, already inflated). Returns false and sets
// ERROR on a file that is not a readable PCF font.
bool pcf_parse(const std::vector<uint8_t>& bytes, PcfFont* font, std::string* error);

// Reads a .pcf or .pcf.gz file from disk.
bool pcf_read_file(const std::string& path, PcfFont* font, std::string* error);
