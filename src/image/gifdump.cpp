// GIF dump of the screen through the encoder: 16 colours from the palette,
// pixels pulled row by row from the row source.

#include "image/gif.h"
#include "image/writers.h"
#include "io/log.h"

namespace {

const VLdumpsource* GifSource = nullptr;
unsigned char rowbuf[DUMP_WIDTH];  // the current screen row

// The encoder asks for pixels row by row from the left, so each row is read
// once, when its first pixel is asked for; the row above is then done.
int gpixel(int x, int y) {
  if ((unsigned)x >= (unsigned)DUMP_WIDTH || (unsigned)y >= (unsigned)DUMP_HEIGHT) return 0;
  if (x == 0) {
    GifSource->getrow(y, rowbuf);
    if (y > 0 && GifSource->rowdone) GifSource->rowdone(y - 1);
  }
  return rowbuf[x] & (kNUMCOLORS - 1);
}

}  // namespace

int VLwrite_gif(const VLdumpsource* src) {
  for (int i = 0; i < kNUMCOLORS; i++)
    GIF_SetColor(i, src->palette[3 * i], src->palette[3 * i + 1], src->palette[3 * i + 2]);

  GifSource = src;
  int r = GIF_CompressImage(0, 0, -1, -1, gpixel);
  GifSource = nullptr;
  if (r != GIF_RESULT_OK) {
    VLelog(0, "Error compressing GIF file.\n");
    return 0;
  }
  if (GIF_Close() != GIF_RESULT_OK) {
    VLelog(0, "Error closing GIF file.\n");
    return 0;
  }
  return 1;
}
