// The slot dialog over the simulation files.
#include "screens/simslots.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/settings.h"
#include "io/bytes.h"
#include "io/log.h"
#include "io/reader.h"
#include "io/userfile.h"
#include "model/datafile.h"
#include "model/geography.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/simfile.h"
#include "screens/state/simslots.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/filealerts.h"
#include "screens/views/redraw.h"
#include "screens/views/rowlist.h"
#include "screens/views/simslots.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

constexpr int HELP_SAVE_SLOTS = 19;
constexpr int HELP_LOAD_SLOTS = 20;
constexpr int HELP_ASK = 21;

// Declared ahead because open_list hands it to the row list as the callback for a chosen row.
void chose_slot(int slot);

// Reads the slots again at each opening. Summaries is filled in slot order, so a row's index, its
// slot number and its place in Summaries are the same; chose_slot relies on this.
void open_list() {
  Summaries.clear();
  std::vector<ListRow> rows;
  for (int k = 0; k < NUM_SIM_SLOTS; k++) {
    Summaries.push_back(read_slot(k));
    const SlotSummary& s = Summaries.back();
    const std::string saved = s.saved.empty() ? "" : "   " + s.saved;
    rows.push_back({slot_name(k) + "   " + describe(s) + saved, joined(s.stats), !s.exists, ""});
  }
  rowlist_open("simfiles", "slotrect", "slotlab", "slotdim", rows, chose_slot);
}

// SlotsWinActive holds the mode, not just a flag, until close_dialog sets it to 0. SLOTS_TAKE
// shares the help message of saving, since it too ends with a file written into a slot.
void open_dialog(int mode) {
  SlotsWinActive = mode;
  VLdisplayhelpmessage(mode == SLOTS_LOAD ? HELP_LOAD_SLOTS : HELP_SAVE_SLOTS);
  setdecadelook(1);
  VLdrawnamedwindow("simfiles", Use_bstore, 1);
  show_title();
  open_list();
}

// The handed-in file, once it is in a slot or not wanted.
void drop_taken() {
  // An empty TakenFile means nothing is waiting, so a repeated call does nothing.
  if (!TakenFile.empty()) std::remove(TakenFile.c_str());
  TakenFile.clear();
}

// Whether a dialog or the introduction is on the screen (a file handed in
// then waits).
bool dialog_on_screen() {
  return AlertUp || QuitWinActive || SlotAskActive || SlotsWinActive || ExperimentsWinActive || DumpWinActive ||
         DumpResultsActive || PickListWinActive || HelpWinActive;
}

void close_dialog() {
  VLremovenamedwindow("simfiles");
  SlotsWinActive = 0;
  rowlist_close();
  if (!Use_bstore) redraw_all();
  setdecadelook(0);
  VLdisplayhelpmessage(Savemsg);
}

// The slot dialog stays open under the question, and SlotsWinActive keeps its mode. AskedSlot
// carries the choice over to slotaskyes.
void ask(int slot) {
  AskedSlot = slot;
  SlotAskActive = 1;
  VLdisplayhelpmessage(HELP_ASK);
  VLsetbuttontext("simask", "askyes", VLgetmsg(SlotsWinActive == SLOTS_LOAD ? "askyesload" : "askyessave"));
  VLdrawnamedwindow("simask", Use_bstore, 1);
  show_question(true);
}

// The handed-in file copied into slot, and the alert that says how it went.
void take_into(int slot) {
  FileOnShow = slot_name(slot);
  const int ok = copysimfile(TakenFile.c_str(), userfile(FileOnShow.c_str()).c_str());
  // This has to follow the copy, as it deletes the file copied from.
  drop_taken();
  setdecadelook(1);
  AlertNumber = ok ? ALERT_SAVED : ALERT_NOT_SAVED;
  raisefilealert();
}

void act_on(int slot) {
  // Read before close_dialog, which clears it; otherwise each choice would end up in the load
  // branch.
  const int mode = SlotsWinActive;
  close_dialog();
  if (mode == SLOTS_SAVE) savetoslot(slot);
  else if (mode == SLOTS_TAKE)
    take_into(slot);
  else
    loadfromslot(slot);
}

void chose_slot(int slot) {
  if (slot < 0 || slot >= (int)Summaries.size()) return;
  const SlotSummary& s = Summaries[slot];
  // Saving and taking both write to the slot, so a used one asks first and an empty one is filled
  // at once.
  if (SlotsWinActive != SLOTS_LOAD) {
    if (s.exists) ask(slot);
    else
      act_on(slot);
    return;
  }
  if (!s.exists) {
    VLbell();
    return;
  }
  // Loading replaces the state in memory, so it asks while a current run is unsaved. With ModelRun
  // at 0 the load starts at once, even if RunUnsaved is still set.
  if (ModelRun && RunUnsaved) ask(slot);
  else
    act_on(slot);
}

}  // namespace

int savetoslot(int slot) {
  FileOnShow = slot_name(slot);
  const int ok = savenamedfile(userfile(FileOnShow.c_str()).c_str());
  // errno is picked up right after the save, before drawing or the alert can change it.
  FileErrorOnShow = ok ? 0 : errno;
  if (ok) RunUnsaved = 0;
  setdecadelook(1);
  AlertNumber = ok ? ALERT_SAVED : ALERT_NOT_SAVED;
  raisefilealert();
  return ok;
}

int loadfromslot(int slot) {
  FileOnShow = slot_name(slot);
  const int ok = loadsimulation(userfile(FileOnShow.c_str()).c_str());
  // The loaded state has replaced the run, so nothing is left to save. After a failed load the
  // flag stays as it was.
  if (ok) RunUnsaved = 0;
  return ok;
}

int savedialog() {
  open_dialog(SLOTS_SAVE);
  return 1;
}

int loaddialog() {
  open_dialog(SLOTS_LOAD);
  return 1;
}

int slotscancel() {
  // The mode must be tested before close_dialog resets it.
  if (SlotsWinActive == SLOTS_TAKE) drop_taken();
  close_dialog();
  return 1;
}

int takefile(const char* path) {
  // The file at path is left in place here, so the caller can hand it in again later.
  if (dialog_on_screen()) return 0;
  drop_taken();
  const char* slash = std::strrchr(path, '/');
  if (!checknamedfile(path)) {
    VLelog(0, "Simulation from |%s| not taken. \n", path);
    std::remove(path);
    // The alert shows the bare name: "in/a.sav" gives "a.sav", and a path without a slash is shown
    // whole.
    FileOnShow = slash ? slash + 1 : path;
    setdecadelook(1);
    AlertNumber = ALERT_NOT_TAKEN;
    raisefilealert();
    return 1;
  }
  // From here the file is held until take_into or slotscancel drops it.
  TakenFile = path;
  open_dialog(SLOTS_TAKE);
  return 1;
}

int dragslots(int x, int y, int status) { return rowlist_drag(x, y, status); }

int slotaskyes() {
  VLremovenamedwindow("simask");
  SlotAskActive = 0;
  // The slot dialog is still open at this point; act_on reads its mode and closes it.
  act_on(AskedSlot);
  return 1;
}

int slotaskno() {
  VLremovenamedwindow("simask");
  SlotAskActive = 0;
  // The question lies inside the slot dialog: repainting that is enough, and
  // a full repaint would lift the windows below to the dialog's level.
  if (!Use_bstore) redrawslots();
  VLdisplayhelpmessage(SlotsWinActive == SLOTS_LOAD ? HELP_LOAD_SLOTS : HELP_SAVE_SLOTS);
  return 1;
}

// The File menu's Save and Load: slot 0 at once.
int save() { return savetoslot(0); }

int load() {
  loadfromslot(0);
  return 1;
}
