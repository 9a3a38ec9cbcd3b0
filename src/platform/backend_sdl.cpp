// SDL2 backend: the desktop window. The 640x480 surface fills the window at
// any size and pixel density with its shape kept, on a black frame: it is
// enlarged by whole pixels to the next whole multiple at or above the
// window's size, then smoothed down to it, so that pixels stay even at any
// size and a whole scale is pixel for pixel.
//
// Implements: a resizable window whose first size comes from the asked scale
// or the desktop (scaling.cpp); desktop fullscreen, at start or by F11 (the
// window's own key: the program never sees it); presenting the surface when
// it changed (at most every 16 ms inside a command, and before every wait);
// the mouse's left button and position mapped back through the same view,
// keys and Latin-1 text as EV_KEYs, the close button as EV_CLOSE, all through
// the shared event loop (event_loop.cpp); the bell as a short square wave;
// SDL's clock.
// Leaves out: other mouse buttons and the wheel, characters beyond Latin-1, a
// screen reader, the browser's storage (every file is kept where it was
// written).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "io/log.h"
#include "platform/backend.h"
#include "platform/event_loop.h"
#include "platform/platform.h"
#include "platform/scaling.h"
#include "platform/sdl.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int PRESENT_MS = 16;        // shortest gap between presents inside a command
constexpr int MAX_FACTOR = 6;         // largest whole-pixel enlargement, 3840x2880; the smoothing does the rest
constexpr int MAX_PENDING_KEYS = 32;  // characters of one text-input event
constexpr int BELL_RATE = 22050;      // samples a second
constexpr int BELL_MS = 80;
constexpr int BELL_HZ = 880;

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;  // the surface in colour, 640x480
SDL_Texture* gLarge = nullptr;    // the surface enlarged gLargeFactor times, smoothed down to the picture
int gLargeFactor = 0;
int gMaxFactor = 1;  // largest enlargement the renderer's textures take
VLPview gView = {{0, 0, VLP_WIDTH, VLP_HEIGHT}, 1, true};
bool gVideoUp = false;         // SDL video started
SDL_AudioDeviceID gAudio = 0;  // 0: not opened (yet)
bool gAudioTried = false;

uint32_t gLastPresent = 0;           // when the surface was last presented
uint32_t gLastPump = 0;              // when VLPpresent_if_due last pumped the window's queue
VLPsdl_calls gCalls = {0, 0, 0};     // the window system asked, for a benchmark
int gPendingKeys[MAX_PENDING_KEYS];  // characters waiting to become EV_KEYs
int gNumPending = 0;
int gNextPending = 0;

// ---------------------------------------------------------------------------
// Window and presenting
// ---------------------------------------------------------------------------

// The window's first client size for the scale asked for (0: choose); says
// so on standard error and in the error log when the scale does not fit.
VLPwindow_size first_size(int asked) {
  SDL_Rect usable = {0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable.w = usable.h = 0;
  const VLPwindow_size size = VLPstart_window_size(asked, usable.w, usable.h);
  if (size.fell_back) {
    VLelog(0, "Window scale %d does not fit the desktop: the window opens at scale %d.\n", asked, size.scale);
    std::fprintf(stderr, "corvenna: window scale %d does not fit the desktop (%dx%d): the window opens at scale %d.\n",
                 asked, usable.w, usable.h, size.scale);
  }
  return size;
}

// The view of the surface in the renderer's output as it is now.
void update_view() {
  int w = 0, h = 0;
  if (gRenderer != nullptr && SDL_GetRendererOutputSize(gRenderer, &w, &h) != 0) w = h = 0;
  gView = VLPfit_view(w, h, gMaxFactor);
}

// The enlarged texture for the view's factor; false when the renderer
// cannot make one (the picture is then drawn straight from the surface).
bool large_texture() {
  if (gLarge != nullptr && gLargeFactor == gView.factor) return true;
  if (gLarge != nullptr) SDL_DestroyTexture(gLarge);
  gLarge = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, VLP_WIDTH * gView.factor,
                             VLP_HEIGHT * gView.factor);
  gLargeFactor = gLarge != nullptr ? gView.factor : 0;
  if (gLarge != nullptr) SDL_SetTextureScaleMode(gLarge, SDL_ScaleModeLinear);
  return gLarge != nullptr;
}

void present() {
  void* pixels;
  int pitch;
  if (gTexture == nullptr || SDL_LockTexture(gTexture, nullptr, &pixels, &pitch) != 0) return;
  uint32_t shown[256];
  for (int i = 0; i < 256; i++) shown[i] = 0xFF000000u | VLPdisplay_color(i);
  for (int y = 0; y < VLP_HEIGHT; y++) {
    uint32_t* out = (uint32_t*)((uint8_t*)pixels + (size_t)y * pitch);
    for (int x = 0; x < VLP_WIDTH; x++) out[x] = shown[VLPsurface[y][x]];
  }
  SDL_UnlockTexture(gTexture);
  update_view();
  const SDL_Rect to = {gView.picture.x, gView.picture.y, gView.picture.w, gView.picture.h};
  // Pixel for pixel at a whole scale; else whole pixels first, then smoothed.
  const bool smooth = !gView.exact && large_texture() && SDL_SetRenderTarget(gRenderer, gLarge) == 0;
  if (smooth) {
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
    SDL_SetRenderTarget(gRenderer, nullptr);
  }
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gRenderer);
  if (to.w > 0 && to.h > 0) SDL_RenderCopy(gRenderer, smooth ? gLarge : gTexture, nullptr, &to);
  SDL_RenderPresent(gRenderer);
  gCalls.presents++;
  gCalls.last_present_ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  VLPsurface_changed = false;
  gLastPresent = SDL_GetTicks();
}

void present_if_changed_and_due() {
  if (VLPsurface_changed && SDL_GetTicks() - gLastPresent >= (uint32_t)PRESENT_MS) present();
}

void toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(gWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    VLelog(0, "Can't %s fullscreen: %s\n", full ? "leave" : "go", SDL_GetError());
  VLPsurface_changed = true;
}

// The surface pixel under window point (x, y).
void surface_point(int x, int y, int* sx, int* sy) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(gWindow, &ww, &wh);
  if (SDL_GetRendererOutputSize(gRenderer, &ow, &oh) != 0) ow = ww, oh = wh;
  VLPsurface_point(gView, ww, wh, ow, oh, x, y, sx, sy);
}

// ---------------------------------------------------------------------------
// Turning SDL events into VLEvents
// ---------------------------------------------------------------------------

void queue_text(const char* utf8) {
  const unsigned char* s = (const unsigned char*)utf8;
  while (*s && gNumPending < MAX_PENDING_KEYS) {
    int code, len;
    if (*s < 0x80) code = *s, len = 1;
    else if ((*s & 0xE0) == 0xC0)
      code = *s & 0x1F, len = 2;
    else if ((*s & 0xF0) == 0xE0)
      code = *s & 0x0F, len = 3;
    else
      code = *s & 0x07, len = 4;
    int i = 1;
    for (; i < len && (s[i] & 0xC0) == 0x80; i++) code = (code << 6) | (s[i] & 0x3F);
    s += i;
    if (i == len && code <= 0xFF) gPendingKeys[gNumPending++] = code;  // Latin-1 only
  }
}

// The character a key-down stands for when no text-input event follows it
// (arrows, Delete, control characters), or -1.
int key_char(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_LEFT: return VL_KEY_LEFT;
    case SDLK_RIGHT: return VL_KEY_RIGHT;
    case SDLK_UP: return VL_KEY_UP;
    case SDLK_DOWN: return VL_KEY_DOWN;
    case SDLK_DELETE: return VL_KEY_BACKSPACE;
    case SDLK_BACKSPACE: return VL_KEY_BACKSPACE;
    // The keys of no character as their byte (the event's key is signed).
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? VL_KEY_SHIFT_TAB & 0xFF : VL_KEY_TAB;
    case SDLK_PAGEUP: return VL_KEY_PGUP & 0xFF;
    case SDLK_PAGEDOWN: return VL_KEY_PGDN & 0xFF;
    case SDLK_HOME: return VL_KEY_HOME & 0xFF;
    case SDLK_END: return VL_KEY_END & 0xFF;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VL_KEY_ENTER;
    case SDLK_ESCAPE: return VL_KEY_ESC;
    case SDLK_F1: return VL_KEY_F1;
    default: break;
  }
  // Control and a letter is that letter's control character: ^Q = 17, ^T = 20.
  if ((k.mod & KMOD_CTRL) && !(k.mod & KMOD_ALT) && k.sym >= SDLK_a && k.sym <= SDLK_z) return k.sym - SDLK_a + 1;
  return -1;
}

void set_mouse(VLEvent* ev, int type, int x, int y) {
  int sx, sy;
  surface_point(x, y, &sx, &sy);
  ev->type = (int8_t)type;
  ev->mousex = (int16_t)sx;
  ev->mousey = (int16_t)sy;
}

// Fills ev from one SDL event; every SDL event gives a VLEvent.
void translate(const SDL_Event& e, VLEvent* ev) {
  ev->type = EV_NONE;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) set_mouse(ev, EV_MOUSEDOWN, e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) set_mouse(ev, EV_MOUSEUP, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION: set_mouse(ev, EV_NONE, e.motion.x, e.motion.y); break;
    case SDL_KEYDOWN: {
      if (e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) toggle_fullscreen();
        break;
      }
      int k = key_char(e.key.keysym);
      if (k >= 0) {
        ev->type = EV_KEY;
        ev->key = (int8_t)translate_key(k);
      }
      break;
    }
    case SDL_TEXTINPUT:
      queue_text(e.text.text);
      if (gNextPending < gNumPending) {
        ev->type = EV_KEY;
        ev->key = (int8_t)translate_key(gPendingKeys[gNextPending++]);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) ev->type = EV_CLOSE;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        ev->type = EV_EXPOSE;
        VLPsurface_changed = true;  // the window's picture is lost
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        update_view();
        VLPsurface_changed = true;  // drawn again at the new size
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: VLPsurface_changed = true; break;
    case SDL_QUIT: VLquit(nullptr);
    default: break;
  }
}

void open_audio() {
  gAudioTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want = {}, have;
  want.freq = BELL_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  gAudio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (gAudio != 0) SDL_PauseAudioDevice(gAudio, 0);
}

// ---------------------------------------------------------------------------
// The window as the event loop's input
// ---------------------------------------------------------------------------

// The characters of the last text input first, then SDL's queue.
bool take_input(VLEvent* ev) {
  if (gNextPending < gNumPending) {
    ev->type = EV_KEY;
    ev->key = (int8_t)translate_key(gPendingKeys[gNextPending++]);
    return true;
  }
  gNumPending = gNextPending = 0;
  present_if_changed_and_due();
  SDL_Event e;
  gCalls.event_asks++;
  if (!SDL_PollEvent(&e)) return false;
  translate(e, ev);
  return true;
}

bool wait_for_input(VLEvent* ev, int ms) {
  if (VLPsurface_changed) present();
  SDL_Event e;
  gCalls.event_asks++;
  if (!SDL_WaitEventTimeout(&e, ms)) return false;
  translate(e, ev);
  return true;
}

const VLPinput_source WINDOW_INPUT = {take_input, wait_for_input, SDL_GetTicks, nullptr};

}  // namespace

// ---------------------------------------------------------------------------
// Backend hooks
// ---------------------------------------------------------------------------

const char* VLPcommand_help() { return ""; }

void VLPbackend_open(const char* title, const VLPstartargs* args) {
  // The close button asks first (EV_CLOSE); SDL_QUIT then only comes from a
  // quit signal, which ends the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) VLelog(-1, "Can't open the display: %s\n", SDL_GetError());
  gVideoUp = true;
  // Without a window system SDL falls back to a driver that shows nothing:
  // say so rather than run unseen, unless that driver was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked))
    VLelog(-1, "Can't open the display: no window system found (is DISPLAY set?)\n");
  const VLPwindow_size size = first_size(args ? args->window_scale : 0);
  uint32_t flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (args && args->fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  gWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (gWindow == nullptr) VLelog(-1, "Can't create the window: %s\n", SDL_GetError());
  // Smaller than a quarter of the surface nothing can be read.
  SDL_SetWindowMinimumSize(gWindow, VLP_WIDTH / 4, VLP_HEIGHT / 4);
  gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_TARGETTEXTURE);
  if (gRenderer == nullptr) gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
  if (gRenderer == nullptr) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  if (gRenderer == nullptr) VLelog(-1, "Can't create the renderer: %s\n", SDL_GetError());
  SDL_RendererInfo info;
  gMaxFactor = 1;
  if (SDL_GetRendererInfo(gRenderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    const int most_w = info.max_texture_width > 0 ? info.max_texture_width / VLP_WIDTH : 16;
    const int most_h = info.max_texture_height > 0 ? info.max_texture_height / VLP_HEIGHT : 16;
    gMaxFactor = std::clamp(std::min(most_w, most_h), 1, MAX_FACTOR);
  }
  gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, VLP_WIDTH, VLP_HEIGHT);
  if (gTexture == nullptr) VLelog(-1, "Can't create the window texture: %s\n", SDL_GetError());
  SDL_SetTextureScaleMode(gTexture, SDL_ScaleModeNearest);
  update_view();
  SDL_StartTextInput();
  // Some video drivers send no expose for a new window.
  VLPsurface_changed = true;
  VLPevents_start(&WINDOW_INPUT);
}

void VLPbackend_close() {
  if (gAudio != 0) SDL_CloseAudioDevice(gAudio);
  gAudio = 0;
  if (gLarge != nullptr) SDL_DestroyTexture(gLarge);
  if (gTexture != nullptr) SDL_DestroyTexture(gTexture);
  if (gRenderer != nullptr) SDL_DestroyRenderer(gRenderer);
  if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
  gLarge = nullptr;
  gLargeFactor = 0;
  gTexture = nullptr;
  gRenderer = nullptr;
  gWindow = nullptr;
  if (gVideoUp || gAudioTried) SDL_Quit();
  gVideoUp = false;
  gAudioTried = false;
}

uint32_t VLPbackend_clock_ms() { return SDL_GetTicks(); }

void VLPbackend_delay(int ms) { SDL_Delay((uint32_t)ms); }

void VLPbackend_bell() {
  if (!gAudioTried) open_audio();
  if (gAudio == 0) return;
  static int16_t tone[BELL_RATE * BELL_MS / 1000];
  constexpr int n = (int)(sizeof tone / sizeof tone[0]);
  constexpr int half = BELL_RATE / BELL_HZ / 2;  // samples per half wave
  for (int i = 0; i < n; i++) tone[i] = (int16_t)((i / half) % 2 ? 3000 : -3000);
  SDL_ClearQueuedAudio(gAudio);
  SDL_QueueAudio(gAudio, tone, sizeof tone);
}

// Files written here stay where they are.
int VLPfile_saved(const char*) { return 1; }
void VLPfile_exported(const char*) {}

void VLPannounce(const char*) {}
const char* VLPuser_folder_words() { return nullptr; }

// A long command calls this often: it costs a read of the clock (no system
// call) until a frame is due; then the window's queue is pumped, so that the
// window stays alive, and the surface presented if it changed.
VLPsdl_calls VLPsdl_call_counts() { return gCalls; }

void VLPpresent_if_due() {
  if (gRenderer == nullptr) return;
  const uint32_t now = SDL_GetTicks();
  if (now - gLastPump < (uint32_t)PRESENT_MS) return;
  gLastPump = now;
  gCalls.event_asks++;
  SDL_PumpEvents();
  present_if_changed_and_due();
}
