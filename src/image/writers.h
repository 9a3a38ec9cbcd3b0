// The three screen-dump writers. Each reads the 640x480 screen row by row
// from a row source, translates indices through a palette, reports each
// finished row, and logs its own failures through VLelog(0, ...).
#pragma once

#include <cstdio>

#include "platform/platform.h"

constexpr int kNUMCOLORS = 16;  // colours of a BMP and a GIF dump
constexpr int kCOLORRES = 6;    // bits per primary colour of the palette

constexpr int DUMP_WIDTH = VLP_WIDTH;
constexpr int DUMP_HEIGHT = VLP_HEIGHT;
constexpr long BMP_FILE_SIZE = 153718;  // headers and colour table (118) + 480 rows of 320 bytes

// Grey PostScript: a grey level per palette index that replaces the index's
// brightness (GREY_OWN keeps it); GREY_HATCH draws a hatch of black and white.
constexpr int GREY_OWN = -1;
constexpr int GREY_HATCH = 256;

struct VLdumpsource {
  unsigned char* (*getrow)(int y, unsigned char* rowbuf);  // fills DUMP_WIDTH indices of row y (0 = top)
  const unsigned char* palette;                            // 256 x (red, green, blue), each 0..63
  void (*rowdone)(int y);                                  // row y is written; may be null
  const int* grey = nullptr;                               // 256 grey levels or GREY_OWN, GREY_HATCH; may be null
};

// 16-colour BMP to an open stream; 1 or 0.
int VLwrite_bmp(FILE* outfile, const VLdumpsource* src);
// Encapsulated PostScript, grey (use_color 0) or colour (1); 1 or 0.
int VLwrite_ps(FILE* outfile, int use_color, const VLdumpsource* src);
// Indexed PNG with the palette entries the screen uses; 1 or 0. Lives
// alone in png.cpp: a build without libpng supplies its own encoder.
int VLwrite_png(FILE* outfile, const VLdumpsource* src);
// GIF image into the file that GIF_Create opened, which it closes; 1 or 0.
int VLwrite_gif(const VLdumpsource* src);
