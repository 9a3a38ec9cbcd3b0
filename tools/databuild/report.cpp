#include "report.h"

#include <algorithm>

#include "recordfiles.h"

// ---------------------------------------------------------------------------
// Fixed text
// ---------------------------------------------------------------------------

static const char* const ReportHead =
    "# The default data set\n"
    "\n"
    "Written by `tools/databuild` from the public sources listed below; do not edit by\n"
    "hand. Rebuild from the repository root with\n"
    "\n"
    "```\n"
    "build/tools/databuild/databuild --sources ../shared/data/sources --out data/DBASE\n"
    "```\n"
    "\n"
    "The build is deterministic: the same sources give the same bytes, which a test checks.\n"
    "\n"
    "## Files\n"
    "\n"
    "| File | Contents |\n"
    "|---|---|\n"
    "| `county.qdf` | the 3139 counties in index order: FIPS code and position of the name |\n"
    "| `county.txt` | the county names, \"Autauga County, AL\" style, each ended by a line feed |\n"
    "| `state.qdf` | the 51 states (DC included): code, name, abbreviation, first county, colour |\n"
    "| `NNcounty.dat`, `NNstate.dat` | per decade (NN = 50, 60, 70, 80): 5 header lines, then 3139 or 56 records |\n"
    "| `county.pic`, `state.pic` | map pictures, 312 x 195 pixels, run-length coded (kinds 0x8C and 0x88) |\n"
    "\n"
    "Catalogue files: fields are separated by `|`. Line 1 holds `Index|Net migration|` and\n"
    "one label per statistic, line 2 `units|percent|` and the units, line 3 `0|`, the\n"
    "lowest net migration and the minimum of every statistic, line 4 the same with the\n"
    "maxima, line 5 `0|0|` and the means; minima, maxima and means are taken over the\n"
    "records that have data. Then one record per county or state: index, net migration,\n"
    "the statistics. `-999` means no data. State records are indexed by FIPS state code\n"
    "1 to 56; codes 3, 7, 14, 43 and 52 belong to no state and hold -999 throughout.\n"
    "Every state record of `state.qdf` carries the colour name `%s`.\n"
    "\n"
    "## Sources\n"
    "\n"
    "| Source | Used for | Terms |\n"
    "|---|---|---|\n"
    "| Richard L. Forstall, *Population of Counties by Decennial Census: 1900 to 1990*, U.S. Bureau of the Census, 1995 (NBER machine-readable copy; file `census-county-population-1900-1990.csv`) | county set, names, population, growth, net migration | public domain |\n"
    "| U.S. Census Bureau, TIGER/Line county attributes, 2010s (`county-land-area-2010s.csv`) | land area for density | public domain |\n"
    "| USDA Economic Research Service, *Natural Amenities Scale*, D. McGranahan, 1999 (`ers-natural-amenities.csv`) | January and July temperature, January sunshine, July humidity (1941-70 normals), topography, water area, amenity scale | public domain |\n"
    "| S. F. Messner, L. Anselin et al., National Consortium on Violence Research county data 1960-1990, 2000 (GeoDa sample data; `ncovr-county-1960-1990.csv`) | unemployment, median age, median family income, family poverty, black population, Gini, female-headed households, divorced, homicide rate | research data, distributed as is; cite Messner et al. (2000) |\n"
    "| Mike Bostock, `us-atlas` 3.0.1 (npm), from the Census Bureau's 2017 cartographic boundary files (`counties-albers-10m.json`) | the two map pictures | ISC licence |\n"
    "\n"
    "The copies used are kept outside the repository with their checksums (`SHA256SUMS`\n"
    "and `PROVENANCE.md` beside them): the census and TIGER files as published in the\n"
    "repository marangoisa/CensuPopulationByCounty1900-2010, the ERS file from\n"
    "jlmcgraw/natural_amenities, the NCOVR file from uom-resquant/modelling_book, the\n"
    "map from the npm registry. The vital statistics below are approximate national\n"
    "totals of the published Vital Statistics of the United States.\n"
    "\n"
    "## Net migration: an estimate\n"
    "\n"
    "No published county net-migration series for 1950-1990 was among the sources, so\n"
    "column 1 is estimated from the census counts by the residual method:\n"
    "\n"
    "    NM   = P(end) - P(start) x (1 + r)\n"
    "    rate = NM / P(start) x 100      (percent of the decade's starting population)\n"
    "\n"
    "where r is the national natural-increase rate of the decade, (births - deaths) /\n"
    "population at the decade's first census, from the vital statistics of the United States:\n"
    "\n"
    "| Decade | Births (millions) | Deaths (millions) | Population at start | r |\n"
    "|---|---|---|---|---|\n";

static const char* const ReportMethodTail =
    "\n"
    "The estimate assumes every county grew naturally at the national rate; it is not a\n"
    "published series, and counties with younger or older populations than the nation are\n"
    "over- or understated. States use the same formula on the census file's state rows,\n"
    "which are complete for every decade (Alaska and Hawaii included). A county gets -999\n"
    "where a count is missing or its boundaries changed within the decade (below).\n"
    "\n"
    "## Statistics\n"
    "\n"
    "Values are as at the decade's start (1950, 1960, 1970, 1980); income, poverty and\n"
    "the Gini index are for the census year before (1959, 1969, 1979). Density uses the\n"
    "recent TIGER land area; growth is the percent change over the previous decade.\n"
    "Median family income is exp of the NCOVR log value, in dollars of its year.\n"
    "State values: population and growth from the census state rows, density = state\n"
    "population / land area of its counties, every other statistic the mean of the\n"
    "state's counties with data weighted by their population at the decade's start;\n"
    "-999 where no county has data (Alaska and Hawaii for every ERS and NCOVR measure).\n"
    "\n";

static const char* const ReportLacks =
    "## What the sources lack\n"
    "\n"
    "- Net migration itself (estimated, above); county births and deaths.\n"
    "- Every social and economic measure for the 1950s; precipitation.\n"
    "- ERS and NCOVR measures for Alaska and Hawaii; NCOVR for 26 lower-48 counties\n"
    "  (13 Virginia cities, four New York City boroughs, Dukes and Nantucket MA,\n"
    "  San Juan WA, Park MT, Yuma AZ, Valencia NM, Menominee and Shawano WI).\n"
    "- County counts of Alaska for 1950 (only the four judicial divisions) and land\n"
    "  areas for the three Virginia cities merged since 1990 (their areas lie in their\n"
    "  host counties' TIGER areas, which are therefore a little too large).\n"
    "- Some NCOVR entries are 0 for very small counties (unemployment, poverty,\n"
    "  female-headed households); they are kept as published.\n"
    "- Smaller annexations between counties and cities are not adjusted.\n";

// ---------------------------------------------------------------------------
// Generated parts
// ---------------------------------------------------------------------------

static std::string fips_name(const Geography& g, int fips) {
  auto it = g.index_of.find(fips);
  return dbformat("%05d %s", fips, it == g.index_of.end() ? "?" : g.county[it->second].name.c_str());
}

static std::string county_set(const Geography& g, const MapRaster& raster) {
  std::string s = "## County set\n\n";
  s += "The 1990 census set of the 50 states and DC (3141 units), in ascending FIPS order,\n"
       "with Kalawao (15005) merged into Maui (15009) and Yellowstone National Park (30113)\n"
       "into Park County, Montana (30067): 3139 counties; county index k is the k-th.\n\n";
  s += "Units added into the 1990 unit that holds them (their counts summed into it):\n\n";
  for (int i = 0; i < NumMergeRules; i++)
    s += dbformat("- %s (%s, %s) into %s\n", MergeRules[i].from_name, MergeRules[i].from,
                  MergeRules[i].note, fips_name(g, MergeRules[i].into).c_str());
  s += "\nHistorical units that lie in several 1990 units: those units get no counts for the\n"
       "years the historical unit was enumerated:\n\n";
  for (int i = 0; i < NumSplitRules; i++) {
    const SplitRule& r = SplitRules[i];
    std::string into = r.state_wide ? "every Alaska unit" : "";
    for (int k = 0; k < 3 && !r.state_wide; k++)
      if (r.into[k]) into += (into.empty() ? "" : ", ") + fips_name(g, r.into[k]);
    s += dbformat("- %s (%s): %s\n", r.name, r.code, into.c_str());
  }
  s += "\nBoundary changes within a decade (a unit formed out of a parent county, or a large\n"
       "annexation): both units get -999 for that decade's net migration and for the\n"
       "growth statistic of the next decade:\n\n";
  static const char* const decade_names[5] = {"1940s", "1950s", "1960s", "1970s", "1980s"};
  for (int i = 0; i < NumBoundaryRules; i++) {
    const BoundaryRule& r = BoundaryRules[i];
    s += dbformat("- %s: %s, area from %s\n", decade_names[r.decade], fips_name(g, r.child).c_str(),
                  fips_name(g, r.parent).c_str());
  }
  s += "\nThe TIGER file and the 2017 map carry later ids, recoded to the 1990 units:\n\n";
  for (int i = 0; i < NumRecodeRules; i++)
    s += dbformat("- %s %s (%s) into %s\n", RecodeRules[i].from, RecodeRules[i].from_name,
                  RecodeRules[i].note, fips_name(g, RecodeRules[i].into).c_str());
  s += dbformat("\n%d rows of the census file end before 1940 and are not used.\n\n",
                CensusRowsBefore1940);
  s += "Maps: the 2017 shapes are rasterised at pixel centres (even-odd rule) into\n"
       "312 x 195 pixels, the 975 x 610 viewport of the Albers USA projection scaled by\n"
       "312/975. Counties that cover no pixel centre get the free pixel nearest their\n"
       "centroid; three 1990 units have no 2017 shape and get a pixel of their host county:\n\n";
  for (int k = 0; k < NumShapelessUnits; k++)
    s += dbformat("- %s, in %s\n", fips_name(g, ShapelessUnits[k].fips).c_str(),
                  fips_name(g, ShapelessUnits[k].host).c_str());
  s += dbformat("\n%zu counties hold exactly that one pixel:", raster.given.size());
  for (size_t i = 0; i < raster.given.size(); i++)
    s += dbformat("%s %05d", i ? "," : "", g.county[raster.given[i]].fips);
  return s + ".\n\n";
}

static std::string counts_table(const DecadeTable tables[DB_NUMDECADES]) {
  std::string s = "## Counties (and states) with data, per column\n\n| Column |";
  for (int d = 0; d < DB_NUMDECADES; d++) s += dbformat(" %ds |", 1900 + tables[d].decade);
  s += "\n|---|";
  for (int d = 0; d < DB_NUMDECADES; d++) s += "---|";
  s += "\n";
  const DecadeTable& widest = tables[DB_NUMDECADES - 1];
  for (size_t k = 0; k < widest.column.size(); k++) {
    s += "| " + widest.column[k].label + " |";
    for (int d = 0; d < DB_NUMDECADES; d++) {
      const DecadeTable& t = tables[d];
      size_t col = t.column.size();
      for (size_t c = 0; c < t.column.size(); c++)
        if (t.column[c].label == widest.column[k].label) col = c;
      if (col == t.column.size()) {
        s += " - |";
        continue;
      }
      int nc = 0, ns = 0;
      for (const auto& row : t.county) nc += row[col] != DB_MISSING;
      for (const auto& row : t.state) ns += row[col] != DB_MISSING;
      s += dbformat(" %d (%d) |", nc, ns);
    }
    s += "\n";
  }
  return s + "\nCounties of 3139, states of 51 in brackets.\n\n";
}

static std::string extremes(const Geography& g, const DecadeTable& t) {
  std::vector<int> order;
  for (int i = 0; i < DB_NUMCOUNTIES; i++)
    if (t.county[i][0] != DB_MISSING) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return t.county[a][0] > t.county[b][0]; });
  std::string s = dbformat("### %ds\n\n| Highest | rate | Lowest | rate |\n|---|---|---|---|\n",
                           1900 + t.decade);
  for (size_t k = 0; k < 10 && k < order.size(); k++) {
    int hi = order[k], lo = order[order.size() - 1 - k];
    s += dbformat("| %s | %s | %s | %s |\n", g.county[hi].name.c_str(),
                  cat_format(t.county[hi][0], 2).c_str(), g.county[lo].name.c_str(),
                  cat_format(t.county[lo][0], 2).c_str());
  }
  return s + "\n";
}

std::string report_write(const Geography& g, const DecadeTable tables[DB_NUMDECADES],
                         const MapRaster& raster) {
  std::string s = dbformat(ReportHead, StateColorName);
  for (int d = 0; d < DB_NUMDECADES; d++)
    s += dbformat("| %ds | %.1f | %.1f | %ld | %.3f |\n", 1950 + 10 * d, DecadeVitals[d].births,
                  DecadeVitals[d].deaths, DecadeVitals[d].start, NaturalIncrease[d]);
  s += ReportMethodTail;
  for (int d = 0; d < DB_NUMDECADES; d++) {
    const DecadeTable& t = tables[d];
    s += dbformat("%ds: ", 1900 + t.decade);
    for (size_t k = 1; k < t.column.size(); k++)
      s += dbformat("%s%s (%s)", k > 1 ? ", " : "", t.column[k].label.c_str(), t.column[k].units.c_str());
    s += ".\n\n";
  }
  s += county_set(g, raster);
  s += counts_table(tables);
  s += "## Ten highest and lowest net-migration rates (counties, percent)\n\n";
  for (int d = 0; d < DB_NUMDECADES; d++) s += extremes(g, tables[d]);
  s += ReportLacks;
  return s;
}
