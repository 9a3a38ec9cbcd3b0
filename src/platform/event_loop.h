// The one shape of VLPnext_event, shared by every backend: the first repaint,
// then input as it comes, then the EV_NONE tick every 10 ms when nothing else
// is waiting (like a timer message; a late tick is not made up for). A
// backend says where its input comes from and how it waits, and starts the
// loop when it opens; VLPnext_event (event_loop.cpp) does the rest.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int VLP_TICK_MS = 10;  // period of the EV_NONE tick

struct VLPinput_source {
  // Puts the next waiting input into *ev and returns true, or returns false
  // when none is waiting now. It sets only what the input says (a key keeps
  // the cursor of the last mouse event).
  bool (*take)(VLEvent* ev);
  // Waits at most ms (at least 1) for input, after showing what the surface
  // has that the screen does not. True when input came and is in *ev; false
  // when the time passed or input may be waiting for take.
  bool (*wait)(VLEvent* ev, int ms);
  // The clock of the tick's deadline, ms.
  uint32_t (*clock_ms)();
  // Told of each EV_NONE tick as it is handed out; may be null.
  void (*ticked)();
};

// Starts the loop over source (kept by pointer): the first event is an
// EV_EXPOSE, the first tick is due one period from now.
void VLPevents_start(const VLPinput_source* source);
