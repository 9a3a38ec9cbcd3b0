// Drawing map pictures into the current window, row by row.
#include "ui/picture_draw.h"

#include <cstring>

#include "io/log.h"
#include "ui/public.h"

// Both routines expand run-length coded rows into a 640-byte buffer and hand each finished row to
// VLwfastrow. One walks codes in memory and can enlarge pixels; the other reads runs from a file,
// unscaled. Codes become colours through the callback, or by their low byte when it is null.
void VLwdrawpict(const VLPicture* pic, int x, int y, int wd, int ht, int offx, int offy, int scale,
                 VLpictcolorfunc user_func) {
  if (offx < 0 || offy < 0 || offx >= pic->cols || offy >= pic->rows || scale <= 0) return;
  unsigned char row[640];
  std::memset(row, 255, sizeof row);
  if (wd > 640) wd = 640;
  int outrows = scale * (pic->rows - offy);
  if (ht < outrows) outrows = ht;
  // One short, because i = 0 already advances it; at scale 2, i = 0 and 1 both show row offy.
  int picrow = offy - 1;
  for (int i = 0; i < outrows; i++) {
    if (i % scale == 0) picrow++;
    const unsigned char* run = pic->codes + VLpic_row_offset(pic, picrow);
    const unsigned char* end = run + pic->rowvec[picrow + 1];
    unsigned int len = 0;
    uint16_t code = 0;
    long count = 0;
    while (run < end) {
      getnextrun(pic->tag, run, &len, &code);
      if (count + (long)len > offx) break;
      count += len;
      run += pic->runsize;
    }
    // What remains of the found run from offx on: with offx 5 and runs of 3 and 4, count is 3 and
    // left is 2.
    long left = count + len - offx;
    int outcol = 0;
    while (outcol < wd && run < end) {
      while (left > 0 && outcol < wd) {
        for (int k = 0; k < scale && outcol < wd; k++) {
          row[outcol] = user_func ? user_func(code, outcol, i / scale, k) : (unsigned char)(code & 0xFF);
          outcol++;
        }
        left--;
      }
      run += pic->runsize;
      if (run < end) {
        getnextrun(pic->tag, run, &len, &code);
        left = len;
      }
    }
    VLwfastrow(x, y + i, row, wd);
  }
}

void VLwdrawfilepict(FILE* fp, int x, int y, int wd, int ht, int offx, int offy, VLfilecolorfunc user_func) {
  unsigned char row[640];
  std::memset(row, 255, sizeof row);
  int rows, cols;
  uint32_t tag = VLpic_read_header(fp, &rows, &cols);
  if (offy < 0 || offx < 0 || offy >= rows || offx >= cols) return;
  if (cols > 640) VLelog(-1, "Too many columns (%d) for picture\n", cols);
  if (VLpic_runsize(tag) == 0) VLelog(-1, "Unknown tag type (%lx)\n", (unsigned long)tag);
  // Keeps the slice sent from row + offx inside the buffer: offx 600 leaves at most 40 columns.
  if (offx + wd > 640) wd = 640 - offx;
  VLpic_seek_row(fp, offy, "VLwdrawfilepict");
  int outrows = rows - offy < ht ? rows - offy : ht;
  for (int i = 0; i < outrows; i++) {
    int col = 0;
    unsigned int len = 0;
    uint16_t code = 0;
    // Decodes the full picture width even when wd is smaller, so the next row's runs follow in the
    // file.
    while (col < cols) {
      VLpic_read_run(fp, tag, &len, &code);
      // A zero-length run would never advance col.
      if (len == 0) break;
      for (unsigned int k = 0; k < len && col < cols; k++, col++)
        row[col] = user_func ? user_func(code) : (unsigned char)(code & 0xFF);
    }
    VLwfastrow(x, y + i, row + offx, wd);
  }
}
