// Byte layout of a simulation file: a head, the catalogue of n records of
// 100 bytes, the fixed fields at the offsets below (from A = 8 + 100 n) and
// the window-state block.
#pragma once

constexpr long SIM_FIXED_BYTES = 57443;  // the fixed part without the catalogue
constexpr long SIM_HEAD_BYTES = 8;       // Savemsg, n

// Offsets after the catalogue (A = 8 + 100 n).
enum SimOffset : long {
  OFF_DATATYPE = 0,
  OFF_VARSTATS = 4,
  OFF_SAVESTATS = 224,
  OFF_DRAWPULLS = 444,
  OFF_DATALOADED = 448,
  OFF_MODELRUN = 452,
  OFF_STATEBORDER = 456,
  OFF_NUMRANKSTATS = 460,
  OFF_DECADECOLORS = 464,
  OFF_MODELCOLORS = 3603,
  OFF_MODELVALUES = 6742,
  OFF_DECADEVALUES = 31854,
  OFF_MODELSTATS = 56966,
  OFF_DECADEMIG = 57326,
  OFF_KHAT = 57342,
  OFF_DECADESTRING = 57350,
  OFF_DECADENUMBER = 57431,
  OFF_WINDOWS = 57435,
};

// The pinned place rides in the last of the ten model entries, which the
// model never reads (it takes the first five): stat PIN_MARK, min the
// position, max the geography. Older files hold an unused entry there, and
// older programs read past it.
constexpr int PIN_ENTRY = 9;
constexpr int PIN_MARK = 0x214E4950;  // "PIN!", beyond any catalogue index
