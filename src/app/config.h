// The reader of "config.rck": fills the configuration record at start-up.
#pragma once

#include "common/settings.h"
#include "common/types.h"
#include "io/reader.h"

void configure();
int config_reader(char* buffer, ReaderStatusType status, void* data);
