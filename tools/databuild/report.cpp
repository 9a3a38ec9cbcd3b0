#include "report.h"

#include <algorithm>

#include "recent.h"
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
    "build/tools/databuild/databuild --sources data/sources --out data/DBASE\n"
    "```\n"
    "\n"
    "The build is deterministic: the same sources give the same bytes, which a test checks.\n"
    "\n"
    "## Files\n"
    "\n"
    "| File | Contents |\n"
    "|---|---|\n"
    "| `county.qdf` | the 3139 counties in index order: FIPS code and position of the name |\n"
    "| `county.txt` | the county names as spelt today, \"Autauga County, AL\" style, each ended by a line feed |\n"
    "| `county-aliases.txt` | other names of counties (the 1990 census spelling, former names, merged units): "
    "FIPS code, name and why, separated by `|`, one a line after three `#` comment lines |\n"
    "| `state.qdf` | the 51 states (DC included): code, name, abbreviation, first county, colour |\n"
    "| `NNcounty.dat`, `NNstate.dat` | per decade (NN = 50, 60, 70, 80, 90, 00, 10): 5 header lines, then 3139 or 56 "
    "records |\n"
    "| `statinfo.txt` | what each statistic of each decade measures, its year or years and its source, for the "
    "program's descriptions: lines `NN|label|what|years|source` after `#` comment lines |\n"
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
    "| Richard L. Forstall, *Population of Counties by Decennial Census: 1900 to 1990*, U.S. Bureau of the Census, "
    "1995 (NBER machine-readable copy; file `census-county-population-1900-1990.csv`) | county set, names, population, "
    "growth, net migration | public domain |\n"
    "| U.S. Census Bureau, TIGER/Line county attributes, 2010s (`county-land-area-2010s.csv`) | land area for density, "
    "interior points for distances | public domain |\n"
    "| USDA Economic Research Service, *Natural Amenities Scale*, D. McGranahan, 1999 (`ers-natural-amenities.csv`) | "
    "January and July temperature, January sunshine, July humidity (1941-70 normals), topography, water area, amenity "
    "scale | public domain |\n"
    "| S. F. Messner, L. Anselin et al., National Consortium on Violence Research county data 1960-1990, 2000 (GeoDa "
    "sample data; `ncovr-county-1960-1990.csv`) | unemployment, median age (also for the net-migration estimate), "
    "median family income, family poverty (1959: families under $3,000), black population, Gini, female-headed "
    "households, divorced, homicide rate | research data, distributed as is; cite Messner et al. (2000) |\n"
    "| R. L. Winkler, K. M. Johnson, C. Cheng, J. Beaudoin, P. R. Voss, K. J. Curtis, *Age-Specific Net Migration "
    "Estimates for US Counties, 1950-2010*, Applied Population Laboratory, University of Wisconsin-Madison, 2013, "
    "updated by Egan-Robertson et al. (2024); sample of rows as published with K. M. Johnson and R. L. Winkler, "
    "*Demographic Research* 32(38), 2015 (`apl-netmigration-sample.csv`) | net migration: state totals 1960s-2010s, "
    "county rows to fit and check the estimate | public research data; cite the APL and Johnson & Winkler (2015) |\n"
    "| U.S. Census Bureau, 2000 and 2010 censuses, total population by county, table P001 "
    "(`census-county-2000.csv`, `census-county-2010.csv`) | population 2000 and 2010, growth, the 1990s' end "
    "count | public domain |\n"
    "| U.S. Census Bureau, *County Population Estimates and Demographic Components of Population Change*, "
    "CO-99-8, 2000: blocks of net international and net domestic migration, April 1990 - July 1999 "
    "(`census-co-99-8-migration.txt`) | county net migration of the 1990s | public domain |\n"
    "| U.S. Census Bureau, county population estimates with components of change, vintages 2009, 2019, 2020 and "
    "2021 (`census-co-est2009-alldata.csv`, `census-co-est2019-alldata.csv`, "
    "`census-co-est2020-2020-columns.csv`, `census-co-est2021-alldata.csv`) | the estimates bases of 2000, 2010 "
    "and 2020, the counties' births and deaths of the 2000s and 2010s, birth and death rates | public domain |\n"
    "| USDA ERS county data: *Educational attainment 1970-2018* and *Unemployment and median household income "
    "2007-18* (BLS LAUS), 2020 (`ers-education.csv`, `ers-unemployment.csv`) | bachelor's degree 2000 and "
    "2014-18, unemployment 2010 | public domain |\n"
    "| Mike Bostock, `us-atlas` 3.0.1 (npm), from the Census Bureau's 2017 cartographic boundary files "
    "(`counties-albers-10m.json`) | the two map pictures | ISC licence |\n"
    "\n"
    "The copies used are in `data/sources`, with their checksums (`SHA256SUMS`) and\n"
    "`PROVENANCE.md`, which names the public repository each copy was taken from. The\n"
    "vital statistics below are approximate national totals of the published Vital\n"
    "Statistics of the United States.\n"
    "\n"
    "## Net migration: what is published and what is estimated\n"
    "\n"
    "- **States, 1960s-1980s: published.** Column 1 of the state files is the APL state\n"
    "  total (the sum of its 16 age groups) in percent of the state's census population\n"
    "  at the decade's start.\n"
    "- **Counties, 1960s-1980s: estimated** from the census counts, fitted to the\n"
    "  published state totals (below); each state's counties add up to its total.\n"
    "- **The 1950s, counties and states: estimated.** The published series starts in\n"
    "  the 1960s here; the 1950s file says \"percent, estimated\" in its units line.\n"
    "- **States, 1990s-2010s: published** (the APL totals, as for the 1960s-1980s).\n"
    "- **Counties, 2000s and 2010s: the Census Bureau's figures**, the residual of two\n"
    "  censuses and the county's own births and deaths, adjusted a little (a few tenths of\n"
    "  a point) so that each state's counties add up to its published total.\n"
    "- **Counties, 1990s: partly estimated.** The Census Bureau's county net migration\n"
    "  of 1990-99 misses what the 2000 census found on top of the estimates; it is moved to\n"
    "  the state totals and mixed with the residual method with state and age below.\n"
    "- The published county series itself (all counties, not just the sample here) is\n"
    "  not among the sources, so no county figure here is the APL's own.\n"
    "\n"
    "The county estimate is the residual method with a natural increase of the\n"
    "county's own:\n"
    "\n"
    "    NI(state) = (P1 - P0 - NM(state)) / P0             from the state row and its total\n"
    "    NI(county) = NI(state) + b x (age - state age) + s\n"
    "    NM(county) = P1 - P0 x (1 + NI(county))\n"
    "    rate       = NM / P0 x 100        (percent of the decade's starting population)\n"
    "\n"
    "P0 and P1 are the census counts at the decade's start and end; age is the county's\n"
    "median age at the decade's end (NCOVR; 1990 for the 1980s), state age the mean of\n"
    "its counties' median ages weighted by their end population; b is the slope fitted\n"
    "below; s is one shift per state and decade that makes the counties add up to the\n"
    "published total (it spreads what the age term does not explain in proportion to\n"
    "the starting population). Counties without a median age (Alaska, Hawaii, the 26\n"
    "NCOVR gaps) take the state's natural increase. Where part of a state has no county\n"
    "counts (Alaska's census divisions) that part is given the state's natural increase.\n"
    "\n"
    "The 1950s: each state's natural increase is its 1960s one times 0.165 / 0.115, the\n"
    "ratio of the national rates of the two decades; the age term uses the 1960 median\n"
    "age and the 1960s slope; one national shift makes all counties add up to the\n"
    "national residual, the sum over the state rows of P1 - P0 x (1 + 0.165). A state's\n"
    "1950s rate is the sum of its counties. National rates r = (births - deaths) /\n"
    "population at the decade's first census, from the vital statistics of the United\n"
    "States (they give the 1950s ratio and the comparison below):\n"
    "\n"
    "| Decade | Births (millions) | Deaths (millions) | Population at start | r |\n"
    "|---|---|---|---|---|\n";

static const char* const ReportMethodTail =
    "\n"
    "## Statistics\n"
    "\n"
    "Values are as at the decade's start (1950, 1960, ... 2010); income, poverty and\n"
    "the Gini index are for the census year before (1959, 1969, 1979, 1989). Density uses the\n"
    "recent TIGER land area; growth is the percent change over the previous decade (for\n"
    "the 1950s: 1940-50; \"Growth 1930-40\" the decade before). Median family income is\n"
    "exp of the NCOVR log value, in dollars of its year. \"Families < $3,000\" (1959):\n"
    "the 1960 census had no poverty line yet; the NCOVR column is the share of families\n"
    "with an income under $3,000 (counties with a median family income of $3,000 hold\n"
    "50 % there, the nation 21.6 %); 1969 and 1979 use the official poverty line.\n"
    "\"Distance big county\": great-circle miles from the county's TIGER interior point\n"
    "to that of the nearest county of at least 250,000 people at the decade's start (0\n"
    "for such a county); a 1990 unit whose own code has no TIGER row (02231 and 02280 of\n"
    "Alaska, split since) takes the centre of its pieces' points weighted by their 2010\n"
    "population. The 1950s also carry the 1960 median age and Black share: values of the\n"
    "decade's END, as the sources have nothing of 1950. The 1959 Gini index is not\n"
    "comparable with those of 1969 and 1979: compare counties within the 1960s only.\n"
    " \"Divorced\" is the NCOVR share of\n"
    "men aged 14 and over who are divorced, in every decade (the 1990s say so in the\n"
    "units).\n"
    "\n"
    "The 1990s carry the 1980s' statistics with the NCOVR values of 1990 (income,\n"
    "poverty and Gini of 1989). From the 2000s on the NCOVR measures end; the 2000s and\n"
    "2010s carry what the later public sources give at the decade's start: the share of\n"
    "adults (25 and over) with a bachelor's degree or more (census 2000; for the 2010s\n"
    "the 2014-18 American Community Survey, the nearest there is, so labelled in the\n"
    "units), births and deaths per 1,000 people (Census estimates, July 2000 - June 2001\n"
    "and July 2010 - June 2011) and, for the 2010s, unemployment (BLS, 2010 average;\n"
    "the 1960s-1990s' \"Unemployment\" is the census's). A statistic measured the same\n"
    "way carries the same label in every decade, so that a model carries over. Population\n"
    "of the 2000s and 2010s is the census count in the boundaries of the Census Bureau's\n"
    "later estimates (its estimates base: Broomfield in Boulder, Clifton Forge in\n"
    "Alleghany, Bedford city in Bedford County from the 2010s), the population the\n"
    "decade's rate is taken of. Homicide, percent urban, divorced and female-headed\n"
    "households have no county source after 1990, and the climate normals none after\n"
    "1941-70: the decades after 1990 keep the same ERS climate and landscape measures.\n"
    "State values: population and growth from the census state rows (2000 and 2010:\n"
    "the sums of the state's counties), density = state\n"
    "population / land area of its counties, every other statistic the mean of the\n"
    "state's counties with data weighted by their population at the decade's start;\n"
    "-999 where no county has data (Alaska and Hawaii for every ERS and NCOVR measure).\n"
    "New statistics are added at the end of a decade's list, so that saved simulations\n"
    "keep pointing at the same statistics.\n"
    "\n";

static const char* const ReportDifferencesWhy =
    "\n"
    "Why these remain: the age term is one straight line for the whole nation, and\n"
    "natural increase also follows fertility and the sex balance, which median age does\n"
    "not show. Apache County, AZ (the Navajo Nation) and Todd County, SD (the Rosebud\n"
    "reservation) had births far above what even their young median age predicts, so\n"
    "the estimate gives them too little natural increase and so too much net migration\n"
    "(too small a loss); Utah County, UT likewise had more births than its age says.\n"
    "Nevada's small mining and ranching counties (Storey, Nye, Pershing,\n"
    "White Pine) hold a few hundred to a few thousand people, many of them men working\n"
    "away from families, and their state's natural increase is set by Las Vegas and\n"
    "Reno; in counties that small a few dozen births or deaths move the rate by ten\n"
    "points. The sample's counties left out (their area is not one county of the data\n"
    "set, or their code is later than 1990):";

static const char* const ReportLacks =
    "## What the sources lack\n"
    "\n"
    "- The published county net-migration series beyond the sample (and the 1950s);\n"
    "  county births and deaths before 2000.\n"
    "- After 1990: homicide, percent urban, divorced, female-headed households, income\n"
    "  inequality, median age and Black share by county; climate normals after 1941-70.\n"
    "- Social and economic measures of 1950 (the 1950s carry the 1960 ones, so\n"
    "  labelled); precipitation.\n"
    "- ERS and NCOVR measures for Alaska and Hawaii; NCOVR for 26 lower-48 counties\n"
    "  (13 Virginia cities, four New York City boroughs, Dukes and Nantucket MA,\n"
    "  San Juan WA, Park MT, Yuma AZ, Valencia NM, Menominee and Shawano WI).\n"
    "- County counts of Alaska for 1950 (only the four judicial divisions) and land\n"
    "  areas for the three Virginia cities merged since 1990 (their areas lie in their\n"
    "  host counties' TIGER areas, which are therefore a little too large).\n"
    "- The Census Bureau's net federal movement of 1990-99 (armed forces and federal\n"
    "  employees moving to and from abroad, a small block of the CO-99-8 file).\n"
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
       "into Park County, Montana (30067): 3141 - 2 = 3139 counties; county index k is the\n"
       "k-th. Kalawao (the former leprosy settlement on Molokai, about 100 people) is part\n"
       "of the county named \"Maui County, HI (with Kalawao)\" in `county.txt`; its own name\n"
       "is kept in `county-aliases.txt`.\n\n";
  s += "Names are spelt as today (the 2010 census, and the renamings since 1990); the 1990\n"
       "census spelling stays in `county-aliases.txt`:\n\n";
  for (int k = 0; k < NumTodayNames; k++) {
    const CountyUnit& u = g.county[g.index_of.at(TodayNames[k].fips)];
    s += dbformat("- %05d %s: %s (%s)\n", u.fips, u.name.c_str(), u.census_name.c_str(), TodayNames[k].note);
  }
  s += "\nVirginia cities merged into their county after 1990: from the decade of the merger\n"
       "on, the county's net migration and population are those of the two together (the\n"
       "later sources count them together) and the city has none:\n\n";
  for (int k = 0; k < NumCityMerges; k++) s += dbformat("- %05d %s\n", CityMerges[k].city, CityMerges[k].note);
  s += "\n";
  s += "Units added into the 1990 unit that holds them (their counts summed into it):\n\n";
  for (int i = 0; i < NumMergeRules; i++)
    s += dbformat("- %s (%s, %s) into %s\n", MergeRules[i].from_name, MergeRules[i].from, MergeRules[i].note,
                  fips_name(g, MergeRules[i].into).c_str());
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
  s += "\nThe TIGER file, the 2017 map and the later Census and ERS files carry later ids,\n"
       "recoded to the 1990 units:\n\n";
  for (int i = 0; i < NumRecodeRules; i++)
    s += dbformat("- %s %s (%s) into %s\n", RecodeRules[i].from, RecodeRules[i].from_name, RecodeRules[i].note,
                  fips_name(g, RecodeRules[i].into).c_str());
  s += dbformat("\n%d rows of the census file end before 1940 and are not used.\n\n", CensusRowsBefore1940);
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

static std::string counts_table(const DecadeTable tables[DB_ALLDECADES]) {
  std::string s = "## Counties (and states) with data, per column\n\n| Column |";
  for (int d = 0; d < DB_ALLDECADES; d++) s += dbformat(" %ds |", 1900 + tables[d].decade);
  s += "\n|---|";
  for (int d = 0; d < DB_ALLDECADES; d++) s += "---|";
  s += "\n";
  std::vector<std::string> labels;  // every decade's, in the order they first appear
  for (int d = DB_NUMDECADES - 1; d >= 0; d--)
    for (const StatColumn& c : tables[d].column)
      if (std::find(labels.begin(), labels.end(), c.label) == labels.end()) labels.push_back(c.label);
  for (int d = DB_NUMDECADES; d < DB_ALLDECADES; d++)
    for (const StatColumn& c : tables[d].column)
      if (std::find(labels.begin(), labels.end(), c.label) == labels.end()) labels.push_back(c.label);
  for (const std::string& label : labels) {
    s += "| " + label + " |";
    for (int d = 0; d < DB_ALLDECADES; d++) {
      const DecadeTable& t = tables[d];
      size_t col = t.column.size();
      for (size_t c = 0; c < t.column.size(); c++)
        if (t.column[c].label == label) col = c;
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
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return t.county[a][0] > t.county[b][0]; });
  std::string s = dbformat("### %ds\n\n| Highest | rate | Lowest | rate |\n|---|---|---|---|\n", 1900 + t.decade);
  for (size_t k = 0; k < 10 && k < order.size(); k++) {
    int hi = order[k], lo = order[order.size() - 1 - k];
    s += dbformat("| %s | %s | %s | %s |\n", g.county[hi].name.c_str(), cat_format(t.county[hi][0], 2).c_str(),
                  g.county[lo].name.c_str(), cat_format(t.county[lo][0], 2).c_str());
  }
  return s + "\n";
}

static std::string recent_section(const RecentReport& r) {
  std::string s = "## The 1990s, 2000s and 2010s\n\n";
  s += "The Census Bureau estimates every county's population each year from its births,\n"
       "deaths and migration (the components of change). From these sources:\n\n"
       "- **2000s, 2010s:** NM = P(end) - P(start) - (births - deaths), each county's own\n"
       "  births and deaths of April 2000 to July 2009 (April 2010 to July 2019) and three\n"
       "  quarters of the following year's (July 2009 - July 2010 of the 2009 estimates; July\n"
       "  2019 - July 2020 of the 2020 ones), to reach the next April; P(start) the Census Bureau's\n"
       "  estimates base (the census count in the boundaries of its later estimates),\n"
       "  P(end) the next census (2010; for 2020 the base of the 2021 estimates, the 2020\n"
       "  census). This is the Census Bureau's own net migration, closed on the census.\n"
       "- **1990s:** the Census Bureau's net international plus net domestic migration of\n"
       "  April 1990 to July 1999, plus three quarters of the last year's (births and deaths\n"
       "  are not among the sources). These estimates miss much of what the 2000 census\n"
       "  found on top of them, so the published state totals, which close on the census,\n"
       "  are far larger (below). The county figure is a mix:\n";
  s += dbformat("  %.2f x the Census figure shifted to the state total + %.2f x the residual method\n", 1 - Blend1990s,
                Blend1990s);
  s += dbformat("  with state and age as for the 1980s (1990 median age, b = %.3f per year).\n",
                100 * r.decade[0].slope);
  s += "\nIn every decade the counties of a state are then shifted together (in proportion to\n"
       "their starting population) so that they add up to the published state total.\n\n"
       "| Decade | Census county figures against the state totals | Shift per county, RMS (points) |\n"
       "|---|---|---|\n";
  for (int k = 0; k < 3; k++)
    s += dbformat("| %ds | %.1f %% apart | %.2f |\n", db_decade_year(DB_NUMDECADES + k), 100 * r.decade[k].adjust_share,
                  r.decade[k].adjust_rmse);
  int same_weight = 0;
  for (double w : r.decade[0].weight_cv) same_weight += w == Blend1990s;
  s += "\nAgainst the published county rows of the sample (percentage points of the starting\n"
       "population). The 1990s are cross-validated by leaving out one state at a time: the\n"
       "age slope and the weight of the mix (the best of 0, 0.25, 0.5, 0.75 and 1) are\n";
  s += dbformat(
      "fitted on the other states' counties (the weight comes out %.2f for %d of the %zu\n"
      "counties).\n\n",
      Blend1990s, same_weight, r.decade[0].weight_cv.size());
  s += "| Decade | Figures | Counties (states) | RMSE | Median abs. error | Spearman | Same class |\n"
       "|---|---|---|---|---|---|---|\n";
  auto row = [&](int k, const char* what, const Accuracy& a) {
    s += dbformat("| %ds | %s | %d (%d) | %.2f | %.2f | %.3f | %.0f %% |\n", db_decade_year(DB_NUMDECADES + k), what,
                  a.n, r.decade[k].states, a.rmse, a.median_abs, a.spearman, 100 * a.same_class);
  };
  row(0, "the data set's (the mix)", r.decade[0].built);
  row(0, "Census figures shifted to the state totals", r.decade[0].census);
  row(0, "residual method with state and age", r.decade[0].age);
  row(1, "the data set's (Census residual)", r.decade[1].built);
  row(2, "the data set's (Census residual)", r.decade[2].built);
  s += "\nThe 2000s and 2010s figures agree with the published ones to a few tenths of a\n"
       "point: both are residuals of the same censuses; the APL works them out by age\n"
       "group. The sample's counties left out of the 1990s comparison (another area):";
  for (size_t k = 0; k < r.other_areas.size(); k++) s += dbformat("%s %s", k ? "," : "", r.other_areas[k].c_str());
  s += r.other_areas.empty() ? " none.\n" : ".\n";
  s += "\n### The published series and the census counts\n\n"
       "The published figures come with each state's expected population at the decade's\n"
       "end; expected population plus net migrants should be the census count at the end.\n"
       "Summed over the states:\n\n"
       "| Decade | Expected + migrants | Census at the end | Difference |\n|---|---|---|---|\n";
  for (int d = 1; d < DB_ALLDECADES; d++)
    s += dbformat("| %ds | %.0f | %.0f | %+.2f million |\n", db_decade_year(d), r.published_end[d], r.census_end[d],
                  (r.published_end[d] - r.census_end[d]) / 1e6);
  s += "\nIn the 1970s and 1980s the published series does not close against the census\n"
       "counts used here (by millions, in opposite directions); the state rates use the\n"
       "published net migrants as they are, of the census count at the decade's start.\n\n";
  return s;
}

static std::string accuracy_row(const char* what, int d, const Accuracy& a, int states) {
  return dbformat("| %ds | %s | %d (%d) | %.2f | %.2f | %.3f | %.0f %% |\n", 1950 + 10 * d, what, a.n, states, a.rmse,
                  a.median_abs, a.spearman, 100 * a.same_class);
}

static std::string migration_section(const Geography& g, const MigrationReport& m) {
  std::string s = "\n### The fit\n\n";
  s += "b is fitted per decade by least squares (with an intercept) on the sample's counties:\n"
       "their natural increase implied by the published county figure, minus the state's,\n"
       "against their median age minus the state's. Natural increase per year of median age\n"
       "above the state's, in percentage points of the starting population:\n\n"
       "| Decade | b | fitted on counties |\n|---|---|---|\n";
  for (int d = 1; d < DB_NUMDECADES; d++)
    s += dbformat("| %ds | %.3f | %d |\n", 1950 + 10 * d, 100 * m.slope[d], m.cv[d].n);
  s += dbformat("| 1950s | %.3f | (the 1960s' b) |\n", 100 * m.slope[0]);
  s += "\n### Accuracy against the published county figures\n\n"
       "Cross-validated by leaving out one state at a time: each state's sample counties are\n"
       "estimated with b fitted on the other states' counties only (the state totals are\n"
       "published, so they are used as in the build). Errors in percentage points of the\n"
       "starting population; Spearman: rank correlation; same class: share of counties in\n"
       "the same of the decade map's five colour classes (class limits of the built county\n"
       "rates). For comparison: the state's natural increase for all its counties (no age\n"
       "term, nothing fitted), and the previous estimate, the national rate r for every county.\n\n"
       "| Decade | Estimate | Counties (states) | RMSE | Median abs. error | Spearman | Same class |\n"
       "|---|---|---|---|---|---|---|\n";
  for (int d = 1; d < DB_NUMDECADES; d++) {
    s += accuracy_row("state and age, cross-validated", d, m.cv[d], m.sample_states[d]);
    s += accuracy_row("state only, no age term", d, m.state_only[d], m.sample_states[d]);
    s += accuracy_row("national rate", d, m.national[d], m.sample_states[d]);
  }
  s += "\n### The ten largest remaining differences (cross-validated)\n\n"
       "| County | Decade | Estimate | Published | Population at start | Median age - state's |\n"
       "|---|---|---|---|---|---|\n";
  for (const Difference& x : m.largest) {
    const CountyUnit& u = g.county[x.county];
    s += dbformat("| %s | %ds | %.2f | %.2f | %.0f | %s |\n", u.name.c_str(), 1950 + 10 * x.decade, x.estimate,
                  x.published, u.pop[x.decade + 1],
                  x.age_gap == DB_MISSING ? "-" : dbformat("%+.1f", x.age_gap).c_str());
  }
  s += ReportDifferencesWhy;
  for (size_t k = 0; k < m.other_areas.size(); k++) s += dbformat("%s %s", k ? "," : "", m.other_areas[k].c_str());
  s += dbformat(" (%zu of %d rows).\n", m.other_areas.size(), m.sample_rows);
  s += "\n### Natural increase of the states (percent of the starting population)\n\n"
       "| State | 1950s (estimated) | 1960s | 1970s | 1980s |\n|---|---|---|---|---|\n";
  for (int code = 1; code <= DB_NUMSTATES; code++) {
    if (!g.state[code].real) continue;
    s += "| " + g.state[code].name;
    for (int d = 0; d < DB_NUMDECADES; d++) s += dbformat(" | %.2f", 100 * m.state_ni[d][code]);
    s += " |\n";
  }
  return s + "\n";
}

std::string report_write(const Geography& g, const DecadeTable tables[DB_ALLDECADES], const MapRaster& raster,
                         const MigrationReport& migration, const RecentReport& recent) {
  std::string s = dbformat(ReportHead, StateColorName);
  for (int d = 0; d < DB_NUMDECADES; d++)
    s += dbformat("| %ds | %.1f | %.1f | %ld | %.3f |\n", 1950 + 10 * d, DecadeVitals[d].births, DecadeVitals[d].deaths,
                  DecadeVitals[d].start, NaturalIncrease[d]);
  s += migration_section(g, migration);
  s += recent_section(recent);
  s += ReportMethodTail;
  for (int d = 0; d < DB_ALLDECADES; d++) {
    const DecadeTable& t = tables[d];
    s += dbformat("%ds: ", 1900 + t.decade);
    for (size_t k = 1; k < t.column.size(); k++)
      s += dbformat("%s%s (%s)", k > 1 ? ", " : "", t.column[k].label.c_str(), t.column[k].units.c_str());
    s += ".\n\n";
  }
  s += county_set(g, raster);
  s += counts_table(tables);
  s += "## Ten highest and lowest net-migration rates (counties, percent)\n\n";
  for (int d = 0; d < DB_ALLDECADES; d++) s += extremes(g, tables[d]);
  s += ReportLacks;
  return s;
}
