// The data report, data/DBASE/README.md, written from the built tables.
#pragma once

#include <string>

#include "catalogue.h"
#include "mappicture.h"
#include "netmigration.h"
#include "recent.h"

std::string report_write(const Geography& g, const DecadeTable tables[DB_ALLDECADES], const MapRaster& raster,
                         const MigrationReport& migration, const RecentReport& recent);
