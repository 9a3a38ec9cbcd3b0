/*
 * Turns county outlines into a grid of county positions and packs that grid into two run-length
 * pictures. A first pass fills pixels by outline; a second gives one pixel to counties that caught
 * none, and relies on the pixel counts taken in between. Both pictures are encoded from the same
 * finished grid, so their county and state borders agree pixel for pixel, with code 0 as the
 * background in both.
 */
#include "mappicture.h"

#include <algorithm>
#include <cmath>

const HostRule ShapelessUnits[] = {
    {51515, 51019},  // Bedford city, in Bedford County since 2013
    {51560, 51005},  // Clifton Forge city, in Alleghany County since 2001
    {51780, 51083},  // South Boston city, in Halifax County since 1995
};
const int NumShapelessUnits = sizeof ShapelessUnits / sizeof ShapelessUnits[0];

// ---------------------------------------------------------------------------
// Rasterising
// ---------------------------------------------------------------------------

// Fills every pixel whose centre lies inside the rings (even-odd).
static void fill_county(const std::vector<MapRing>& rings, int unit, std::vector<int>* owner) {
  double ylo = 1e9, yhi = -1e9;
  for (const MapRing& r : rings)
    for (const MapPoint& p : r) {
      ylo = std::min(ylo, p.y);
      yhi = std::max(yhi, p.y);
    }
  // Clipping to the grid keeps the writes below in bounds. Without points the start lies far past
  // the end and no row is visited.
  int j0 = std::max(0, (int)std::floor(ylo - 0.5)), j1 = std::min(DB_PIC_ROWS - 1, (int)std::ceil(yhi));
  std::vector<double> xs;
  for (int j = j0; j <= j1; j++) {
    double yc = j + 0.5;
    xs.clear();
    for (const MapRing& r : rings)
      for (size_t i = 0; i < r.size(); i++) {
        MapPoint a = r[i], b = r[(i + 1) % r.size()];
        // Two neighbours may walk their common edge in opposite directions. With the ends ordered,
        // both get the identical crossing, so rounding can't leave a gap or an overlap between
        // them.
        if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);  // same sums both ways
        // The half-open test counts a vertex lying exactly on the row centre once and skips
        // horizontal edges, which would divide by zero below.
        if (!(a.y <= yc && yc < b.y)) continue;
        xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Columns are half-open too: crossings at 2.3 and 5.5 give columns 2 to 4, and the pixel
      // centred on 5.5 is left to the neighbour on the right.
      int i0 = std::max(0, (int)std::ceil(xs[k] - 0.5));
      int i1 = std::min(DB_PIC_COLS, (int)std::ceil(xs[k + 1] - 0.5));
      for (int i = i0; i < i1; i++) (*owner)[j * DB_PIC_COLS + i] = unit;
    }
  }
}

static MapPoint centroid(const std::vector<MapRing>& rings) {
  double a = 0, cx = 0, cy = 0, sx = 0, sy = 0;
  long n = 0;
  for (const MapRing& r : rings)
    for (size_t i = 0; i < r.size(); i++) {
      const MapPoint& p = r[i];
      const MapPoint& q = r[(i + 1) % r.size()];
      // The cross products add up to twice the signed area, so rings wound the other way subtract.
      // Hence the divisor 3a below: the unit square gives a = 2 and cx = 3, and 3 / 6 = 0.5.
      double cross = p.x * q.y - q.x * p.y;
      a += cross;
      cx += (p.x + q.x) * cross;
      cy += (p.y + q.y) * cross;
      sx += p.x;
      sy += p.y;
      n++;
    }
  // An outline without area has nothing to divide by, so the mean of its vertices stands in.
  if (std::fabs(a) < 1e-12) return {sx / n, sy / n};
  return {cx / (3 * a), cy / (3 * a)};
}

MapRaster map_rasterise(const MapShapes& shapes, const Geography& g) {
  MapRaster r;
  r.owner.assign(DB_PIC_ROWS * DB_PIC_COLS, -1);
  for (int c = 0; c < DB_NUMCOUNTIES; c++)
    if (!shapes.rings[c].empty()) fill_county(shapes.rings[c], c, &r.owner);

  std::vector<int> count(DB_NUMCOUNTIES, 0);
  for (int o : r.owner)
    if (o >= 0) count[o]++;
  std::vector<bool> taken(r.owner.size(), false);
  for (int c = 0; c < DB_NUMCOUNTIES; c++) {
    if (count[c] > 0) continue;
    int host = -1;
    MapPoint at;
    if (!shapes.rings[c].empty()) {
      at = centroid(shapes.rings[c]);
    } else {
      // A shapeless unit borrows the centroid of its host, and the search below is then confined
      // to the host's pixels.
      for (int k = 0; k < NumShapelessUnits; k++)
        if (ShapelessUnits[k].fips == g.county[c].fips) host = g.index_of.at(ShapelessUnits[k].host);
      if (host < 0) dbfail("counties-albers-10m.json", 0, "county %05d has no shape on the map", g.county[c].fips);
      if (shapes.rings[host].empty())
        dbfail("counties-albers-10m.json", 0, "host of %05d has no shape", g.county[c].fips);
      at = centroid(shapes.rings[host]);
    }
    int best = -1;
    double bestd = 0;
    for (int p = 0; p < (int)r.owner.size(); p++) {
      int o = r.owner[p];
      // A county down to one pixel can't give it up, or it would vanish from the map in turn.
      // Background pixels qualify only when there is no host.
      if (taken[p] || (o >= 0 && count[o] <= 1) || (host >= 0 && o != host)) continue;
      double dx = p % DB_PIC_COLS + 0.5 - at.x, dy = p / DB_PIC_COLS + 0.5 - at.y;
      double d = dx * dx + dy * dy;
      if (best < 0 || d < bestd) {
        best = p;
        bestd = d;
      }
    }
    if (best < 0) dbfail("counties-albers-10m.json", 0, "no pixel left for county %05d", g.county[c].fips);
    // The counts must follow each transfer, because later searches use them to protect last
    // pixels.
    if (r.owner[best] >= 0) count[r.owner[best]]--;
    r.owner[best] = c;
    count[c] = 1;
    taken[best] = true;
    r.given.push_back(c);
  }
  return r;
}

// ---------------------------------------------------------------------------
// Run-length picture files
// ---------------------------------------------------------------------------

static void put16(std::string* s, unsigned v) {
  s->push_back((char)(v & 0xFF));
  s->push_back((char)((v >> 8) & 0xFF));
}

// kind 0x8C: 16-bit words, 4-bit length (0 = 16) over a 12-bit code.
// kind 0x88: a length byte (0 = 256), then a code byte.
static std::string encode(const std::vector<unsigned>& codes, unsigned char kind) {
  const int maxrun = kind == 0x8C ? 16 : 256;
  std::vector<std::string> rows(DB_PIC_ROWS);
  for (int j = 0; j < DB_PIC_ROWS; j++) {
    // Runs stop at the row's end, so a row can be decoded by itself.
    const unsigned* row = &codes[j * DB_PIC_COLS];
    for (int i = 0; i < DB_PIC_COLS;) {
      int n = 1;
      while (i + n < DB_PIC_COLS && n < maxrun && row[i + n] == row[i]) n++;
      if (kind == 0x8C) {
        // Three pixels of code 5 become 0x3005, and a full run of 16 becomes 0x0005. Codes must
        // stay below 4096, or they would spill into the length bits.
        put16(&rows[j], ((unsigned)(n % 16) << 12) | row[i]);
      } else {
        rows[j].push_back((char)(n % 256));
        rows[j].push_back((char)row[i]);
      }
      i += n;
    }
  }
  std::string out = "RUN";
  out.push_back((char)kind);
  put16(&out, DB_PIC_ROWS);
  put16(&out, DB_PIC_COLS);
  // Offset of the first row's data: 10 header bytes, then the table of 2-byte row lengths written
  // next.
  put16(&out, 10 + 2 * DB_PIC_ROWS);
  for (const std::string& r : rows) put16(&out, (unsigned)r.size());
  for (const std::string& r : rows) out += r;
  return out;
}

std::string map_county_picture(const MapRaster& r) {
  std::vector<unsigned> codes(r.owner.size());
  // The shift by one turns background -1 into 0 and county position 0 into 1.
  for (size_t p = 0; p < r.owner.size(); p++) codes[p] = (unsigned)(r.owner[p] + 1);
  return encode(codes, 0x8C);
}

std::string map_state_picture(const MapRaster& r, const Geography& g) {
  std::vector<unsigned> codes(r.owner.size());
  for (size_t p = 0; p < r.owner.size(); p++)
    codes[p] = r.owner[p] < 0 ? 0 : (unsigned)(g.county[r.owner[p]].fips / 1000);
  return encode(codes, 0x88);
}
