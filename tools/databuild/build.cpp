/*
 * Runs the build in memory first and touches the disk last. DBmake passes one Geography through
 * the readers and estimates, then derives tables, pictures and the report from it as a map of file
 * names to contents. DBwrite_folder writes that map to a temporary sibling folder and swaps it in
 * by renaming, so a failed build leaves the old folder's contents as they were. DBbuild joins the
 * two and turns exceptions into a return code and a message.
 */
#include "build.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "attributes.h"
#include "catalogue.h"
#include "dbcommon.h"
#include "geography.h"
#include "mappicture.h"
#include "netmigration.h"
#include "recent.h"
#include "recordfiles.h"
#include "report.h"
#include "tgz.h"

namespace fs = std::filesystem;

static const char* const AtlasArchive = "us-atlas-3.0.1.tgz";
static const char* const AtlasMember = "counties-albers-10m.json";

// The size test comes first: with a shorter s the subtraction would wrap around and compare would
// throw.
static bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

DBfiles DBmake(const std::string& sources, const std::string& atlas) {
  Geography g;
  geo_read_census(sources + "/census-county-population-1900-1990.csv", &g);
  attr_read_land_area(sources + "/county-land-area-2010s.csv", &g);
  attr_read_amenities(sources + "/ers-natural-amenities.csv", &g);
  attr_read_ncovr(sources + "/ncovr-county-1960-1990.csv", &g);
  // Runs after the land area reader, which sets the hosts' points, and before the catalogue, which
  // measures distances between points.
  for (int k = 0; k < NumShapelessUnits; k++) {  // no TIGER row: the host county's point
    CountyUnit& u = g.county[g.index_of.at(ShapelessUnits[k].fips)];
    const CountyUnit& host = g.county[g.index_of.at(ShapelessUnits[k].host)];
    if (!u.has_point) {
      u.has_point = host.has_point;
      u.lat = host.lat;
      u.lon = host.lon;
    }
  }
  // These steps take g by pointer, and the catalogue reads net migration and the recent measures
  // from g, so they stay ahead of cat_build_decade.
  Components components = recent_read(sources, &g);
  AplSample apl = apl_read(sources + "/apl-netmigration-sample.csv");
  MigrationReport migration = mig_estimate(apl, &g);
  RecentReport recent = recent_estimate(apl, components, &g);

  std::string atlas_path = atlas.empty() ? sources + "/" + AtlasArchive : atlas;
  std::string json_name = ends_with(atlas_path, ".json") ? atlas_path : atlas_path + ":" + AtlasMember;
  std::string json_text =
      ends_with(atlas_path, ".json") ? db_read_file(atlas_path) : tgz_member(atlas_path, AtlasMember);
  MapShapes shapes = topo_read_counties(json_text, json_name, g);
  MapRaster raster = map_rasterise(shapes, g);

  DBfiles files;
  // Both map entries are created within one call; std::map keeps references valid when another
  // entry is inserted.
  rec_write_counties(g, &files["county.qdf"], &files["county.txt"]);
  files["state.qdf"] = rec_write_states(g);
  files["county-aliases.txt"] = rec_write_aliases(g);
  DecadeTable tables[DB_ALLDECADES];
  for (int d = 0; d < DB_ALLDECADES; d++) {
    tables[d] = cat_build_decade(g, d);
    // The remainder keeps names at two digits: decade 50 gives "50county.dat", decade 100 gives
    // "00county.dat".
    std::string county = dbformat("%02dcounty.dat", tables[d].decade % 100);
    std::string state = dbformat("%02dstate.dat", tables[d].decade % 100);
    files[county] = cat_write(tables[d], false, county);
    files[state] = cat_write(tables[d], true, state);
  }
  files["statinfo.txt"] = cat_write_statinfo(tables);
  files["county.pic"] = map_county_picture(raster);
  files["state.pic"] = map_state_picture(raster, g);
  files["README.md"] = report_write(g, tables, raster, migration, recent);
  return files;
}

static void write_file(const std::string& path, const std::string& data) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) dbfail(path, 0, "cannot create the file: %s", strerror(errno));
  bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose is called first, so the file is closed even after a short write; buffered data may also
  // fail only here.
  ok = fclose(f) == 0 && ok;
  if (!ok) dbfail(path, 0, "write error");
}

void DBwrite_folder(const DBfiles& files, const std::string& outdir_in) {
  // Trailing slashes must go, or "out/" would put the temporary folder inside the target instead
  // of beside it.
  std::string outdir = outdir_in;
  while (outdir.size() > 1 && outdir.back() == '/') outdir.pop_back();
  std::string pattern = outdir + ".new-XXXXXX";
  if (!mkdtemp(pattern.data())) dbfail(outdir, 0, "cannot create a folder beside it: %s", strerror(errno));
  const std::string tmp = pattern;
  // The mask can only be read by setting it, so it is put back at once. With 022 the folder gets
  // mode 0755.
  mode_t mask = umask(0);
  umask(mask);
  chmod(tmp.c_str(), 0777 & ~mask);  // mkdtemp makes it private
  std::error_code ec;
  try {
    for (const auto& [name, data] : files) write_file(tmp + "/" + name, data);
  } catch (...) {
    // The error_code form does not throw on a file system error, so the write error is the one
    // passed on.
    fs::remove_all(tmp, ec);
    throw;
  }
  const std::string old = tmp + ".old";
  bool had_old = fs::exists(outdir, ec);
  // A folder cannot be renamed onto one that holds files, so the old one moves aside first and can
  // still be moved back.
  if (had_old && rename(outdir.c_str(), old.c_str()) != 0) {
    fs::remove_all(tmp, ec);
    dbfail(outdir, 0, "cannot move the old folder aside: %s", strerror(errno));
  }
  if (rename(tmp.c_str(), outdir.c_str()) != 0) {
    // errno is saved because the clean-up calls below may change it.
    int e = errno;
    if (had_old) rename(old.c_str(), outdir.c_str());
    fs::remove_all(tmp, ec);
    dbfail(outdir, 0, "cannot move the new folder into place: %s", strerror(e));
  }
  if (had_old) fs::remove_all(old, ec);
}

int DBbuild(const std::string& sources, const std::string& atlas, const std::string& outdir, std::string* message) {
  try {
    DBwrite_folder(DBmake(sources, atlas), outdir);
  } catch (const DBerror& e) {
    *message = e.line > 0 ? dbformat("%s:%ld: %s", e.file.c_str(), e.line, e.problem.c_str())
                          : dbformat("%s: %s", e.file.c_str(), e.problem.c_str());
    return 0;
  } catch (const std::exception& e) {
    *message = dbformat("%s: %s", outdir.c_str(), e.what());
    return 0;
  }
  message->clear();
  return 1;
}
