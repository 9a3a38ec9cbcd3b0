// 16-colour Windows BMP of the screen: 14-byte file header, 40-byte info
// header, 16-entry colour table, rows of packed nibbles from the bottom up.

#include <cstdint>

#include "image/writers.h"
#include "io/log.h"

namespace {

constexpr int BMP_FILEHEADER_SIZE = 14;           // VLtagBITMAPFILEHEADER
constexpr int BMP_INFOHEADER_SIZE = 40;           // VLtagBITMAPINFOHEADER
constexpr int BMP_PALETTE_SIZE = 4 * kNUMCOLORS;  // VLtagRGBQUAD x 16
constexpr int BMP_ROW_BYTES = DUMP_WIDTH / 2;
constexpr uint32_t BMP_OFF_BITS = BMP_FILEHEADER_SIZE + BMP_INFOHEADER_SIZE + BMP_PALETTE_SIZE;
constexpr uint32_t BMP_IMAGE_SIZE = (uint32_t)BMP_ROW_BYTES * DUMP_HEIGHT;
static_assert(BMP_OFF_BITS + BMP_IMAGE_SIZE == BMP_FILE_SIZE);

// Little-endian on any host.
void put_word(unsigned char* p, uint16_t v) {
  p[0] = (unsigned char)(v & 0xFF);
  p[1] = (unsigned char)(v >> 8);
}

void put_dword(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (unsigned char)((v >> (8 * i)) & 0xFF);
}

int put(FILE* f, const unsigned char* buf, size_t n) { return fwrite(buf, 1, n, f) == n && !ferror(f); }

}  // namespace

int VLwrite_bmp(FILE* outfile, const VLdumpsource* src) {
  unsigned char palette[BMP_PALETTE_SIZE];
  for (int i = 0; i < kNUMCOLORS; i++) {
    palette[4 * i + 0] = (unsigned char)(src->palette[3 * i + 2] * 4);  // rgbBlue
    palette[4 * i + 1] = (unsigned char)(src->palette[3 * i + 1] * 4);  // rgbGreen
    palette[4 * i + 2] = (unsigned char)(src->palette[3 * i + 0] * 4);  // rgbRed
    palette[4 * i + 3] = 0;                                             // rgbReserved
  }

  unsigned char fh[BMP_FILEHEADER_SIZE];
  put_word(fh + 0, 0x4D42);  // bfType "BM"
  put_dword(fh + 2, (uint32_t)BMP_FILE_SIZE);
  put_word(fh + 6, 0);  // bfReserved1
  put_word(fh + 8, 0);  // bfReserved2
  put_dword(fh + 10, BMP_OFF_BITS);
  if (!put(outfile, fh, sizeof fh)) {
    VLelog(0, "Error writing Bit Map File Header to file.\n");
    return 0;
  }

  unsigned char ih[BMP_INFOHEADER_SIZE];
  put_dword(ih + 0, BMP_INFOHEADER_SIZE);  // biSize
  put_dword(ih + 4, DUMP_WIDTH);           // biWidth
  put_dword(ih + 8, DUMP_HEIGHT);          // biHeight
  put_word(ih + 12, 1);                    // biPlanes
  put_word(ih + 14, 4);                    // biBitCount
  put_dword(ih + 16, 0);                   // biCompression
  put_dword(ih + 20, BMP_IMAGE_SIZE);      // biSizeImage
  put_dword(ih + 24, 0);                   // biXPelsPerMeter
  put_dword(ih + 28, 0);                   // biYPelsPerMeter
  put_dword(ih + 32, kNUMCOLORS);          // biClrUsed
  put_dword(ih + 36, kNUMCOLORS);          // biClrImportant
  if (!put(outfile, ih, sizeof ih)) {
    VLelog(0, "Error writing Bit Map Info Header to file.\n");
    return 0;
  }
  if (!put(outfile, palette, sizeof palette)) {
    VLelog(0, "Error writing Bit Map palette structure to file.\n");
    return 0;
  }

  unsigned char row[DUMP_WIDTH];
  unsigned char packed[BMP_ROW_BYTES];
  for (int y = DUMP_HEIGHT - 1; y >= 0; y--) {
    src->getrow(y, row);
    for (int i = 0; i < BMP_ROW_BYTES; i++)
      packed[i] = (unsigned char)(((row[2 * i] & 0x0F) << 4) | (row[2 * i + 1] & 0x0F));
    if (src->rowdone) src->rowdone(y);
    // The last row also pushes the buffered file out, so a full disk is seen here.
    if (!put(outfile, packed, sizeof packed) || (y == 0 && fflush(outfile) != 0)) {
      VLelog(0, "Error writing Bit Map pixels to file.\n");
      return 0;
    }
  }
  return 1;
}
