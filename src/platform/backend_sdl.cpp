// SDL2 backend: one window whose client area is the 640x480 surface times
// an integer scale, presented through a streaming ARGB texture; OS input
// becomes VLEvents, with an EV_NONE every 10 ms from a deadline.

#include <SDL.h>

#include <cstring>

#include "io/log.h"
#include "platform/backend.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int TICK_MS = 10;           // period of the EV_NONE timer
constexpr int PRESENT_MS = 16;        // shortest gap between presents inside a command
constexpr int MAX_AUTO_SCALE = 3;     // largest scale chosen when none is asked for
constexpr int MAX_SCALE = 8;          // largest scale one may ask for
constexpr int MAX_PENDING_KEYS = 32;  // characters of one text-input event
constexpr int BELL_RATE = 22050;      // samples a second
constexpr int BELL_MS = 80;
constexpr int BELL_HZ = 880;

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
bool gVideoUp = false;         // SDL video started
SDL_AudioDeviceID gAudio = 0;  // 0: not opened (yet)
bool gAudioTried = false;

VLEvent gCurEvent = {EV_NONE, 0, 0, 0};
bool gExposeDue = false;  // the first repaint
uint32_t gDeadline = 0;   // when the next EV_NONE tick is due, SDL ticks
uint32_t gLastPresent = 0;
int gPendingKeys[MAX_PENDING_KEYS];  // characters waiting to become EV_KEYs
int gNumPending = 0;
int gNextPending = 0;

// ---------------------------------------------------------------------------
// Window and presenting
// ---------------------------------------------------------------------------

// The largest scale up to most whose window fits the desktop's usable area,
// or 1; most itself when the desktop cannot be measured.
int fitting_scale(int most) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return most;
  int scale = 1;
  while (scale < most && VLP_WIDTH * (scale + 1) <= usable.w && VLP_HEIGHT * (scale + 1) <= usable.h) scale++;
  return scale;
}

// The scale asked for (0: choose), never larger than the desktop takes.
int choose_scale(int asked) {
  if (asked <= 0) return fitting_scale(MAX_AUTO_SCALE);
  if (asked > MAX_SCALE) asked = MAX_SCALE;
  const int scale = fitting_scale(asked);
  if (scale < asked)
    VLelog(0, "Window scale %d does not fit the desktop: the window opens at scale %d.\n", asked, scale);
  return scale;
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
  SDL_RenderClear(gRenderer);
  SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
  SDL_RenderPresent(gRenderer);
  VLPsurface_changed = false;
  gLastPresent = SDL_GetTicks();
}

void present_if_changed_and_due() {
  if (VLPsurface_changed && SDL_GetTicks() - gLastPresent >= (uint32_t)PRESENT_MS) present();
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

void set_mouse(int type, int x, int y) {
  gCurEvent.type = (int8_t)type;
  gCurEvent.mousex = (int16_t)x;
  gCurEvent.mousey = (int16_t)y;
}

// Fills gCurEvent from one SDL event; every SDL event gives a VLEvent.
void translate(const SDL_Event& e) {
  gCurEvent.type = EV_NONE;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) set_mouse(EV_MOUSEDOWN, e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) set_mouse(EV_MOUSEUP, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION: set_mouse(EV_NONE, e.motion.x, e.motion.y); break;
    case SDL_KEYDOWN: {
      int k = key_char(e.key.keysym);
      if (k >= 0) {
        gCurEvent.type = EV_KEY;
        gCurEvent.key = (int8_t)translate_key(k);
      }
      break;
    }
    case SDL_TEXTINPUT:
      queue_text(e.text.text);
      if (gNextPending < gNumPending) {
        gCurEvent.type = EV_KEY;
        gCurEvent.key = (int8_t)translate_key(gPendingKeys[gNextPending++]);
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) gCurEvent.type = EV_CLOSE;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        gCurEvent.type = EV_EXPOSE;
        VLPsurface_changed = true;  // the window's picture is lost
      }
      break;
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

}  // namespace

// ---------------------------------------------------------------------------
// Backend hooks
// ---------------------------------------------------------------------------

const char* VLPcommand_help() { return ""; }

void VLPbackend_open(const char* title, const VLPstartargs* args) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel: crisp scaling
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
  int scale = choose_scale(args ? args->window_scale : 0);
  gWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, VLP_WIDTH * scale,
                             VLP_HEIGHT * scale, SDL_WINDOW_SHOWN);
  if (gWindow == nullptr) VLelog(-1, "Can't create the window: %s\n", SDL_GetError());
  gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
  if (gRenderer == nullptr) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  if (gRenderer == nullptr) VLelog(-1, "Can't create the renderer: %s\n", SDL_GetError());
  SDL_RenderSetLogicalSize(gRenderer, VLP_WIDTH, VLP_HEIGHT);
  SDL_RenderSetIntegerScale(gRenderer, SDL_TRUE);
  gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, VLP_WIDTH, VLP_HEIGHT);
  if (gTexture == nullptr) VLelog(-1, "Can't create the window texture: %s\n", SDL_GetError());
  SDL_StartTextInput();
  // Some video drivers send no expose for a new window.
  gExposeDue = true;
  VLPsurface_changed = true;
  gDeadline = SDL_GetTicks() + TICK_MS;
}

void VLPbackend_close() {
  if (gAudio != 0) SDL_CloseAudioDevice(gAudio);
  gAudio = 0;
  if (gTexture != nullptr) SDL_DestroyTexture(gTexture);
  if (gRenderer != nullptr) SDL_DestroyRenderer(gRenderer);
  if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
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

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------
// Input comes first; the EV_NONE tick comes when nothing else is waiting
// (like a timer message), and a late tick is not made up for.

int VLPnext_event(VLEvent* ev) {
  for (;;) {
    if (gExposeDue) {
      gExposeDue = false;
      gCurEvent.type = EV_EXPOSE;
      break;
    }
    if (gNextPending < gNumPending) {
      gCurEvent.type = EV_KEY;
      gCurEvent.key = (int8_t)translate_key(gPendingKeys[gNextPending++]);
      break;
    }
    gNumPending = gNextPending = 0;
    present_if_changed_and_due();
    SDL_Event e;
    if (SDL_PollEvent(&e)) {
      translate(e);
      break;
    }
    uint32_t now = SDL_GetTicks();
    int32_t left = (int32_t)(gDeadline - now);
    if (left <= 0) {
      gDeadline += TICK_MS;
      if ((int32_t)(now - gDeadline) >= 0) gDeadline = now + TICK_MS;
      gCurEvent.type = EV_NONE;
      break;
    }
    if (VLPsurface_changed) present();
    if (SDL_WaitEventTimeout(&e, left)) {
      translate(e);
      break;
    }
  }
  *ev = gCurEvent;
  return 1;
}

void VLPpresent_if_due() {
  if (gRenderer == nullptr) return;
  SDL_PumpEvents();
  present_if_changed_and_due();
}
