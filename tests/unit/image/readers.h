// Independent readers for the dump tests: giflib, PIL (/usr/bin/python3)
// and Ghostscript, plus a 640x480 test screen as a row source.
#pragma once

#include <string>
#include <vector>

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // row-major, 3 bytes per pixel
  const unsigned char* at(int x, int y) const { return &rgb[3 * ((size_t)y * width + x)]; }
};

std::vector<unsigned char> read_bytes(const std::string& path);
// Decodes a GIF with DGifSlurp; colorcount gets the global colour table's size.
bool giflib_decode(const std::string& path, Decoded* out, int* colorcount);
// Opens any image with PIL and converts it to RGB.
bool pil_decode(const std::string& path, Decoded* out);
// Renders an EPS file with Ghostscript at 72 dpi, cropped to its bounding box.
bool gs_render(const std::string& epspath, Decoded* out);

// The test screen, read through test_getrow.
extern unsigned char TestScreen[480][640];
extern unsigned char TestPalette[768];  // entries 0..15 distinct, 15 = (63, 63, 63)
unsigned char* test_getrow(int y, unsigned char* rowbuf);
void fill_one(int color);
void fill_random(unsigned seed, int numcolors);
// Two maps of irregular cells in classes 7..11 on a grey screen with frames
// and text-like specks: the kind of screen a dump is made of.
void fill_mapscreen(unsigned seed);

// A fresh empty folder under the current directory; returns its path.
std::string fresh_dir(const std::string& name);
