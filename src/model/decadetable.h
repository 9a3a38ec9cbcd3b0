// The records of one decade's data file, read and parsed once when the
// decade loads; the decade's net migration and every model run come from
// here. A file's faults are kept with the records and reported by the pass
// that meets them, with the messages and line numbers of a pass over the
// file itself.
#pragma once

#include <string>

#include "common/types.h"
#include "model/datafile.h"
#include "model/progress.h"

struct DecadeTable {
  BigString fname;                        // the file read; empty before the first
  Division type;                          // the geography it holds
  int failline;                           // line of the first line that could not be read; 0 when all could
  int failstatus;                         // read_dataline there: 0 end of file, -1 longer than RECORD_LINE_MAX
  int numrecords;                         // record lines of the file, blank lines at its end aside; -1 not known
  int ncols[NUM_COUNTIES];                // numbers on each record line
  int badfield[NUM_COUNTIES];             // first field that is not finite (from 1); 0 none
  double cols[NUM_COUNTIES][MAX_FIELDS];  // the numbers, column 0 the index
};

// The loaded decade.
extern DecadeTable Decadedata;

// Reads the five header lines and the geography's records of the file fname
// into table, and counts the record lines of the whole file. 0 when the file
// cannot be opened (table emptied), else 1; faults of the lines are kept,
// not reported.
int readdecadetable(DecadeTable* table, const char* fname, Division type);

// 1 when table holds the records of fname for type.
bool decadetable_holds(const DecadeTable* table, const char* fname, Division type);

// Fatal when a header line could not be read, or when the file holds more
// or fewer record lines than its geography has places. Each pass over the
// table checks this first.
void decaderecords_or_die(const DecadeTable* table);

// The net migration column into values (position = index - 1), reporting
// progress ("loading", then each position). Fatal, at the first faulty line
// in file order: a line that could not be read, fewer than two columns, a
// first or second field that is not finite, an index outside the geography.
void decadecolumn(const DecadeTable* table, double* values, Progressfunc progress);
// What decadecolumn would end the program for, in its words; "" for nothing.
std::string decadecolumn_fault(const DecadeTable* table);

// Statistic stat of the catalogue (column COL_FIRST_STAT + stat) into values,
// by position; NO_DATA for a position whose record lacks the column, holds no
// finite number there, or is missing. The decade load has checked the indexes.
void decadestatistic(const DecadeTable* table, int stat, double* values);
// The same for one position.
double decadevalue(const DecadeTable* table, int pos, int stat);

// The decimals statistic stat carries in the file: the fewest (0 to
// MAX_DATA_DECIMALS) that write every value of its column as read. Values
// in its units are written to that precision.
constexpr int MAX_DATA_DECIMALS = 6;
int decadedecimals(const DecadeTable* table, int stat);

// The record line of position p (the line number of the file).
inline int decade_lineno(int p) { return NUM_HEADER_LINES + 1 + p; }

// Fatal when line lineno could not be read (as read_dataline_or_die).
void decadeline_or_die(const DecadeTable* table, int lineno);
