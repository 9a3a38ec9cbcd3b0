// Reading the decade data files: parse_fields / read_dataline beside the
// same loop written with plain fgets and strtod. Before timing, every field
// of every shipped data file is parsed both ways and compared bit for bit;
// any difference ends the program with status 1.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/datafile.h"

namespace {

const char* const kSeventies = CV_SOURCE_DIR "/data/DBASE/70county.dat";

// The loop of parse_fields with strtod in place of parse_number.
int strtod_fields(const char* line, double* out, int max) {
  const char* p = line;
  const char* stop = line + std::strlen(line);
  int n = 0;
  while (p < stop && n < max) {
    char* e;
    double v = std::strtod(p, &e);
    if (e == p) v = 0;
    out[n++] = v;
    p = e + 1;
  }
  return n;
}

std::vector<std::string> read_lines(const char* path) {
  std::vector<std::string> lines;
  FILE* f = std::fopen(path, "r");
  if (!f) return lines;
  char buf[RECORD_LINE_MAX + 1];
  while (read_dataline(f, buf, RECORD_LINE_MAX) == 1) lines.emplace_back(buf);
  std::fclose(f);
  return lines;
}

// Fields compared over all lines of path; false on the first difference.
bool same_fields(const char* path, long* fields) {
  std::vector<std::string> lines = read_lines(path);
  if (lines.empty()) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  for (size_t i = 0; i < lines.size(); i++) {
    double a[MAX_FIELDS], b[MAX_FIELDS];
    int na = parse_fields(lines[i].c_str(), a, MAX_FIELDS);
    int nb = strtod_fields(lines[i].c_str(), b, MAX_FIELDS);
    if (na != nb || std::memcmp(a, b, sizeof(double) * (size_t)na) != 0) {
      std::fprintf(stderr, "%s line %zu: parse_fields and strtod differ\n", path, i + 1);
      return false;
    }
    *fields += na;
  }
  return true;
}

const std::vector<std::string>& seventies() {
  static const std::vector<std::string> lines = read_lines(kSeventies);
  return lines;
}

// [SECTION] Numbers of lines already in memory

template <int (*Parse)(const char*, double*, int)>
void BM_Fields(benchmark::State& state) {
  const auto& lines = seventies();
  double out[MAX_FIELDS];
  long fields = 0;
  for (auto _ : state) {
    for (const auto& l : lines) {
      fields += Parse(l.c_str(), out, MAX_FIELDS);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(fields);
  state.counters["lines"] = (double)lines.size();
}
BENCHMARK_TEMPLATE(BM_Fields, parse_fields)->Name("BM_Fields/parse_fields")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Fields, strtod_fields)->Name("BM_Fields/strtod")->Unit(benchmark::kMicrosecond);

// [SECTION] The whole file, as the model reads it

void BM_ReadDataline(benchmark::State& state) {
  char buf[RECORD_LINE_MAX + 1];
  for (auto _ : state) {
    FILE* f = std::fopen(kSeventies, "r");
    while (read_dataline(f, buf, RECORD_LINE_MAX) == 1) benchmark::DoNotOptimize(buf);
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadDataline)->Unit(benchmark::kMicrosecond);

void BM_ReadAndParse_ours(benchmark::State& state) {
  char buf[RECORD_LINE_MAX + 1];
  double out[MAX_FIELDS];
  for (auto _ : state) {
    FILE* f = std::fopen(kSeventies, "r");
    while (read_dataline(f, buf, RECORD_LINE_MAX) == 1) {
      parse_fields(buf, out, MAX_FIELDS);
      benchmark::DoNotOptimize(out);
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadAndParse_ours)->Unit(benchmark::kMicrosecond);

void BM_ReadAndParse_strtod(benchmark::State& state) {
  char buf[RECORD_LINE_MAX + 1];
  double out[MAX_FIELDS];
  for (auto _ : state) {
    FILE* f = std::fopen(kSeventies, "r");
    while (std::fgets(buf, sizeof buf, f)) {
      strtod_fields(buf, out, MAX_FIELDS);
      benchmark::DoNotOptimize(out);
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadAndParse_strtod)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  long fields = 0;
  for (const char* decade : {"50", "60", "70", "80"})
    for (const char* geo : {"county", "state"}) {
      std::string path = std::string(CV_SOURCE_DIR "/data/DBASE/") + decade + geo + ".dat";
      if (!same_fields(path.c_str(), &fields)) return 1;
    }
  std::printf("parse_fields == strtod on all %ld fields of the eight shipped data files\n", fields);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
