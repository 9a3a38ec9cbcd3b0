// A comma-separated table read whole: header names, rows of fields, source line numbers.
#pragma once

#include <string>
#include <vector>

struct CsvTable {
  std::string path;                 // as given, for messages
  std::vector<std::string> header;  // first line's fields
  std::vector<std::vector<std::string>> rows;
  std::vector<long> lines;  // source line of every row
};

// Reads the file; double-quoted fields may hold commas and doubled quotes.
// Every row must have as many fields as the header.
CsvTable csv_read(const std::string& path);

// A file without a header line, every row of width fields; the columns are
// named "field 1", "field 2" ... in messages.
CsvTable csv_read_rows(const std::string& path, size_t width);

// The same from text already read; path names it in messages.
CsvTable csv_parse(const std::string& path, const std::string& text);

// Index of the named column; fails naming the file when it is absent.
int csv_column(const CsvTable& t, const char* name);

// Field of row r as a number; fails with the file, line and column otherwise.
double csv_number(const CsvTable& t, size_t r, int col);
