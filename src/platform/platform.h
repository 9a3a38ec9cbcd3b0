// The platform contract: a 640x480 surface of palette indices drawn in
// software, two fonts, five backing stores, a row image, the palette, a timer
// and events. Implemented once in surface.cpp, font.cpp, system.cpp and
// event_loop.cpp; exactly one backend is linked into a program and opens the
// window, presents the surface, turns input into VLEvents and keeps time:
//   backend_sdl.cpp       the desktop window (SDL2)
//   backend_headless.cpp  no window: a script's events on a virtual clock, PNG shots
//   backend_web.cpp       the browser page's canvas (WebAssembly)
// Each backend's opening comment lists what it implements and what it leaves
// out; backend.h is what a backend provides to the shared code.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------

enum FontSizeType { SMALL = 10, LARGE = 15 };

// EV_CLOSE: the window manager's close button was pressed.
enum VLEventType { EV_EXPOSE = 0, EV_MOUSEDOWN = 1, EV_MOUSEUP = 2, EV_KEY = 3, EV_NONE = 4, EV_CLOSE = 5 };

// Key codes of EV_KEY events that are not printable characters.
constexpr int VL_KEY_BACKSPACE = 8;  // Backspace and Delete
constexpr int VL_KEY_TAB = 9;
constexpr int VL_KEY_ENTER = 13;
constexpr int VL_KEY_ESC = 27;
constexpr int VL_KEY_LEFT = 28;
constexpr int VL_KEY_RIGHT = 29;
constexpr int VL_KEY_UP = 30;
constexpr int VL_KEY_DOWN = 31;
constexpr int VL_KEY_F1 = 127;
// Keys of no character take the codes 0x81.. of the C1 block, which no
// keyboard types; as the signed 8-bit key of an event they are negative.
constexpr int VL_KEY_SHIFT_TAB = -127;  // 0x81
constexpr int VL_KEY_PGUP = -126;       // 0x82
constexpr int VL_KEY_PGDN = -125;       // 0x83
constexpr int VL_KEY_HOME = -124;       // 0x84
constexpr int VL_KEY_END = -123;        // 0x85

struct VLEvent {
  int8_t type;     // VLEventType
  int8_t key;      // character code of an EV_KEY event
  int16_t mousex;  // cursor x, surface coordinates
  int16_t mousey;  // cursor y, surface coordinates
};

// The platform's start-up values, handed on untouched from main.
struct VLPstartargs {
  int argc;
  char** argv;
  int window_scale = 0;  // whole scale of the window's first size, 1..VLP_MAX_WINDOW_SCALE; 0 lets the backend choose
  bool fullscreen = false;  // open filling the screen (the SDL window)
};

constexpr int VLP_MAX_WINDOW_SCALE = 4;  // largest window scale one may ask for

constexpr int VLP_WIDTH = 640;
constexpr int VLP_HEIGHT = 480;
constexpr int VLP_NUM_BSTORES = 5;  // stores 1..5

extern int Maxx;  // 640
extern int Maxy;  // 480

// 256 entries of red, green, blue, each 0..63. Defined by the platform
// (palette.cpp) so that every program linking it has one; the interface
// loader fills it.
extern unsigned char Interface_Palette[768];

// ---------------------------------------------------------------------------
// Start and end
// ---------------------------------------------------------------------------

// args: main's argc/argv, untouched. The headless backend reads its whole
// script from argv[1] here and exits with status 2 on a line it cannot read.
void VLPinit_system(const char* appl_name, const VLPstartargs* args);
// For --help: what the backend reads from the command line ("" for the SDL
// window; the script language for the headless backend).
const char* VLPcommand_help();
void VLPinit_palette(const unsigned char* pal, int numColors);
// Safe at any time: before VLPinit_system, twice, and from the fatal path.
void closegraph();
[[noreturn]] void VLquit(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------------------
// Colour, font and pen state
// ---------------------------------------------------------------------------

uint32_t GetPaletteColor(int col);  // 0x00RRGGBB of palette entry col
void VLsetcolor(int col);
int VLgetcolor();
void VLsetfont(int i);
int VLPgetfont();
int VLtextheight(const char* s);
int VLtextwidth(const char* s);
void VLsetlinesize(int sz);
int VLPgetlinesize();
// XOR mode applies to lines, outlines and fills; pixels, text, rows and
// store copies are plain writes.
void VLPxormode(int on);
void VLPinvertmode(int on);

// ---------------------------------------------------------------------------
// Drawing (surface coordinates, current colour and mode, clipped)
// ---------------------------------------------------------------------------

void VLPline(int x1, int y1, int x2, int y2);
void VLPdraw_pixel(int x, int y);
void VLPfill_rect(int left, int top, int wd, int ht);
void VLPframe_rect(int left, int top, int wd, int ht);
void VLPfill_ellipse(int left, int top, int wd, int ht);
void VLPframe_ellipse(int left, int top, int wd, int ht);
void VLPfillpoly(int numPoints, const int* p);
void VLPdraw_string(int x, int y, char* str);  // blanks control bytes in str itself
void VLPfastrow(int x, int y, const unsigned char* row, int n);
void VLPset_clip_rect(int left, int top, int wd, int ht);

// ---------------------------------------------------------------------------
// Reading the surface
// ---------------------------------------------------------------------------

int VLPget_pixel(int x, int y);
unsigned char* VLPget_row(int r, unsigned char* rowbuff);

// ---------------------------------------------------------------------------
// Backing stores 1..5
// ---------------------------------------------------------------------------

int VLPinit_bstore(int bstorenum, int wd, int ht);
int VLPto_bstore(int bstorenum, int left, int top, int wd, int ht);
int VLPfrom_bstore(int bstorenum, int left, int top);

// ---------------------------------------------------------------------------
// Events and time
// ---------------------------------------------------------------------------

// Always 1. The window's close button is an EV_CLOSE; the end of the session
// (a quit signal, the end of the headless script) is VLquit(NULL).
int VLPnext_event(VLEvent* ev);
int translate_key(int k);
void VLPstart_timer();
int32_t VLPread_timer();
void VLdelay(int ms);
void VLbell();
int mouse_present();
void set_mouse_position(int x, int y);

// Lets a long command show its progress: presents the surface if it changed
// and the last present is at least 16 ms old.
void VLPpresent_if_due();

// ---------------------------------------------------------------------------
// Files the user keeps
// ---------------------------------------------------------------------------

// Called once a file the user keeps (a saved simulation, the experiment log)
// is complete at PATH. Returns 1 when it is kept; 0 when it could not be made
// to last (the writing then fails). The desktop keeps every file it wrote;
// the browser copies it to its storage.
int VLPfile_saved(const char* path);
// Called once a file made for the user to take away (a screen picture, an
// export of the places) is complete at PATH; the browser offers it as a
// download.
void VLPfile_exported(const char* path);
// A file the user hands the program from outside (the browser's upload) goes
// to the taker set at start-up, with the path it was put at. The taker
// returns 1 when it takes the file, 0 when it cannot now (a dialog is open).
using VLPfile_taker = int (*)(const char* path);
void VLPset_file_taker(VLPfile_taker taker);
// What the program says instead of "in the folder" and the folder's path when
// the user has no folder to look in (the browser), or null.
const char* VLPuser_folder_words();

// ---------------------------------------------------------------------------
// Words for assistive technology
// ---------------------------------------------------------------------------

// Hands TEXT (what the program just said: a hint, an alert, the focused
// control's name and state) to a screen reader where the backend has one to
// reach (the page's live region in the browser); the desktop stays silent.
void VLPannounce(const char* text);

// ---------------------------------------------------------------------------
// Operations that do nothing or return a constant here
// ---------------------------------------------------------------------------

void VLPinit_events();
void VLPclose_events();
void VLPflush();
void VLPsuspendgraphics();
void VLPresumegraphics();
void setpalettebar();
void VLclick();
int VLhasFPU();
long VLmemavail();
// isatty(x) is 0 for every descriptor: the interface scanner never reads interactively.
