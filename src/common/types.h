// Types shared by every layer of the program.
#pragma once

#include <cstdint>

// A path or file name: 80 characters and the terminator.
constexpr int BIGSTRING_LEN = 81;
typedef char BigString[BIGSTRING_LEN];

// Which geography a data set covers.
enum Division { CITY = 0, COUNTY = 1, STATE = 2 };

// Number of county positions; states use the first NUM_STATES of the same arrays.
constexpr int NUM_COUNTIES = 3139;
constexpr int NUM_STATES = 56;

// The no-data marker of data files and score arrays, compared exactly.
constexpr double NO_DATA = -999.0;

// Screen-dump formats.
enum GraphicsFileType { NO_FILE = 0, BMP_16 = 1, PS_GRAY = 2, PS_COLOR = 3, GIF_16 = 4, PNG_256 = 5 };

// Surface colour modes.
enum GraphicsModeType { G640x480x16 = 16, G640x480x256 = 256 };
