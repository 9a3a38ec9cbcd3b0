// Writing and reading comma-separated records.
#include "io/csv.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int CSV_MAX_DECIMALS = 17;  // csv_fixed's limit: past it the digits are noise
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside,
// so a"b becomes "a""b". An empty list yields a bare line end, which csv_parse reads back as one
// record with one empty field.
std::string csv_record(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); i++) {
    if (i) out += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      out += f;
      continue;
    }
    out += '"';
    for (char c : f) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out + "\r\n";
}

// Scans once, with quoted deciding whether commas and line breaks are data or separators. The flag
// any records text since the last line end, so a final line without a break is kept while a
// closing break adds no empty record.
std::vector<std::vector<std::string>> csv_parse(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); i++) {
    const char c = text[i];
    any = true;
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"')
        field += text[++i];
      else
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else if (c == '\r' || c == '\n') {
      // CR LF counts as one line end; a lone CR or LF also ends the record.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') i++;
      fields.push_back(field);
      records.push_back(fields);
      fields.clear();
      field.clear();
      any = false;
    } else {
      field += c;
    }
  }
  if (any) {
    fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

std::string shortest_text(double v) {
  // The fewest significant digits that read back as v, as d.ddd and exponent.
  // A value whose shortest text has at most 15 digits is that text padded
  // with zeros at 15 (any such decimal lies within half a unit of the 15th
  // digit of the double nearest it), so 15, 16 and 17 are all there is to try;
  // a subnormal value, with fewer bits, is tried from one digit on.
  char sci[40];
  int digits = std::fabs(v) < DBL_MIN ? 1 : 15;
  for (; digits < 17; digits++) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
    if (std::strtod(sci, nullptr) == v) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
  const char* p = sci;
  std::string sign;
  if (*p == '-') sign = "-", p++;
  std::string mant;
  for (; *p && *p != 'e'; p++)
    if (*p != '.') mant += *p;
  const int exp = std::atoi(p + 1);
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  const int n = (int)mant.size();
  // Scientific: d[.ddd]e+XX, at least two exponent digits.
  char e[16];
  std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  std::string scientific = sign + mant.substr(0, 1) + (n > 1 ? std::string(".").append(mant, 1) : "") + e;
  // Fixed: the same digits with the point moved; a whole number has all its
  // digits, as exact as the value (the closest of the texts of that length).
  std::string fixed;
  if (exp >= n - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    fixed = whole;
  } else if (exp >= 0)
    fixed = mant.substr(0, (size_t)exp + 1) + "." + mant.substr((size_t)exp + 1);
  else
    fixed = "0." + std::string((size_t)(-exp - 1), '0') + mant;
  fixed = sign + fixed;
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string csv_number(double v) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  // to_chars adds no terminating zero; r.ptr marks the end.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  return shortest_text(v);
#endif
}

std::string csv_fixed(double v, int decimals) {
  if (!std::isfinite(v)) return csv_number(v);
  if (decimals < 0) decimals = 0;
  if (decimals > CSV_MAX_DECIMALS) decimals = CSV_MAX_DECIMALS;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string t = buf;
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  if (t == "-0") t = "0";
  return t;
}
