// Little-endian numbers in byte buffers, the same on any host: the byte
// images of records, simulation files and picture files.
#pragma once

#include <cstdint>
#include <cstring>

inline void le_put_i32(unsigned char* p, int32_t v) {
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; i++) p[i] = (unsigned char)(u >> (8 * i));
}

inline int32_t le_get_i32(const unsigned char* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; i++) u |= (uint32_t)p[i] << (8 * i);
  return (int32_t)u;
}

inline void le_put_f64(unsigned char* p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; i++) p[i] = (unsigned char)(u >> (8 * i));
}

inline double le_get_f64(const unsigned char* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; i++) u |= (uint64_t)p[i] << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}
