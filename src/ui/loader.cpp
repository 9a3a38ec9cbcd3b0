// Bringing the interface library up: the start values, the two passes over
// the interface definition file, the palette and the backing stores.
#include <cstdio>
#include <cstdlib>

#include "io/log.h"
#include "io/reader.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/grammar.h"
#include "ui/loader.h"
#include "ui/lookup.h"
#include "ui/public.h"
#include "ui/records.h"
#include "ui/scanner.h"

// [SECTION] Allocation
// A zeroed table of n records; fatal with msg when memory is exhausted.
template <typename T>
static T* table(int n, const char* msg) {
  // An empty table is a null pointer by design, so that a zero-size calloc cannot be mistaken for
  // exhausted memory.
  if (n == 0) return nullptr;
  // Zeroed records have null names, which getname skips, so a record that is not filled in yet is
  // never matched.
  T* t = static_cast<T*>(std::calloc(static_cast<size_t>(n), sizeof(T)));
  if (!t) VLelog(-1, "%s", msg);
  return t;
}

// Where in the interface file a fatal error of a pass happened.
static char ParsedFile[512];
static const char* parse_context() {
  static char where[1024];
  // A parse error gives its line and text itself.
  if (VLgrammar_error_given()) snprintf(where, sizeof where, "Interface file: |%s|\n", ParsedFile);
  else
    snprintf(where, sizeof where, "Interface file |%s|, line %d: |%s|\n", ParsedFile, ifline() + 1, iflinetext());
  return where;
}

// Runs the parser over the open file with fatal errors placed in it.
static void parse_interface(const char* InterfaceFile) {
  snprintf(ParsedFile, sizeof ParsedFile, "%s", InterfaceFile);
  VLlog_set_fatal_context(parse_context);
  ifparse();
  VLlog_set_fatal_context(nullptr);
}

static FILE* open_interface(const char* InterfaceFile) {
  FILE* f = VLopen(InterfaceFile, "r");
  if (!f) VLelog(-1, "Cannot open interface file |%s|.\n", InterfaceFile);
  return f;
}

// [SECTION] Counting pass
void readfilepass1(const char* InterfaceFile) {
  VLgrammar_begin_count();
  VLforget_names();

  FILE* f = open_interface(InterfaceFile);
  ifrestart(f);
  ifbeginpass(1);
  parse_interface(InterfaceFile);
  std::fclose(f);
  const GrammarCounts& c = VLgrammar_counts();
  const int windows = c.windows + 1, popups = c.popups + 1;
  const int msgs = c.msgs, functions = c.functions, fields = c.fields;

  InfState.numfuncs = functions;
  InfState.funcs = table<Function>(functions, "Out of memory for functions\n");
  InfState.nummsgs = msgs;
  InfState.msgs = table<Message>(msgs, "Out of memory for messages\n");

  InfState.numpopups = popups;
  Popups = table<Popupmenu>(popups, "Out of memory for popup menus\n");
  for (int i = 0; i < popups; i++) {
    Popups[i].numitems = c.popdata[i];
    Popups[i].item = table<Menuitem>(c.popdata[i], "Out of memory for popup menu labels\n");
    if (!Popups[i].item) VLelog(-1, "Out of memory for popup menu labels\n");  // a menu with no items
  }

  InfState.numwindows = windows;
  Win = table<VLWindow>(windows, "Out of memory for windows\n");
  for (int i = 0; i < windows; i++) {
    Win[i].numbuttons = c.windata[i][0];
    Win[i].numgraphics = c.windata[i][1];
    Win[i].wb = table<VLButton>(c.windata[i][0], "Out of memory for buttons\n");
    Win[i].graphics = table<GraphicType>(c.windata[i][1], "Out of memory for graphics\n");
  }

  InfState.numfields = fields;
  InfState.fields = table<FieldType>(fields, "Out of memory for fields\n");

  InfState.keyfunc = nullptr;
  InfState.redrawfunc = cmd_plain<VLredrawactivewindows>;
}

// [SECTION] Building pass
void readinterfacefile(const char* InterfaceFile) {
  VLgrammar_begin_build();
  VLforget_names();

  FILE* f = open_interface(InterfaceFile);
  ifrestart(f);
  ifbeginpass(0);
  Alias[0] = nullString;
  init_default_palette(Colorlist, Interface_Palette);
  parse_interface(InterfaceFile);
  std::fclose(f);
}

// [SECTION] Backing stores
// Store 1 holds the screen under an open popup menu; windows share stores
// 1..5 by number when backing store is on.
static void size_backing_stores(int bstore) {
  int wd[VLP_NUM_BSTORES + 1] = {0};
  int ht[VLP_NUM_BSTORES + 1] = {0};
  for (int i = 0; i < InfState.numpopups; i++) {
    const Popupmenu* p = &Popups[i];
    if (p->wd > wd[1]) wd[1] = p->wd;
    // Each item takes 15 pixels, the row height pickitemslot divides by, so 4 items need 67.
    int h = 15 * p->numitems + 7;
    if (h > ht[1]) ht[1] = h;
  }
  if (bstore == 1) {
    for (int i = 0; i < InfState.numwindows; i++) {
      const VLWindow* w = &Win[i];
      int n = w->bstore_to_use;
      // Checked before n is used as an index into wd and ht; 0 marks a window that is not saved.
      if (n < 0 || n > VLP_NUM_BSTORES) VLelog(-1, "Error:  can't have bstore # %d", n);
      if (n == 0) continue;
      // Width and height grow separately: windows of 300 by 100 and 200 by 250 sharing a store
      // make it 300 by 250.
      if (w->wd > wd[n]) wd[n] = w->wd;
      if (w->ht > ht[n]) ht[n] = w->ht;
    }
  }
  InfState.winbstore = bstore;

  for (int n = 1; n <= VLP_NUM_BSTORES; n++) {
    BackingStoreSlot* slot = &InfState.backingstore[n];
    slot->inuse = 0;
    slot->bstoreht = ht[n];
    slot->bsize = static_cast<unsigned int>(wd[n]) * static_cast<unsigned int>(ht[n]);
    // All stores are initialised even when bstore is not 1; those no menu or window needs then
    // have size 0 by 0.
    if (!VLPinit_bstore(n, wd[n], ht[n]))
      VLelog(-1, "Error:  cannot initialize backing store %d.  Out of memory.\n", n);
  }
}

// [SECTION] Start-up
static int Stage = STAGE_NONE;

void VLinterfaceinit(const char* appl_name, const char* ifile, int bstore, const char* elog_file_mode, int graphmode,
                     const VLPstartargs* args) {
  InfState = Iconfig{};
  InfState.level = 1;
  InfState.speedup = 1;
  InfState.numwindows = -1;
  InfState.numpopups = 0;
  InfState.cw = 0;
  InfState.cb = -1;
  InfState.activepopupwindow = -1;
  InfState.highlight = 0;
  InfState.lastcontrol.type = NONE;
  InfState.lastcontrol.control.number = -1;

  init_error_log(elog_file_mode);
  GraphicsMode = graphmode == 256 ? 256 : 16;

  VLPinit_system(appl_name, args);
  VLPinit_events();
  Stage = STAGE_DISPLAY;

  readfilepass1(ifile);
  readinterfacefile(ifile);

  VLPinit_palette(Interface_Palette, GraphicsMode);
  Stage = STAGE_PALETTE;
  size_backing_stores(bstore);
}

int VLinterface_stage() { return Stage; }
