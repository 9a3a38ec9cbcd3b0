// What the SDL backend offers beside the platform contract.
#pragma once

#include <cstdint>

// The backend's calls to the window system so far: reads of its event queue
// (SDL_PumpEvents, SDL_PollEvent, SDL_WaitEventTimeout) and frames presented,
// with the steady clock's time of the last one (ns). A benchmark counts what
// a run costs the display and times a click to its frame.
struct VLPsdl_calls {
  long event_asks;
  long presents;
  int64_t last_present_ns;
};
VLPsdl_calls VLPsdl_call_counts();
