// Draws the program's icon: the state map picture with every state in the
// colour class of its net migration in one decade, as PNG files of the
// desktop's icon sizes and as a scalable SVG of the same pixels.
//
// usage: mkicon STATE.PIC DECADE_STATE.DAT INTERFACE.INF OUTDIR SIZE...
// writes OUTDIR/SIZE.png for each size and OUTDIR/scalable.svg.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "io/picture.h"
#include "io/reader.h"

namespace {

// Classes 0..4 are also the first entries of the ink table, followed by BORDER 5, COAST 6 and
// NO_DATA 7. BACKGROUND is negative and must be tested for before indexing the table.
constexpr int NUM_CLASSES = 5;
constexpr int BACKGROUND = -1;
constexpr int BORDER = NUM_CLASSES;     // between two states
constexpr int COAST = NUM_CLASSES + 1;  // a state's edge to the outside
constexpr int NO_DATA = NUM_CLASSES + 2;
constexpr int NUM_INKS = NUM_CLASSES + 3;

struct Rgb {
  int r, g, b;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "mkicon: %s\n", what.c_str());
  std::exit(1);
}

// The palette of the interface file, 0..63 a channel, aliases followed.
std::map<std::string, Rgb> read_palette(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::map<std::string, Rgb> colours;
  std::map<std::string, std::string> aliases;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // Everything from a # on is dropped. Without one, find() gives npos and substr() keeps the
    // whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "palette") inside = true;
    else if (first == "end")
      inside = false;
    else if (inside && first[0] == '(') {
      // The opening bracket is attached to the name and is cut off here. A closing bracket after
      // the last number does no harm, since reading an integer stops at it.
      std::string name = first.substr(1);
      Rgb c;
      if (words >> c.r >> c.g >> c.b) colours[name] = c;
    } else if (first.rfind("alias(", 0) == 0) {
      std::string to;
      words >> to;
      if (!to.empty() && to.back() == ')') to.pop_back();
      aliases[first.substr(6)] = to;
    }
  }
  // Aliases are applied after the whole file is read, so one may stand before the colour it refers
  // to. An alias to an unknown name is dropped, and colour() fails only if that name is asked for.
  for (const auto& [name, to] : aliases)
    if (colours.count(to)) colours[name] = colours[to];
  return colours;
}

Rgb colour(const std::map<std::string, Rgb>& palette, const std::string& name) {
  auto it = palette.find(name);
  if (it == palette.end()) fail("no colour " + name + " in the interface file");
  // Stretches 0..63 to 0..255, rounding down: 63 gives 255 and 32 gives 129.
  return {it->second.r * 255 / 63, it->second.g * 255 / 63, it->second.b * 255 / 63};
}

// Class 0..4 of each state index (1-based) by its net migration, lowest
// fifth first; NO_DATA for states without a value.
std::vector<int> read_classes(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::string line;
  // Skips the first five lines, which are not read as data.
  for (int i = 0; i < 5 && std::getline(in, line); i++) {
  }
  std::vector<std::pair<double, int>> values;
  int top = 0;
  while (std::getline(in, line)) {
    char* end = nullptr;
    long index = std::strtol(line.c_str(), &end, 10);
    // Only lines with a number directly followed by | are data; blank lines and others are passed
    // over.
    if (*end != '|') continue;
    double v = std::strtod(end + 1, nullptr);
    // A state whose value is -999, meaning none, still counts towards top, so it gets an entry
    // that stays NO_DATA.
    top = std::max(top, (int)index);
    if (v != -999) values.push_back({v, (int)index});
  }
  std::vector<int> cls(top + 1, NO_DATA);
  std::sort(values.begin(), values.end());
  // Classes go by rank, not by value. With 48 values, ranks 0..9 get class 0, rank 10 gets 50 / 48
  // = 1 and rank 47 gets 235 / 48 = 4. Equal values are ordered by state index and can fall into
  // different classes. With no values the loop does not run, so there is no division by zero.
  for (size_t r = 0; r < values.size(); r++) cls[values[r].second] = (int)(r * NUM_CLASSES / values.size());
  return cls;
}

struct Map {
  int w = 0, h = 0;
  std::vector<int> ink;   // BACKGROUND or an index of the ink table, per pixel
  std::vector<int> fill;  // the same without the borders between states
  // Positions beyond the picture count as background, so render() and write_svg() can ask for
  // neighbours and margins without checking bounds.
  int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? BACKGROUND : ink[y * w + x]; }
  int fill_at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? BACKGROUND : fill[y * w + x]; }
};

Map read_map(const std::string& path, const std::vector<int>& cls) {
  FILE* fp = VLopen(path.c_str(), "rb");
  if (fp == nullptr) fail("cannot read " + path);
  std::vector<unsigned char> mem((size_t)std::max(1L, VLfilesize(fp) - 8));
  VLPicture pic;
  if (!VLinitpic(fp, &pic, mem.data())) fail(path + " is no map picture");
  std::fclose(fp);
  Map m;
  m.w = pic.cols;
  m.h = pic.rows;
  std::vector<uint16_t> codes((size_t)m.w * m.h);
  for (int y = 0; y < m.h; y++) VLgetpixel(&pic, 0, y, &codes[(size_t)y * m.w], m.w);
  // Beyond the picture the code is 0, so a state touching the picture's edge gets a coast there.
  auto code = [&](int x, int y) { return x < 0 || y < 0 || x >= m.w || y >= m.h ? 0 : codes[(size_t)y * m.w + x]; };
  m.ink.assign(codes.size(), BACKGROUND);
  m.fill.assign(codes.size(), BACKGROUND);
  for (int y = 0; y < m.h; y++)
    for (int x = 0; x < m.w; x++) {
      uint16_t c = code(x, y);
      if (c == 0 || c == VLPIC_OUTSIDE) continue;
      int& ink = m.ink[(size_t)y * m.w + x];
      int& fill = m.fill[(size_t)y * m.w + x];
      // State codes past the end of the class list are drawn as NO_DATA. The fill is set for coast
      // and border pixels too, which lets small icons leave the lines out.
      fill = c < cls.size() ? cls[c] : NO_DATA;
      // The coast is tested first, so it wins where a pixel borders both code 0 and another state.
      // The border test looks only left and up, which keeps the line one pixel wide: in a row of
      // codes 3 3 7 7 only the first 7 becomes BORDER.
      if (code(x - 1, y) == 0 || code(x + 1, y) == 0 || code(x, y - 1) == 0 || code(x, y + 1) == 0) ink = COAST;
      else if (code(x - 1, y) != c || code(x, y - 1) != c)
        ink = BORDER;
      else
        ink = fill;
    }
  return m;
}

constexpr int SMALLEST_WITH_BORDERS = 48;  // below, borders would only grey the classes

// A square RGBA picture of size px: the map centred with a small margin,
// each pixel the area average of the map pixels it covers.
std::vector<unsigned char> render(const Map& m, const Rgb* inks, int size) {
  const bool borders = size >= SMALLEST_WITH_BORDERS;
  const double margin = size / 16.0;
  // The longer side of the map fills the square less its margins. For a 960 pixel wide map at size
  // 48 the margin is 3 and the scale 42 / 960 = 0.04375.
  const double scale = (size - 2 * margin) / std::max(m.w, m.h);  // output pixels per map pixel
  const double ox = (size - m.w * scale) / 2, oy = (size - m.h * scale) / 2;
  // At least two samples per map pixel in each direction, so that one-pixel lines are not missed
  // when shrinking: a scale of 0.04375 gives 46. The minimum of 4 smooths the edges when the map
  // is enlarged.
  const int n = std::max(4, (int)std::ceil(2 / scale));  // samples a side
  std::vector<unsigned char> out((size_t)size * size * 4, 0);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < n; sy++)
        for (int sx = 0; sx < n; sx++) {
          // The centre of each sample is taken back to map coordinates. floor() is needed because
          // a plain cast would turn -0.5 into 0 and widen the map's first column and row into the
          // margin.
          int mx = (int)std::floor((x + (sx + 0.5) / n - ox) / scale);
          int my = (int)std::floor((y + (sy + 0.5) / n - oy) / scale);
          int ink = borders ? m.at(mx, my) : m.fill_at(mx, my);
          if (ink == BACKGROUND) continue;
          r += inks[ink].r;
          g += inks[ink].g;
          b += inks[ink].b;
          a += 1;
        }
      unsigned char* p = &out[((size_t)y * size + x) * 4];
      if (a == 0) continue;
      // Colours are averaged over the samples that hit the map, not over all of them; otherwise
      // edge pixels would darken towards black. The share that hit goes into alpha instead: 8 of
      // 16 samples give 128.
      p[0] = (unsigned char)std::lround(r / a);
      p[1] = (unsigned char)std::lround(g / a);
      p[2] = (unsigned char)std::lround(b / a);
      p[3] = (unsigned char)std::lround(255 * a / (n * n));
    }
  return out;
}

void write_png(const std::string& path, const std::vector<unsigned char>& rgba, int size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) fail("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, and fail() then ends the
  // program.
  if (setjmp(png_jmpbuf(png))) fail("cannot write " + path);
  png_init_io(png, f);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; y++) png_write_row(png, &rgba[(size_t)y * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may only reach the disk on closing, so a full disk can first show up here.
  if (std::fclose(f) != 0) fail("cannot write " + path);
}

// The map pixels as rectangles, one path per ink: each row's runs, a run
// grown downwards while the rows below repeat it.
void write_svg(const std::string& path, const Map& m, const Rgb* inks) {
  // For a map 700 wide the side is 800, leaving 50 on each side.
  const int side = std::max(m.w, m.h) * 8 / 7;  // the PNGs' margin of 1/16 a side
  std::string paths[NUM_INKS];
  std::vector<bool> done((size_t)m.w * m.h, false);
  for (int y = 0; y < m.h; y++)
    for (int x = 0; x < m.w;) {
      int ink = m.at(x, y);
      // Pixels already covered by a rectangle from a row above are stepped over.
      if (ink == BACKGROUND || done[(size_t)y * m.w + x]) {
        x++;
        continue;
      }
      int len = 1;
      while (x + len < m.w && m.at(x + len, y) == ink && !done[(size_t)y * m.w + x + len]) len++;
      int rows = 1;
      for (;; rows++) {
        if (y + rows >= m.h) break;
        // The row below must hold exactly the same run. If its run reached further left or right,
        // taking only part of it would split it into several pieces.
        bool same = m.at(x - 1, y + rows) != ink && m.at(x + len, y + rows) != ink;
        for (int k = 0; k < len && same; k++)
          same = m.at(x + k, y + rows) == ink && !done[(size_t)(y + rows) * m.w + x + k];
        if (!same) break;
      }
      for (int r = 0; r < rows; r++)
        for (int k = 0; k < len; k++) done[(size_t)(y + r) * m.w + x + k] = true;
      // Moves to the top left corner, then draws right, down and back left: a run of 4 at column
      // 3, row 2, two rows high, is M3 2h4v2h-4z.
      paths[ink] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(len) + "v" +
                    std::to_string(rows) + "h-" + std::to_string(len) + "z";
      x += len;
    }
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) fail("cannot write " + path);
  // The view starts at negative offsets, which centres the map while the paths keep plain map
  // coordinates. A 700 x 350 map gets the view -50 -225 800 800.
  const double ox = (side - m.w) / 2.0, oy = (side - m.h) / 2.0;
  std::fprintf(f,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"%g %g %d %d\" "
               "shape-rendering=\"crispEdges\">\n<title>Corvenna</title>\n",
               -ox, -oy, side, side);
  for (int i = 0; i < NUM_INKS; i++)
    if (!paths[i].empty())
      std::fprintf(f, "<path fill=\"#%02x%02x%02x\" d=\"%s\"/>\n", inks[i].r, inks[i].g, inks[i].b, paths[i].c_str());
  std::fprintf(f, "</svg>\n");
  if (std::fclose(f) != 0) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) fail("usage: mkicon STATE.PIC DECADE_STATE.DAT INTERFACE.INF OUTDIR SIZE...");
  std::map<std::string, Rgb> palette = read_palette(argv[3]);
  Rgb inks[NUM_INKS];
  // Class indices start at 0 but the palette names at class1. These lines together fill all
  // NUM_INKS entries, which render() and write_svg() index by pixel value.
  for (int i = 0; i < NUM_CLASSES; i++) inks[i] = colour(palette, "class" + std::to_string(i + 1));
  inks[BORDER] = colour(palette, "mapbg");
  inks[COAST] = colour(palette, "ink");
  inks[NO_DATA] = colour(palette, "mapbg");
  Map m = read_map(argv[1], read_classes(argv[2]));
  const std::string dir = argv[4];
  for (int i = 5; i < argc; i++) {
    int size = std::atoi(argv[i]);
    // atoi() gives 0 for text that is no number, so the range test catches that too. Sizes are
    // handled in turn: a bad one ends the run after the earlier PNGs are written and before the
    // SVG is.
    if (size < 8 || size > 1024) fail(std::string("bad size ") + argv[i]);
    write_png(dir + "/" + std::to_string(size) + ".png", render(m, inks, size), size);
  }
  write_svg(dir + "/scalable.svg", m, inks);
  return 0;
}
