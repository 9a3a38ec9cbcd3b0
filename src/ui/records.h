// The interface library's records and global tables, filled once from the
// interface definition file and never freed.
#pragma once

#include "platform/platform.h"
#include "ui/command.h"

// [SECTION] Enumerations
// Fixed to int: the file may give any number for a state or a label position.
enum ButtonStatusType : int { ENABLED = 1, DISABLED = 0, INVISIBLE = -1, TMP_DISABLED = -2 };
enum DragStatusType : int {
  DRAG_INIT = 1,
  DRAG_PROCESS = 2,
  DRAG_FINAL = 3,
  MOUSE_INSIDE = 4,
  MOUSE_CLICK = 5,
  MOUSE_OUTSIDE = 6,
  KEY_PRESS = 7
};
enum ArrowSymType : int {
  UP_ARROW_SYM = 94,
  DOWN_ARROW_SYM = 118,
  LEFT_ARROW_SYM = 60,
  RIGHT_ARROW_SYM = 62,
  NO_ARROW_SYM = 0
};
enum BtnLabPosType : int { LEFT = 76, CENTER = 67, RIGHT = 82 };
enum controlgrouptype : int { NONE = 0, WINDOW = 1, MENU = 2 };
enum VLjustType : int { JUST_LEFT = 0, JUST_RIGHT = 1, JUST_CENTER = 2 };

// [SECTION] Capacities
constexpr int VL_MAX_WINDOWS = 99;
constexpr int VL_MAX_POPUPS = 24;
constexpr int VL_MAX_ALIASES = 50;
constexpr int VL_MAX_COLORLISTS = 5;
constexpr int VL_COLORLIST_LEN = 5;
constexpr int VL_MAX_COLORS = 256;
constexpr int VL_NAME_MAX = 31;  // longer names draw a warning, kept whole
constexpr int VL_CONTROL_TEXT = 81;

// [SECTION] Records
struct VLButton {
  char* name;
  char* text;  // label with specials resolved; "@" splits two lines; none for a drag area
  ArrowSymType arrow;
  int x, y, wd, ht;  // relative to the window's top left corner
  int popupmenunum;  // index into Popups, or -1
  FontSizeType tsize;
  ButtonStatusType active;
  unsigned char efgcolor;  // label colour when ENABLED
  unsigned char dfgcolor;  // label colour otherwise
  unsigned char bgcolor;   // face colour
  VLcommand func;
  int border;      // nonzero: bevelled border
  int repeatable;  // nonzero: repeats while held
  int depressed;   // 0 when loaded; unused
  int drag;        // 1 for a drag area
  BtnLabPosType labpos;
};

// Kinds of a window's graphics (GraphicType::type).
enum GraphicKind {
  GR_THIN_LINE = 1,
  GR_THICK_LINE = 2,
  GR_SINGLE_FRAME = 3,
  GR_DOUBLE_FRAME = 4,
  GR_LARGE_TEXT = 6,
  GR_SMALL_TEXT = 7,
};

struct GraphicType {
  int x, y;    // relative to the window; text: start of the baseline
  int wd, ht;  // rectangle size, or a line's end point
  unsigned char color;
  unsigned char shadowcolor;  // 255 = no shadow
  unsigned char type;         // a GraphicKind
  unsigned char attrib;       // rectangles: 1 filled
  char* text;
};

struct VLWindow {
  char* name;
  int active;         // 0 hidden, else the interaction level it is shown at
  int bstore_to_use;  // 1..5, 0 = none
  int bstore;         // 1 when last drawn with saving
  int popup;          // 1 when last shown modal
  int x, y, wd, ht;   // absolute
  unsigned char fgcolor;
  unsigned char bgcolor;
  unsigned char bordercolor;
  int bordersize;
  int numbuttons;
  VLButton* wb;
  int numgraphics;
  GraphicType* graphics;
};

struct Menuitem {
  char* name;
  char* text;
  ButtonStatusType active;
  int checked;
  VLcommand func;
};

struct Popupmenu {
  char* name;
  int active;  // 1 while on the screen
  int checklist;
  unsigned char enablefg;
  unsigned char disablefg;
  unsigned char bg;
  unsigned char bcolor;
  int x, y;  // absolute
  int wd;    // from the widest label
  int ht;    // 15 * visible items + 7, computed on opening
  int numitems;
  Menuitem* item;
  VLcommand func;  // dismiss command, or null
};

struct FieldType {
  char* name;
  int x, y, wd, ht;
  unsigned char color;
};

struct Message {
  char* name;
  char* text;
};

struct Function {
  char* name;
  int dtime;
  int itime;  // -1
  int mouse_off;
  int active;
  VLcommand func;
};

struct ControlType {
  controlgrouptype type;
  char gname[VL_CONTROL_TEXT];
  char time[VL_CONTROL_TEXT];  // "%H:%M:%S"
  union {
    char name[VL_CONTROL_TEXT];  // WINDOW: the button name
    int number;                  // MENU: the item number; NONE: -1
  } control;
};

struct BackingStoreSlot {
  int inuse;
  char* bstore1;
  char* bstore2;
  char* bstore3;
  int bstoreht;
  unsigned int bsize;
};

typedef int (*VLkeyfunc)(int x, int y, char key);
typedef void (*VLredrawfunc)();

struct Iconfig {
  int level;    // 1
  int speedup;  // 1
  int cw;       // current window
  int cb;       // current button, -1
  unsigned char colorlist[VL_MAX_COLORLISTS][VL_COLORLIST_LEN];
  unsigned char highlight;
  int numwindows;
  int numpopups;
  int activepopupwindow;  // -1 when no menu is open
  int buttonborder;
  int buttonTLcolor;
  int buttonBRcolor;
  int diagonals;
  int windowborder;  // unused
  int numfields;
  FieldType* fields;
  int numpics;  // unused
  int nummsgs;
  Message* msgs;
  int numfuncs;
  Function* funcs;
  int winbstore;
  BackingStoreSlot backingstore[6];  // slot 0 unused
  ControlType lastcontrol;
  VLkeyfunc keyfunc;
  VLcommand redrawfunc;  // VLredrawactivewindows until a "redrawfunc" statement
};

// [SECTION] Global tables
extern Iconfig InfState;
extern VLWindow* Win;
extern Popupmenu* Popups;
extern char* Colorlist[VL_MAX_COLORS + 1];
extern char* Alias[VL_MAX_ALIASES + 1];
extern char* Acolor[VL_MAX_ALIASES + 1];
extern int GraphicsMode;
extern int currcolor;
extern char* nullString;

// [SECTION] Look-ups: ui/lookup.h

#include "ui/lookup.h"
