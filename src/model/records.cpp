// Byte images of the model's records: little-endian, packed, field by field.
#include "model/records.h"

#include <cstring>

// [SECTION] Scalars
static void put_i32(unsigned char* p, int32_t v) {
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; i++) p[i] = (unsigned char)(u >> (8 * i));
}

static int32_t get_i32(const unsigned char* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; i++) u |= (uint32_t)p[i] << (8 * i);
  return (int32_t)u;
}

static void put_f64(unsigned char* p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; i++) p[i] = (unsigned char)(u >> (8 * i));
}

static double get_f64(const unsigned char* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; i++) u |= (uint64_t)p[i] << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

// [SECTION] Statnamerec
void encode_statnamerec(const Statnamerec* rec, unsigned char* out) {
  std::memcpy(out + 0, rec->slabel, STAT_TEXT_LEN);
  std::memcpy(out + 20, rec->units, STAT_TEXT_LEN);
  std::memcpy(out + 40, rec->file, 3);
  out[43] = (unsigned char)((rec->county_act & 1) | (rec->state_act & 1) << 1 | (rec->hasflag & 1) << 2 |
                            (rec->hasa & 1) << 3);
  put_f64(out + 44, rec->cntymin);
  put_f64(out + 52, rec->cntymax);
  put_f64(out + 60, rec->stmin);
  put_f64(out + 68, rec->stmax);
  put_f64(out + 76, rec->cntymean);
  put_f64(out + 84, rec->stmean);
  put_f64(out + 92, rec->value);
}

void decode_statnamerec(const unsigned char* in, Statnamerec* rec) {
  std::memcpy(rec->slabel, in + 0, STAT_TEXT_LEN);
  std::memcpy(rec->units, in + 20, STAT_TEXT_LEN);
  std::memcpy(rec->file, in + 40, 3);
  // Texts from a file may lack their terminator.
  rec->slabel[STAT_TEXT_LEN - 1] = '\0';
  rec->units[STAT_TEXT_LEN - 1] = '\0';
  rec->file[2] = '\0';
  rec->county_act = in[43] & 1;
  rec->state_act = (in[43] >> 1) & 1;
  rec->hasflag = (in[43] >> 2) & 1;
  rec->hasa = (in[43] >> 3) & 1;
  rec->cntymin = get_f64(in + 44);
  rec->cntymax = get_f64(in + 52);
  rec->stmin = get_f64(in + 60);
  rec->stmax = get_f64(in + 68);
  rec->cntymean = get_f64(in + 76);
  rec->stmean = get_f64(in + 84);
  rec->value = get_f64(in + 92);
}

// [SECTION] Rank
void encode_rank(const Rank* rec, unsigned char* out) {
  put_i32(out + 0, rec->stat);
  put_f64(out + 4, rec->target);
  put_f64(out + 12, rec->min);
  put_f64(out + 20, rec->max);
  put_f64(out + 28, rec->weight);
  put_i32(out + 36, rec->targpos);
  put_i32(out + 40, rec->imppos);
}

void decode_rank(const unsigned char* in, Rank* rec) {
  rec->stat = get_i32(in + 0);
  rec->target = get_f64(in + 4);
  rec->min = get_f64(in + 12);
  rec->max = get_f64(in + 20);
  rec->weight = get_f64(in + 28);
  rec->targpos = get_i32(in + 36);
  rec->imppos = get_i32(in + 40);
}

// [SECTION] Modelstruct
void encode_modelstruct(const Modelstruct* rec, unsigned char* out) {
  put_i32(out + 0, rec->stat);
  put_f64(out + 4, rec->min);
  put_f64(out + 12, rec->max);
  put_f64(out + 20, rec->target);
  put_f64(out + 28, rec->weight);
}

void decode_modelstruct(const unsigned char* in, Modelstruct* rec) {
  rec->stat = get_i32(in + 0);
  rec->min = get_f64(in + 4);
  rec->max = get_f64(in + 12);
  rec->target = get_f64(in + 20);
  rec->weight = get_f64(in + 28);
}

// [SECTION] CountyMigrationStruct
void encode_decademig(const CountyMigrationStruct* rec, unsigned char* out) {
  put_f64(out + 0, rec->max);
  put_f64(out + 8, rec->min);
}

void decode_decademig(const unsigned char* in, CountyMigrationStruct* rec) {
  rec->max = get_f64(in + 0);
  rec->min = get_f64(in + 8);
}
