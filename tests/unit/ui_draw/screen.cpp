/*
 * Builds one fixed test screen in file-level arrays and points the global records Win, Popups and
 * InfState at them, so that a drawing test can start from known values. The make_ helpers fill
 * single records, and build_screen opens the platform on its first run, clears the surface and
 * then refills the tables. The remaining functions look at the result: they read pixels back, find
 * windows and buttons by name, or return the log text. build_screen has to run before win and
 * button, because both go through the globals it sets. Buttons, menu items and the one active
 * function share a single command, whose calls collect in Calls until the next rebuild.
 */
#include "screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "io/log.h"
#include "platform/platform.h"
#include "ui/draw.h"
#include "ui/help.h"

std::vector<std::string> Calls;

namespace {

int record(const char* name) {
  // A null name becomes an empty text, because a std::string must not be built from a null
  // pointer.
  Calls.push_back(name ? name : "");
  return 1;
}

}  // namespace

// The make_ helpers and gFuncs take Commands[0] by index, so this entry has to stay first.
static IntrFunction Commands[] = {
    {"record", cmd_name<record>},
};
// The comma expression runs VLsetcommands during static initialisation, and the bool only gives
// that call a place to stand. The table is defined above it and so is filled first; the count must
// follow the table's length.
static const bool CommandsRegistered = (VLsetcommands(Commands, 1), true);

namespace {

// The record fields are plain char pointers. The result still points at a string literal, so
// nothing may write through it.
char* S(const char* s) { return const_cast<char*>(s); }

// These arrays have static storage because Win, Popups and InfState keep pointing into them after
// build_screen returns.
VLWindow gWin[W_COUNT];
VLButton gRootButtons[4];
VLButton gPanelButtons[6];
VLButton gHelpButtons[2];
VLButton gDialogButtons[1];
VLButton gAlertButtons[1];
GraphicType gPanelGraphics[6];
Popupmenu gPopups[2];
Menuitem gChecksItems[4];
Menuitem gMenuItems[3];
FieldType gFields[2];
Message gMsgs[8];
Function gFuncs[1];

// The name is borrowed but the text is a fresh heap copy, so each call allocates. build_screen
// frees the old texts before it calls this again.
VLButton make_button(const char* name, const char* text, int x, int y, int wd, int ht, ButtonStatusType st,
                     int border) {
  VLButton b{};
  b.name = S(name);
  b.text = str_dup(text);
  b.arrow = NO_ARROW_SYM;
  b.x = x;
  b.y = y;
  b.wd = wd;
  b.ht = ht;
  b.popupmenunum = -1;
  b.tsize = LARGE;
  b.active = st;
  b.efgcolor = C_EFG;
  b.dfgcolor = C_DFG;
  b.bgcolor = C_FACE;
  b.func = Commands[0].funcptr;
  b.border = border;
  b.labpos = CENTER;
  return b;
}

VLButton make_drag(const char* name, int x, int y, int wd, int ht) {
  // Even the empty text is a heap copy, so a drag area can be released like any other button.
  VLButton b = make_button(name, "", x, y, wd, ht, ENABLED, 0);
  b.drag = 1;
  b.bgcolor = C_WHITE;
  return b;
}

VLWindow make_window(const char* name, int active, int store, int x, int y, int wd, int ht, int border) {
  // Zero initialisation leaves the button and graphic counts at 0, which is what the message
  // window relies on, as it gets neither.
  VLWindow w{};
  w.name = S(name);
  w.active = active;
  w.bstore_to_use = store;
  w.x = x;
  w.y = y;
  w.wd = wd;
  w.ht = ht;
  w.fgcolor = C_TEXT;
  w.bgcolor = C_WINBG;
  w.bordercolor = C_FRAME;
  w.bordersize = border;
  return w;
}

Menuitem make_item(const char* name, const char* text, ButtonStatusType st, int checked) {
  return Menuitem{S(name), S(text), st, checked, Commands[0].funcptr};
}

bool gPlatformOpen = false;

void open_platform() {
  // build_screen calls this on every rebuild, but the log and the platform are opened just once
  // per process.
  if (gPlatformOpen) return;
  init_error_log("w");
  // The headless backend wants a script; the tests send no events.
  static char arg0[] = "ui_draw_test";
  static char script[] = "ui_draw_test.script";
  // Mode "w" creates the script or empties one left by an earlier run, so no old events are read.
  FILE* f = fopen(script, "w");
  if (f) fclose(f);
  static char* argv[] = {arg0, script, nullptr};
  VLPstartargs args{2, argv};
  VLPinit_system("ui_draw_test", &args);
  VLlog_set_fatal_wait_ms(0);
  gPlatformOpen = true;
}

}  // namespace

void build_screen() {
  open_platform();
  // Button texts are heap copies (VLsetbuttontext replaces them).
  auto release = [](VLButton* b, int n) {
    // On the first run the arrays are still zeroed and free(nullptr) does nothing. Setting the
    // pointer to null afterwards keeps a second release from freeing the same text twice.
    for (int i = 0; i < n; i++) {
      free(b[i].text);
      b[i].text = nullptr;
    }
  };
  release(gRootButtons, 4);
  release(gPanelButtons, 6);
  release(gHelpButtons, 2);
  release(gDialogButtons, 1);
  release(gAlertButtons, 1);

  // Sixteen distinct greys: index i is (4i, 4i, 4i) in six bits.
  for (int i = 0; i < 256; i++)
    for (int c = 0; c < 3; c++) Interface_Palette[3 * i + c] = (unsigned char)((i % 16) * 4);
  // The loop above fills all 256 entries, although 16 are passed here: index 15 gives 60, and
  // index 16 starts again at 0.
  VLPinit_palette(Interface_Palette, 16);
  for (int s = 1; s <= VLP_NUM_BSTORES; s++) VLPinit_bstore(s, VLP_WIDTH, VLP_HEIGHT);
  // The clip rectangle is widened before the fill; otherwise a smaller one left by an earlier test
  // would keep old pixels alive outside it.
  VLPset_clip_rect(0, 0, VLP_WIDTH, VLP_HEIGHT);
  VLsetcolor(0);
  VLPfill_rect(0, 0, VLP_WIDTH, VLP_HEIGHT);
  VLsetfont(SMALL);
  VLsetlinesize(1);

  // root: the whole screen; buttons to switch around modal windows.
  gWin[W_ROOT] = make_window("root", 1, 0, 0, 0, 640, 480, 0);
  gRootButtons[0] = make_button("run", "Run", 20, 20, 80, 20, ENABLED, 1);
  gRootButtons[1] = make_button("off", "Off", 110, 20, 60, 20, DISABLED, 1);
  gRootButtons[2] = make_drag("slider", 20, 50, 100, 20);
  gRootButtons[3] = make_button("ghost", "Ghost", 180, 20, 60, 20, INVISIBLE, 1);
  gWin[W_ROOT].numbuttons = 4;
  gWin[W_ROOT].wb = gRootButtons;

  gWin[W_MESSAGE] = make_window("message", 1, 0, 330, 400, 300, 70, 1);

  // The alert, help, dialog and panel windows start with active 0, while the level set below is 1,
  // so a test has to raise them itself.
  gWin[W_ALERT] = make_window("alert", 0, 2, 170, 150, 300, 120, 2);
  gAlertButtons[0] = make_button("alertok", "OK", 120, 90, 60, 20, ENABLED, 1);
  gWin[W_ALERT].numbuttons = 1;
  gWin[W_ALERT].wb = gAlertButtons;

  gWin[W_HELP] = make_window("help", 0, 3, 40, 40, 560, 400, 2);
  gHelpButtons[0] = make_button("helpnext", "Next", 380, 365, 70, 20, ENABLED, 1);
  gHelpButtons[1] = make_button("helpprev", "Prev", 460, 365, 70, 20, ENABLED, 1);
  gWin[W_HELP].numbuttons = 2;
  gWin[W_HELP].wb = gHelpButtons;

  gWin[W_DIALOG] = make_window("dialog", 0, 4, 200, 180, 240, 100, 1);
  gDialogButtons[0] = make_button("dialogok", "OK", 90, 60, 60, 20, ENABLED, 1);
  gWin[W_DIALOG].numbuttons = 1;
  gWin[W_DIALOG].wb = gDialogButtons;

  // panel: buttons and graphics for the pixel checks.
  gWin[W_PANEL] = make_window("panel", 0, 0, 100, 100, 400, 300, 2);
  // Positions are relative to the window: with the panel at (100, 100), this button starts at
  // surface (110, 110).
  gPanelButtons[0] = make_button("bevel", "@@", 10, 10, 20, 10, ENABLED, 1);
  gPanelButtons[1] = make_button("label", "Run", 40, 10, 80, 20, ENABLED, 1);
  gPanelButtons[2] = make_button("two", "Load@Sim", 130, 10, 80, 32, ENABLED, 1);
  gPanelButtons[3] = make_button("arrow", "Go", 220, 10, 60, 20, ENABLED, 1);
  gPanelButtons[3].arrow = DOWN_ARROW_SYM;
  gPanelButtons[4] = make_button("flat", "Flat", 290, 10, 60, 20, ENABLED, 0);
  gPanelButtons[5] = make_drag("area", 10, 60, 50, 30);
  gWin[W_PANEL].numbuttons = 6;
  gWin[W_PANEL].wb = gPanelButtons;
  // These initialisers are positional, so they depend on the field order in the record's
  // declaration.
  gPanelGraphics[0] = GraphicType{10, 120, 60, 120, C_BLACK, 255, 1, 0, nullptr};
  gPanelGraphics[1] = GraphicType{10, 130, 60, 140, C_BLACK, 255, 2, 0, nullptr};
  gPanelGraphics[2] = GraphicType{80, 120, 80, 160, C_BLACK, 255, 2, 0, nullptr};
  gPanelGraphics[3] = GraphicType{100, 120, 20, 10, C_BLACK, 255, 3, 1, nullptr};
  gPanelGraphics[4] = GraphicType{130, 120, 20, 10, C_BLACK, 255, 4, 0, nullptr};
  gPanelGraphics[5] = GraphicType{10, 200, 0, 0, C_WHITE, C_BLACK, 6, 0, S("Shadow")};
  gWin[W_PANEL].numgraphics = 6;
  gWin[W_PANEL].graphics = gPanelGraphics;

  gChecksItems[0] = make_item("one", "One", ENABLED, 1);
  // The invisible item sits between visible ones, so index and visible position differ: "two" has
  // index 2 but is the second visible item.
  gChecksItems[1] = make_item("hidden", "Hidden", INVISIBLE, 0);
  gChecksItems[2] = make_item("two", "Two", ENABLED, 0);
  gChecksItems[3] = make_item("three", "Three", DISABLED, 0);
  gPopups[0] = Popupmenu{S("checks"), 0, 1, C_EFG, C_DFG, C_MENUBG, C_BLACK, 300, 52, 100, 0, 4, gChecksItems, nullptr};
  gMenuItems[0] = make_item("intro", "Introduction", ENABLED, 0);
  gMenuItems[1] = make_item("tutor", "Tutorial", ENABLED, 0);
  gMenuItems[2] = make_item("last", "Last", ENABLED, 0);
  gPopups[1] = Popupmenu{S("menu"), 0, 0, C_EFG, C_DFG, C_MENUBG, C_BLACK, 480, 52, 120, 0, 3, gMenuItems, nullptr};

  gFields[0] = FieldType{S("VERSION"), 400, 6, 230, 12, C_WHITE};
  gFields[1] = FieldType{S("spare"), 50, 200, 40, 20, C_BLACK};
  gMsgs[0] = Message{S("hm10"), S("First line of help 1")};
  gMsgs[1] = Message{S("hm11"), S("Second line of help 1")};
  gMsgs[2] = Message{S("hm12"), S("")};
  gMsgs[3] = Message{S("hm20"), S("First line of help 2")};
  gMsgs[4] = Message{S("hm21"), S("Second line of help 2")};
  gMsgs[5] = Message{S("hm22"), S("Third line of help 2")};
  gMsgs[6] = Message{S("alert1"), S("Something needs attention")};
  gMsgs[7] = Message{S("alert2"), S("Second alert line")};
  gFuncs[0] = Function{S("ticker"), 10, -1, 0, 0, Commands[0].funcptr};

  // The state is built in a zeroed local and assigned as a whole, so a field not named here goes
  // back to 0 instead of keeping a value from the previous test.
  Iconfig st{};
  st.level = 1;
  st.speedup = 1;
  st.cw = 0;
  st.cb = -1;
  st.highlight = C_HILITE;
  st.numwindows = W_COUNT;
  st.numpopups = 2;
  st.activepopupwindow = -1;
  st.buttonborder = C_BORDER;
  st.buttonTLcolor = C_TL;
  st.buttonBRcolor = C_BR;
  st.diagonals = 1;
  st.numfields = 2;
  st.fields = gFields;
  st.nummsgs = 8;
  st.msgs = gMsgs;
  st.numfuncs = 1;
  st.funcs = gFuncs;
  st.winbstore = 1;
  // Entry k of list c holds 10 * c + k, so entry 3 of list 2 is 23.
  for (int c = 0; c < VL_MAX_COLORLISTS; c++)
    for (int k = 0; k < VL_COLORLIST_LEN; k++) st.colorlist[c][k] = (unsigned char)(10 * c + k);
  InfState = st;
  Win = gWin;
  Popups = gPopups;
  static char white[] = "white";
  static char black[] = "black";
  Colorlist[0] = black;
  Colorlist[1] = white;
  Colorlist[2] = nullptr;
  Alias[0] = nullString;

  // These globals live outside InfState, so the assignment above does not reset them.
  PopUpSaveCurrWinNum = 0;
  PopupSaveMsg = -1;
  oldpopup = olditemslot = olditem = -1;
  Currmsg = Lastmsg = -1;
  AlertUp = 0;
  pagenum = 0;
  VLversion_reset();
  Calls.clear();
  VLPsetcurrentwindow(0);
}

std::string art(int x, int y, int wd, int ht, const std::string& legend) {
  std::string s;
  for (int j = y; j < y + ht; j++) {
    for (int i = x; i < x + wd; i++) {
      const int c = VLPget_pixel(i, j);
      // A space in the legend also gives '?', so it can skip an index: with "#  b", index 0 shows
      // '#', 3 shows 'b', and 1 and 2 show '?'.
      s += c < (int)legend.size() && legend[c] != ' ' ? legend[c] : '?';
    }
    s += '\n';
  }
  return s;
}

int count_color(int x, int y, int wd, int ht, int c) {
  int n = 0;
  for (int j = y; j < y + ht; j++)
    for (int i = x; i < x + wd; i++) n += VLPget_pixel(i, j) == c;
  return n;
}

// The edges are surface coordinates and inclusive, so the width is right - left + 1. When nothing
// matches, the four outputs are left unwritten.
bool ink_box(int x, int y, int wd, int ht, int c, int* left, int* top, int* right, int* bottom) {
  bool any = false;
  for (int j = y; j < y + ht; j++)
    for (int i = x; i < x + wd; i++) {
      if (VLPget_pixel(i, j) != c) continue;
      // The first match seeds all four edges, so the caller need not initialise them. A lone pixel
      // at (5, 7) gives left = right = 5 and top = bottom = 7.
      if (!any) {
        *left = *right = i;
        *top = *bottom = j;
        any = true;
      }
      if (i < *left) *left = i;
      if (i > *right) *right = i;
      if (j < *top) *top = j;
      if (j > *bottom) *bottom = j;
    }
  return any;
}

int win(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }
// w goes straight into Win[w], so it must be a valid window index.
int button(int w, const char* name) { return getname(Win[w].wb, sizeof(VLButton), Win[w].numbuttons, name, "button"); }

std::string error_log() {
  // The log is read back through a second stream, so text still buffered in Err_log has to reach
  // the file first. If the file cannot be opened, the result is an empty string.
  if (Err_log) fflush(Err_log);
  std::ifstream in("error.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
