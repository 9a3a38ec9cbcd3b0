// The pick list: a paged list of the catalogue's statistics for the current
// geography; a click chooses a statistic into the next free slot of VarStats
// or gives it up. Closing the list draws the pull window.
#include "screens/picklist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "io/log.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "platform/platform.h"
#include "screens/sliders.h"
#include "screens/state/messages.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/mapkey.h"
#include "screens/views/picklist.h"
#include "screens/views/redraw.h"
#include "screens/views/results.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

// The target fraction of a statistic's mean for the current geography: a new
// target starts at the average place.
static double mean_target(const Statnamerec& r) {
  const double m = Datatype == STATE ? getmeanposition(r.stmean, r.stmin, r.stmax)
                                     : getmeanposition(r.cntymean, r.cntymin, r.cntymax);
  return std::clamp(m, 0.0, 1.0);
}

// Chooses the item's statistic into the first empty slot, or gives it up and
// closes the gap; a sixth choice rings the bell and says why.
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
      VarStats[s].target = mean_target(Stats.list[stat]);
      VarStats[s].weight = 0.5;
      NumRankStats++;
    }
  } else {
    VLbell();
    show_message_lines(VLgetmsg("fullpick1"), VLgetmsg("fullpick2"), VLgetmsg("fullpick3"));
  }
  VLdrawlistitem(gPickList, Highlight, item);
}

// [SECTION] Opening and paging

// Enables "prev" and "next" as far as the pages before and after Picklistpage exist.
static void set_paging_buttons() {
  if (Picklistpage > 1) VLenablebutton("picklist", "prev", 1);
  else
    VLdisablebutton("picklist", "prev", 1);
  if (Picklistpage < Picknumpages) VLenablebutton("picklist", "next", 1);
  else
    VLdisablebutton("picklist", "next", 1);
}

static void dopick(VLlistsizefunc size, VLlistlabelfunc label, VLlisttextfunc text, VLlistinfunc in, VLlistoutfunc out,
                   VLlistclickfunc click) {
  Picklistpage = 1;
  int areaht, itemht;
  VLgetdragareaspecs("picklist", "pickrect", nullptr, nullptr, nullptr, &areaht, nullptr, nullptr);
  VLgetfieldrect("picklab", nullptr, nullptr, nullptr, &itemht, nullptr);
  if (itemht < 1 || areaht < itemht) VLelog(-1, "The drag area |pickrect| must hold at least one item of |picklab|.\n");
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
  VLdisplayhelpmessage(HM_PICK);
}

int getvars() {
  OldModelRun = ModelRun;
  ModelRun = 0;
  if (!DataLoaded) {
    VLdisplayhelpmessage(HM_NO_DECADE_TO_PICK);
    VLelog(0, "Data not yet loaded to pick variables from\n");
    return 0;
  }
  CopyRankStats(SaveStats, VarStats);
  Picknumitems = 0;
  for (int i = 0; i < Stats.numstats; i++)
    if (active_for_datatype(Stats.list[i])) Picknumitems++;
  dopick(picksize_func, statrow_func, statranktext_func, statin_func, statout_func, statrankclick_func);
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

// The same statistics in the same slots with the same targets and importances.
static bool same_choice(const Rank* a, const Rank* b) {
  for (int k = 0; k < NUM_SLOTS; k++) {
    if (a[k].stat != b[k].stat) return false;
    if (a[k].stat != -1 && (a[k].target != b[k].target || a[k].weight != b[k].weight)) return false;
  }
  return true;
}

int pickdone() {
  // Done on the choice as it was keeps the run on show, as Cancel does.
  if (same_choice(VarStats, SaveStats)) ModelRun = OldModelRun;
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
    clear_map_key();  // with its no-data row, which reaches past the field
    VLgetfieldrect("corrfield", &x, &y, &wd, &ht, nullptr);
    VLwclearrect(x, y, wd, ht);
  }

  DrawPulls = 1;
  if (NumRankStats > 0) {
    VLenablebutton("controls", "run", 1);
    VLdisplayhelpmessage(HM_SET_SLIDERS);
  } else {
    VLdisplayhelpmessage(HM_CHOOSE_STATS);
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
