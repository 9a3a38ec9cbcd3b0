// Run-length encoded map pictures: every pixel is a 16-bit code (0 background,
// otherwise a county or state number plus one). Pictures stay encoded in memory
// and rows are decoded on demand.
#pragma once

#include <cstdint>
#include <cstdio>

// Tags: "RUN" and a kind byte, read as a little-endian 32-bit number.
constexpr uint32_t VLPIC_TAG_84 = 0x844E5552;  // 1-byte runs: length nibble, 4-bit code
constexpr uint32_t VLPIC_TAG_88 = 0x884E5552;  // length byte, 8-bit code
constexpr uint32_t VLPIC_TAG_8C = 0x8C4E5552;  // 16-bit word: length in top 4 bits, 12-bit code
constexpr uint32_t VLPIC_TAG_90 = 0x904E5552;  // length byte, 16-bit code

constexpr uint16_t VLPIC_OUTSIDE = 0xFFFF;  // code of a position outside the picture

struct VLPicture {
  uint32_t tag;
  int runsize;  // bytes per run
  uint16_t rows;
  uint16_t cols;
  uint16_t* rowvec;  // rows + 1 entries: 0, then each row's byte count
  unsigned char* codes;
  long codesize;  // bytes of codes in the caller's block; rows never reach past it
};

// Colour callbacks: a palette index for a code.
typedef unsigned char (*VLpictcolorfunc)(uint16_t code, int col, int row, int subcol);
typedef unsigned char (*VLfilecolorfunc)(uint16_t code);

uint16_t twiddled_short(const unsigned char* p);
int fread_short(void* ptr, FILE* file);
int fread_long(void* ptr, FILE* file);
int twiddle_long(void* ptr);

// Loads a picture into mem (file size - 8 bytes). 1 on success, 0 on any failure.
int VLinitpic(FILE* fp, VLPicture* pict, unsigned char* mem);
// VLinitpic that says why: null on success, else what is wrong with the file.
const char* VLloadpic(FILE* fp, VLPicture* pict, unsigned char* mem);
// What a picture of a map must hold beyond sound rows: no bytes after the
// last row, no code above max_code, and every code c of 1..max_code with
// wanted[c] (wanted: max_code + 1 entries, or null for none). Null when it
// does, else what is wrong: a picture damaged on the disk draws a wrong map.
const char* VLcheckpic(const VLPicture* pic, int max_code, const char* wanted);
void getnextrun(uint32_t tag, const unsigned char* ptr, unsigned int* runlength, uint16_t* val);
void VLgetpixel(const VLPicture* pic, int x, int y, uint16_t* buff, int n);

void VLgetfilepictspecs(FILE* fp, int* n_rows_p, int* n_cols_p);
void VLgetfilepixel(FILE* fp, int x, int y, uint16_t* buff, int n);

// Module internals shared by the decoder and the drawing code.
int VLpic_runsize(uint32_t tag);                             // 0 for an unknown tag
long VLpic_row_offset(const VLPicture* pic, int y);          // offset of row y in codes
uint32_t VLpic_read_header(FILE* fp, int* rows, int* cols);  // fatal on a short file
void VLpic_seek_row(FILE* fp, int y, const char* who);       // after the header
void VLpic_read_run(FILE* fp, uint32_t tag, unsigned int* len, uint16_t* code);
