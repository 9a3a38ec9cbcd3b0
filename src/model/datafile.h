// Reading the per-decade data files: names, lines and the numbers on a line.
// One file per decade and geography; five header lines, then one record line
// per county or state: index | net migration | statistic values ...
#pragma once

#include <cstdio>

#include "common/types.h"

constexpr int HEADER_LINE_MAX = 359;  // characters of a header line, line feed included
constexpr int RECORD_LINE_MAX = 499;  // characters of a record line, line feed included
constexpr int NUM_HEADER_LINES = 5;
constexpr int MAX_STATS = 20;  // statistics of one catalogue
// The columns of a record line.
constexpr int COL_INDEX = 0;          // county or state index, 1..n
constexpr int COL_NET_MIGRATION = 1;  // the decade's net migration
constexpr int COL_FIRST_STAT = 2;     // statistic s is column COL_FIRST_STAT + s
constexpr int MAX_FIELDS = COL_FIRST_STAT + MAX_STATS;

// a + b + c into name (BigString); a name that does not fit is fatal.
void build_filename(char* name, const char* a, const char* b, const char* c);

// datapath + decade + "county.dat" / "state.dat" into name (BigString).
void datafile_name(char* name, const char* datapath, const char* decade, Division type);

// Positions of a geography: NUM_COUNTIES or NUM_STATES.
int division_count(Division type);

// One line into buf (room for limit characters and the terminator).
// 1: a whole line; 0: end of file before any character; -1: longer than limit.
int read_dataline(FILE* file, char* buf, int limit);

// read_dataline over text in memory: the line at *pos (advanced past it)
// before end, with the same results for every text, a NUL byte included.
// end must be readable and hold a terminator. limit is at least 1.
int read_textline(const char** pos, const char* end, char* buf, int limit);

// The same, but every failure is fatal with a message naming the file and
// line number (lineno counts from 1).
void read_dataline_or_die(FILE* file, char* buf, int limit, const char* fname, int lineno);

// Fatal when r, read_dataline's result for line lineno, is a fault.
void dataline_fault_or_die(int r, int limit, const char* fname, int lineno);
// The message of that fault into text; empty when r is none.
void dataline_fault_text(char* text, size_t size, int r, int limit, const char* fname, int lineno);

// A decimal number as strtod reads it (same value, same end), at from_chars
// speed or faster.
double parse_number(const char* p, const char** end);
// The same where stop is the end of p's text (its terminator).
double parse_number_to(const char* p, const char* stop, const char** end);

// The numbers of a line: a number, then exactly one separator skipped, while
// the reading point is inside the line; a field that does not parse reads 0.
// Stores at most max numbers and returns how many were stored.
int parse_fields(const char* line, double* out, int max);

// parse_fields for a line of a data file: a field that reads as infinity or
// not-a-number ("inf", "nan", "1e999") is fatal with the file name and line,
// since it would leave the ranking without an order.
int parse_fields_or_die(const char* line, double* out, int max, const char* fname, int lineno);

// Cuts a record's index column toward zero and checks it lies in 1..n;
// out of range is fatal with the file name and line. Returns the index.
int record_index_or_die(double column0, int n, const char* fname, int lineno);
