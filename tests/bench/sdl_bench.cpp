// The SDL window's share of a session, added to bench_model's benchmarks in
// bench_model_sdl (the same session in a real window: run it under an X
// server, SDL_VIDEODRIVER=x11). Counts the program's calls that read the
// window system's event queue, and times clicks on "Run model" from the
// pushed mouse events to the frame presented after the run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/sdl.h"
#include "screens/state/state.h"
#include "session.h"
#include "ui/events.h"
#include "ui/public.h"

long display_asks() { return VLPsdl_call_counts().event_asks; }

namespace {

// One event through the dispatcher, as the main loop takes it.
int step() {
  VLEvent ev = {};
  VLPnext_event(&ev);
  VLPdo_one_event(&ev);
  return ev.type;
}

// Events until two ticks in a row find nothing to present.
void settle() {
  for (int quiet = 0; quiet < 2;) quiet = step() == EV_NONE && !VLPsurface_changed ? quiet + 1 : 0;
}

// Handles events until one of type has been handled and a frame was
// presented after it.
void until_presented_after(int type) {
  while (step() != type) {
  }
  const long before = VLPsdl_call_counts().presents;
  while (VLPsdl_call_counts().presents == before) step();
}

void push_button(Uint32 type, int x, int y) {
  SDL_Event e = {};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The middle of the button "run" of "controls". Events pushed to SDL's
// queue arrive with their coordinates as they are: the surface's.
void run_button(int* x, int* y) {
  int wx, wy, bx, by, bw, bh;
  VLgetwindowspecs("controls", &wx, &wy, nullptr, nullptr, nullptr);
  VLgetbuttonspecs("controls", "run", &bx, &by, &bw, &bh, nullptr);
  *x = wx + bx + bw / 2;
  *y = wy + by + bh / 2;
}

// From t0 to the last frame the backend presented, in seconds.
double since(std::chrono::steady_clock::time_point t0) {
  const int64_t t0_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
  return (double)(VLPsdl_call_counts().last_present_ns - t0_ns) * 1e-9;
}

// Arg 0: press and release pushed together (a quick click), timed from the
// press. Arg 1: the release pushed once the pressed button was presented,
// timed from the release. Manual time: the frame's moment, not the loop's.
void BM_ClickRunToFrame(benchmark::State& state) {
  if (!DataLoaded || DecadeNumber != 70) load_seventies();
  if (!DrawPulls) choose_three_stats();
  int x, y;
  run_button(&x, &y);
  const bool apart = state.range(0) == 1;
  long asks = 0;
  for (auto _ : state) {
    settle();
    const int runs = RunsMade;
    const long asks0 = display_asks();
    auto t0 = std::chrono::steady_clock::now();
    push_button(SDL_MOUSEBUTTONDOWN, x, y);
    if (apart) {
      until_presented_after(EV_MOUSEDOWN);
      t0 = std::chrono::steady_clock::now();
    }
    push_button(SDL_MOUSEBUTTONUP, x, y);
    until_presented_after(EV_MOUSEUP);
    state.SetIterationTime(since(t0));
    asks += display_asks() - asks0;
    if (RunsMade != runs + 1) {
      state.SkipWithError("the click did not run the model");
      break;
    }
  }
  state.counters["event_asks"] = benchmark::Counter((double)asks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClickRunToFrame)->ArgName("release")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
