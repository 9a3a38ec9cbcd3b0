// Catalogue loading: the five header lines of a decade's data file.
#include "model/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "io/reader.h"
#include "model/datafile.h"

Statnamelist Stats = {0, nullptr};
CountyMigrationStruct DecadeMig = {0, 0};

// What differs between the county and the state loader.
struct CatalogueKind {
  Division type;
  const char* openmsg;
  const char* memmsg;
};

static const CatalogueKind CountyKind = {COUNTY, "Unable to open county stat list file |%s|\n",
                                         "Out of memory for %d county Statistics item records\n"};
static const CatalogueKind StateKind = {STATE, "Unable to open state statistics list file |%s|\n",
                                        "Out of memory for %d state Statistics item records\n"};

static void replace_list(int n, const char* memmsg) {
  std::free(Stats.list);
  Stats.list = nullptr;
  Stats.numstats = 0;
  if (n < 0) VLelog(-1, memmsg, n);
  // One spare entry keeps an empty catalogue a valid allocation.
  Statnamerec* list = (Statnamerec*)std::calloc((size_t)n + 1, sizeof(Statnamerec));
  if (!list) VLelog(-1, memmsg, n);
  Stats.list = list;
  Stats.numstats = n;
}

void allocstats(int n) { replace_list(n, CountyKind.memmsg); }

// [SECTION] Header lines
static void read_header(FILE* f, char* buf, const char* what, const char* fname, int lineno) {
  int r = read_dataline(f, buf, HEADER_LINE_MAX);
  if (r == 0) VLelog(-1, "Unable to read %s of file |%s|\n", what, fname);
  if (r < 0) VLelog(-1, "Line %d of file |%s| is longer than %d characters\n", lineno, fname, HEADER_LINE_MAX);
}

// Splits a text line at "|", skipping empty fields, and hands every field
// after the first two to dest (label or units of the next entry).
static void split_texts(char* line, bool labels, const char* fname, int lineno) {
  size_t len = std::strlen(line);
  if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
  int field = 0, entry = 0;
  char* save = nullptr;
  for (char* tok = strtok_r(line, "|", &save); tok; tok = strtok_r(nullptr, "|", &save)) {
    if (field++ < 2) continue;
    if (entry >= Stats.numstats) VLelog(-1, "More texts than statistics at line %d of file |%s|\n", lineno, fname);
    if (std::strlen(tok) >= STAT_TEXT_LEN)
      VLelog(-1, "Text |%s| longer than %d characters at line %d of file |%s|\n", tok, STAT_TEXT_LEN - 1, lineno,
             fname);
    Statnamerec* rec = &Stats.list[entry++];
    std::snprintf(labels ? rec->slabel : rec->units, STAT_TEXT_LEN, "%s", tok);
  }
  if (entry != Stats.numstats) VLelog(-1, "Fewer texts than statistics at line %d of file |%s|\n", lineno, fname);
}

// The numbers of a min, max or mean line: the first two columns, then one
// per statistic.
static void read_numbers(char* line, double* cols, const char* fname, int lineno) {
  int n = parse_fields_or_die(line, cols, MAX_FIELDS, fname, lineno);
  if (n < Stats.numstats + 2) VLelog(-1, "Fewer numbers than statistics at line %d of file |%s|\n", lineno, fname);
}

// [SECTION] Loading
static int loadcatalogue(const char* datapath, const char* Decade, const CatalogueKind* kind) {
  BigString fname;
  datafile_name(fname, datapath, Decade, kind->type);
  FILE* f = VLopen(fname, "r");
  if (!f) VLelog(-1, kind->openmsg, fname);

  char line[HEADER_LINE_MAX + 1];
  read_header(f, line, "first line", fname, 1);
  int pipes = 0;
  if (std::strlen(line) >= 2)
    for (const char* p = line + 2; *p; p++) pipes += *p == '|';
  int numstats = pipes - 1;
  if (numstats < 0 || numstats > MAX_STATS)
    VLelog(-1, "Bad number of statistics (%d) in first line of file |%s|\n", numstats, fname);

  replace_list(numstats, kind->memmsg);
  for (int i = 0; i < numstats; i++) {
    Stats.list[i].county_act = kind->type == COUNTY;
    Stats.list[i].state_act = kind->type == STATE;
    Stats.list[i].file[0] = '\0';
  }
  split_texts(line, true, fname, 1);

  read_header(f, line, "units line", fname, 2);
  split_texts(line, false, fname, 2);

  // Lines 3 to 5: the minima, maxima and means of the geography the file is for.
  const bool county = kind->type == COUNTY;
  struct Row {
    const char* what;
    double* mig;  // where the net migration column goes, or none
    double Statnamerec::*field;
  };
  const Row rows[] = {
      {"min line", &DecadeMig.min, county ? &Statnamerec::cntymin : &Statnamerec::stmin},
      {"max line", &DecadeMig.max, county ? &Statnamerec::cntymax : &Statnamerec::stmax},
      {"mean line", nullptr, county ? &Statnamerec::cntymean : &Statnamerec::stmean},
  };
  double cols[MAX_FIELDS];
  for (int r = 0; r < 3; r++) {
    read_header(f, line, rows[r].what, fname, 3 + r);
    read_numbers(line, cols, fname, 3 + r);
    if (rows[r].mig) *rows[r].mig = cols[COL_NET_MIGRATION];
    for (int i = 0; i < numstats; i++) Stats.list[i].*rows[r].field = cols[COL_FIRST_STAT + i];
  }

  std::fclose(f);
  return 1;
}

int getdata(const char* datapath, const char* Decade) { return loadcatalogue(datapath, Decade, &CountyKind); }

int getstatedata(const char* datapath, const char* Decade) { return loadcatalogue(datapath, Decade, &StateKind); }
