// Start and end of the platform, time, the bell and the operations that do
// nothing here. The backend linked into the program does the OS side.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "io/log.h"
#include "platform/backend.h"
#include "platform/glyphs.h"
#include "platform/platform.h"

namespace {

bool gOpen = false;       // VLPinit_system has run and closegraph has not
bool gClosing = false;    // closegraph is running (the fatal path may re-enter it)
uint32_t gStartTime = 0;  // clock at the last VLPstart_timer, ms
VLPfile_taker gTaker = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// Start and end
// ---------------------------------------------------------------------------

void VLPinit_system(const char* appl_name, const VLPstartargs* args) {
  if (gOpen) return;
  VLlog_set_display_hooks(closegraph, VLdelay);
  VLPbackend_open(appl_name != nullptr ? appl_name : "", args);
  gOpen = true;
  VLPfont_load();
  VLsetfont(SMALL);
  VLPstart_timer();
}

void closegraph() {
  if (gClosing) return;
  gClosing = true;
  VLPrelease_bstores();
  VLPbackend_close();
  gOpen = false;
  gClosing = false;
}

void VLquit(const char* format, ...) {
  VLPclose_events();
  if (format == nullptr) {
    closegraph();
    std::exit(0);
  }
  char text[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  VLelog(-1, "%s", text);
  std::exit(255);  // not reached: the fatal path exits with status -1
}

// ---------------------------------------------------------------------------
// Time and the bell
// ---------------------------------------------------------------------------

void VLPstart_timer() { gStartTime = VLPbackend_clock_ms(); }

int32_t VLPread_timer() { return (int32_t)(VLPbackend_clock_ms() - gStartTime); }

// Sleeps rather than spinning: the same wait without burning the processor.
void VLdelay(int ms) {
  if (ms > 0) VLPbackend_delay(ms);
}

void VLbell() { VLPbackend_bell(); }

// ---------------------------------------------------------------------------
// Files handed in
// ---------------------------------------------------------------------------

void VLPset_file_taker(VLPfile_taker taker) { gTaker = taker; }

VLPfile_taker VLPfile_taker_set() { return gTaker; }

// ---------------------------------------------------------------------------
// Input helpers and the operations that do nothing here
// ---------------------------------------------------------------------------

int translate_key(int k) { return k; }
int mouse_present() { return 1; }
void set_mouse_position(int, int) {}

void VLPinit_events() {}
void VLPclose_events() {}
void VLPflush() {}
void VLPsuspendgraphics() {}
void VLPresumegraphics() {}
void setpalettebar() {}
void VLclick() {}
int VLhasFPU() { return 1; }
long VLmemavail() { return 1048576; }
