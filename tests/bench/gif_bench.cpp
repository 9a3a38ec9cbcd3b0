// A GIF dump of a full 640x480 16-colour screen: our encoder beside giflib's
// EGifPutLine on the same pixels and palette.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <string>

#include "image/gif.h"
#include "image/writers.h"
#include "readers.h"

namespace {

const char* kOurs = "bench_ours.gif";
const char* kGiflib = "bench_giflib.gif";

void fill(int kind) {
  if (kind == 0) fill_mapscreen(5);
  else fill_random(5, 16);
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

// Argument 0: a screen of two maps; 1: random colours.
BENCHMARK(BM_OurEncoder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Giflib)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
