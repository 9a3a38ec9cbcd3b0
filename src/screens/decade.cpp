// Decade numbering, loading sequence, net migration column and label.
#include "screens/decade.h"

#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "io/log.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "screens/maps.h"
#include "screens/messages.h"
#include "screens/redraw.h"
#include "screens/run.h"
#include "screens/state.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

BigString DecadeString = "";

// [SECTION] Decade status field
void setdecadelookcolors(int busy) {
  DecadeButtonBGColor = VLconvertcolor(busy ? "mgray" : "lgray");
  DecadeButtonTLColor = VLconvertcolor("black");
  DecadeButtonBRColor = VLconvertcolor(busy ? "lgray" : "white");
}

void setdecadelook(int busy) {
  setdecadelookcolors(busy);
  highlightfield("controls", "statusdecadefield", DecadeButtonBGColor, DecadeButtonTLColor, DecadeButtonBRColor);
  if (DataLoaded) writedecade("statusdecadefield");
}

void writedecade(const char* fieldstring) {
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  int x, y, wd, ht, color;
  VLgetfieldrect(fieldstring, &x, &y, &wd, &ht, &color);
  // The status field is a framed box: its text keeps clear of the frame.
  int left = x, baseline = y + 10;
  if (VLstricmp(fieldstring, "statusdecadefield") == 0) {
    VLsetcurrentnamedwindow("controls");
    left = x + 4;
    baseline = y + 11;
  } else {
    VLsetcurrentnamedwindow("map1");
    VLwclearrect(x, y, wd, ht);
  }
  VLsetcolor(color);
  VLsetfont(LARGE);
  char label[BIGSTRING_LEN + 8];
  std::snprintf(label, sizeof label, "19%ss", DecadeString);  // "1950s", as in the decade menu
  VLwwritemsg(left, baseline, label);
  VLsetcurrentnamedwindow(current);
}

// [SECTION] Choosing a decade
// The chosen statistics follow their labels into the new catalogue, where
// the same statistic may stand at another index; those it lacks are moved
// past its end, for drop_slots_past_catalogue to drop.
struct SlotLabels {
  char label[NUM_SLOTS][STAT_TEXT_LEN];
};

static SlotLabels chosen_labels() {
  SlotLabels l = {};
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s >= 0 && s < Stats.numstats) std::snprintf(l.label[k], STAT_TEXT_LEN, "%s", Stats.list[s].slabel);
  }
  return l;
}

static void follow_labels(const SlotLabels& l) {
  for (int k = 0; k < NUM_SLOTS; k++) {
    if (VarStats[k].stat < 0 || !l.label[k][0]) continue;
    int found = Stats.numstats;
    for (int i = 0; i < Stats.numstats && found == Stats.numstats; i++)
      if (std::strcmp(Stats.list[i].slabel, l.label[k]) == 0) found = i;
    VarStats[k].stat = found;
  }
}

int getdecadeitem(int itemnumber, int this_funcs_decision) {
  int item = ((itemnumber % NUM_DECADES) + NUM_DECADES) % NUM_DECADES;
  int number = 50 + 10 * item;
  if (this_funcs_decision && number == DecadeNumber) return 1;
  DecadeNumber = number;
  std::snprintf(DecadeString, sizeof DecadeString, "%d", DecadeNumber);

  DataLoaded = 0;
  ModelRun = 0;
  VLdisplayhelpmessage(HM_LOADING);
  const SlotLabels chosen = chosen_labels();
  if (Datatype == COUNTY) getdata(Datapath, DecadeString);
  else
    getstatedata(Datapath, DecadeString);
  follow_labels(chosen);
  drop_slots_past_catalogue(false);  // named in the message window, not an error
  DataLoaded = 1;

  setdecadelook(1);
  getdecadecolors(item, Datatype);
  return 1;
}

int handledecademenu(const char* itemName) {
  if (!itemName || !itemName[0] || !itemName[1]) {
    VLelog(0, "Decade menu item |%s| carries no decade digit\n", itemName ? itemName : "");
    return 0;
  }
  return getdecadeitem(itemName[1] - '0', 0);
}

int incdecade() { return getdecadeitem((DecadeNumber - 50) / 10 + 1, 0); }

int decdecade() { return getdecadeitem((DecadeNumber - 50) / 10 - 1, 0); }

// [SECTION] Net migration
void getdecadecolors(int decnumber, Division datatype) {
  char decade[16];
  std::snprintf(decade, sizeof decade, "%d", 10 * decnumber + 50);
  BigString fname;
  datafile_name(fname, Datapath, decade, datatype);
  if (!readdecadetable(&Decadedata, fname, datatype)) VLelog(-1, "Unable to open decade stats list file |%s|\n", fname);
  decadecolumn(&Decadedata, DecadeValues, update_calcstat_window);

  setdecadelook(0);
  setcolors(DecadeColors, DecadeValues, "map1", datatype);
  VLenablebutton("controls", "getvars", 0);
  VLenablebutton("map1", "scatterbtn", 0);
  // With every chosen statistic dropped there is nothing to run.
  if (DrawPulls && NumRankStats > 0) {
    VLdisplayhelpmessage(HM_SET_SLIDERS);
  } else {
    VLdisablebutton("controls", "run", 0);
    VLdisplayhelpmessage(HM_CHOOSE_STATS);
  }
  FirstDataLoaded = 1;
  redraw_all();
}
