// What a backend implements for the shared platform code, and the shared
// state it may read. Exactly one backend is linked into an executable:
//   backend_sdl.cpp       the desktop window (SDL2)
//   backend_headless.cpp  a script's events on a virtual clock, PNG shots
//   backend_web.cpp       the browser page's canvas (WebAssembly)
// A backend defines the hooks below and, of platform.h, VLPcommand_help,
// VLPpresent_if_due, VLPfile_saved, VLPfile_exported, VLPuser_folder_words
// and VLPannounce. Its VLPbackend_open starts the shared event loop
// (event_loop.h) with its input source, which gives VLPnext_event.
// Each backend file opens with what it implements and what it leaves out.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// ---------------------------------------------------------------------------
// Shared state (surface.cpp, palette.cpp)
// ---------------------------------------------------------------------------

extern uint8_t VLPsurface[VLP_HEIGHT][VLP_WIDTH];  // palette index per pixel
extern bool VLPsurface_changed;                    // set by every write; the backend clears it when it presents

// 0x00RRGGBB shown for a palette index: the current palette, black before the
// first VLPinit_palette, entry 0 for indices past the palette's size.
uint32_t VLPdisplay_color(int index);
// Whether VLPinit_palette has made a palette yet.
bool VLPpalette_made();
// Frees the images of the five backing stores (closegraph).
void VLPrelease_bstores();
// The taker of VLPset_file_taker, or null.
VLPfile_taker VLPfile_taker_set();

// ---------------------------------------------------------------------------
// Backend hooks
// ---------------------------------------------------------------------------

// Opens the window (or reads the script) and starts the event loop, whose
// first event is an EV_EXPOSE.
void VLPbackend_open(const char* title, const VLPstartargs* args);
// Releases everything VLPbackend_open made; safe before it and twice.
void VLPbackend_close();
// The backend's millisecond clock (virtual in the headless backend).
uint32_t VLPbackend_clock_ms();
// Waits ms milliseconds without spinning (or advances the virtual clock).
void VLPbackend_delay(int ms);
// A short beep.
void VLPbackend_bell();
