// Loading an interface definition file inside a fuzz target. The library
// keeps its tables for the whole run and never frees them; a fuzz process
// loads thousands of files, so the tables of each load are released here.
// The loader zeroes every table it allocates, so a load cut short by a fatal
// end leaves null pointers in the records it did not reach.
#include "interface.h"

#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/platform.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/loader.h"
#include "ui/records.h"

namespace {

VLPstartargs* headless_args() {
  static char prog[] = "corvenna-fuzz";
  static std::string script;
  static char* argv[3] = {prog, nullptr, nullptr};
  static VLPstartargs args{2, argv};
  if (script.empty()) {
    script = fuzz_write("empty.script", nullptr, 0);
    argv[1] = script.data();
  }
  return &args;
}

void free_windows() {
  for (int w = 0; Win != nullptr && w < InfState.numwindows; w++) {
    VLWindow* win = &Win[w];
    for (int b = 0; win->wb != nullptr && b < win->numbuttons; b++) {
      std::free(win->wb[b].name);
      std::free(win->wb[b].text);
    }
    for (int g = 0; win->graphics != nullptr && g < win->numgraphics; g++) std::free(win->graphics[g].text);
    std::free(win->name);
    std::free(win->wb);
    std::free(win->graphics);
  }
  std::free(Win);
  Win = nullptr;
}

void free_popups() {
  for (int p = 0; Popups != nullptr && p < InfState.numpopups; p++) {
    Popupmenu* m = &Popups[p];
    for (int i = 0; m->item != nullptr && i < m->numitems; i++) {
      std::free(m->item[i].name);
      std::free(m->item[i].text);
    }
    std::free(m->name);
    std::free(m->item);
  }
  std::free(Popups);
  Popups = nullptr;
}

void free_records() {
  for (int i = 0; InfState.msgs != nullptr && i < InfState.nummsgs; i++) {
    std::free(InfState.msgs[i].name);
    std::free(InfState.msgs[i].text);
  }
  for (int i = 0; InfState.funcs != nullptr && i < InfState.numfuncs; i++) std::free(InfState.funcs[i].name);
  for (int i = 0; InfState.fields != nullptr && i < InfState.numfields; i++) std::free(InfState.fields[i].name);
  std::free(InfState.msgs);
  std::free(InfState.funcs);
  std::free(InfState.fields);
  InfState.msgs = nullptr;
  InfState.funcs = nullptr;
  InfState.fields = nullptr;
}

void free_colours() {
  for (int i = 0; i <= VL_MAX_COLORS && Colorlist[i] != nullptr; i++) {
    std::free(Colorlist[i]);
    Colorlist[i] = nullptr;
  }
  // The alias list ends at the shared empty name.
  for (int i = 0; i < VL_MAX_ALIASES && Alias[i] != nullptr && Alias[i] != nullString; i++) {
    std::free(Alias[i]);
    std::free(Acolor[i]);
    Alias[i] = Acolor[i] = nullptr;
  }
  Alias[0] = nullptr;
}

}  // namespace

void fuzz_free_interface() {
  free_windows();
  free_popups();
  free_records();
  free_colours();
  InfState.numwindows = InfState.numpopups = 0;
  InfState.nummsgs = InfState.numfuncs = InfState.numfields = 0;
}

void fuzz_load_interface(const char* file, int bstore, int graphmode) {
  fuzz_free_interface();
  // The library's own start values of what the loader does not reset.
  PopUpSaveCurrWinNum = 0;
  PopupSaveMsg = oldpopup = olditemslot = olditem = -1;
  Currmsg = Lastmsg = -1;
  AlertUp = pagenum = 0;
  VLinterfaceinit("Corvenna fuzz", file, bstore, "w", graphmode, headless_args());
}
