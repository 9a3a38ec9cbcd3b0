// Browser backend (WebAssembly): presents the surface to the page's canvas
// and takes mouse and keys from it. The program's loop keeps its shape: the
// event wait hands control back to the browser (asyncify) until the next
// timer tick is due or the page queues input.
//
// The page (web/shell.html) queues input in Module.cvInput as
// [type, x, y, key] in surface coordinates; this file reads the queue, draws
// the canvas, rings the bell and hands kept files to the page's storage.
//
// Implements: the page's queued input as VLEvents through the shared event
// loop (event_loop.cpp), presenting to the canvas (at most every 16 ms inside
// a command, and before every wait), the bell (Web Audio), kept files in the
// browser's storage (one record a file, time-limited), exports as downloads,
// a file the page hands in (an upload) to the program's taker, words for a
// screen reader (the
// page's live region), the page's clock.
// Leaves out: a command line (the page starts the program without one), the
// window scale and fullscreen (the page sizes the canvas and maps the pointer
// to surface coordinates itself).

#include <emscripten.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/event_loop.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// The page's side
// ---------------------------------------------------------------------------

// clang-format off
EM_JS(int, cv_web_next_input, (int* out), {
  const q = Module.cvInput;
  if (!q || q.length === 0) return 0;
  const e = q.shift();
  for (let i = 0; i < 4; i++) HEAP32[(out >> 2) + i] = e[i];
  return 1;
});

EM_JS(void, cv_web_present, (const uint8_t* rgba, int width, int height), {
  if (Module.cvShow) Module.cvShow(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// Sleeps up to ms, waking early when the page queues input. Both ways resume
// from a timer callback, as emscripten_sleep does, so that an exit() the
// program makes afterwards ends it cleanly; the timer that lost does nothing.
EM_JS(void, cv_web_wait, (double ms), {
  Asyncify.handleSleep(function (wakeUp) {
    let woken = false;
    const fire = function () {
      if (woken) return;
      woken = true;
      Module.cvWake = null;
      wakeUp();
    };
    safeSetTimeout(fire, ms);
    Module.cvWake = function () { safeSetTimeout(fire, 0); };
  });
});

EM_JS(void, cv_web_idle, (int ticks), {
  Module.cvTicks = ticks;
});

EM_JS(void, cv_web_bell, (), {
  try {
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    if (!Module.cvAudio) Module.cvAudio = new AC();
    const ac = Module.cvAudio;
    const osc = ac.createOscillator();
    const gain = ac.createGain();
    osc.type = 'square';
    osc.frequency.value = 880;
    gain.gain.value = 0.05;
    osc.connect(gain);
    gain.connect(ac.destination);
    osc.start();
    osc.stop(ac.currentTime + 0.08);
  } catch (err) {
    // no sound: the bell is silent, as on a machine without audio
  }
});

// Keeps a finished save in the browser's storage: 1 once it is stored, 0
// when it cannot be. The page answers within its time limit; should it not,
// the program goes on after KEEP_LIMIT_MS with the save failed.
EM_JS(int, cv_web_keep, (const char* path, int limit_ms), {
  const file = UTF8ToString(path);
  return Asyncify.handleSleep(function (wakeUp) {
    let done = false;
    const finish = function (ok) {
      if (done) return;
      done = true;
      safeSetTimeout(function () { wakeUp(ok ? 1 : 0); }, 0);
    };
    safeSetTimeout(function () { finish(false); }, limit_ms);
    try {
      Promise.resolve(Module.cvKeepFile ? Module.cvKeepFile(file) : false).then(finish, function () { finish(false); });
    } catch (err) {
      finish(false);
    }
  });
});

// The path of the file the page put in for the program (its upload), into
// out (size bytes); 0 when there is none.
EM_JS(int, cv_web_handed_file, (char* out, int size), {
  const p = Module.cvHanded || '';
  if (!p || lengthBytesUTF8(p) >= size) return 0;
  stringToUTF8(p, out, size);
  return 1;
});

// Tells the page whether the program took its file.
EM_JS(void, cv_web_handed_taken, (int taken), {
  if (Module.cvHandedTaken) Module.cvHandedTaken(taken);
});

EM_JS(void, cv_web_offer_download, (const char* path), {
  Module.cvOfferDownload(UTF8ToString(path));
});

EM_JS(void, cv_web_announce, (const char* text), {
  if (Module.cvAnnounce) Module.cvAnnounce(UTF8ToString(text));
});
// clang-format on

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int PRESENT_MS = 16;       // shortest gap between presents inside a command
constexpr int KEEP_LIMIT_MS = 8000;  // past the page's own limit for storage

double gLastPresent = 0;
int gTicks = 0;  // EV_NONE ticks handed out
uint8_t gRgba[VLP_HEIGHT * VLP_WIDTH * 4];

void present() {
  uint32_t shown[256];
  for (int i = 0; i < 256; i++) shown[i] = VLPdisplay_color(i);
  uint8_t* out = gRgba;
  for (int y = 0; y < VLP_HEIGHT; y++)
    for (int x = 0; x < VLP_WIDTH; x++, out += 4) {
      uint32_t rgb = shown[VLPsurface[y][x]];
      out[0] = (uint8_t)(rgb >> 16);
      out[1] = (uint8_t)(rgb >> 8);
      out[2] = (uint8_t)rgb;
      out[3] = 255;
    }
  cv_web_present(gRgba, VLP_WIDTH, VLP_HEIGHT);
  VLPsurface_changed = false;
  gLastPresent = emscripten_get_now();
}

constexpr int PAGE_FILE = 5;  // the page's own input: it put a file in for the program

// Hands the page's file to the program's taker and tells the page.
void hand_in_file() {
  char path[512];
  const VLPfile_taker taker = VLPfile_taker_set();
  cv_web_handed_taken(taker != nullptr && cv_web_handed_file(path, sizeof path) && taker(path));
}

// Takes one queued input into ev; false when none is waiting.
bool take_input(VLEvent* ev) {
  int e[4];
  if (!cv_web_next_input(e)) return false;
  while (e[0] == PAGE_FILE) {
    hand_in_file();
    if (!cv_web_next_input(e)) return false;
  }
  ev->type = (int8_t)e[0];
  if (e[0] == EV_KEY) {
    ev->key = (int8_t)translate_key(e[3]);
  } else if (e[0] == EV_EXPOSE) {
    VLPsurface_changed = true;
  } else {
    ev->mousex = (int16_t)e[1];
    ev->mousey = (int16_t)e[2];
  }
  return true;
}

// Gives the browser its turn until ms have passed or the page queues input.
bool wait_for_page(VLEvent*, int ms) {
  if (VLPsurface_changed) present();
  cv_web_wait(ms);
  return false;
}

uint32_t page_clock() { return (uint32_t)(uint64_t)emscripten_get_now(); }

void tell_page_of_tick() { cv_web_idle(++gTicks); }

const VLPinput_source PAGE_INPUT = {take_input, wait_for_page, page_clock, tell_page_of_tick};

}  // namespace

// ---------------------------------------------------------------------------
// Backend hooks
// ---------------------------------------------------------------------------

// The page starts the program with no command line.
const char* VLPcommand_help() { return ""; }

void VLPbackend_open(const char*, const VLPstartargs*) {
  VLPsurface_changed = true;
  VLPevents_start(&PAGE_INPUT);
}

void VLPbackend_close() {
  if (VLPsurface_changed) present();  // the last screen stays on the page
}

uint32_t VLPbackend_clock_ms() { return page_clock(); }

void VLPbackend_delay(int ms) { emscripten_sleep((unsigned)ms); }

void VLPbackend_bell() { cv_web_bell(); }

// A save is kept once the storage has it; without storage it is not kept.
int VLPfile_saved(const char* path) {
  if (VLPsurface_changed) present();  // what the command drew is seen while the storage works
  return cv_web_keep(path, KEEP_LIMIT_MS);
}

void VLPfile_exported(const char* path) { cv_web_offer_download(path); }

void VLPannounce(const char* text) { cv_web_announce(text); }

// The page's files have no folder a student could open.
const char* VLPuser_folder_words() { return "in this browser"; }

void VLPpresent_if_due() {
  if (VLPsurface_changed && emscripten_get_now() - gLastPresent >= PRESENT_MS) present();
}
