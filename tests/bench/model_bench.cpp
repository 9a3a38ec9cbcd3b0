// The work behind the clicks of one session on the shipped 1970s county
// data, with the shipped interface on the headless surface: a model run
// end to end and its steps, the full-screen redraw with both maps, and the
// decade load.
//
//   bench_model [benchmark flags]     Google Benchmark
//   bench_model --profile OP N        runs OP (runmodel, redraw, decade) N times,
//                                     for valgrind --tool=callgrind
//   bench_model --hashes              hashes of the surface after each step of a
//                                     session, to show that a change to the drawing
//                                     or the model code leaves every pixel as it was

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/settings.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "model/scoring.h"
#include "platform/backend.h"
#include "screens/decade.h"
#include "screens/run.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "session.h"
#include "ui/public.h"

namespace {

// Decade loaded, three statistics chosen, the model map on the screen.
void ensure_model_shown() {
  if (!DataLoaded || DecadeNumber != 70) load_seventies();
  if (!DrawPulls) choose_three_stats();
  if (!ModelRun) runmodel();
}

// [SECTION] Model run

// bstore:1 as shipped (the model map alone is repainted); bstore:0 ends
// the run with a full redraw_all.
void BM_RunModel(benchmark::State& state) {
  ensure_model_shown();
  const int shipped = Use_bstore;
  Use_bstore = (int)state.range(0);
  const long asks = display_asks();
  for (auto _ : state) runmodel();
  Use_bstore = shipped;
  state.counters["Khat"] = Khat;
  if (asks >= 0)
    state.counters["event_asks"] =
        benchmark::Counter((double)(display_asks() - asks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunModel)->ArgName("bstore")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first statistic's target moves at every run, so the model's scores,
// its ranking and the agreement are new each time (as when a student drags
// a slider between runs). Eight targets in turn, the same ones in every
// benchmark that changes them.
double next_target() {
  static int i = 0;
  return 0.1 + 0.1 * (i++ % 8);
}

void BM_RunModelNewTargets(benchmark::State& state) {
  ensure_model_shown();
  const long asks = display_asks();
  for (auto _ : state) {
    VarStats[0].target = next_target();
    runmodel();
  }
  VarStats[0].target = BENCH_TARGETS[0];
  if (asks >= 0)
    state.counters["event_asks"] =
        benchmark::Counter((double)(display_asks() - asks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunModelNewTargets)->Unit(benchmark::kMillisecond);

// The computation of a run alone, without a pixel or a progress report:
// scores, the model's ranking and classes, the decade's ranking (kept from
// the last run of the decade), the agreement. Arg 1 moves the target.
void BM_RunComputation(benchmark::State& state) {
  ensure_model_shown();
  static RankMemo decade_ranking;
  static volatile double k = 0;
  for (auto _ : state) {
    if (state.range(0)) VarStats[0].target = next_target();
    loadmodelstats();
    model(modelstats, ModelValues, &Decadedata, nullptr);
    classify(ModelColors, ModelValues, 0, COUNTY);
    myqsort_memo(&decade_ranking, NUM_COUNTIES, DecadeRanks, DecadeValues);
    k = correlation(DecadeRanks, Ranks, COUNTY, nullptr);
  }
  VarStats[0].target = BENCH_TARGETS[0];
  runmodel();  // the screen and the arrays as a run leaves them
  state.counters["Khat"] = k;
}
BENCHMARK(BM_RunComputation)->ArgName("newtargets")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// model(): scoring every county from the decade's records in memory.
void BM_ModelScoring(benchmark::State& state) {
  ensure_model_shown();
  loadmodelstats();
  for (auto _ : state) {
    model(modelstats, ModelValues, &Decadedata, update_calcstat_window);
    benchmark::DoNotOptimize(ModelValues);
  }
}
BENCHMARK(BM_ModelScoring)->Unit(benchmark::kMillisecond);

void BM_SetColors(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) setcolors(ModelColors, ModelValues, "map2", Datatype);
}
BENCHMARK(BM_SetColors)->Unit(benchmark::kMicrosecond);

void BM_MyQsort(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) {
    myqsort(NUM_COUNTIES, DecadeRanks, DecadeValues);
    benchmark::DoNotOptimize(DecadeRanks);
  }
}
BENCHMARK(BM_MyQsort)->Unit(benchmark::kMicrosecond);

// correlation() renumbers both rankings in place: each pass starts from
// copies of the run's rankings (two 12.5 KB copies, inside the timing).
void BM_Correlation(benchmark::State& state) {
  ensure_model_shown();
  setcolors(ModelColors, ModelValues, "map2", Datatype);
  myqsort(NUM_COUNTIES, DecadeRanks, DecadeValues);
  static int real[NUM_COUNTIES], student[NUM_COUNTIES];
  static int real0[NUM_COUNTIES], student0[NUM_COUNTIES];
  std::memcpy(real0, DecadeRanks, sizeof real0);
  std::memcpy(student0, Ranks, sizeof student0);
  // A volatile result, not DoNotOptimize on a double: with GCC and the
  // sanitizers that reads back 0 (google/benchmark issue 903).
  static volatile double k = 0;
  for (auto _ : state) {
    std::memcpy(real, real0, sizeof real);
    std::memcpy(student, student0, sizeof student);
    k = correlation(real, student, Datatype, update_calcstat_window);
  }
  state.counters["Khat"] = k;
}
BENCHMARK(BM_Correlation)->Unit(benchmark::kMicrosecond);

void BM_DrawLittleMap(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) {
    VLsetcurrentnamedwindow("map2");
    drawlittlemap(COUNTY, "map2", ModelColors);
  }
}
BENCHMARK(BM_DrawLittleMap)->Unit(benchmark::kMicrosecond);

// One progress pass as the model makes it: the window opened, the bar grown
// over all 3139 positions, the window closed.
void BM_ProgressPass(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) {
    update_calcstat_window(5, "running");
    for (int p = 0; p < NUM_COUNTIES; p++) update_calcstat_window(p, nullptr);
  }
}
BENCHMARK(BM_ProgressPass)->Unit(benchmark::kMicrosecond);

// [SECTION] Full redraw

void BM_RedrawAll(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) redraw_all();
}
BENCHMARK(BM_RedrawAll)->Unit(benchmark::kMillisecond);

// [SECTION] Decade load

// The decade command: catalogue, net migration column, classes, redraw.
void BM_DecadeLoad(benchmark::State& state) {
  ensure_model_shown();
  for (auto _ : state) getdecadeitem(2, 0);
  ensure_model_shown();
}
BENCHMARK(BM_DecadeLoad)->Unit(benchmark::kMillisecond);

// getdata() alone: the catalogue header of 70county.dat.
void BM_Catalogue(benchmark::State& state) {
  for (auto _ : state) getdata(Datapath, "70");
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMicrosecond);

// [SECTION] Profile mode

// Called with the model map shown; callgrind collects this function alone
// (--toggle-collect='*profile*'), so its total divided by n is one operation.
[[gnu::noinline]] int profile(const char* op, int n) {
  for (int i = 0; i < n; i++) {
    if (std::strcmp(op, "runmodel") == 0) runmodel();
    else if (std::strcmp(op, "redraw") == 0)
      redraw_all();
    else if (std::strcmp(op, "decade") == 0)
      getdecadeitem(2, 0);
    else {
      std::fprintf(stderr, "unknown operation %s (runmodel, redraw, decade)\n", op);
      return 2;
    }
  }
  std::printf("%s x%d, Khat %.3f\n", op, n, Khat);
  return 0;
}

// [SECTION] Surface hashes

unsigned long long surface_hash() {
  unsigned long long h = 1469598103934665603ull;  // FNV-1a
  for (int y = 0; y < VLP_HEIGHT; y++)
    for (int x = 0; x < VLP_WIDTH; x++) h = (h ^ VLPsurface[y][x]) * 1099511628211ull;
  return h;
}

void print_hash(const char* step) { std::printf("%-28s %016llx\n", step, surface_hash()); }

int hashes() {
  print_hash("start");
  load_seventies();
  print_hash("decade 1970s");
  choose_three_stats();
  print_hash("three statistics");
  update_calcstat_window(5, "running");
  for (int p = 0; p < NUM_COUNTIES - 1; p++) {
    update_calcstat_window(p, nullptr);
    if (p == NUM_COUNTIES / 3) print_hash("progress bar at a third");
  }
  print_hash("progress bar before close");
  update_calcstat_window(NUM_COUNTIES - 1, nullptr);
  print_hash("progress closed");
  runmodel();
  print_hash("model run");
  redraw_all();
  print_hash("redraw_all");
  getdecadeitem(1, 0);
  print_hash("decade 1960s");
  std::printf("Khat %.17g\n", Khat);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!start_session()) return 1;
  if (argc == 2 && std::strcmp(argv[1], "--hashes") == 0) {
    int rc = hashes();
    end_session();
    return rc;
  }
  ensure_model_shown();
  std::printf("1970s counties, statistics:");
  for (int s : BENCH_STATS) std::printf(" \"%s\"", Stats.list[s].slabel);
  std::printf("; Khat %.3f\n", Khat);
  int rc = 0;
  if (argc == 4 && std::strcmp(argv[1], "--profile") == 0) {
    rc = profile(argv[2], std::atoi(argv[3]));
  } else {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) rc = 1;
    else
      benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  end_session();
  return rc;
}
