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

int read_textline(const char** pos, const char* end, char* buf, int limit) {
  if (*pos >= end) {
    buf[0] = '\0';
    return 0;
  }
  const size_t avail = (size_t)(end - *pos);
  const size_t take = avail < (size_t)limit ? avail : (size_t)limit;
  const char* nl = (const char*)std::memchr(*pos, '\n', take);
  const size_t n = nl ? (size_t)(nl - *pos) + 1 : take;
  std::memcpy(buf, *pos, n);
  buf[n] = '\0';
  *pos += n;
  // As fgets leaves it: the text up to a NUL byte is the line.
  const size_t len = std::strlen(buf);
  if (len > 0 && buf[len - 1] == '\n') return 1;
  return *pos >= end ? 1 : -1;
}

void read_dataline_or_die(FILE* file, char* buf, int limit, const char* fname, int lineno) {
  dataline_fault_or_die(read_dataline(file, buf, limit), limit, fname, lineno);
}

void dataline_fault_text(char* text, size_t size, int r, int limit, const char* fname, int lineno) {
  if (r == 0) std::snprintf(text, size, "Unexpected end of file at line %d of file |%s|\n", lineno, fname);
  else if (r < 0)
    std::snprintf(text, size, "Line %d of file |%s| is longer than %d characters\n", lineno, fname, limit);
  else if (size > 0)
    text[0] = '\0';
}

void dataline_fault_or_die(int r, int limit, const char* fname, int lineno) {
  char text[2 * BIGSTRING_LEN + 80];
  dataline_fault_text(text, sizeof text, r, limit, fname, lineno);
  if (text[0]) VLelog(-1, "%s", text);
}

// [SECTION] Numbers
static bool is_digit(char c) { return c >= '0' && c <= '9'; }
// isspace in the C locale, the only one the program runs in.
static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The exact powers of ten a double holds.
static const double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MAX_EXACT_POW10 = 22;
constexpr uint64_t MAX_EXACT_MANTISSA = 1ull << 53;
constexpr int MAX_MANTISSA_DIGITS = 19;  // all fit in 64 bits

// A plain decimal from num (digits, a point, digits, an exponent) of at most
// 19 digits whose value fits in 53 bits and whose power of ten is exact: one
// multiplication or division, rounded once, gives strtod's value. false for
// any other text (leading zeros count as digits here, which only sends more
// texts the long way).
[[gnu::always_inline]] static inline bool parse_short_decimal(const char* num, double* value, const char** end) {
  const char* q = num;
  uint64_t m = 0;
  for (; is_digit(*q); q++) m = m * 10 + (uint64_t)(*q - '0');
  long digits = q - num;
  int scale = 0;
  if (*q == '.') {
    const char* frac = ++q;
    for (; is_digit(*q); q++) m = m * 10 + (uint64_t)(*q - '0');
    scale = -(int)(q - frac);
    digits += q - frac;
  }
  if (digits > MAX_MANTISSA_DIGITS) return false;  // m may have wrapped
  if (*q == 'e' || *q == 'E') {
    const char* x = q + 1;
    bool negexp = false;
    if (*x == '+' || *x == '-') negexp = *x++ == '-';
    if (is_digit(*x)) {
      int e = 0;
      for (; is_digit(*x); x++) {
        if (e > 100000) return false;
        e = e * 10 + (*x - '0');
      }
      scale += negexp ? -e : e;
      q = x;
    }
  }
  if (m > MAX_EXACT_MANTISSA) return false;
  if (m == 0) {
    *value = 0;
  } else if (scale < -MAX_EXACT_POW10 || scale > MAX_EXACT_POW10) {
    return false;
  } else {
    *value = scale < 0 ? (double)m / Pow10[-scale] : (double)m * Pow10[scale];
  }
  *end = q;
  return true;
}

double parse_number(const char* p, const char** end) { return parse_number_to(p, p + std::strlen(p), end); }

double parse_number_to(const char* p, const char* stop, const char** end) {
  const char* s = p;
  while (is_space(*s)) s++;
  const char* num = s;
  bool neg = false;
  if (*num == '+' || *num == '-') {
    neg = *num == '-';
    num++;
  }
  // Plain decimals only; hex, inf and nan go to strtod.
  double v = 0;
  bool plain =
      is_digit(num[0]) ? !(num[0] == '0' && (num[1] == 'x' || num[1] == 'X')) : (num[0] == '.' && is_digit(num[1]));
  if (plain && parse_short_decimal(num, &v, end)) return neg ? -v : v;
#if defined(__cpp_lib_to_chars)
  if (plain) {
    auto res = std::from_chars(num, stop, v, std::chars_format::general);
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
    double v;
    // A data file's fields are short decimals: those are read here at once,
    // as parse_number_to would read them; anything else goes through it.
    const char* num = *p == '-' ? p + 1 : p;
    if (is_digit(num[0]) && !(num[0] == '0' && (num[1] == 'x' || num[1] == 'X')) && parse_short_decimal(num, &v, &e)) {
      if (num != p) v = -v;
    } else {
      v = parse_number_to(p, stop, &e);
      if (e == p) v = 0;
    }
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
