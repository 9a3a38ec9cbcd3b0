// The slot dialog over the simulation files.
#include "screens/simslots.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/settings.h"
#include "io/bytes.h"
#include "io/reader.h"
#include "io/userfile.h"
#include "model/datafile.h"
#include "model/geography.h"
#include "model/records.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/filealerts.h"
#include "screens/redraw.h"
#include "screens/rowlist.h"
#include "screens/simfile.h"
#include "screens/simlayout.h"
#include "screens/state.h"
#include "ui/help.h"
#include "ui/public.h"

// Doubles as the dialog's mode: open_dialog sets it, close_dialog clears it, and the title, the
// question and the choice of a row all branch on it.
int SlotsWinActive = 0;
int SlotAskActive = 0;
// Cleared only after a save or load that succeeded, so a failed attempt still leads to the
// question before the next load.
int RunUnsaved = 0;

namespace {

constexpr int HELP_SAVE_SLOTS = 19;
constexpr int HELP_LOAD_SLOTS = 20;
constexpr int HELP_ASK = 21;
// Upper bound on what read_slot takes into memory; a file of this size or more is listed as
// unreadable.
constexpr long MAX_SIM_BYTES = 1L << 20;

// Keeps the slot from ask() until slotaskyes(), because the question's buttons pass no slot of
// their own.
int AskedSlot = 0;

// What the slot list shows of a file.
struct SlotSummary {
  // exists without readable means the file opened but failed a size or count check; the fields
  // below then keep their defaults.
  bool exists = false, readable = false;
  int decade = 0;
  int geography = COUNTY;
  bool run = false;
  double khat = 0;
  std::vector<std::string> stats;
};

// Reads the whole file into memory and decodes only what the list shows. Each check returns early
// with the summary as it stands, so the offsets used further down lie inside the buffer.
SlotSummary read_slot(int slot) {
  SlotSummary s;
  FILE* f = VLopen(userfile(slot_name(slot).c_str()).c_str(), "rb");
  if (!f) return s;
  s.exists = true;
  std::vector<unsigned char> img;
  long size = VLfilesize(f);
  if (size > 0 && size < MAX_SIM_BYTES) {
    img.resize((size_t)size);
    // A short read empties the buffer, and the head-size test below then rejects the file.
    if (std::fread(img.data(), 1, img.size(), f) != img.size()) img.clear();
  }
  std::fclose(f);
  if (img.size() < (size_t)SIM_HEAD_BYTES) return s;
  const int n = le_get_i32(img.data() + 4);
  // n scales every later offset, so it is bounded before it is used.
  if (n < 0 || n > MAX_STATS) return s;
  // With n = 20 the catalogue ends at 8 + 100 x 20 = 2008, and the next test asks for at least
  // 2008 + 57435 bytes. The window-state block after that is not needed here.
  const long a = SIM_HEAD_BYTES + (long)STATNAMEREC_BYTES * n;
  if ((long)img.size() < a + OFF_WINDOWS) return s;
  const unsigned char* p = img.data() + a;
  s.readable = true;
  s.geography = le_get_i32(p + OFF_DATATYPE);
  s.decade = le_get_i32(p + OFF_DECADENUMBER);
  s.run = le_get_i32(p + OFF_MODELRUN) != 0;
  s.khat = le_get_f64(p + OFF_KHAT);
  for (int k = 0; k < NUM_SLOTS; k++) {
    Rank r;
    decode_rank(p + OFF_VARSTATS + RANK_BYTES * k, &r);
    // A slot whose statistic is not in the catalogue is left out, which also keeps the record
    // offset below within the catalogue.
    if (r.stat < 0 || r.stat >= n) continue;
    Statnamerec rec;
    decode_statnamerec(img.data() + SIM_HEAD_BYTES + STATNAMEREC_BYTES * r.stat, &rec);
    // The label comes from a file and may fill its field, so it is terminated before it becomes a
    // string.
    rec.slabel[STAT_TEXT_LEN - 1] = '\0';
    s.stats.push_back(rec.slabel);
  }
  return s;
}

// "1970s, counties, agreement 0.412".
std::string describe(const SlotSummary& s) {
  // The order matters: decade and geography mean something only for a readable file, and decade 0
  // means none was chosen when it was saved.
  if (!s.exists) return VLgetmsg("slotempty");
  if (!s.readable) return VLgetmsg("slotunreadable");
  if (s.decade == 0) return VLgetmsg("slotnodecade");
  char text[96];
  std::snprintf(text, sizeof text, "19%ds, %s, ", s.decade, s.geography == STATE ? "states" : "counties");
  std::string t = text;
  if (s.run) {
    std::snprintf(text, sizeof text, "%s %.3f", VLgetmsg("slotagreement"), s.khat);
    t += text;
  } else {
    t += VLgetmsg("slotnorun");
  }
  return t;
}

// The separator goes before every name but the first; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
  std::string t;
  for (const std::string& n : names) t += (t.empty() ? "" : ", ") + n;
  return t;
}

// Indexed by slot number. Filled when the dialog opens and not refreshed while it is up, so the
// question describes the file as it was then.
std::vector<SlotSummary> Summaries;

void show_title() {
  int x, y, wd, ht, color;
  VLsetcurrentnamedwindow("simfiles");
  VLgetfieldrect("simtitle", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritenamedmsg(x, y + 12, SlotsWinActive == SLOTS_SAVE ? "savetitle" : "loadtitle");
  VLgetfieldrect("simfolder", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(SMALL);
  std::string folder = folder_line();
  VLwwriteclippedmsg(x, y + 10, wd, ht, x, y + 10, folder.c_str());
}

// Declared ahead because open_list hands it to the row list as the callback for a chosen row.
void chose_slot(int slot);

void open_list() {
  Summaries.clear();
  std::vector<ListRow> rows;
  for (int k = 0; k < NUM_SIM_SLOTS; k++) {
    Summaries.push_back(read_slot(k));
    const SlotSummary& s = Summaries.back();
    rows.push_back({slot_name(k) + "   " + describe(s), joined(s.stats), !s.exists});
  }
  rowlist_open("simfiles", "slotrect", "slotlab", "slotdim", rows, chose_slot);
}

void open_dialog(int mode) {
  // Set first, since show_title picks its message by the mode.
  SlotsWinActive = mode;
  VLdisplayhelpmessage(mode == SLOTS_SAVE ? HELP_SAVE_SLOTS : HELP_LOAD_SLOTS);
  setdecadelook(1);
  VLdrawnamedwindow("simfiles", Use_bstore, 1);
  show_title();
  open_list();
}

void close_dialog() {
  VLremovenamedwindow("simfiles");
  // Cleared before the repaint below, so that redrawslots no longer counts the dialog as being up.
  SlotsWinActive = 0;
  rowlist_close();
  // Without a backing store nothing has kept the pixels under the window, so the whole screen is
  // painted again.
  if (!Use_bstore) redraw_all();
  setdecadelook(0);
  VLdisplayhelpmessage(Savemsg);
}

void show_question() {
  VLsetcurrentnamedwindow("simask");
  int color;
  VLgetfieldrect("asktext", nullptr, nullptr, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(LARGE);
  const std::string name = slot_name(AskedSlot);
  if (SlotsWinActive == SLOTS_SAVE) {
    VLwwritemsg(16, 26, (name + " " + VLgetmsg("askreplace1")).c_str());
    VLwwritemsg(16, 42, ("(" + describe(Summaries[AskedSlot]) + ").").c_str());
    VLwwritenamedmsg(16, 58, "askreplace2");
  } else {
    VLwwritenamedmsg(16, 26, "askunsaved1");
    VLwwritemsg(16, 42, (VLgetmsg("askunsaved2") + std::string(" ") + name + " " + VLgetmsg("askunsaved3")).c_str());
    VLwwritenamedmsg(16, 58, "askunsaved4");
  }
}

void ask(int slot) {
  AskedSlot = slot;
  SlotAskActive = 1;
  VLdisplayhelpmessage(HELP_ASK);
  // The yes button is relabelled before the window is drawn, so it appears with the text for the
  // current mode.
  VLsetbuttontext("simask", "askyes", VLgetmsg(SlotsWinActive == SLOTS_SAVE ? "askyessave" : "askyesload"));
  VLdrawnamedwindow("simask", Use_bstore, 1);
  show_question();
}

void act_on(int slot) {
  // close_dialog resets SlotsWinActive to 0, so the mode has to be copied before the call.
  const int mode = SlotsWinActive;
  close_dialog();
  if (mode == SLOTS_SAVE) savetoslot(slot);
  else
    loadfromslot(slot);
}

// Decides between acting at once and asking: saving asks when the file exists, loading asks when
// an unsaved run would be lost. An empty slot cannot be loaded and only rings the bell.
void chose_slot(int slot) {
  if (slot < 0 || slot >= (int)Summaries.size()) return;
  const SlotSummary& s = Summaries[slot];
  if (SlotsWinActive == SLOTS_SAVE) {
    if (s.exists) ask(slot);
    else
      act_on(slot);
    return;
  }
  if (!s.exists) {
    VLbell();
    return;
  }
  if (ModelRun && RunUnsaved) ask(slot);
  else
    act_on(slot);
}

}  // namespace

std::string slot_name(int slot) {
  char name[16];
  // Slot 3 gives "md_003.sav".
  std::snprintf(name, sizeof name, "md_%03d.sav", slot);
  return name;
}

int savetoslot(int slot) {
  FileOnShow = slot_name(slot);
  const int ok = savenamedfile(userfile(FileOnShow.c_str()).c_str());
  if (ok) RunUnsaved = 0;
  setdecadelook(1);
  AlertNumber = ok ? ALERT_SAVED : ALERT_NOT_SAVED;
  raisefilealert();
  return ok;
}

int loadfromslot(int slot) {
  FileOnShow = slot_name(slot);
  const int ok = loadsimulation(userfile(FileOnShow.c_str()).c_str());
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
  close_dialog();
  return 1;
}

int dragslots(int x, int y, int status) { return rowlist_drag(x, y, status); }

int slotaskyes() {
  VLremovenamedwindow("simask");
  // Reset before act_on, so a repaint started from there does not bring the question back.
  SlotAskActive = 0;
  act_on(AskedSlot);
  return 1;
}

int slotaskno() {
  VLremovenamedwindow("simask");
  SlotAskActive = 0;
  // The question lies inside the slot dialog: repainting that is enough, and
  // a full repaint would lift the windows below to the dialog's level.
  if (!Use_bstore) redrawslots();
  VLdisplayhelpmessage(SlotsWinActive == SLOTS_SAVE ? HELP_SAVE_SLOTS : HELP_LOAD_SLOTS);
  return 1;
}

void redrawslots() {
  if (SlotsWinActive) {
    VLredrawnamedwindow("simfiles");
    show_title();
    rowlist_redraw();
  }
  // Painted after the dialog because the question lies on top of it.
  if (SlotAskActive) {
    VLredrawnamedwindow("simask");
    show_question();
  }
}
