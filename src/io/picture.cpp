// Map pictures: loading, row decoding and drawing, from memory or from a file.
#include "io/picture.h"

#include <cstring>
#include <vector>

#include "io/log.h"
#include "io/reader.h"

// [SECTION] Byte order

static bool host_is_big_endian() {
  // On a little-endian host the low byte of 1 comes first in memory, so first is 1; on a
  // big-endian host it is 0.
  const uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 0;
}

static void reverse_bytes(unsigned char* p, int n) {
  for (int i = 0; i < n / 2; i++) {
    unsigned char t = p[i];
    p[i] = p[n - 1 - i];
    p[n - 1 - i] = t;
  }
}

// Built from single bytes, so it needs neither alignment nor a byte swap: 0x34 0x12 gives 0x1234
// on either kind of host.
uint16_t twiddled_short(const unsigned char* p) { return (uint16_t)(p[0] + 256 * p[1]); }

// Reads a little-endian 16-bit number into host order; 0 on a short read, when ptr may hold one
// byte of it, unswapped.
int fread_short(void* ptr, FILE* file) {
  if (fread(ptr, 1, 2, file) != 2) return 0;
  if (host_is_big_endian()) reverse_bytes((unsigned char*)ptr, 2);
  return 1;
}

int fread_long(void* ptr, FILE* file) {
  if (fread(ptr, 1, 4, file) != 4) return 0;
  return twiddle_long(ptr);
}

int twiddle_long(void* ptr) {
  if (host_is_big_endian()) reverse_bytes((unsigned char*)ptr, 4);
  return 1;
}

// [SECTION] Runs

int VLpic_runsize(uint32_t tag) {
  switch (tag) {
    case VLPIC_TAG_84: return 1;
    case VLPIC_TAG_88:
    case VLPIC_TAG_8C: return 2;
    case VLPIC_TAG_90: return 3;
    default: return 0;
  }
}

// Decodes the one run at ptr, which must have VLpic_runsize(tag) readable bytes. A stored length
// of 0 stands for one more than the field can hold, so a run of a known tag covers at least one
// pixel. An unknown tag gives length 0 and code 0.
void getnextrun(uint32_t tag, const unsigned char* ptr, unsigned int* runlength, uint16_t* val) {
  unsigned int len = 0;
  uint16_t code = 0;
  switch (tag) {
    case VLPIC_TAG_84:
      // 0x35 is three pixels of code 5; 0x05 is sixteen of them.
      len = ptr[0] >> 4;
      code = ptr[0] & 0x0F;
      if (len == 0) len = 16;
      break;
    case VLPIC_TAG_88:
      len = ptr[0];
      code = ptr[1];
      if (len == 0) len = 256;
      break;
    case VLPIC_TAG_8C: {
      // Bytes 0x2C 0x31 make the word 0x312C: three pixels of code 0x12C, that is 300.
      uint16_t w = twiddled_short(ptr);
      len = w >> 12;
      code = w & 0x0FFF;
      if (len == 0) len = 16;
      break;
    }
    case VLPIC_TAG_90:
      len = ptr[0];
      code = twiddled_short(ptr + 1);
      if (len == 0) len = 256;
      break;
    default: break;
  }
  *runlength = len;
  *val = code;
}

// Offset of row y's codes within pic->codes.
long VLpic_row_offset(const VLPicture* pic, int y) {
  long off = 0;
  for (int r = 1; r <= y; r++) off += pic->rowvec[r];
  return off;
}

// [SECTION] Held pictures

// Every row must hold whole runs that add up to exactly cols, inside the block.
static int rows_are_sound(const VLPicture* pic) {
  long off = 0;
  for (int r = 0; r < pic->rows; r++) {
    long nbytes = pic->rowvec[r + 1];
    // Checked before the row is decoded, so that getnextrun never reads a partial run or bytes
    // past the block.
    if (nbytes % pic->runsize != 0 || off + nbytes > pic->codesize) return 0;
    long covered = 0;
    for (long b = 0; b < nbytes; b += pic->runsize) {
      unsigned int len;
      uint16_t code;
      getnextrun(pic->tag, pic->codes + off + b, &len, &code);
      covered += len;
    }
    if (covered != pic->cols) return 0;
    off += nbytes;
  }
  return 1;
}

const char* VLloadpic(FILE* fp, VLPicture* pict, unsigned char* mem) {
  uint32_t tag;
  uint16_t rows, cols;
  rewind(fp);
  if (!fread_long(&tag, fp)) return "shorter than its header";
  if (VLpic_runsize(tag) == 0) return "not a run-length picture (unknown tag)";
  if (!fread_short(&rows, fp) || !fread_short(&cols, fp)) return "shorter than its header";
  // The 8 header bytes are the tag, rows and cols. VLfilesize puts the file position back, so the
  // fread below goes on right after them.
  long size = VLfilesize(fp) - 8;
  long vecbytes = 2L * (rows + 1);
  if (mem == nullptr) return "no memory for the picture";
  if (size < vecbytes) return "shorter than its row table";
  if ((long)fread(mem, 1, (size_t)size, fp) != size) return "a read error";
  // The first table word is the file offset of row 0: 8 header bytes plus 2 * (rows + 1) table
  // bytes. With 3 rows that is 16.
  if (twiddled_short(mem) != 10 + 2 * rows) return "a row table that does not start after the header";

  // The table is turned into host order in place, each word read before it is overwritten. rowvec
  // and codes both point into mem, so mem must outlive the picture.
  uint16_t* vec = (uint16_t*)(void*)mem;
  for (int r = 1; r <= rows; r++) vec[r] = twiddled_short(mem + 2 * r);
  vec[0] = 0;

  VLPicture p;
  p.tag = tag;
  p.runsize = VLpic_runsize(tag);
  p.rows = rows;
  p.cols = cols;
  p.rowvec = vec;
  p.codes = mem + vecbytes;
  p.codesize = size - vecbytes;
  // The caller's pict is written only after this check; on failure it keeps its old contents,
  // though mem may have been overwritten.
  if (!rows_are_sound(&p)) return "a row whose runs do not make its width or run past the file";
  *pict = p;
  return nullptr;
}

int VLinitpic(FILE* fp, VLPicture* pict, unsigned char* mem) { return VLloadpic(fp, pict, mem) == nullptr; }

const char* VLcheckpic(const VLPicture* pic, int max_code, const char* wanted) {
  long used = 0;
  // The row check at loading only keeps the rows from running past the block; equality here also
  // rules out spare bytes.
  for (int r = 1; r <= pic->rows; r++) used += pic->rowvec[r];
  if (used != pic->codesize) return "bytes after its last row";
  std::vector<bool> seen((size_t)max_code + 1, false);
  for (long b = 0; b < used; b += pic->runsize) {
    unsigned int len;
    uint16_t code;
    getnextrun(pic->tag, pic->codes + b, &len, &code);
    // Tested before seen is indexed, as it has entries for 0 to max_code only.
    if (code > max_code) return "a place number past the last place";
    seen[code] = true;
  }
  if (wanted)
    for (int c = 1; c <= max_code; c++)
      if (wanted[c] && !seen[c]) return "a place that is missing from the map";
  return nullptr;
}

// Fills all n entries of buff with the codes from column x of row y rightwards; positions past the
// row's end, or all of them when the start is outside, get VLPIC_OUTSIDE.
void VLgetpixel(const VLPicture* pic, int x, int y, uint16_t* buff, int n) {
  if (n <= 0) return;
  if (x < 0 || y < 0 || x >= pic->cols || y >= pic->rows) {
    for (int k = 0; k < n; k++) buff[k] = VLPIC_OUTSIDE;
    return;
  }
  const unsigned char* run = pic->codes + VLpic_row_offset(pic, y);
  const unsigned char* end = run + pic->rowvec[y + 1];
  unsigned int len = 0;
  uint16_t code = 0;
  long count = 0;
  while (run < end) {  // skip the runs that end at or before column x
    getnextrun(pic->tag, run, &len, &code);
    if (count + (long)len > x) break;
    count += len;
    run += pic->runsize;
  }
  // With runs of 3 and 5 pixels and x = 4, the first is skipped (count = 3) and 3 + 5 - 4 = 4
  // pixels of the second remain.
  long left = count + len - x;  // rest of the run that covers x
  int k = 0;
  while (k < n && run < end) {
    const long take = left < n - k ? left : n - k;
    for (long t = 0; t < take; t++) buff[k + t] = code;
    k += (int)(take > 0 ? take : 0);
    run += pic->runsize;
    if (run < end) {
      getnextrun(pic->tag, run, &len, &code);
      left = len;
    }
  }
  while (k < n) buff[k++] = VLPIC_OUTSIDE;
}

// [SECTION] Pictures read straight from a file

uint32_t VLpic_read_header(FILE* fp, int* rows, int* cols) {
  uint32_t tag;
  uint16_t r, c;
  rewind(fp);
  if (!fread_long(&tag, fp)) VLelog(-1, "Unable to read tag\n");
  if (!fread_short(&r, fp)) VLelog(-1, "Unable to read rows\n");
  if (!fread_short(&c, fp)) VLelog(-1, "Unable to read cols\n");
  *rows = r;
  *cols = c;
  return tag;
}

// Seeks to the codes of row y: the sum of row-vector words 0 to y.
void VLpic_seek_row(FILE* fp, int y, const char* who) {
  // The file must stand right after the header. Word 0 is the file offset of row 0 and the later
  // words are row lengths, so the sum is already an offset from the start of the file.
  long offset = 0;
  for (int r = 0; r <= y; r++) {
    uint16_t w = 0;
    fread_short(&w, fp);
    offset += (int16_t)w;
  }
  if (fseek(fp, offset, SEEK_SET) != 0) VLelog(-1, "Cannot seek to offset %ld in %s\n", offset, who);
}

// Reads the next run of the file; a short read keeps the last values.
void VLpic_read_run(FILE* fp, uint32_t tag, unsigned int* len, uint16_t* code) {
  unsigned char b[3];
  int size = VLpic_runsize(tag);
  if (size == 0 || fread(b, 1, (size_t)size, fp) != (size_t)size) return;
  getnextrun(tag, b, len, code);
}

void VLgetfilepictspecs(FILE* fp, int* n_rows_p, int* n_cols_p) { VLpic_read_header(fp, n_rows_p, n_cols_p); }

// Unlike VLgetpixel, this leaves buff untouched when the start is outside the picture or the tag
// is unknown, and writes at most cols entries.
void VLgetfilepixel(FILE* fp, int x, int y, uint16_t* buff, int n) {
  int rows, cols;
  uint32_t tag = VLpic_read_header(fp, &rows, &cols);
  if (x < 0 || y < 0 || y >= rows || x >= cols || VLpic_runsize(tag) == 0) return;
  VLpic_seek_row(fp, y, "VLgetfilepixel");
  int want = n < cols ? n : cols;
  unsigned int len = 0;
  uint16_t code = 0;
  long count = 0;
  for (;;) {
    VLpic_read_run(fp, tag, &len, &code);
    // A length of 0 means that not even the first run could be read. After a good run, a short
    // read repeats its length, so count still grows and the loop ends.
    if (len == 0 || count + (long)len > x) break;
    count += len;
  }
  long left = count + len - x;
  int k = 0;
  while (k < want && len > 0) {
    while (left > 0 && k < want) {
      buff[k++] = code;
      left--;
    }
    if (k < want) {
      VLpic_read_run(fp, tag, &len, &code);
      left = len;
    }
  }
}
