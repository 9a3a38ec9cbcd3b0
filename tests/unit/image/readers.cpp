/*
 * Turns picture files back into plain RGB for comparison, and builds the screen they are compared
 * with. The decoders fill a Decoded and return false when a picture cannot be read in full.
 * gs_render makes a PNG and passes it to pil_decode, which in turn has Python write a raw file and
 * loads that through read_bytes; these temporary files lie beside the input and are removed after
 * reading. The fill functions overwrite the shared TestScreen, so a test fills it before it runs a
 * writer that takes rows from test_getrow.
 */
#include "readers.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

// A file that cannot be opened looks the same as an empty one.
std::vector<unsigned char> read_bytes(const std::string& path) {
  std::vector<unsigned char> data;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return data;
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  fclose(f);
  return data;
}

bool giflib_decode(const std::string& path, Decoded* out, int* colorcount) {
  int err = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif) return false;
  // Exactly one image and a global colour table are required.
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap;
  if (ok) {
    const SavedImage& im = gif->SavedImages[0];
    out->width = im.ImageDesc.Width;
    out->height = im.ImageDesc.Height;
    out->rgb.assign((size_t)out->width * out->height * 3, 0);
    if (colorcount) *colorcount = gif->SColorMap->ColorCount;
    for (size_t i = 0; i < (size_t)out->width * out->height; i++) {
      int idx = im.RasterBits[i];
      // An index beyond the table fails the decode instead of reading past the colours: with 8
      // entries, index 8 is already too large.
      if (idx >= gif->SColorMap->ColorCount) {
        ok = false;
        break;
      }
      const GifColorType& c = gif->SColorMap->Colors[idx];
      out->rgb[3 * i] = c.Red;
      out->rgb[3 * i + 1] = c.Green;
      out->rgb[3 * i + 2] = c.Blue;
    }
  }
  DGifCloseFile(gif, &err);
  return ok;
}

bool pil_decode(const std::string& path, Decoded* out) {
  std::string raw = path + ".rgb";
  // The script writes width and height as text, a line feed, then the RGB bytes. Both paths stand
  // in single quotes for the shell, so they must not contain one.
  std::string cmd =
      "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert(\"RGB\")\n"
      "open(sys.argv[2], \"wb\").write(b\"%d %d\\n\" % im.size + im.tobytes())' '" +
      path + "' '" + raw + "'";
  if (system(cmd.c_str()) != 0) return false;
  std::vector<unsigned char> data = read_bytes(raw);
  remove(raw.c_str());
  const unsigned char* nl = (const unsigned char*)memchr(data.data(), '\n', data.size());
  if (!nl || sscanf((const char*)data.data(), "%d %d", &out->width, &out->height) != 2) return false;
  size_t head = (size_t)(nl - data.data()) + 1;
  // The size must match exactly: a 37 x 11 picture needs 1221 bytes after the header line.
  if (data.size() - head != (size_t)out->width * out->height * 3) return false;
  out->rgb.assign(data.begin() + (long)head, data.end());
  return true;
}

bool gs_render(const std::string& epspath, Decoded* out) {
  std::string png = epspath + ".png";
  // At 72 dpi one point is one pixel, so a bounding box 480 points wide and 640 high gives a
  // picture of that size.
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile='" + png + "' '" +
                    epspath + "' >/dev/null 2>&1";
  if (system(cmd.c_str()) != 0) return false;
  bool ok = pil_decode(png, out);
  remove(png.c_str());
  return ok;
}

unsigned char TestScreen[480][640];

// Distinct colours on the 0..63 scale; 15 is the brightest white.
unsigned char TestPalette[768] = {
    0,  0,  0, 63, 0,  0,  0,  63, 0,  0, 0,  63, 63, 63, 0,  63, 0,  63, 0, 63, 63, 32, 32, 32,
    48, 20, 5, 10, 40, 60, 33, 1,  50, 7, 55, 21, 60, 30, 12, 25, 25, 62, 5, 12, 18, 63, 63, 63,
};

unsigned char* test_getrow(int y, unsigned char* rowbuf) {
  memcpy(rowbuf, TestScreen[y], 640);
  return rowbuf;
}

void fill_one(int color) { memset(TestScreen, color, sizeof TestScreen); }

// The generator's sequence is fixed by the C++ standard, so a seed gives the same screen
// everywhere. The plain remainder keeps it so, whereas the library's distributions may differ.
void fill_random(unsigned seed, int numcolors) {
  std::mt19937 rng(seed);
  for (auto& row : TestScreen)
    for (auto& p : row) p = (unsigned char)(rng() % (unsigned)numcolors);
}

void fill_mapscreen(unsigned seed) {
  std::mt19937 rng(seed);
  fill_one(8);  // window background
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) {
      // This puts vertical lines at columns 4, 315, 324 and 635, a pair around each map.
      bool frame = x % 320 == 4 || x % 320 == 315 || y == 40 || y == 300;
      if (frame) TestScreen[y][x] = 0;
    }
  // Map cells: a jittered grid of seeds, each pixel takes its nearest seed's class.
  const int cell = 9;
  for (int m = 0; m < 2; m++) {
    int left = 10 + 320 * m, top = 50, wd = 300, ht = 240;
    // The extra one covers the partial cell at the edge: 300 / 9 + 1 gives 34 columns, and x = 299
    // falls in column 33, the last.
    int nx = wd / cell + 1, ny = ht / cell + 1;
    std::vector<int> sx(nx * ny), sy(nx * ny), cls(nx * ny);
    for (int j = 0; j < ny; j++)
      for (int i = 0; i < nx; i++) {
        int k = j * nx + i;
        sx[k] = i * cell + (int)(rng() % cell);
        sy[k] = j * cell + (int)(rng() % cell);
        cls[k] = 7 + (int)(rng() % 5);
      }
    for (int y = 0; y < ht; y++)
      for (int x = 0; x < wd; x++) {
        int ci = x / cell, cj = y / cell, best = 0, bestd = 1 << 30;
        // Each seed stays inside its own grid cell, so only the pixel's cell and its neighbours
        // are searched, at most nine seeds. On a tie the first one found wins.
        for (int dj = -1; dj <= 1; dj++)
          for (int di = -1; di <= 1; di++) {
            int i = ci + di, j = cj + dj;
            if (i < 0 || j < 0 || i >= nx || j >= ny) continue;
            int k = j * nx + i, dx = sx[k] - x, dy = sy[k] - y, d = dx * dx + dy * dy;
            if (d < bestd) bestd = d, best = k;
          }
        TestScreen[top + y][left + x] = (unsigned char)cls[best];
      }
  }
  // Text-like specks in the control strip and legend.
  for (int n = 0; n < 6000; n++) {
    int y = (int)(rng() % 480), x = (int)(rng() % 640);
    // Specks keep out of rows 40 to 300, so the map cells in rows 50 to 289 stay whole.
    if (y < 40 || y > 300) TestScreen[y][x] = (unsigned char)(rng() % 2 ? 0 : 15);
  }
}

// Whatever already has this name is deleted with all its contents, so it must be one the tests
// own.
std::string fresh_dir(const std::string& name) {
  std::filesystem::remove_all(name);
  std::filesystem::create_directories(name);
  return name;
}
