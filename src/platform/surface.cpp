// The 640x480 surface of palette indices and every drawing operation on it,
// in software, so that every backend shows the same pixels.
//
// [SECTION] State
// [SECTION] Writing pixels
// [SECTION] Colour and pen state
// [SECTION] Lines
// [SECTION] Rectangles and ellipses
// [SECTION] Polygons
// [SECTION] Text, pixels and rows
// [SECTION] Clipping and reading back
// [SECTION] Backing stores

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "platform/backend.h"
#include "platform/glyphs.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

int Maxx = VLP_WIDTH;
int Maxy = VLP_HEIGHT;

uint8_t VLPsurface[VLP_HEIGHT][VLP_WIDTH];
bool VLPsurface_changed = true;

namespace {

struct ClipRect {
  int x0, y0;  // first pixel inside
  int x1, y1;  // first pixel past the right and bottom edges
};

struct Bstore {
  uint8_t* image;  // imgw x imgh indices, or null: the store has no image
  int imgw, imgh;  // size of the image, pixels
  int wd, ht;      // rectangle held (gBswd, gBsht); 0 x 0 = empty
};

int gCurColor = 0;
int gLineSize = 1;  // 1 or 3
bool gXor = false;  // pen and brush combine with the surface by XOR
ClipRect gClip = {0, 0, VLP_WIDTH, VLP_HEIGHT};
uint8_t gRow[VLP_WIDTH];              // the row image of VLPfastrow
Bstore gStores[VLP_NUM_BSTORES + 1];  // slot 0 unused

// A figure (line, outline, fill) writes each pixel once even where its parts
// overlap, so that XOR mode drawing twice restores the surface. gMark holds
// the number of the figure that last wrote each pixel.
uint16_t gMark[VLP_HEIGHT][VLP_WIDTH];
uint16_t gFigure = 0;

// ---------------------------------------------------------------------------
// [SECTION] Writing pixels
// ---------------------------------------------------------------------------

inline bool in_clip(int x, int y) { return x >= gClip.x0 && x < gClip.x1 && y >= gClip.y0 && y < gClip.y1; }

// Plain write (pixels, text, row and store copies: not affected by XOR mode).
inline void put(int x, int y, uint8_t c) {
  if (!in_clip(x, y)) return;
  VLPsurface[y][x] = c;
  VLPsurface_changed = true;
}

// The same for row y from x: the part of n pixels inside the clip rectangle, copied at once.
void put_row(int x, int y, const uint8_t* row, int n) {
  if (y < gClip.y0 || y >= gClip.y1) return;
  const int xa = std::max(x, gClip.x0), xb = std::min(x + n, gClip.x1);
  if (xa >= xb) return;
  std::memcpy(&VLPsurface[y][xa], row + (xa - x), (size_t)(xb - xa));
  VLPsurface_changed = true;
}

void figure_begin() {
  if (++gFigure == 0) {
    std::memset(gMark, 0, sizeof gMark);
    gFigure = 1;
  }
}

// Pen or brush pixel of the current figure.
inline void plot(int x, int y) {
  if (!in_clip(x, y) || gMark[y][x] == gFigure) return;
  gMark[y][x] = gFigure;
  uint8_t c = (uint8_t)gCurColor;
  VLPsurface[y][x] = gXor ? (uint8_t)(VLPsurface[y][x] ^ c) : c;
  VLPsurface_changed = true;
}

// Pen pixels [xa, xb) of row y.
void span(int y, int xa, int xb) {
  if (y < gClip.y0 || y >= gClip.y1) return;
  if (xa < gClip.x0) xa = gClip.x0;
  if (xb > gClip.x1) xb = gClip.x1;
  for (int x = xa; x < xb; x++) plot(x, y);
}

// Brush pixels [xa, xb) of row y for a figure whose rows never overlap (a
// filled rectangle): each pixel is written once, so no marks are needed.
// A mark older than the current figure never matches it, so skipping them
// leaves later figures as they were.
void fill_span(int y, int xa, int xb) {
  if (y < gClip.y0 || y >= gClip.y1) return;
  if (xa < gClip.x0) xa = gClip.x0;
  if (xb > gClip.x1) xb = gClip.x1;
  if (xa >= xb) return;
  uint8_t* row = &VLPsurface[y][xa];
  const uint8_t c = (uint8_t)gCurColor;
  if (gXor) {
    for (int i = 0; i < xb - xa; i++) row[i] ^= c;
  } else {
    std::memset(row, c, (size_t)(xb - xa));
  }
  VLPsurface_changed = true;
}

// One point of the pen: a single pixel, or the 3x3 square around it.
inline void pen_dot(int x, int y) {
  if (gLineSize == 1) {
    plot(x, y);
    return;
  }
  for (int dy = -1; dy <= 1; dy++) span(y + dy, x - 1, x + 2);
}

// A rectangle's corners may come in either order, as with Win32 Rectangle.
void normalise(int* left, int* top, int* wd, int* ht) {
  if (*wd < 0) {
    *left += *wd;
    *wd = -*wd;
  }
  if (*ht < 0) {
    *top += *ht;
    *ht = -*ht;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Colour and pen state
// ---------------------------------------------------------------------------

void VLsetcolor(int col) { gCurColor = col; }
int VLgetcolor() { return gCurColor; }

void VLsetlinesize(int sz) {
  if (sz == 1 || sz == 3) gLineSize = sz;
}
int VLPgetlinesize() { return gLineSize; }

void VLPxormode(int on) { gXor = on != 0; }
void VLPinvertmode(int on) { VLPxormode(on); }

// ---------------------------------------------------------------------------
// [SECTION] Lines
// ---------------------------------------------------------------------------

namespace {

// Bresenham from (x1, y1) towards (x2, y2); the last pixel is left out, as
// Win32 LineTo does (a zero-length line draws nothing).
void line_pixels(int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    pen_dot(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

void VLPline(int x1, int y1, int x2, int y2) {
  figure_begin();
  line_pixels(x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------
// [SECTION] Rectangles and ellipses
// ---------------------------------------------------------------------------
// The rectangle (left, top, wd, ht) covers x in [left, left+wd) and y in
// [top, top+ht). A 1-pixel outline is its border ring. The 3-pixel pen is
// centred on that ring, as a wide Win32 pen is centred on the figure's edge:
// the outline reaches one pixel outside the rectangle and one pixel further
// in. The fill has the pen's colour, so a filled figure is the inside plus
// its outline.

void VLPfill_rect(int left, int top, int wd, int ht) {
  normalise(&left, &top, &wd, &ht);
  if (wd == 0 || ht == 0) return;
  int grow = gLineSize / 2;
  figure_begin();
  // Only the rows inside the clip rectangle can change.
  const int ya = std::max(top - grow, gClip.y0), yb = std::min(top + ht + grow, gClip.y1);
  for (int y = ya; y < yb; y++) fill_span(y, left - grow, left + wd + grow);
}

void VLPframe_rect(int left, int top, int wd, int ht) {
  normalise(&left, &top, &wd, &ht);
  if (wd == 0 || ht == 0) return;
  int grow = gLineSize / 2;
  int band = 1 + 2 * grow;  // thickness of each side
  int x0 = left - grow, x1 = left + wd + grow, y0 = top - grow, y1 = top + ht + grow;
  figure_begin();
  const int ya = std::max(y0, gClip.y0), yb = std::min(y1, gClip.y1);
  for (int y = ya; y < yb; y++) {
    if (y < y0 + band || y >= y1 - band) {
      span(y, x0, x1);
    } else {
      span(y, x0, x0 + band);
      span(y, x1 - band, x1);
    }
  }
}

namespace {

struct Ellipse {
  double cx2, cy2;  // twice the centre
  double w2, h2;    // squared width and height
};

// Pixel (x, y) is inside when its centre lies in the ellipse inscribed in the rectangle.
inline bool ellipse_inside(const Ellipse& e, int x, int y) {
  double dx = 2.0 * x + 1.0 - e.cx2, dy = 2.0 * y + 1.0 - e.cy2;
  return dx * dx * e.h2 + dy * dy * e.w2 <= e.w2 * e.h2;
}

inline bool ellipse_edge(const Ellipse& e, int x, int y) {
  return ellipse_inside(e, x, y) && (!ellipse_inside(e, x - 1, y) || !ellipse_inside(e, x + 1, y) ||
                                     !ellipse_inside(e, x, y - 1) || !ellipse_inside(e, x, y + 1));
}

inline bool ellipse_outline(const Ellipse& e, int x, int y) {
  if (gLineSize == 1) return ellipse_edge(e, x, y);
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if (ellipse_edge(e, x + dx, y + dy)) return true;
  return false;
}

void ellipse(int left, int top, int wd, int ht, bool filled) {
  normalise(&left, &top, &wd, &ht);
  if (wd == 0 || ht == 0) return;
  Ellipse e = {2.0 * left + wd, 2.0 * top + ht, (double)wd * wd, (double)ht * ht};
  int grow = gLineSize / 2;
  int x0 = left - grow, x1 = left + wd + grow, y0 = top - grow, y1 = top + ht + grow;
  if (x0 < gClip.x0) x0 = gClip.x0;
  if (y0 < gClip.y0) y0 = gClip.y0;
  if (x1 > gClip.x1) x1 = gClip.x1;
  if (y1 > gClip.y1) y1 = gClip.y1;
  figure_begin();
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++)
      if ((filled && ellipse_inside(e, x, y)) || ellipse_outline(e, x, y)) plot(x, y);
}

}  // namespace

void VLPfill_ellipse(int left, int top, int wd, int ht) { ellipse(left, top, wd, ht, true); }
void VLPframe_ellipse(int left, int top, int wd, int ht) { ellipse(left, top, wd, ht, false); }

// ---------------------------------------------------------------------------
// [SECTION] Polygons
// ---------------------------------------------------------------------------
// Fill: pixels whose centre is inside by the non-zero winding rule, then the
// closed outline with the current pen.

namespace {

struct Crossing {
  double x;  // where the edge crosses the row's centre line
  int dir;   // +1 edge going down, -1 going up
};

void sort_crossings(Crossing* c, int n) {
  for (int i = 1; i < n; i++) {
    Crossing k = c[i];
    int j = i - 1;
    while (j >= 0 && c[j].x > k.x) {
      c[j + 1] = c[j];
      j--;
    }
    c[j + 1] = k;
  }
}

int ceil_int(double v) {
  int i = (int)v;
  return (double)i < v ? i + 1 : i;
}

}  // namespace

void VLPfillpoly(int numPoints, const int* p) {
  if (numPoints <= 0 || p == nullptr) return;
  Crossing* cross = (Crossing*)std::malloc(sizeof(Crossing) * (size_t)numPoints);
  if (cross == nullptr) {
    VLelog(-1, "Couldn't allocate point array in VLPfillpoly.\n");
    return;  // not reached
  }
  int ymin = p[1], ymax = p[1];
  for (int i = 1; i < numPoints; i++) {
    if (p[2 * i + 1] < ymin) ymin = p[2 * i + 1];
    if (p[2 * i + 1] > ymax) ymax = p[2 * i + 1];
  }
  if (ymin < gClip.y0) ymin = gClip.y0;
  if (ymax > gClip.y1 - 1) ymax = gClip.y1 - 1;
  figure_begin();
  for (int y = ymin; y <= ymax; y++) {
    double yc = y + 0.5;
    int n = 0;
    for (int i = 0; i < numPoints; i++) {
      int j = (i + 1) % numPoints;
      double xa = p[2 * i], ya = p[2 * i + 1], xb = p[2 * j], yb = p[2 * j + 1];
      if (ya == yb) continue;
      bool down = yb > ya;
      double lo = down ? ya : yb, hi = down ? yb : ya;
      if (yc < lo || yc >= hi) continue;
      cross[n].x = xa + (yc - ya) * (xb - xa) / (yb - ya);
      cross[n].dir = down ? 1 : -1;
      n++;
    }
    sort_crossings(cross, n);
    int winding = 0;
    for (int k = 0; k + 1 < n; k++) {
      winding += cross[k].dir;
      if (winding != 0) {
        int xa = ceil_int(cross[k].x - 0.5), xb = ceil_int(cross[k + 1].x - 0.5);
        if (xa < gClip.x0 - 1) xa = gClip.x0 - 1;  // keeps the ints small for huge polygons
        if (xb > gClip.x1 + 1) xb = gClip.x1 + 1;
        span(y, xa, xb);
      }
    }
  }
  std::free(cross);
  for (int i = 0; i < numPoints; i++) {
    int j = (i + 1) % numPoints;
    line_pixels(p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1]);
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Text, pixels and rows
// ---------------------------------------------------------------------------

void VLPdraw_string(int x, int y, char* str) {
  if (str == nullptr) return;
  for (unsigned char* s = (unsigned char*)str; *s; s++)
    if (*s < 32 || *s == 127 || *s == 255) *s = ' ';
  uint8_t c = (uint8_t)gCurColor;
  int pen = x;
  for (const unsigned char* s = (const unsigned char*)str; *s; s++) {
    const VLPglyph* g = VLPfont_glyph(*s);
    for (int r = 0; r < g->rows; r++)
      for (int k = 0; k < g->width; k++)
        if (g->ink[r][k]) put(pen + g->left + k, y - g->top + r, c);
    pen += g->advance;
  }
}

void VLPdraw_pixel(int x, int y) { put(x, y, (uint8_t)gCurColor); }

void VLPfastrow(int x, int y, const unsigned char* row, int n) {
  if (row == nullptr || n <= 0) return;
  if (n > VLP_WIDTH) n = VLP_WIDTH;
  std::memcpy(gRow, row, (size_t)n);
  put_row(x, y, gRow, n);
}

// ---------------------------------------------------------------------------
// [SECTION] Clipping and reading back
// ---------------------------------------------------------------------------

void VLPset_clip_rect(int left, int top, int wd, int ht) {
  if (wd <= 0 || ht <= 0) {
    gClip = {0, 0, 0, 0};
    return;
  }
  long x1 = (long)left + wd, y1 = (long)top + ht;
  gClip.x0 = left < 0 ? 0 : (left > VLP_WIDTH ? VLP_WIDTH : left);
  gClip.y0 = top < 0 ? 0 : (top > VLP_HEIGHT ? VLP_HEIGHT : top);
  gClip.x1 = x1 > VLP_WIDTH ? VLP_WIDTH : (x1 < gClip.x0 ? gClip.x0 : (int)x1);
  gClip.y1 = y1 > VLP_HEIGHT ? VLP_HEIGHT : (y1 < gClip.y0 ? gClip.y0 : (int)y1);
}

int VLPget_pixel(int x, int y) {
  if (!VLPpalette_made() || x < 0 || x >= VLP_WIDTH || y < 0 || y >= VLP_HEIGHT) return 0;
  return VLPsurface[y][x];
}

unsigned char* VLPget_row(int r, unsigned char* rowbuff) {
  for (int c = 0; c < VLP_WIDTH; c++) rowbuff[c] = (unsigned char)VLPget_pixel(c, r);
  return rowbuff;
}

// ---------------------------------------------------------------------------
// [SECTION] Backing stores
// ---------------------------------------------------------------------------
// A rectangle larger than the store's image keeps only the part that fits
// (as a copy into a smaller bitmap would); the recorded size stays as given.

int VLPinit_bstore(int bstorenum, int wd, int ht) {
  if (bstorenum < 1 || bstorenum > VLP_NUM_BSTORES) return 0;
  Bstore* b = &gStores[bstorenum];
  std::free(b->image);
  *b = {nullptr, 0, 0, 0, 0};
  if (wd <= 0 || ht <= 0) return 1;
  b->image = (uint8_t*)std::calloc((size_t)wd, (size_t)ht);
  if (b->image == nullptr) return 0;
  b->imgw = wd;
  b->imgh = ht;
  return 1;
}

int VLPto_bstore(int bstorenum, int left, int top, int wd, int ht) {
  Bstore* b = bstorenum >= 1 && bstorenum <= VLP_NUM_BSTORES ? &gStores[bstorenum] : nullptr;
  if (b != nullptr && b->wd > 0) return 0;
  if (b == nullptr || b->image == nullptr) {
    VLelog(-1, "Error:  attempt to copy from null bstore %d.\n", bstorenum);
    return 0;  // not reached: the fatal path ends the program
  }
  int w = wd < b->imgw ? wd : b->imgw, h = ht < b->imgh ? ht : b->imgh;
  // Pixels off the surface are kept as 0.
  const int ca = std::clamp(-left, 0, std::max(w, 0)), cb = std::clamp(VLP_WIDTH - left, ca, std::max(w, 0));
  for (int r = 0; r < h; r++) {
    uint8_t* out = b->image + (size_t)r * b->imgw;
    const int y = top + r;
    if (y < 0 || y >= VLP_HEIGHT || cb <= ca) {
      if (w > 0) std::memset(out, 0, (size_t)w);
      continue;
    }
    std::memset(out, 0, (size_t)ca);
    std::memcpy(out + ca, &VLPsurface[y][left + ca], (size_t)(cb - ca));
    std::memset(out + cb, 0, (size_t)(w - cb));
  }
  b->wd = wd;
  b->ht = ht;
  return 1;
}

int VLPfrom_bstore(int bstorenum, int left, int top) {
  if (bstorenum < 1 || bstorenum > VLP_NUM_BSTORES) return 0;
  Bstore* b = &gStores[bstorenum];
  if (b->image != nullptr) {
    int w = b->wd < b->imgw ? b->wd : b->imgw, h = b->ht < b->imgh ? b->ht : b->imgh;
    for (int r = 0; r < h; r++) put_row(left, top + r, b->image + (size_t)r * b->imgw, w);
  }
  b->wd = 0;
  b->ht = 0;
  return 1;
}

void VLPrelease_bstores() {
  for (Bstore& b : gStores) {
    std::free(b.image);
    b = {nullptr, 0, 0, 0, 0};
  }
}
