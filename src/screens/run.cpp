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
#include "screens/experiments.h"
#include "screens/state/messages.h"
#include "screens/state/records.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/maps.h"
#include "screens/views/progress.h"
#include "screens/views/redraw.h"
#include "screens/views/scatter.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// [SECTION] Run command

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
  announcekhat();
  record_experiment();  // the log, or the alert that it could not be written
  return 1;
}
