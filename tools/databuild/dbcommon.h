// Shared pieces of the data builder: sizes, the error it stops with, small text helpers.
#pragma once

#include <string>
#include <vector>

constexpr int DB_NUMCOUNTIES = 3139;   // counties of the data set
constexpr int DB_NUMSTATES = 56;       // state codes 1..56 in the state files
constexpr int DB_NUMYEARS = 6;         // census years kept: 1940 .. 1990
constexpr int DB_NUMDECADES = 4;       // the 1950s .. the 1980s: census counts 1940-1990
constexpr int DB_ALLDECADES = 7;       // and the 1990s .. the 2010s
constexpr int DB_PIC_COLS = 312;       // map picture width
constexpr int DB_PIC_ROWS = 195;       // map picture height
constexpr double DB_MISSING = -999.0;  // no-data marker of the data files

// Census year of year index y (0 = 1940).
inline int db_year(int y) { return 1940 + 10 * y; }

// First census year of decade d (0 = the 1950s .. 6 = the 2010s).
inline int db_decade_year(int d) { return 1950 + 10 * d; }

// The one error of the builder: which file, which line (0: none), what is wrong.
struct DBerror {
  std::string file;
  long line;
  std::string problem;
};

// Throws a DBerror; the problem text is printf-formatted.
[[noreturn]] void dbfail(const std::string& file, long line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// printf into a std::string.
std::string dbformat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The whole file as bytes; fails with the file's name when it cannot be read.
std::string db_read_file(const std::string& path);

// Last part of a path, for messages and member look-ups.
std::string db_basename(const std::string& path);

// Decimal number with surrounding blanks allowed; false when the text is not one.
bool db_parse_number(const std::string& text, double* value);
