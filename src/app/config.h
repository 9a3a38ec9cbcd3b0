// The reader of "config.rck": fills the configuration record at start-up.
#pragma once

#include "common/settings.h"
#include "common/types.h"
#include "io/reader.h"

// Reads Home + Config_name into the configuration record. A folder or file
// value is joined to Home unless it is an absolute path.
void configure();
int config_reader(char* buffer, ReaderStatusType status, void* data);
