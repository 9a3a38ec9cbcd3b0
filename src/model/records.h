// The model's fixed-layout records and their little-endian byte images.
// Simulation files store these records raw, so the byte images are binding;
// in memory the records are plain structs and only the codecs know offsets.
#pragma once

#include <cstdint>

// [SECTION] Sizes of the byte images
constexpr int STATNAMEREC_BYTES = 100;
constexpr int RANK_BYTES = 44;
constexpr int MODELSTRUCT_BYTES = 36;
constexpr int DECADEMIG_BYTES = 16;

constexpr int STAT_TEXT_LEN = 20;  // label and units: 19 characters and the terminator

// [SECTION] Records
// One statistic of the catalogue.
struct Statnamerec {
  char slabel[STAT_TEXT_LEN];  // label, terminated
  char units[STAT_TEXT_LEN];   // units text, terminated
  char file[3];                // always empty
  unsigned char county_act;    // 1: entry of a county catalogue (bit 0 of byte 43)
  unsigned char state_act;     // 1: entry of a state catalogue (bit 1)
  unsigned char hasflag;       // reserved (bit 2)
  unsigned char hasa;          // reserved (bit 3)
  double cntymin, cntymax;     // range over the counties
  double stmin, stmax;         // range over the states
  double cntymean, stmean;     // means
  double value;                // reserved
};

// One slot of the pull window.
struct Rank {
  int32_t stat;   // catalogue index, -1 for an empty slot
  double target;  // target slider position, 0..1 of the statistic's range
  double min, max;
  double weight;    // importance slider position, 0..1
  int32_t targpos;  // target knob, pixels
  int32_t imppos;   // importance knob, pixels
};

// One chosen statistic as the model sees it.
struct Modelstruct {
  int32_t stat;  // catalogue index; -1 ends the list
  double min;    // catalogue range for the current geography
  double max;
  double target;  // in the statistic's own units
  double weight;  // importance, 0..1
};

// Range of the decade's net migration column (type name as stored).
struct CountyMigrationStruct {
  double max;
  double min;
};

// [SECTION] Codecs: out / in hold exactly the record's byte image
void encode_statnamerec(const Statnamerec* rec, unsigned char* out);
void decode_statnamerec(const unsigned char* in, Statnamerec* rec);
void encode_rank(const Rank* rec, unsigned char* out);
void decode_rank(const unsigned char* in, Rank* rec);
void encode_modelstruct(const Modelstruct* rec, unsigned char* out);
void decode_modelstruct(const unsigned char* in, Modelstruct* rec);
void encode_decademig(const CountyMigrationStruct* rec, unsigned char* out);
void decode_decademig(const unsigned char* in, CountyMigrationStruct* rec);
