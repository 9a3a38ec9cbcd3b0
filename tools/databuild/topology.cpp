/*
 * Turns a TopoJSON map into rings of points in picture coordinates, grouped by county array
 * position. Every arc is decoded first, because the county geometries refer to arcs by index and
 * neighbours can share one. Each county's rings are then joined from its arcs and stored under the
 * unit its FIPS code maps to, so several map shapes can end up in one unit.
 */
#include "topology.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

using nlohmann::json;

// Turns the parser's byte offset into a line number counted from 1 for the error message.
static long line_of(const std::string& text, size_t byte) {
  long line = 1;
  for (size_t i = 0; i < byte && i < text.size(); i++)
    if (text[i] == '\n') line++;
  return line;
}

// Arc k as points, reversed for a negative (one's complement) reference.
static void append_arc(const std::vector<MapRing>& arcs, int ref, MapRing* ring, const std::string& name) {
  // The one's complement lets arc 0 be reversed too: -1 means arc 0 backwards, -3 arc 2 backwards.
  int k = ref >= 0 ? ref : ~ref;
  if (k < 0 || k >= (int)arcs.size()) dbfail(name, 0, "arc reference %d outside %zu arcs", ref, arcs.size());
  const MapRing& a = arcs[k];
  size_t n = a.size();
  for (size_t i = 0; i < n; i++) {
    const MapPoint& p = ref >= 0 ? a[i] : a[n - 1 - i];
    // Keeping the point would double it at every joint of the ring.
    if (i == 0 && !ring->empty()) continue;  // shared with the previous arc's end
    ring->push_back(p);
  }
}

MapShapes topo_read_counties(const std::string& text, const std::string& name, const Geography& g) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    dbfail(name, line_of(text, e.byte), "not valid JSON: %s", e.what());
  }
  MapShapes shapes;
  // A county without a shape on the map keeps an empty list.
  shapes.rings.resize(DB_NUMCOUNTIES);
  try {
    const json& tr = doc.at("transform");
    double sx = tr.at("scale").at(0).get<double>(), sy = tr.at("scale").at(1).get<double>();
    double tx = tr.at("translate").at(0).get<double>(), ty = tr.at("translate").at(1).get<double>();
    const double zoom = DB_PIC_COLS / DB_VIEW_WIDTH;

    std::vector<MapRing> arcs;
    for (const json& arc : doc.at("arcs")) {
      MapRing pts;
      // Points are stored as integer steps from the one before, so the sums restart at 0 for each
      // arc: steps (5,5), (2,-1) give (5,5), (7,4). Scale and translate apply to the sums, not to
      // the steps.
      long qx = 0, qy = 0;
      for (const json& d : arc) {
        qx += d.at(0).get<long>();
        qy += d.at(1).get<long>();
        pts.push_back({(qx * sx + tx) * zoom, (qy * sy + ty) * zoom});
      }
      if (pts.size() < 2) dbfail(name, 0, "arc %zu has fewer than two points", arcs.size());
      arcs.push_back(pts);
    }

    for (const json& geo : doc.at("objects").at("counties").at("geometries")) {
      std::string id = geo.at("id").get<std::string>();
      char* end = nullptr;
      long fips = strtol(id.c_str(), &end, 10);
      // Five characters, all read as a number, are required, so a code that lost its leading zero
      // is refused.
      if (id.size() != 5 || *end) dbfail(name, 0, "county id \"%s\" is not a FIPS code", id.c_str());
      int unit = geo_unit_of(g, (int)fips);
      if (unit < 0) dbfail(name, 0, "unknown FIPS code %s on the map", id.c_str());
      std::string type = geo.at("type").get<std::string>();
      // A Polygon becomes a list of one, so the loops below handle both types alike.
      std::vector<json> polygons;
      if (type == "Polygon") polygons.push_back(geo.at("arcs"));
      else if (type == "MultiPolygon")
        for (const json& p : geo.at("arcs")) polygons.push_back(p);
      else
        dbfail(name, 0, "county %s has geometry type \"%s\"", id.c_str(), type.c_str());
      for (const json& polygon : polygons)
        for (const json& ringrefs : polygon) {
          MapRing ring;
          for (const json& ref : ringrefs) append_arc(arcs, ref.get<int>(), &ring, name);
          if (!ring.empty()) shapes.rings[unit].push_back(ring);  // even a collapsed ring places its county
        }
    }
  } catch (const json::exception& e) {
    dbfail(name, 0, "unexpected structure: %s", e.what());
  }
  return shapes;
}
