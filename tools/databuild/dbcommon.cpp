/*
 * Formats text, reads whole files and parses numbers for the rest of the builder, and stops it by
 * throwing a DBerror from dbfail.
 */
#include "dbcommon.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

static std::string vformat(const char* format, va_list ap) {
  va_list copy;
  // Measuring the length uses up a va_list, so the first pass runs on a copy and ap is still fresh
  // for the second.
  va_copy(copy, ap);
  int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) vsnprintf(out.data(), out.size() + 1, format, ap);
  return out;
}

void dbfail(const std::string& file, long line, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string problem = vformat(format, ap);
  va_end(ap);
  throw DBerror{file, line, problem};
}

std::string dbformat(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string out = vformat(format, ap);
  va_end(ap);
  return out;
}

std::string db_read_file(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) dbfail(path, 0, "cannot open the file");
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  // fread returns 0 at the end of the file and on an error alike, so ferror decides, and it must
  // be asked before fclose.
  bool bad = ferror(f);
  fclose(f);
  if (bad) dbfail(path, 0, "read error");
  return data;
}

std::string db_basename(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool db_parse_number(const std::string& text, double* value) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) a++;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r')) b--;
  if (a == b) return false;
  std::string t = text.substr(a, b - a);
  char* end = nullptr;
  // strtod sets errno only on failure, so an older ERANGE would otherwise reject a good number.
  errno = 0;
  double v = strtod(t.c_str(), &end);
  // The whole text must be used up: "12a" is refused, and *value is then left as it was.
  if (end != t.c_str() + t.size() || errno == ERANGE) return false;
  *value = v;
  return true;
}
