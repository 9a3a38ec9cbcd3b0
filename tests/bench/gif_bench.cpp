// A GIF dump of a full 640x480 16-colour screen: our encoder beside giflib's
// EGifPutLine on the same pixels and palette. The screens: the program's
// main screen after a model run on the shipped 1970s county data, a
// synthetic screen of two maps, and random colours.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "image/gif.h"
#include "image/writers.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "readers.h"
#include "screens/run.h"
#include "screens/state/state.h"
#include "session.h"

namespace {

const char* kOurs = "bench_ours.gif";
const char* kGiflib = "bench_giflib.gif";

// The main screen as a student sees it after running the benchmark model.
void fill_program_screen() {
  static bool shown = false;
  if (!shown) {
    load_seventies();
    choose_three_stats();
    runmodel();
    shown = true;
  }
  std::memcpy(TestScreen, VLPsurface, sizeof TestScreen);
  std::memcpy(TestPalette, Interface_Palette, sizeof TestPalette);
}

void fill(int kind) {
  if (kind == 0) fill_program_screen();
  else if (kind == 1)
    fill_mapscreen(5);
  else
    fill_random(5, 16);
}

long file_size(const char* path) { return (long)read_bytes(path).size(); }

void BM_OurEncoder(benchmark::State& state) {
  fill((int)state.range(0));
  const VLdumpsource src = {test_getrow, TestPalette, nullptr};
  for (auto _ : state) {
    state.PauseTiming();
    remove(kOurs);
    state.ResumeTiming();
    if (GIF_Create(kOurs, 640, 480, kNUMCOLORS, kCOLORRES) != GIF_RESULT_OK || !VLwrite_gif(&src)) {
      state.SkipWithError("encoding failed");
      break;
    }
  }
  state.counters["bytes"] = (double)file_size(kOurs);
}

void BM_Giflib(benchmark::State& state) {
  fill((int)state.range(0));
  GifColorType colors[16];
  for (int i = 0; i < 16; i++) {
    colors[i].Red = (GifByteType)(TestPalette[3 * i] * 255 / 63);
    colors[i].Green = (GifByteType)(TestPalette[3 * i + 1] * 255 / 63);
    colors[i].Blue = (GifByteType)(TestPalette[3 * i + 2] * 255 / 63);
  }
  for (auto _ : state) {
    state.PauseTiming();
    remove(kGiflib);
    state.ResumeTiming();
    int err = 0;
    ColorMapObject* map = GifMakeMapObject(16, colors);
    GifFileType* gif = EGifOpenFileName(kGiflib, false, &err);
    bool ok = gif && EGifPutScreenDesc(gif, 640, 480, 6, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, 640, 480, false, nullptr) == GIF_OK;
    unsigned char row[640];
    for (int y = 0; ok && y < 480; y++) {
      test_getrow(y, row);
      ok = EGifPutLine(gif, row, 640) == GIF_OK;
    }
    if (gif) ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
    GifFreeMapObject(map);
    if (!ok) {
      state.SkipWithError("giflib failed");
      break;
    }
  }
  state.counters["bytes"] = (double)file_size(kGiflib);
}

}  // namespace

// Argument 0: the program's main screen; 1: a synthetic screen of two maps;
// 2: random colours.
BENCHMARK(BM_OurEncoder)->ArgName("screen")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Giflib)->ArgName("screen")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (!start_session()) return 1;
  benchmark::Initialize(&argc, argv);
  int rc = benchmark::ReportUnrecognizedArguments(argc, argv) ? 1 : 0;
  if (rc == 0) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  end_session();
  return rc;
}
