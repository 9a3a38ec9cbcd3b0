// Land area, climate and landscape, and the social and economic measures per county.
#pragma once

#include <map>
#include <string>

#include "geography.h"

// ERS measures in CountyUnit::ers, in this order.
enum { ERS_JANTEMP, ERS_JANSUN, ERS_JULTEMP, ERS_JULHUM, ERS_TOPO, ERS_WATER, ERS_AMENITY };
// NCOVR measures in CountyUnit::ncovr[decade], in this order.
enum { NC_UNEMP, NC_MEDAGE, NC_INCOME, NC_POVERTY, NC_BLACK, NC_GINI, NC_FEMHEAD, NC_DIVORCED, NC_HOMICIDE };

// Each reader fills its fields of g->county; rows of later or merged units go to
// their 1990 unit (land area) or are left out (measures of a merged unit: the
// holder keeps its own); a code outside the county set fails.
void attr_read_land_area(const std::string& path, Geography* g);
// A unit whose own code has no TIGER row (it was split later) gets the centre
// of its pieces' interior points weighted by their population (piece code ->
// persons); a unit with a row of its own keeps that row's point.
void attr_weight_points(const std::map<int, double>& piece_pop, Geography* g);
void attr_read_amenities(const std::string& path, Geography* g);
void attr_read_ncovr(const std::string& path, Geography* g);
