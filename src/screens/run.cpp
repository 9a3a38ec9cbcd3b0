// Model run: slider settings to parameters, scoring, ranking, agreement.
#include "screens/run.h"

#include <cstdio>

#include "common/settings.h"
#include "io/log.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "model/scoring.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/explog.h"
#include "screens/maps.h"
#include "screens/messages.h"
#include "screens/redraw.h"
#include "screens/scatter.h"
#include "screens/state.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// [SECTION] Progress window
int oldbarwd = 0;
static int BarColor, BarTLColor, BarBRColor;  // palette indices
static int BarX, BarY, BarWd, BarHt;          // rectangle in "CalcStatus"
static bool BarDrawn = false;                 // the bar was drawn since the window opened

static void open_calcstat(const char* msgname) {
  VLdrawnamedwindow("CalcStatus", Use_bstore, 1);
  oldbarwd = 0;
  BarDrawn = false;
  int x, y;
  VLgetfieldrect("Message", &x, &y, nullptr, nullptr, nullptr);
  VLsetfont(LARGE);
  VLsetcolor(VLconvertcolor("black"));
  VLwwritenamedmsg(x, y, msgname);
  VLgetfieldrect("PercCompBar", nullptr, nullptr, nullptr, nullptr, &BarColor);
  VLgetfieldrect("TopLeftColor", nullptr, nullptr, nullptr, nullptr, &BarTLColor);
  VLgetfieldrect("BottomRightColor", nullptr, nullptr, nullptr, nullptr, &BarBRColor);
  VLgetfieldrect("PercentComplete", &BarX, &BarY, &BarWd, &BarHt, nullptr);
}

void update_calcstat_window(int numcomplete, const char* msgname) {
  if (msgname) {
    open_calcstat(msgname);
    return;
  }
  int total = Datatype == COUNTY ? NUM_COUNTIES : NUM_STATES;
  float fraction = (float)numcomplete / (float)total;
  int barwd = (int)((float)BarWd * fraction);
  // Most of the 3139 county steps leave the width as it is: the same pixels
  // again, so only the first draw, a change and the close do any work.
  if (BarDrawn && barwd == oldbarwd && numcomplete != total - 1) {
    VLPpresent_if_due();
    return;
  }
  BarDrawn = true;
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  VLsetcurrentnamedwindow("CalcStatus");

  VLsetcolor(BarColor);
  VLwfillrect(BarX + oldbarwd, BarY, barwd - oldbarwd, BarHt);
  VLsetcolor(BarTLColor);
  VLwdrawline(BarX + oldbarwd, BarY, BarX + barwd, BarY);
  // The left edge stands until a fill from the bar's start covers it again.
  if (oldbarwd == 0) VLwdrawline(BarX, BarY, BarX, BarY + BarHt);
  VLsetcolor(BarBRColor);
  VLwdrawline(BarX + oldbarwd, BarY + BarHt, BarX + barwd, BarY + BarHt);
  VLwdrawline(BarX + barwd, BarY, BarX + barwd, BarY + BarHt);
  oldbarwd = barwd;

  if (numcomplete == total - 1) VLremovenamedwindow("CalcStatus");
  VLsetcurrentnamedwindow(current);
  VLPpresent_if_due();
}

// [SECTION] Parameters
void loadmodelstats() {
  int e = 0;
  for (int slot = 0; slot < NUM_SLOTS; slot++) {
    const Rank* r = &VarStats[slot];
    if (r->stat == -1) continue;
    if (r->stat < 0 || r->stat >= Stats.numstats) continue;  // dropped as its decade loaded
    const Statnamerec* s = &Stats.list[r->stat];
    Modelstruct* m = &modelstats[e++];
    m->stat = r->stat;
    m->min = Datatype == COUNTY ? s->cntymin : s->stmin;
    m->max = Datatype == COUNTY ? s->cntymax : s->stmax;
    m->target = (m->max - m->min) * r->target + m->min;
    m->weight = r->weight;
  }
  for (; e < MAX_MODEL_STATS; e++) modelstats[e].stat = -1;
}

void drop_slots_past_catalogue(bool logged) {
  int kept = 0;
  for (int slot = 0; slot < NUM_SLOTS; slot++) {
    const Rank r = VarStats[slot];
    if (r.stat == -1) continue;
    if (r.stat < 0 || r.stat >= Stats.numstats) {
      if (logged) VLelog(0, "Statistic %d of slot %d is not in this decade's catalogue; dropped\n", (int)r.stat, slot);
      continue;
    }
    VarStats[kept++] = r;
  }
  for (int slot = kept; slot < NUM_SLOTS; slot++) VarStats[slot].stat = -1;
  NumRankStats = kept;
}

// [SECTION] Agreement field
void writekhat() {
  char text[32];
  std::snprintf(text, sizeof text, "%.3lf", Khat);
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  VLsetcurrentnamedwindow("map2");
  int x, y, wd, ht, color;
  VLgetfieldrect("corrfield", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 11, text);
  VLsetcurrentnamedwindow(current);
}

// [SECTION] Run command
int RunsMade = 0;

// The records of the decade and geography on show. A decade load reads them;
// after a simulation file was loaded they may be another decade's, and are
// read again.
const DecadeTable* decade_records() {
  BigString fname;
  datafile_name(fname, Datapath, DecadeString, Datatype);
  if (!decadetable_holds(&Decadedata, fname, Datatype) && !readdecadetable(&Decadedata, fname, Datatype))
    VLelog(-1,
           Datatype == COUNTY ? "Unable to open county stat list file |%s|\n"
                              : "Unable to open state statistics list file |%s|\n",
           fname);
  return &Decadedata;
}

int runmodel() {
  if (!DataLoaded) {
    VLbell();
    VLdisplayhelpmessage(HM_DECADE_FIRST);
    return 1;
  }
  if (!DrawPulls) {
    VLbell();
    VLdisplayhelpmessage(HM_STATS_FIRST);
    return 1;
  }
  Savemsg = VLgetcurrmsg();
  VLdisplayhelpmessage(HM_RUNNING);
  ModelRun = 1;
  RunsMade++;
  loadmodelstats();

  setdecadelook(1);
  model(modelstats, ModelValues, decade_records(), update_calcstat_window);
  setdecadelook(0);

  setcolors(ModelColors, ModelValues, "map2", Datatype);
  int n = Datatype == COUNTY ? NUM_COUNTIES : NUM_STATES;
  // The decade's values are the same at every run of a decade: sorted once.
  static RankMemo decade_ranking;
  if (!myqsort_memo(&decade_ranking, n, DecadeRanks, DecadeValues)) VLelog(0, "Error sorting decade array\n");

  setdecadelook(1);
  Khat = correlation(DecadeRanks, Ranks, Datatype, update_calcstat_window);
  setdecadelook(0);

  VLdisplayhelpmessage(Savemsg);
  if (Use_bstore) {
    show_screen_window("map2", 0);
    VLdisplayhelpmessage(HM_SET_SLIDERS);
    // The help message leaves "message" current; the map paints into "map2".
    VLsetcurrentnamedwindow("map2");
    drawlittlemap(Datatype, "map2", ModelColors);
    writekhat();
    scatter_redraw();  // the model's rank can now be plotted
  } else {
    redraw_all();
  }
  record_experiment();  // the log, or the alert that it could not be written
  return 1;
}
