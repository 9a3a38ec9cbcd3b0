// The pick list: a paged list of the catalogue's statistics for the current
// geography; a click chooses a statistic into the next free slot of VarStats
// or gives it up. Closing the list draws the pull window.
#include "screens/picklist.h"

#include "common/settings.h"
#include "io/log.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "platform/platform.h"
#include "screens/pull.h"
#include "screens/redraw.h"
#include "screens/state.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

// [SECTION] State

int OldModelRun = 0;
int gPickList = -1;
int Picklistpage = 1;
int picksPerPage = 1;
int Picknumitems = 0;
int Picknumpages = 0;

static bool active_for_datatype(const Statnamerec& s) {
  return Datatype == STATE ? s.state_act != 0 : s.county_act != 0;
}

int activestat(int itemnum) {
  int counted = 0;
  for (int i = 0; i < Stats.numstats; i++) {
    if (!active_for_datatype(Stats.list[i])) continue;
    if (counted == itemnum) return i;
    counted++;
  }
  return -1;
}

void CopyRankStats(Rank* dest, const Rank* source) {
  NumRankStats = 0;
  for (int s = 0; s < NUM_SLOTS; s++) {
    dest[s] = source[s];
    if (dest[s].stat != -1) NumRankStats++;
  }
}

// [SECTION] List callbacks

static int picksize_func(int, int page) {
  if (page < Picknumpages) return picksPerPage;
  if (page == Picknumpages) return Picknumitems - (Picknumpages - 1) * picksPerPage;
  return 0;
}

static const char* statlabel_func(int item) {
  const int stat = activestat(item);
  return stat < 0 ? "" : Stats.list[stat].slabel;
}

static void statranktext_func(int, int item) {
  int color = 0;
  const int stat = activestat(item);
  VLgetfieldrect(stat >= 0 && rankslot(stat) < NUM_SLOTS ? "PICKRANK" : "PICKLAB", nullptr, nullptr, nullptr,
                 nullptr, &color);
  VLsetcolor(color);
  VLsetfont(SMALL);
}

static void statin_func(int item) {
  int x, y, wd, ht, color;
  VLgetfieldrect("currstat", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(SMALL);
  VLwwritemsg(x, y + 10, statlabel_func(item));
}

static void statout_func() {
  int x, y, wd, ht;
  VLgetfieldrect("currstat", &x, &y, &wd, &ht, nullptr);
  VLwclearrect(x, y, wd, ht);
}

// Chooses the item's statistic into the first empty slot, or gives it up and
// closes the gap; a sixth choice is ignored.
static void statrankclick_func(int item) {
  ModelRun = 0;
  const int stat = activestat(item);
  if (stat < 0) return;
  const int r = rankslot(stat);
  if (r < NUM_SLOTS) {
    VarStats[r].stat = -1;
    NumRankStats--;
    for (int k = r; k < NUM_SLOTS - 1; k++) {
      VarStats[k].stat = VarStats[k + 1].stat;
      VarStats[k].target = VarStats[k + 1].target;
      VarStats[k].weight = VarStats[k + 1].weight;
    }
    VarStats[NUM_SLOTS - 1].stat = -1;
  } else if (NumRankStats < NUM_SLOTS) {
    int s = 0;
    while (s < NUM_SLOTS && VarStats[s].stat != -1) s++;
    if (s < NUM_SLOTS) {
      VarStats[s].stat = stat;
      VarStats[s].target = 0.5;
      VarStats[s].weight = 0.5;
      NumRankStats++;
    }
  }
  VLdrawlistitem(gPickList, Highlight, item);
}

// [SECTION] Opening and paging

// Enables "prev" and "next" as far as the pages before and after Picklistpage exist.
static void set_paging_buttons() {
  if (Picklistpage > 1)
    VLenablebutton("picklist", "prev", 1);
  else
    VLdisablebutton("picklist", "prev", 1);
  if (Picklistpage < Picknumpages)
    VLenablebutton("picklist", "next", 1);
  else
    VLdisablebutton("picklist", "next", 1);
}

static void dopick(VLlistsizefunc size, VLlistlabelfunc label, VLlisttextfunc text, VLlistinfunc in,
                   VLlistoutfunc out, VLlistclickfunc click) {
  Picklistpage = 1;
  int areaht, itemht;
  VLgetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &areaht, nullptr, nullptr);
  VLgetfieldrect("picklab", nullptr, nullptr, nullptr, &itemht, nullptr);
  if (itemht < 1 || areaht < itemht)
    VLelog(-1, "The drag area |pickrect| must hold at least one item of |picklab|.\n");
  picksPerPage = areaht / itemht;
  Picknumpages = (Picknumitems + picksPerPage - 1) / picksPerPage;

  VLdrawnamedwindow("picklist", Use_bstore, 1);
  PickListWinActive = 1;
  VLenablebutton("picklist", "done", 1);
  VLenablebutton("picklist", "clrvrs", 1);
  VLenablebutton("picklist", "cancel", 1);
  set_paging_buttons();

  gPickList = VLlistsetup("picklist", "pickrect", 1, "picklab", 0, 0, JUST_LEFT, size, label, text, in, out, click);
  VLlistpage(gPickList, 1);
  VLdisplayhelpmessage(2);
}

int getvars() {
  OldModelRun = ModelRun;
  ModelRun = 0;
  if (!DataLoaded) {
    VLdisplayhelpmessage(11);
    VLelog(0, "Data not yet loaded to pick variables from\n");
    return 0;
  }
  CopyRankStats(SaveStats, VarStats);
  Picknumitems = 0;
  for (int i = 0; i < Stats.numstats; i++)
    if (active_for_datatype(Stats.list[i])) Picknumitems++;
  dopick(picksize_func, statlabel_func, statranktext_func, statin_func, statout_func, statrankclick_func);
  return 1;
}

// Clears the list area and shows page Picklistpage.
static void show_page() {
  int x, y, wd, ht;
  VLsetcurrentnamedwindow("picklist");
  VLgetfieldrect("pickfield", &x, &y, &wd, &ht, nullptr);
  VLwclearrect(x, y, wd, ht);
  VLlistpage(gPickList, Picklistpage);
}

int picknext() {
  if (Picklistpage >= Picknumpages) return 1;
  Picklistpage++;
  if (Picklistpage == 2) VLenablebutton("picklist", "prev", 1);
  if (Picklistpage == Picknumpages) VLdisablebutton("picklist", "next", 1);
  show_page();
  return 1;
}

int pickprev() {
  if (Picklistpage <= 1) return 1;
  Picklistpage--;
  if (Picklistpage == Picknumpages - 1) VLenablebutton("picklist", "next", 1);
  if (Picklistpage == 1) VLdisablebutton("picklist", "prev", 1);
  show_page();
  return 1;
}

// Empties every slot and goes back to page 1 with its buttons.
int clearallvars() {
  ModelRun = 0;
  for (Rank& r : VarStats) r.stat = -1;
  NumRankStats = 0;
  Picklistpage = 1;
  set_paging_buttons();
  show_page();
  return 1;
}

int draggetpick(int x, int y, int status) {
  VLhandlelist(gPickList, x, y, status);
  return 1;
}

// [SECTION] Closing

int pickdone() {
  VLremovenamedwindow("picklist");
  PickListWinActive = 0;
  gPickList = VLdismantlelist(gPickList);

  if (!Use_bstore) {
    redraw_all();
  } else if (!ModelRun) {
    int x, y, wd, ht;
    VLsetcurrentnamedwindow("map2");
    VLgetfieldrect("map2", &x, &y, &wd, &ht, nullptr);
    VLwclearrect(x - 1, y - 1, wd + 2, ht + 2);
    VLgetfieldrect("corrfield", &x, &y, &wd, &ht, nullptr);
    VLwclearrect(x, y, wd, ht);
  }

  DrawPulls = 1;
  if (NumRankStats > 0) {
    VLenablebutton("controls", "run", 1);
    VLdisplayhelpmessage(12);
  } else {
    VLdisplayhelpmessage(9);
    VLdisablebutton("controls", "run", 1);
  }
  setpull();
  return 1;
}

int pickcancel() {
  CopyRankStats(VarStats, SaveStats);
  ModelRun = OldModelRun;
  return pickdone();
}
