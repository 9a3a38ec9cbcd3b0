// Reading a decade's data file once into memory, and the net migration column.
#include "model/decadetable.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "io/log.h"
#include "io/reader.h"

DecadeTable Decadedata;

namespace {

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool blank_line(const char* s) {
  for (; *s; s++)
    if (!is_blank(*s)) return false;
  return true;
}

// Counts lines of text handed over in pieces: the lines up to the last one
// holding more than white space.
struct LineCount {
  int lines = 0;      // lines ended so far
  int lastfull = 0;   // the last of them holding anything
  bool open = false;  // a line has begun and not ended
  bool full = false;  // ... and holds something

  void take(const char* s, size_t n) {
    for (size_t i = 0; i < n; i++) {
      if (s[i] == '\n') {
        lines++;
        if (full) lastfull = lines;
        open = full = false;
      } else {
        open = true;
        if (!is_blank(s[i])) full = true;
      }
    }
  }
  int total() const { return open && full ? lines + 1 : lastfull; }
};

}  // namespace

int readdecadetable(DecadeTable* t, const char* fname, Division type) {
  t->fname[0] = '\0';
  t->type = type;
  t->failline = 0;
  t->failstatus = 0;
  t->numrecords = -1;
  FILE* f = VLopen(fname, "r");
  if (!f) return 0;
  std::snprintf(t->fname, sizeof t->fname, "%s", fname);
  // The file at once, as far as the lines read can reach (one byte more
  // tells whether the last line is the file's end); its lines are then taken
  // as read_dataline takes them.
  const int n = division_count(type);
  static char text[(NUM_HEADER_LINES + NUM_COUNTIES) * RECORD_LINE_MAX + 2];
  const size_t want = (size_t)(NUM_HEADER_LINES + n) * RECORD_LINE_MAX + 1;
  const size_t got = std::fread(text, 1, want, f);
  text[got] = '\0';
  const char* pos = text;
  const char* end = text + got;

  char line[RECORD_LINE_MAX + 1];
  int records = 0;  // record lines read, up to the last one holding anything
  bool whole = true;
  for (int lineno = 1; lineno <= NUM_HEADER_LINES + n; lineno++) {
    int r = read_textline(&pos, end, line, RECORD_LINE_MAX);
    if (r != 1) {
      t->failline = lineno;
      t->failstatus = r;
      whole = r == 0;
      break;
    }
    if (lineno <= NUM_HEADER_LINES) continue;
    const int p = lineno - NUM_HEADER_LINES - 1;
    if (!blank_line(line)) records = p + 1;
    double* cols = t->cols[p];
    int cnt = parse_fields(line, cols, MAX_FIELDS);
    t->ncols[p] = cnt;
    t->badfield[p] = 0;
    for (int i = 0; i < cnt; i++)
      if (!std::isfinite(cols[i])) {
        t->badfield[p] = i + 1;
        break;
      }
  }
  // Lines past the geography's count: the rest of what was read, then the
  // rest of the file.
  if (whole && t->failline == 0) {
    LineCount more;
    more.take(pos, (size_t)(end - pos));
    if (got == want) {
      char buf[65536];
      for (size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;) more.take(buf, k);
    }
    records = more.total() > 0 ? n + more.total() : records;
  }
  std::fclose(f);
  if (whole) t->numrecords = records;
  return 1;
}

bool decadetable_holds(const DecadeTable* t, const char* fname, Division type) {
  return t->fname[0] != '\0' && t->type == type && std::strcmp(t->fname, fname) == 0;
}

void decadeline_or_die(const DecadeTable* t, int lineno) {
  if (t->failline == lineno) dataline_fault_or_die(t->failstatus, RECORD_LINE_MAX, t->fname, lineno);
}

// The header lines and the number of record lines, in the words of a fatal end.
static bool records_fault(const DecadeTable* t, char* text, size_t size) {
  for (int i = 1; i <= NUM_HEADER_LINES; i++)
    if (t->failline == i) {
      dataline_fault_text(text, size, t->failstatus, RECORD_LINE_MAX, t->fname, i);
      return true;
    }
  const int n = division_count(t->type);
  if (t->numrecords >= 0 && t->numrecords != n) {
    std::snprintf(text, size, "Data file |%s| has %d record lines, not one for each of the %d %s\n", t->fname,
                  t->numrecords, n, t->type == COUNTY ? "counties" : "states");
    return true;
  }
  return false;
}

void decaderecords_or_die(const DecadeTable* t) {
  char text[2 * BIGSTRING_LEN + 120];
  if (records_fault(t, text, sizeof text)) VLelog(-1, "%s", text);
}

std::string decadecolumn_fault(const DecadeTable* t) {
  char text[2 * BIGSTRING_LEN + 120];
  auto line_fault = [&](int lineno) {
    if (t->failline != lineno) return false;
    dataline_fault_text(text, sizeof text, t->failstatus, RECORD_LINE_MAX, t->fname, lineno);
    return true;
  };
  if (records_fault(t, text, sizeof text)) return text;
  const int n = division_count(t->type);
  for (int p = 0; p < n; p++) {
    const int lineno = decade_lineno(p);
    if (line_fault(lineno)) return text;
    // The first two fields are all this pass reads, so only they must be finite.
    const int bad = t->badfield[p];
    if (bad >= 1 && bad <= COL_FIRST_STAT) {
      std::snprintf(text, sizeof text, "Field %d is not a finite number at line %d of file |%s|\n", bad, lineno,
                    t->fname);
      return text;
    }
    if (t->ncols[p] < COL_FIRST_STAT) {
      std::snprintf(text, sizeof text, "Too few columns (need %d) at line %d of file |%s|\n", COL_FIRST_STAT, lineno,
                    t->fname);
      return text;
    }
    const double k = t->cols[p][COL_INDEX];
    if (!(k >= 1.0 && k < n + 1.0)) {
      std::snprintf(text, sizeof text, "Record index %g out of range 1 to %d at line %d of file |%s|\n", k, n, lineno,
                    t->fname);
      return text;
    }
  }
  return "";
}

void decadecolumn(const DecadeTable* t, double* values, Progressfunc progress) {
  const std::string fault = decadecolumn_fault(t);
  if (!fault.empty()) VLelog(-1, "%s", fault.c_str());
  if (progress) progress(0, "loading");
  const int n = division_count(t->type);
  for (int p = 0; p < n; p++) {
    values[(int)t->cols[p][COL_INDEX] - 1] = t->cols[p][COL_NET_MIGRATION];
    if (progress) progress(p, nullptr);
  }
}

// Column col of record line p when it holds a finite number there.
static bool holds_value(const DecadeTable* t, int p, int col) {
  return t->ncols[p] > col && std::isfinite(t->cols[p][col]);
}

void decadestatistic(const DecadeTable* t, int stat, double* values) {
  const int n = division_count(t->type);
  for (int p = 0; p < n; p++) values[p] = NO_DATA;
  const int col = COL_FIRST_STAT + stat;
  if (stat < 0 || col >= MAX_FIELDS) return;
  for (int p = 0; p < n; p++) {
    if (!holds_value(t, p, col)) continue;
    const int k = (int)t->cols[p][COL_INDEX];
    if (k >= 1 && k <= n) values[k - 1] = t->cols[p][col];
  }
}

int decadedecimals(const DecadeTable* t, int stat) {
  static double values[NUM_COUNTIES];
  decadestatistic(t, stat, values);
  const int n = division_count(t->type);
  int decimals = 0;
  double scale = 1;
  for (int p = 0; p < n && decimals < MAX_DATA_DECIMALS; p++) {
    if (values[p] == NO_DATA) continue;
    // A value read from d decimals is d-decimal text to within rounding.
    for (;;) {
      const double x = values[p] * scale;
      if (std::fabs(x - std::round(x)) <= 1e-12 * std::fabs(x) + 1e-9 || decimals == MAX_DATA_DECIMALS) break;
      decimals++;
      scale *= 10;
    }
  }
  return decimals;
}

double decadevalue(const DecadeTable* t, int pos, int stat) {
  const int col = COL_FIRST_STAT + stat;
  if (stat < 0 || col >= MAX_FIELDS) return NO_DATA;
  // The last record of the place counts, as in decadestatistic.
  for (int p = division_count(t->type) - 1; p >= 0; p--)
    if ((int)t->cols[p][COL_INDEX] == pos + 1) return holds_value(t, p, col) ? t->cols[p][col] : NO_DATA;
  return NO_DATA;
}
