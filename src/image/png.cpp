// The screen as an indexed PNG: 4 bits a pixel when the screen uses no
// palette entry above 15, 8 bits otherwise, rows from the top.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "image/writers.h"
#include "io/log.h"

namespace {

constexpr int PNG_MAX_COLORS = 256;

void on_png_error(png_structp png, png_const_charp msg) {
  VLelog(0, "Error writing PNG file: %s.\n", msg);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

int VLwrite_png(FILE* outfile, const VLdumpsource* src) {
  // The whole screen first: the palette size depends on the entries in use.
  std::vector<unsigned char> pixels((size_t)DUMP_WIDTH * DUMP_HEIGHT);
  int highest = 0;
  for (int y = 0; y < DUMP_HEIGHT; y++) {
    unsigned char* row = &pixels[(size_t)y * DUMP_WIDTH];
    src->getrow(y, row);
    for (int x = 0; x < DUMP_WIDTH; x++)
      if (row[x] > highest) highest = row[x];
  }
  // Volatile: read again after the longjmp of a libpng error.
  const volatile int ncolors = highest < 16 ? 16 : PNG_MAX_COLORS;
  png_color palette[PNG_MAX_COLORS];
  for (int i = 0; i < ncolors; i++) {
    palette[i].red = (png_byte)(src->palette[3 * i] * 4);
    palette[i].green = (png_byte)(src->palette[3 * i + 1] * 4);
    palette[i].blue = (png_byte)(src->palette[3 * i + 2] * 4);
  }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  if (!png) {
    VLelog(0, "Error writing PNG file: out of memory.\n");
    return 0;
  }
  png_infop info = png_create_info_struct(png);
  volatile int ok = 0;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, outfile);
    png_set_IHDR(png, info, DUMP_WIDTH, DUMP_HEIGHT, ncolors == 16 ? 4 : 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, ncolors);
    png_write_info(png, info);
    if (ncolors == 16) png_set_packing(png);
    for (int y = 0; y < DUMP_HEIGHT; y++) {
      png_write_row(png, &pixels[(size_t)y * DUMP_WIDTH]);
      if (src->rowdone) src->rowdone(y);
    }
    png_write_end(png, info);
    ok = 1;
  }
  png_destroy_write_struct(&png, &info);
  // A full disk shows when the buffered end of the file goes out.
  if (ok && fflush(outfile) != 0) {
    VLelog(0, "Error writing PNG file: %s.\n", "the disk refused the data");
    ok = 0;
  }
  return ok;
}
