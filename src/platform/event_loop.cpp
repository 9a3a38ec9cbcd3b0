// VLPnext_event over the input source of the linked backend.

#include "platform/event_loop.h"

namespace {

const VLPinput_source* gSource = nullptr;
VLEvent gCurEvent = {EV_NONE, 0, 0, 0};  // the last event; its cursor rides on the ticks
bool gExposeDue = false;                 // the first repaint
uint32_t gDeadline = 0;                  // when the next tick is due, on the source's clock

}  // namespace

void VLPevents_start(const VLPinput_source* source) {
  gSource = source;
  gExposeDue = true;
  gDeadline = source->clock_ms() + VLP_TICK_MS;
}

int VLPnext_event(VLEvent* ev) {
  for (;;) {
    if (gExposeDue) {
      gExposeDue = false;
      gCurEvent.type = EV_EXPOSE;
      break;
    }
    if (gSource == nullptr) {  // no backend opened: only ticks
      gCurEvent.type = EV_NONE;
      break;
    }
    if (gSource->take(&gCurEvent)) break;
    const uint32_t now = gSource->clock_ms();
    const int32_t left = (int32_t)(gDeadline - now);
    if (left <= 0) {
      gDeadline += VLP_TICK_MS;
      if ((int32_t)(now - gDeadline) >= 0) gDeadline = now + VLP_TICK_MS;
      gCurEvent.type = EV_NONE;
      if (gSource->ticked != nullptr) gSource->ticked();
      break;
    }
    if (gSource->wait(&gCurEvent, left)) break;
  }
  *ev = gCurEvent;
  return 1;
}
