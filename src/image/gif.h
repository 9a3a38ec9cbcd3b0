// GIF87a writer: one image with a global colour table and LZW-compressed
// pixels. State lives in this module, so one file is written at a time.
// Calling order: GIF_Create, any GIF_SetColor, one GIF_CompressImage, GIF_Close.
#pragma once

#include <cstdio>

// Result codes of the public operations.
enum GifResult {
  GIF_RESULT_OK = 0,
  GIF_RESULT_CREATE = 1,  // the file cannot be created (errno says why; EEXIST: name taken)
  GIF_RESULT_WRITE = 2,   // a write failed
  GIF_RESULT_MEMORY = 3,  // out of memory
};

// Pixel source: colour index of the pixel at (x, y) of the screen.
typedef int (*GIFPixelFunc)(int x, int y);

// Creates filename (never an existing file) and writes the header and the
// logical screen descriptor. numcolors is rounded up to a power of two;
// colorres is the bits per primary colour of the values given to GIF_SetColor.
int GIF_Create(const char* filename, int width, int height, int numcolors, int colorres);
// GIF_Create onto a stream the caller opened and closes: GIF_Close and a
// failure flush it and leave it open.
int GIF_CreateOn(FILE* out, int width, int height, int numcolors, int colorres);
// Sets colour table entry colornum from values on the scale 0 .. 2^colorres - 1.
void GIF_SetColor(int colornum, int red, int green, int blue);
// Writes the colour table, the image descriptor and the compressed image.
// A negative width means the whole screen width, a negative height the whole height.
int GIF_CompressImage(int left, int top, int width, int height, GIFPixelFunc getpixel);
// Writes the trailer and closes the file (flushes the caller's stream).
int GIF_Close();

// Bits needed for n colour indices: 0 for 0, else bits of n - 1, at least 1.
int BitsNeeded(unsigned int n);
