// Data file helpers shared by the catalogue, the model and the decade loader.
#include "model/datafile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "io/log.h"

void build_filename(char* name, const char* a, const char* b, const char* c) {
  int len = std::snprintf(name, BIGSTRING_LEN, "%s%s%s", a, b, c);
  if (len < 0 || len >= BIGSTRING_LEN)
    VLelog(-1, "File name |%s%s%s| longer than %d characters\n", a, b, c, BIGSTRING_LEN - 1);
}

void datafile_name(char* name, const char* datapath, const char* decade, Division type) {
  build_filename(name, datapath, decade, type == COUNTY ? "county.dat" : "state.dat");
}

int division_count(Division type) { return type == COUNTY ? NUM_COUNTIES : NUM_STATES; }

// [SECTION] Lines
int read_dataline(FILE* file, char* buf, int limit) {
  if (!std::fgets(buf, limit + 1, file)) {
    buf[0] = '\0';
    return 0;
  }
  size_t len = std::strlen(buf);
  if (len > 0 && buf[len - 1] == '\n') return 1;
  // No line feed: the last line of the file, or a line cut at the limit.
  int c = std::fgetc(file);
  if (c == EOF) return 1;
  std::ungetc(c, file);
  return -1;
}

void read_dataline_or_die(FILE* file, char* buf, int limit, const char* fname, int lineno) {
  int r = read_dataline(file, buf, limit);
  if (r == 0) VLelog(-1, "Unexpected end of file at line %d of file |%s|\n", lineno, fname);
  if (r < 0) VLelog(-1, "Line %d of file |%s| is longer than %d characters\n", lineno, fname, limit);
}

// [SECTION] Numbers
static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal of at most 19 digits whose digits make an integer up to 2^53,
// scaled by a power of ten up to 1e22: both numbers are exact doubles, so
// one multiplication or division rounds as strtod does. False for any other.
static bool short_decimal(const char* num, double* out, const char** end) {
  static const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int MAX_DIGITS = 19;
  constexpr int MAX_POW = 22;
  uint64_t m = 0;
  int digits = 0, scale = 0;
  const char* q = num;
  for (; is_digit(*q); q++) {
    if (++digits > MAX_DIGITS) return false;
    m = m * 10 + (uint64_t)(*q - '0');
  }
  if (*q == '.') {
    for (q++; is_digit(*q); q++) {
      if (++digits > MAX_DIGITS) return false;
      m = m * 10 + (uint64_t)(*q - '0');
      scale--;
    }
  }
  if (*q == 'e' || *q == 'E') {
    const char* x = q + 1;
    bool eneg = *x == '-';
    if (*x == '+' || *x == '-') x++;
    if (is_digit(*x)) {
      int ev = 0;
      for (; is_digit(*x); x++)
        if (ev < 1000) ev = ev * 10 + (*x - '0');
      scale += eneg ? -ev : ev;
      q = x;
    }
  }
  if (m > (uint64_t)1 << 53 || scale < -MAX_POW || scale > MAX_POW) return false;
  *out = scale < 0 ? (double)m / kPow10[-scale] : (double)m * kPow10[scale];
  *end = q;
  return true;
}

double parse_number(const char* p, const char** end) {
  const char* s = p;
  while (std::isspace((unsigned char)*s)) s++;
  const char* num = s;
  bool neg = false;
  if (*num == '+' || *num == '-') {
    neg = *num == '-';
    num++;
  }
  // Plain decimals only; hex, inf and nan go to strtod.
  double v = 0;
  bool plain = is_digit(num[0]) ? !(num[0] == '0' && (num[1] == 'x' || num[1] == 'X'))
                                : (num[0] == '.' && is_digit(num[1]));
  if (plain && short_decimal(num, &v, end)) return neg ? -v : v;
#if defined(__cpp_lib_to_chars)
  if (plain) {
    auto res = std::from_chars(num, num + std::strlen(num), v, std::chars_format::general);
    if (res.ec == std::errc()) {
      *end = res.ptr;
      return neg ? -v : v;
    }
  }
#endif
  char* e = nullptr;
  v = std::strtod(p, &e);
  *end = e;
  return v;
}

int parse_fields(const char* line, double* out, int max) {
  const char* p = line;
  const char* stop = line + std::strlen(line);
  int n = 0;
  while (p < stop && n < max) {
    const char* e;
    double v = parse_number(p, &e);
    if (e == p) v = 0;
    out[n++] = v;
    p = e + 1;
  }
  return n;
}

int parse_fields_or_die(const char* line, double* out, int max, const char* fname, int lineno) {
  int n = parse_fields(line, out, max);
  for (int i = 0; i < n; i++)
    if (!std::isfinite(out[i]))
      VLelog(-1, "Field %d is not a finite number at line %d of file |%s|\n", i + 1, lineno, fname);
  return n;
}

int record_index_or_die(double column0, int n, const char* fname, int lineno) {
  if (!(column0 >= 1.0 && column0 < n + 1.0))
    VLelog(-1, "Record index %g out of range 1 to %d at line %d of file |%s|\n", column0, n, lineno, fname);
  return (int)column0;
}
