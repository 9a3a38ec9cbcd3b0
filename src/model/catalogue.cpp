// Catalogue loading: the five header lines of a decade's data file.
#include "model/catalogue.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/log.h"
#include "io/reader.h"
#include "model/datafile.h"

// Turns the five header lines of a decade's data file into a catalogue: labels and units first,
// then minima, maxima and means, each matched by position to the same entry. The first line fixes
// the number of statistics, and the later lines are checked against it. Faults in the file travel
// up as text with a false result, so a caller can inspect a file without ending the program. The
// loading path builds a separate list and puts it in the shared Stats only once the whole header
// was accepted.
Statnamelist Stats = {0, nullptr};
CountyMigrationStruct DecadeMig = {0, 0};

// What differs between the county and the state loader.
struct CatalogueKind {
  Division type;
  // Format strings: openmsg takes the file name as its one %s, memmsg the entry count as its one
  // %d. A changed conversion must match the arguments at every use.
  const char* openmsg;
  const char* memmsg;
};

static const CatalogueKind CountyKind = {COUNTY, "Unable to open county stat list file |%s|\n",
                                         "Out of memory for %d county Statistics item records\n"};
static const CatalogueKind StateKind = {STATE, "Unable to open state statistics list file |%s|\n",
                                        "Out of memory for %d state Statistics item records\n"};

// Stats is emptied before the allocation, so it never points at freed memory. Pointers into the
// old list are invalid afterwards.
static void replace_list(int n, const char* memmsg) {
  std::free(Stats.list);
  Stats.list = nullptr;
  Stats.numstats = 0;
  // Without this test, -1 would ask for zero entries and be stored as the count.
  if (n < 0) VLelog(-1, memmsg, n);
  // One spare entry keeps an empty catalogue a valid allocation.
  Statnamerec* list = (Statnamerec*)std::calloc((size_t)n + 1, sizeof(Statnamerec));
  if (!list) VLelog(-1, memmsg, n);
  Stats.list = list;
  Stats.numstats = n;
}

void allocstats(int n) { replace_list(n, CountyKind.memmsg); }

void freecatalogue(Statnamelist* list) {
  std::free(list->list);
  list->list = nullptr;
  list->numstats = 0;
}

// The first fault of a reading, as its fatal end says it; false to stop.
static bool fault(std::string* why, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Returns false in every case, so that a check can record its message and leave in one statement.
// A message longer than the buffer is cut, not overrun.
static bool fault(std::string* why, const char* format, ...) {
  char text[2 * BIGSTRING_LEN + 2 * HEADER_LINE_MAX];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  *why = text;
  return false;
}

// [SECTION] Header lines
static bool read_header(FILE* f, char* buf, const char* what, const char* fname, int lineno, std::string* why) {
  // buf needs HEADER_LINE_MAX + 1 bytes, the last one for the terminator.
  int r = read_dataline(f, buf, HEADER_LINE_MAX);
  if (r == 0) return fault(why, "Unable to read %s of file |%s|\n", what, fname);
  if (r < 0) return fault(why, "Line %d of file |%s| is longer than %d characters\n", lineno, fname, HEADER_LINE_MAX);
  return true;
}

// Splits a text line at "|", skipping empty fields, and hands every field
// after the first two to dest (label or units of the next entry).
static bool split_texts(char* line, Statnamelist* list, bool labels, const char* fname, int lineno, std::string* why) {
  size_t len = std::strlen(line);
  if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
  int field = 0, entry = 0;
  char* save = nullptr;
  for (char* tok = strtok_r(line, "|", &save); tok; tok = strtok_r(nullptr, "|", &save)) {
    if (field++ < 2) continue;
    if (entry >= list->numstats)
      return fault(why, "More texts than statistics at line %d of file |%s|\n", lineno, fname);
    // Checked first because snprintf would shorten the text silently; the limit includes the
    // terminator.
    if (std::strlen(tok) >= STAT_TEXT_LEN)
      return fault(why, "Text |%s| longer than %d characters at line %d of file |%s|\n", tok, STAT_TEXT_LEN - 1, lineno,
                   fname);
    Statnamerec* rec = &list->list[entry++];
    std::snprintf(labels ? rec->slabel : rec->units, STAT_TEXT_LEN, "%s", tok);
  }
  // An empty field ends up here: "ID|Mig||Deaths" has pipes for two statistics but yields one
  // text.
  if (entry != list->numstats)
    return fault(why, "Fewer texts than statistics at line %d of file |%s|\n", lineno, fname);
  return true;
}

// The numbers of a min, max or mean line: the first two columns, then one
// per statistic, every one finite.
static bool read_numbers(char* line, double* cols, int numstats, const char* fname, int lineno, std::string* why) {
  // A field that is no number counts as 0 here, so it passes; surplus columns are accepted too, if
  // finite.
  int n = parse_fields(line, cols, MAX_FIELDS);
  for (int i = 0; i < n; i++)
    if (!std::isfinite(cols[i]))
      return fault(why, "Field %d is not a finite number at line %d of file |%s|\n", i + 1, lineno, fname);
  if (n < numstats + 2) return fault(why, "Fewer numbers than statistics at line %d of file |%s|\n", lineno, fname);
  return true;
}

// [SECTION] Loading
static bool read_catalogue(FILE* f, const char* fname, const CatalogueKind* kind, Statnamelist* list,
                           CountyMigrationStruct* mig, std::string* why) {
  char line[HEADER_LINE_MAX + 1];
  if (!read_header(f, line, "first line", fname, 1, why)) return false;
  int pipes = 0;
  if (std::strlen(line) >= 2)
    for (const char* p = line + 2; *p; p++) pipes += *p == '|';
  // The scan starts at the third character: "ID|Mig|Births|Deaths" has 3 pipes, hence 2
  // statistics. A line shorter than two characters gives -1 and is refused below. The count must
  // be taken before split_texts overwrites the pipes.
  int numstats = pipes - 1;
  if (numstats < 0 || numstats > MAX_STATS)
    return fault(why, "Bad number of statistics (%d) in first line of file |%s|\n", numstats, fname);

  // One spare entry keeps an empty catalogue a valid allocation.
  list->list = (Statnamerec*)std::calloc((size_t)numstats + 1, sizeof(Statnamerec));
  // Running out of memory ends the program even here, unlike the faults returned through why.
  if (!list->list) VLelog(-1, kind->memmsg, numstats);
  list->numstats = numstats;
  for (int i = 0; i < numstats; i++) {
    list->list[i].county_act = kind->type == COUNTY;
    list->list[i].state_act = kind->type == STATE;
    list->list[i].file[0] = '\0';
  }
  if (!split_texts(line, list, true, fname, 1, why)) return false;

  if (!read_header(f, line, "units line", fname, 2, why)) return false;
  if (!split_texts(line, list, false, fname, 2, why)) return false;

  // Lines 3 to 5: the minima, maxima and means of the geography the file is for.
  const bool county = kind->type == COUNTY;
  struct Row {
    const char* what;
    double* mig;  // where the net migration column goes, or none
    // A member pointer lets one loop fill a different field of every entry for each row.
    double Statnamerec::*field;
  };
  const Row rows[] = {
      {"min line", &mig->min, county ? &Statnamerec::cntymin : &Statnamerec::stmin},
      {"max line", &mig->max, county ? &Statnamerec::cntymax : &Statnamerec::stmax},
      {"mean line", nullptr, county ? &Statnamerec::cntymean : &Statnamerec::stmean},
  };
  double cols[MAX_FIELDS];
  for (int r = 0; r < 3; r++) {
    if (!read_header(f, line, rows[r].what, fname, 3 + r, why)) return false;
    if (!read_numbers(line, cols, numstats, fname, 3 + r, why)) return false;
    if (rows[r].mig) *rows[r].mig = cols[COL_NET_MIGRATION];
    for (int i = 0; i < numstats; i++) list->list[i].*rows[r].field = cols[COL_FIRST_STAT + i];
  }
  return true;
}

std::string readcatalogue(const char* datapath, const char* Decade, Division type, Statnamelist* list,
                          CountyMigrationStruct* mig) {
  // Any type other than STATE is read as COUNTY, for the file name as well.
  const CatalogueKind* kind = type == STATE ? &StateKind : &CountyKind;
  *list = Statnamelist{0, nullptr};
  *mig = CountyMigrationStruct{0, 0};
  BigString fname;
  datafile_name(fname, datapath, Decade, kind->type);
  FILE* f = VLopen(fname, "r");
  std::string why;
  if (!f) {
    fault(&why, kind->openmsg, fname);
    return why;
  }
  const bool ok = read_catalogue(f, fname, kind, list, mig, &why);
  std::fclose(f);
  // Also covers a fault before the allocation, when the list is still null. After a failure mig
  // may already hold the minimum or maximum.
  if (!ok) freecatalogue(list);
  return ok ? "" : why;
}

static int loadcatalogue(const char* datapath, const char* Decade, Division type) {
  Statnamelist list;
  CountyMigrationStruct mig;
  const std::string why = readcatalogue(datapath, Decade, type, &list, &mig);
  if (!why.empty()) VLelog(-1, "%s", why.c_str());
  // Reached only with a complete new catalogue. The struct copy hands the allocation over to
  // Stats, so the local list must not be freed.
  freecatalogue(&Stats);
  Stats = list;
  DecadeMig = mig;
  return 1;
}

int getdata(const char* datapath, const char* Decade) { return loadcatalogue(datapath, Decade, COUNTY); }

int getstatedata(const char* datapath, const char* Decade) { return loadcatalogue(datapath, Decade, STATE); }
