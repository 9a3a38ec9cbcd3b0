/*
 * Turns comma-separated text into a CsvTable and looks up columns and numbers in it. The readers
 * share parse_table, which cuts the text into lines, has split_line cut each line into fields, and
 * stores every row with its source line. All rows get the header's width, so csv_number can index
 * them with a column found by csv_column. Bad input ends in dbfail, which throws.
 */
#include "csvtable.h"

#include "dbcommon.h"

// Splits one line into fields; false on an unclosed quote.
static bool split_line(const std::string& line, std::vector<std::string>* out) {
  out->clear();
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); i++) {
    char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character; the extra i++ skips its
      // second half, which would otherwise close the quoted part.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        i++;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out->push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  out->push_back(field);
  return !quoted;
}

// width 0: the first line is the header; else a file without one, every row of width fields.
static CsvTable parse_table(const std::string& path, const std::string& data, size_t width) {
  CsvTable t;
  // Filling the header up front keeps the first line from being taken as one, so it lands in the
  // rows.
  for (size_t i = 0; i < width; i++) t.header.push_back(dbformat("field %zu", i + 1));
  t.path = path;
  size_t pos = 0;
  long lineno = 0;
  std::vector<std::string> fields;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    if (nl == std::string::npos) nl = data.size();
    std::string line = data.substr(pos, nl - pos);
    pos = nl + 1;
    // Blank lines are counted before they are skipped, so messages keep the file's own numbering.
    lineno++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!split_line(line, &fields)) dbfail(path, lineno, "unclosed quote");
    if (t.header.empty()) {
      t.header = fields;
      continue;
    }
    if (fields.size() != t.header.size())
      dbfail(path, lineno, "%zu fields where %s %zu", fields.size(), width ? "each row has" : "the header has",
             t.header.size());
    t.rows.push_back(fields);
    t.lines.push_back(lineno);
  }
  // A header without rows is accepted; a file read by width needs at least one row.
  if (t.header.empty() || (width && t.rows.empty())) dbfail(path, 0, "the file is empty");
  return t;
}

CsvTable csv_read(const std::string& path) { return parse_table(path, db_read_file(path), 0); }

CsvTable csv_read_rows(const std::string& path, size_t width) { return parse_table(path, db_read_file(path), width); }

CsvTable csv_parse(const std::string& path, const std::string& text) { return parse_table(path, text, 0); }

int csv_column(const CsvTable& t, const char* name) {
  for (size_t i = 0; i < t.header.size(); i++)
    if (t.header[i] == name) return (int)i;
  dbfail(t.path, 1, "no column \"%s\" in the header", name);
}

double csv_number(const CsvTable& t, size_t r, int col) {
  double v;
  if (!db_parse_number(t.rows[r][col], &v))
    dbfail(t.path, t.lines[r], "column \"%s\": \"%s\" is not a number", t.header[col].c_str(), t.rows[r][col].c_str());
  return v;
}
