/*
 * Fills the county units of a Geography from three CSV sources. Each reader finds its columns by
 * header name, sends a row to its unit through row_unit and fails through dbfail on a value it
 * cannot accept. The land area reader also keeps one piece per row, and attr_weight_points uses
 * these pieces to move the point of a unit that has no row under its own code. The county set must
 * therefore exist before the readers run, and land area must be read before the weighting.
 */
#include "attributes.h"

#include <cmath>
#include <vector>

#include "csvtable.h"

constexpr double SQ_METRES_PER_SQ_MILE = 2589988.110336;

// The 1990 unit of a source row; -1 to leave the row out. own_only: only a
// county of the set itself takes the row.
static int row_unit(const CsvTable& t, size_t r, int col, const Geography& g, bool own_only) {
  // The code is read as a number, so 1001.5 would be cut to 1001; comparing it with the uncut
  // value refuses it instead.
  double v = csv_number(t, r, col);
  int fips = (int)v;
  if (v != fips) dbfail(t.path, t.lines[r], "bad FIPS code \"%s\"", t.rows[r][col].c_str());
  int unit = geo_unit_of(g, fips);
  if (unit == -2) dbfail(t.path, t.lines[r], "unknown FIPS code %05d", fips);
  // A merged unit's code leads to its holder, whose own code differs. Skipping the row keeps it
  // from overwriting the holder's measures or counting as a second listing.
  if (unit >= 0 && own_only && g.county[unit].fips != fips) return -1;
  return unit;
}

void attr_read_land_area(const std::string& path, Geography* g) {
  CsvTable t = csv_read(path);
  int cgeo = csv_column(t, "GEOID"), cland = csv_column(t, "ALAND");
  int clat = csv_column(t, "INTPTLAT"), clon = csv_column(t, "INTPTLON");
  std::vector<double> biggest(g->county.size(), 0);  // land area of the row that gave the point
  for (size_t r = 0; r < t.rows.size(); r++) {
    int unit = row_unit(t, r, cgeo, *g, false);
    if (unit < 0) continue;
    double m2 = csv_number(t, r, cland);
    if (m2 <= 0) dbfail(path, t.lines[r], "land area %s is not positive", t.rows[r][cland].c_str());
    CountyUnit& u = g->county[unit];
    // An area below 0 means that none was read yet, so the sum starts from 0 and the negative mark
    // does not leak into it.
    u.area = (u.area < 0 ? 0 : u.area) + m2 / SQ_METRES_PER_SQ_MILE;
    double lat = csv_number(t, r, clat), lon = csv_number(t, r, clon);
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180)
      dbfail(path, t.lines[r], "interior point %g, %g is not on the globe", lat, lon);
    u.pieces.push_back({(int)csv_number(t, r, cgeo), lat, lon});
    // The largest piece gives the point; of two equal ones the earlier row stays. As m2 is above 0
    // here, a unit's first row always sets a point.
    if (m2 > biggest[unit]) {
      biggest[unit] = m2;
      u.has_point = true;
      u.lat = lat;
      u.lon = lon;
    }
  }
}

// Averages the pieces as vectors on a sphere and not as plain degrees: longitudes 179 and -179
// meet at 180, where a plain mean would give 0.
void attr_weight_points(const std::map<int, double>& piece_pop, Geography* g) {
  const double rad = M_PI / 180;
  for (CountyUnit& u : g->county) {
    if (u.pieces.size() < 2) continue;
    bool own = false;
    for (const TigerPiece& p : u.pieces) own = own || p.fips == u.fips;
    if (own) continue;
    double x = 0, y = 0, z = 0, w = 0;
    for (const TigerPiece& p : u.pieces) {
      auto it = piece_pop.find(p.fips);
      double pop = it == piece_pop.end() ? 0 : it->second;
      x += pop * std::cos(p.lat * rad) * std::cos(p.lon * rad);
      y += pop * std::cos(p.lat * rad) * std::sin(p.lon * rad);
      z += pop * std::sin(p.lat * rad);
      w += pop;
    }
    // Without any population for the pieces, the largest piece's point stays.
    if (w <= 0) continue;
    // atan2 depends on direction alone, so the sums need no division by w.
    u.lat = std::atan2(z, std::sqrt(x * x + y * y)) / rad;
    u.lon = std::atan2(y, x) / rad;
  }
}

// Indexed by the ERS_ constants, so the order must follow that enum. The double space in the last
// text is part of the header looked up.
static const char* const ErsColumns[DB_NUMERS] = {"Mean Temperature for January, 1941-70",
                                                  "Mean hours of Sunlight January, 1941-70",
                                                  "Mean Temperature for July, 1941-70",
                                                  "Mean relative Humidity July, 1941-70",
                                                  "Land surface form topography code",
                                                  "Percent Water area",
                                                  "Natural amenity  Scale"};

void attr_read_amenities(const std::string& path, Geography* g) {
  CsvTable t = csv_read(path);
  int cfips = csv_column(t, "FIPS Code");
  int col[DB_NUMERS];
  for (int k = 0; k < DB_NUMERS; k++) col[k] = csv_column(t, ErsColumns[k]);
  for (size_t r = 0; r < t.rows.size(); r++) {
    int unit = row_unit(t, r, cfips, *g, true);
    if (unit < 0) continue;
    CountyUnit& u = g->county[unit];
    if (u.has_ers) dbfail(path, t.lines[r], "county %05d listed twice", u.fips);
    u.has_ers = true;
    for (int k = 0; k < DB_NUMERS; k++) u.ers[k] = csv_number(t, r, col[k]);
    if (u.ers[ERS_TOPO] < 1 || u.ers[ERS_TOPO] > 21)
      dbfail(path, t.lines[r], "topography code %g outside 1..21", u.ers[ERS_TOPO]);
  }
}

// Column stems and the year suffix they carry per decade (income and poverty:
// the census year before).
static const struct {
  // Entries stand in the order of the NC_ constants. For 1970, "UE" becomes UE70 and "MFIL"
  // becomes MFIL69.
  const char* stem;
  bool year_before;
} NcovrColumns[DB_NUMNCOVR] = {{"UE", false}, {"MA", false}, {"MFIL", true}, {"FP", true}, {"BLK", false},
                               {"GI", true},  {"FH", false}, {"DV", false},  {"HR", false}};

void attr_read_ncovr(const std::string& path, Geography* g) {
  CsvTable t = csv_read(path);
  int cfips = csv_column(t, "FIPS");
  int col[DB_NCOVR_DECADES][DB_NUMNCOVR], age_col[DB_NUMDECADES];
  for (int d = 0; d < DB_NUMDECADES; d++) age_col[d] = csv_column(t, dbformat("MA%d", 60 + 10 * d).c_str());
  for (int d = 0; d < DB_NCOVR_DECADES; d++)
    for (int k = 0; k < DB_NUMNCOVR; k++) {
      int year = 60 + 10 * d - (NcovrColumns[k].year_before ? 1 : 0);
      col[d][k] = csv_column(t, dbformat("%s%d", NcovrColumns[k].stem, year).c_str());
    }
  for (size_t r = 0; r < t.rows.size(); r++) {
    int unit = row_unit(t, r, cfips, *g, true);
    if (unit < 0) continue;
    CountyUnit& u = g->county[unit];
    if (u.has_ncovr) dbfail(path, t.lines[r], "county %05d listed twice", u.fips);
    u.has_ncovr = true;
    for (int d = 0; d < DB_NCOVR_DECADES; d++)
      for (int k = 0; k < DB_NUMNCOVR; k++) {
        double v = csv_number(t, r, col[d][k]);
        if (!std::isfinite(v) || v < 0)
          dbfail(path, t.lines[r], "column \"%s\": %g is out of range", t.header[col[d][k]].c_str(), v);
        // The income column holds a natural logarithm, which exp turns back into dollars; the
        // check above sees the logarithm.
        u.ncovr[d][k] = k == NC_INCOME ? std::exp(v) : v;
      }
    for (int d = 0; d < DB_NUMDECADES; d++) {
      double v = csv_number(t, r, age_col[d]);
      // Written as a negation so that NaN, which fails both comparisons, is refused too.
      if (!(v > 0 && v < 100))
        dbfail(path, t.lines[r], "column \"%s\": %g is out of range", t.header[age_col[d]].c_str(), v);
      u.medage[d] = v;
    }
  }
}
