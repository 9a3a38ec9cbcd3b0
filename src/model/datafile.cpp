// Data file helpers shared by the catalogue, the model and the decade loader.
#include "model/datafile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "io/log.h"

void build_filename(char* name, const char* a, const char* b, const char* c) {
  int len = std::snprintf(name, BIGSTRING_LEN, "%s%s%s", a, b, c);
  if (len < 0 || len >= BIGSTRING_LEN)
    VLelog(-1, "File name |%s%s%s| longer than %d characters\n", a, b, c, BIGSTRING_LEN - 1);
}

void datafile_name(char* name, const char* decade, Division type) {
  build_filename(name, Datapath, decade, type == COUNTY ? "county.dat" : "state.dat");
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

double parse_number(const char* p, const char** end) {
  const char* s = p;
  while (std::isspace((unsigned char)*s)) s++;
  const char* num = s;
  bool neg = false;
  if (*num == '+' || *num == '-') {
    neg = *num == '-';
    num++;
  }
  // from_chars takes plain decimals only; hex, inf and nan go to strtod.
  bool plain = is_digit(num[0]) ? !(num[0] == '0' && (num[1] == 'x' || num[1] == 'X'))
                                : (num[0] == '.' && is_digit(num[1]));
#if defined(__cpp_lib_to_chars)
  if (plain) {
    double v = 0;
    auto res = std::from_chars(num, num + std::strlen(num), v, std::chars_format::general);
    if (res.ec == std::errc()) {
      *end = res.ptr;
      return neg ? -v : v;
    }
  }
#else
  (void)plain;
  (void)neg;  // a library without floating-point from_chars reads every number with strtod
#endif
  char* e = nullptr;
  double v = std::strtod(p, &e);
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
