// Byte images of the model's records: little-endian, packed, field by field.
#include "model/records.h"

#include <cstring>

#include "io/bytes.h"

// [SECTION] Statnamerec
void encode_statnamerec(const Statnamerec* rec, unsigned char* out) {
  // The texts are copied at full width, bytes after the terminator included, and fill 20 + 20 + 3
  // = 43 bytes, so the flags land in byte 43.
  std::memcpy(out + 0, rec->slabel, STAT_TEXT_LEN);
  std::memcpy(out + 20, rec->units, STAT_TEXT_LEN);
  std::memcpy(out + 40, rec->file, 3);
  // Masking each flag to its lowest bit keeps a larger value out of its neighbour's bit;
  // county_act and hasa set alone give 1 | 8 = 9.
  out[43] = (unsigned char)((rec->county_act & 1) | (rec->state_act & 1) << 1 | (rec->hasflag & 1) << 2 |
                            (rec->hasa & 1) << 3);
  // Seven doubles follow, 8 bytes apart; the last starts at 92 and ends the image at
  // STATNAMEREC_BYTES.
  le_put_f64(out + 44, rec->cntymin);
  le_put_f64(out + 52, rec->cntymax);
  le_put_f64(out + 60, rec->stmin);
  le_put_f64(out + 68, rec->stmax);
  le_put_f64(out + 76, rec->cntymean);
  le_put_f64(out + 84, rec->stmean);
  le_put_f64(out + 92, rec->value);
}

void decode_statnamerec(const unsigned char* in, Statnamerec* rec) {
  std::memcpy(rec->slabel, in + 0, STAT_TEXT_LEN);
  std::memcpy(rec->units, in + 20, STAT_TEXT_LEN);
  std::memcpy(rec->file, in + 40, 3);
  // Texts from a file may lack their terminator.
  rec->slabel[STAT_TEXT_LEN - 1] = '\0';
  rec->units[STAT_TEXT_LEN - 1] = '\0';
  rec->file[2] = '\0';
  // Bits 4 to 7 are ignored here, so decoding and encoding again clears them.
  rec->county_act = in[43] & 1;
  rec->state_act = (in[43] >> 1) & 1;
  rec->hasflag = (in[43] >> 2) & 1;
  rec->hasa = (in[43] >> 3) & 1;
  rec->cntymin = le_get_f64(in + 44);
  rec->cntymax = le_get_f64(in + 52);
  rec->stmin = le_get_f64(in + 60);
  rec->stmax = le_get_f64(in + 68);
  rec->cntymean = le_get_f64(in + 76);
  rec->stmean = le_get_f64(in + 84);
  rec->value = le_get_f64(in + 92);
}

// [SECTION] Rank
void encode_rank(const Rank* rec, unsigned char* out) {
  // The doubles start right after the 4-byte stat, at offset 4. A struct in memory may have
  // padding there, so copying it whole would not give this image.
  le_put_i32(out + 0, rec->stat);
  le_put_f64(out + 4, rec->target);
  le_put_f64(out + 12, rec->min);
  le_put_f64(out + 20, rec->max);
  le_put_f64(out + 28, rec->weight);
  le_put_i32(out + 36, rec->targpos);
  le_put_i32(out + 40, rec->imppos);
}

void decode_rank(const unsigned char* in, Rank* rec) {
  rec->stat = le_get_i32(in + 0);
  rec->target = le_get_f64(in + 4);
  rec->min = le_get_f64(in + 12);
  rec->max = le_get_f64(in + 20);
  rec->weight = le_get_f64(in + 28);
  rec->targpos = le_get_i32(in + 36);
  rec->imppos = le_get_i32(in + 40);
}

// [SECTION] Modelstruct
void encode_modelstruct(const Modelstruct* rec, unsigned char* out) {
  // The range comes before the target here, while a Rank image has the target first, so the two
  // layouts cannot stand in for each other.
  le_put_i32(out + 0, rec->stat);
  le_put_f64(out + 4, rec->min);
  le_put_f64(out + 12, rec->max);
  le_put_f64(out + 20, rec->target);
  le_put_f64(out + 28, rec->weight);
}

void decode_modelstruct(const unsigned char* in, Modelstruct* rec) {
  rec->stat = le_get_i32(in + 0);
  rec->min = le_get_f64(in + 4);
  rec->max = le_get_f64(in + 12);
  rec->target = le_get_f64(in + 20);
  rec->weight = le_get_f64(in + 28);
}

// [SECTION] CountyMigrationStruct
void encode_decademig(const CountyMigrationStruct* rec, unsigned char* out) {
  // The maximum is stored first; swapping the two offsets here or in the decoder would turn the
  // range of existing files around.
  le_put_f64(out + 0, rec->max);
  le_put_f64(out + 8, rec->min);
}

void decode_decademig(const unsigned char* in, CountyMigrationStruct* rec) {
  rec->max = le_get_f64(in + 0);
  rec->min = le_get_f64(in + 8);
}
