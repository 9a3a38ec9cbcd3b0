// Fuzz target: the lines of a decade data file. One input is one file, read
// three ways:
//   - as the state and the county catalogue (getstatedata, getdata: the five
//     header lines, texts split at "|", the min, max and mean numbers);
//   - line by line as the record readers read it: five header lines, then
//     record lines with their fields and a checked record index;
//   - line by line from memory as the decade's table reads it, against the
//     file's reader, then through the table's passes;
//   - number by number against strtod: parse_number must give the same value
//     and stop at the same character (checked, not only run).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/settings.h"
#include "harness.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "model/scoring.h"

namespace {

constexpr const char* DECADE = "70";

// parse_number and strtod on the text at p; aborts when they differ.
const char* compare_number(const char* p) {
  const char* e1 = nullptr;
  double a = parse_number(p, &e1);
  char* e2 = nullptr;
  double b = std::strtod(p, &e2);
  bool same = std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
  if (e1 != e2 || !same) {
    std::fprintf(stderr, "parse_number(\"%.40s\") = %.17g ending at %td, strtod %.17g ending at %td\n", p, a, e1 - p, b,
                 e2 - p);
    std::abort();
  }
  return e1;
}

// Every field of line, as parse_fields walks it, through compare_number.
void compare_fields(const char* line) {
  const char* stop = line + std::strlen(line);
  for (const char* p = line; p < stop;) p = compare_number(p) + 1;
}

void read_records(const char* fname) {
  FILE* f = std::fopen(fname, "r");
  if (f == nullptr) std::abort();
  // Exactly the buffer a reader has: the limit and the terminator.
  std::unique_ptr<char[]> line(new char[RECORD_LINE_MAX + 1]);
  for (int i = 0; i < NUM_HEADER_LINES; i++) read_dataline_or_die(f, line.get(), RECORD_LINE_MAX, fname, i + 1);
  double cols[MAX_FIELDS];
  for (int lineno = NUM_HEADER_LINES + 1;; lineno++) {
    int r = read_dataline(f, line.get(), RECORD_LINE_MAX);
    if (r == 0) break;
    if (r < 0) continue;  // a cut line: the rest comes as the next line
    compare_fields(line.get());
    int n = parse_fields(line.get(), cols, MAX_FIELDS);
    if (n < 0 || n > MAX_FIELDS) std::abort();
    if (n >= 1) record_index_or_die(cols[0], NUM_STATES, fname, lineno);
  }
  std::fclose(f);
}

// The lines of the file as read from memory against read_dataline from the
// file (aborts when they differ), then the file through the decade's table:
// the net migration pass and a run of one statistic.
void read_table(const char* fname, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(fname, "r");
  if (f == nullptr) std::abort();
  std::string text((const char*)data, size);
  const char* pos = text.data();
  const char* end = text.data() + text.size();
  std::unique_ptr<char[]> a(new char[RECORD_LINE_MAX + 1]), b(new char[RECORD_LINE_MAX + 1]);
  for (;;) {
    int ra = read_dataline(f, a.get(), RECORD_LINE_MAX);
    int rb = read_textline(&pos, end, b.get(), RECORD_LINE_MAX);
    if (ra != rb || std::strcmp(a.get(), b.get()) != 0) std::abort();
    if (ra == 0) break;
  }
  std::fclose(f);
  static DecadeTable table;
  static double values[NUM_COUNTIES], scores[NUM_COUNTIES];
  if (readdecadetable(&table, fname, STATE) != 1) std::abort();
  fuzz_run([] { decadecolumn(&table, values, nullptr); });
  const Modelstruct stats[MAX_MODEL_STATS] = {{3, 0, 10, 5, 1}, {-1, 0, 0, 0, 0}};
  fuzz_run([&] { model(stats, scores, &table, nullptr); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  if (std::snprintf(Datapath, sizeof Datapath, "%s", fuzz_dir().c_str()) >= (int)sizeof Datapath) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string state = fuzz_write((std::string(DECADE) + "state.dat").c_str(), data, size);
  fuzz_write((std::string(DECADE) + "county.dat").c_str(), data, size);
  fuzz_run([] { getstatedata(Datapath, DECADE); });
  fuzz_run([] { getdata(Datapath, DECADE); });
  fuzz_run([&] { read_records(state.c_str()); });
  read_table(state.c_str(), data, size);
  return 0;
}
