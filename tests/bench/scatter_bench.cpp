// The scatter plot on the shipped 1970s county data: opening the panel
// (values gathered, plot built, drawn) and pointing at a dot.
//
//   bench_scatter [benchmark flags]     Google Benchmark

#include <benchmark/benchmark.h>

#include "screens/run.h"
#include "screens/scatterpanel.h"
#include "screens/state/state.h"
#include "session.h"
#include "ui/records.h"

namespace {

void ensure_decade() {
  if (!DataLoaded) load_seventies();
  if (!DrawPulls) choose_three_stats();
}

// Opening (or redrawing) the panel for January temperature: 3139 counties.
void BM_ScatterOpen(benchmark::State& state) {
  ensure_decade();
  for (auto _ : state) {
    openscatter();
    scatteraxis("x03");
  }
  closescatter();
}
BENCHMARK(BM_ScatterOpen)->Unit(benchmark::kMillisecond);

// One pointer move over the plot: the nearest dot found and outlined.
void BM_ScatterPoint(benchmark::State& state) {
  ensure_decade();
  openscatter();
  int x = 10;
  for (auto _ : state) {
    dragscatter(x, 60, MOUSE_INSIDE);
    x = x == 300 ? 10 : x + 1;
  }
  closescatter();
}
BENCHMARK(BM_ScatterPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!start_session()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  end_session();
  return 0;
}
