// The shipped map pictures and geography, read in the test process.
#include "places.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "common/types.h"
#include "io/picture.h"
#include "io/reader.h"

MapPicture read_picture(const std::string& name) {
  const std::string path = CV_SOURCE_DIR "/data/DBASE/" + name;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot open " + path);
  std::vector<unsigned char> mem((size_t)VLfilesize(f));
  VLPicture pic{};
  const int ok = VLinitpic(f, &pic, mem.data());
  std::fclose(f);
  if (!ok) throw std::runtime_error("bad picture " + path);
  MapPicture m;
  m.rows = pic.rows, m.cols = pic.cols;
  m.code.resize((size_t)m.rows * m.cols);
  for (int y = 0; y < m.rows; y++) VLgetpixel(&pic, 0, y, &m.code[(size_t)y * m.cols], m.cols);
  return m;
}

const MapPicture& county_picture() {
  static const MapPicture p = read_picture("county.pic");
  return p;
}

// State code of every county position, from county.qdf.
const std::vector<int>& county_states() {
  static const std::vector<int> states = [] {
    std::istringstream in(read_file(CV_SOURCE_DIR "/data/DBASE/county.qdf"));
    std::vector<int> s;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && std::isdigit((unsigned char)line[0])) s.push_back(std::stoi(line) / 1000);
    return s;
  }();
  return states;
}

// Whether state position p (FIPS code p + 1) is a state of state.qdf.
bool is_state(int p) {
  static const std::vector<bool> listed = [] {
    std::vector<bool> l(NUM_STATES, false);
    std::istringstream in(read_file(CV_SOURCE_DIR "/data/DBASE/state.qdf"));
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && std::isdigit((unsigned char)line[0])) {
        const int code = std::stoi(line);
        if (code >= 1 && code <= NUM_STATES) l[code - 1] = true;
      }
    return l;
  }();
  return listed[p];
}

int county_named(const std::string& name) {
  std::istringstream in(read_file(CV_SOURCE_DIR "/data/DBASE/county.txt"));
  int p = 0;
  for (std::string line; std::getline(in, line); p++)
    if (line == name) return p;
  throw std::runtime_error("no county " + name);
}

// The picture pixels of county p.
std::vector<Point> pixels_of(int p) {
  const MapPicture& m = county_picture();
  std::vector<Point> out;
  for (int y = 0; y < m.rows; y++)
    for (int x = 0; x < m.cols; x++)
      if (m.at(x, y) == p + 1) out.push_back({x, y});
  return out;
}

// A pixel of county p whose four neighbours belong to it too, else its first.
Point inner_pixel(int p) {
  const MapPicture& m = county_picture();
  const std::vector<Point> px = pixels_of(p);
  for (const Point& q : px)
    if (q.x > 0 && q.y > 0 && q.x + 1 < m.cols && q.y + 1 < m.rows && m.at(q.x - 1, q.y) == p + 1 &&
        m.at(q.x + 1, q.y) == p + 1 && m.at(q.x, q.y - 1) == p + 1 && m.at(q.x, q.y + 1) == p + 1)
      return q;
  return px.at(0);
}

// A county picture pixel drawn as a state border (left or upper neighbour of another state).
bool on_border(int x, int y) {
  const MapPicture& m = county_picture();
  const std::vector<int>& st = county_states();
  const uint16_t c = m.at(x, y);
  const int s = st[c - 1];
  const uint16_t left = x > 0 ? m.at(x - 1, y) : 0, up = y > 0 ? m.at(x, y - 1) : 0;
  return (left != 0 && st[left - 1] != s) || (up != 0 && st[up - 1] != s);
}

// Screen point of picture pixel q on map "map1" or "map2".
Point on_map(const std::string& map, Point q) {
  const Rect f = shipped_layout().field_on(map, map);
  return {f.x + q.x, f.y + q.y};
}
