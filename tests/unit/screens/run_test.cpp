// The run command, its parameters and the progress window.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "common/settings.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/scoring.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/run.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "support.h"
#include "support/datafiles.h"
#include "support/pixels.h"
#include "support/spearman.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

using RunTest = DataFolderTest;

// The surface pixels of the field "corrfield" of "map2".
static std::vector<int> corrfield_pixels() { return grab_field("map2", "corrfield"); }

// The same field with text written as writekhat writes it.
static std::vector<int> corrfield_with(const char* text) {
  int x, y, wd, ht, color;
  VLgetfieldrect("corrfield", &x, &y, &wd, &ht, &color);
  // Switches to map2 and draws over the field, so a caller must grab the program's own picture
  // before calling this. The clear takes away the earlier text, and the colour, font and offset of
  // 11 have to match what writekhat uses or equal texts would compare as different.
  VLsetcurrentnamedwindow("map2");
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 11, text);
  return corrfield_pixels();
}

// Slots 1 and 3 are filled, and loadmodelstats is expected to pack them into entries 0 and 1, with
// -1 marking the entries left over.
TEST_F(RunTest, LoadmodelstatsSlotsInOrderAndTargetsInUnits) {
  allocstats(4);
  Stats.list[2].cntymin = 10;
  Stats.list[2].cntymax = 50;
  Stats.list[2].stmin = -4;
  Stats.list[2].stmax = 4;
  Stats.list[3].cntymin = 0;
  Stats.list[3].cntymax = 1000;
  VarStats[1] = {2, 0.25, 0, 1, 0.8, 0, 0};
  VarStats[3] = {3, 1.0, 0, 1, 0.1, 0, 0};
  Datatype = COUNTY;
  loadmodelstats();
  EXPECT_EQ(modelstats[0].stat, 2);
  EXPECT_EQ(modelstats[0].min, 10);
  EXPECT_EQ(modelstats[0].max, 50);
  // The slot's fraction becomes a value in the statistic's units: 10 + 0.25 * (50 - 10) = 20.
  EXPECT_EQ(modelstats[0].target, 20);
  EXPECT_EQ(modelstats[0].weight, 0.8);
  EXPECT_EQ(modelstats[1].stat, 3);
  EXPECT_EQ(modelstats[1].target, 1000);
  for (int e = 2; e < MAX_MODEL_STATS; e++) EXPECT_EQ(modelstats[e].stat, -1);

  // The slots stay as they are; the division alone selects the state range, so the same fraction
  // now gives -4 + 0.25 * 8 = -2.
  Datatype = STATE;
  loadmodelstats();
  EXPECT_EQ(modelstats[0].min, -4);
  EXPECT_EQ(modelstats[0].target, -2);
}

// A slot kept from a decade with more statistics (stat 2 of a 2-entry
// catalogue) is left out; the slots after it still take their places.
TEST_F(RunTest, LoadmodelstatsSlotOutsideCatalogueIsLeftOut) {
  // With two entries the valid indices are 0 and 1, so the 2 in slot 0 lies just past the end.
  allocstats(2);
  VarStats[0].stat = 2;
  VarStats[1].stat = 1;
  loadmodelstats();
  EXPECT_EQ(modelstats[0].stat, 1);
  for (int e = 1; e < MAX_MODEL_STATS; e++) EXPECT_EQ(modelstats[e].stat, -1);
}

TEST_F(RunTest, ProgressBarGrowsAndWindowCloses) {
  Datatype = STATE;
  int wx, wy, x, y, wd, ht, bar, tl, br;
  VLgetwindowspecs("CalcStatus", &wx, &wy, nullptr, nullptr, nullptr);
  VLgetfieldrect("PercentComplete", &x, &y, &wd, &ht, nullptr);
  VLgetfieldrect("PercCompBar", nullptr, nullptr, nullptr, nullptr, &bar);
  VLgetfieldrect("TopLeftColor", nullptr, nullptr, nullptr, nullptr, &tl);
  VLgetfieldrect("BottomRightColor", nullptr, nullptr, nullptr, nullptr, &br);
  // Field rectangles are relative to their window, while VLPget_pixel reads surface positions, so
  // the window's origin is added.
  x += wx;
  y += wy;
  VLsetcurrentnamedwindow("map1");
  update_calcstat_window(0, "running");
  int active = 0;
  VLgetwindowspecs("CalcStatus", nullptr, nullptr, nullptr, nullptr, &active);
  EXPECT_GT(active, 0);
  EXPECT_EQ(oldbarwd, 0);
  // Makes map1 current again so that the name check after the loop shows that the updates hand
  // back the window their caller was using.
  VLsetcurrentnamedwindow("map1");
  for (int p = 0; p <= 28; p++) update_calcstat_window(p, nullptr);
  char current[VL_CONTROL_TEXT];
  EXPECT_STREQ(VLgetcurrentwindowname(current), "map1");
  int half = wd / 2;  // 28 of 56
  EXPECT_EQ(oldbarwd, half);
  EXPECT_EQ(VLPget_pixel(x + 1, y + ht / 2), bar);
  EXPECT_EQ(VLPget_pixel(x + half - 1, y + ht / 2), bar);
  // The column at the bar's width carries the edge colour, so the fill ends one pixel before it.
  EXPECT_EQ(VLPget_pixel(x + half, y + ht / 2), br);
  EXPECT_EQ(VLPget_pixel(x + 5, y), tl);
  EXPECT_EQ(VLPget_pixel(x, y + 3), tl);
  EXPECT_EQ(VLPget_pixel(x + 5, y + ht), br);
  EXPECT_NE(VLPget_pixel(x + half + 1, y + ht / 2), bar);

  for (int p = 29; p <= 42; p++) update_calcstat_window(p, nullptr);
  // 42 of 56 steps is three quarters of the width, cut to a whole pixel: a width of 200 would give
  // 150.
  int three = (int)((float)wd * (42.0f / 56.0f));
  EXPECT_EQ(VLPget_pixel(x + half, y + ht / 2), bar);  // the old right edge is filled over
  EXPECT_EQ(VLPget_pixel(x + three, y + ht / 2), br);
  // Stops one step before the last, where the window must still be up; the update for NUM_STATES -
  // 1 is the one that closes it.
  for (int p = 43; p < NUM_STATES - 1; p++) update_calcstat_window(p, nullptr);
  VLgetwindowspecs("CalcStatus", nullptr, nullptr, nullptr, nullptr, &active);
  EXPECT_GT(active, 0);
  update_calcstat_window(NUM_STATES - 1, nullptr);
  VLgetwindowspecs("CalcStatus", nullptr, nullptr, nullptr, nullptr, &active);
  EXPECT_EQ(active, 0);
}

// A pass over the counties reads the clock every few hundred places, not at
// each, and asks the platform to present only when a frame's time has gone
// by: never in a pass that takes no time, every 256 places in one that takes
// a (virtual) millisecond a place.
TEST_F(RunTest, ProgressAsksForAFrameOnlyWhenOneIsDue) {
  Datatype = COUNTY;
  for (int ms_a_place : {0, 1}) {
    SCOPED_TRACE(ms_a_place);
    const VLPheadless_calls before = VLPheadless_call_counts();
    update_calcstat_window(5, "running");
    for (int p = 0; p < NUM_COUNTIES; p++) {
      update_calcstat_window(p, nullptr);
      VLdelay(ms_a_place);
    }
    const VLPheadless_calls after = VLPheadless_call_counts();
    EXPECT_EQ(after.clock_reads - before.clock_reads, 1 + NUM_COUNTIES / 256);
    EXPECT_EQ(after.present_asks - before.present_asks, ms_a_place ? NUM_COUNTIES / 256 : 0);
  }
}

// runmodel returns 1 for a refusal as well as for a finished run, so the message number and
// ModelRun are what tell the two apart.
TEST_F(RunTest, RunmodelRefusedWithoutDecadeOrStatistics) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(runmodel(), 1);
  EXPECT_EQ(VLgetcurrmsg(), 6);
  // Sets the flag without loading anything, which gets past the decade check and reaches the one
  // for statistics.
  DataLoaded = 1;
  EXPECT_EQ(runmodel(), 1);
  EXPECT_EQ(VLgetcurrmsg(), 7);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(ModelRun, 0);
}

TEST_F(RunTest, RunmodelFullRunBothGeographies) {
  for (Division type : {STATE, COUNTY}) {
    for (int bstore : {1, 0}) {
      // Empties the slots (stat -1), because the previous pass left slots 0 and 2 filled.
      for (auto& r : VarStats) r = {-1, 1.0, 0.0, 1.0, 0.5, 0, 0};
      Use_bstore = bstore;
      Datatype = type;
      int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
      DataFileContents s;
      s.labels = {"Rain", "Income"};
      s.units = {"in", "usd"};
      s.mins = {0, 1000};
      s.maxs = {n + 1.0, 1000 + 3.0 * n};
      s.means = {n / 2.0, 1000 + 1.5 * n};
      // The columns are record number, decade value, Rain and Income. The k * 1e-6 term keeps the
      // decade values distinct even where k * 37 % n repeats; record 1 gets 37 + 0.000001 - 3 =
      // 34.000001.
      for (int k = 1; k <= n; k++)
        s.rows.push_back(
            {(double)k, (k * 37 % n) + k * 1e-6 - 3, (double)(k * 11 % n) + 0.5, 1000 + 3.0 * ((k * 7) % n)});
      // Row 4 loses its Rain value, and one missing statistic is enough to leave position 4
      // without a model value. Row 9 below keeps its statistics but loses the decade value, so
      // both kinds of gap are left out of Khat.
      s.rows[4][2] = NO_DATA;  // no model value
      s.rows[9][1] = NO_DATA;  // no decade value
      write_datafile("70", type, s);
      getdecadeitem(2, 0);
      VarStats[0] = {0, 0.3137, 0, 1, 1.0, 0, 0};
      // Slot 1 stays empty, so Income has to move up to entry 1 of modelstats.
      VarStats[2] = {1, 0.9071, 0, 1, 0.4, 0, 0};
      DrawPulls = 1;
      // Puts up message 9 before the run, so that the checks below can see it saved in Savemsg and
      // showing again at the end when Use_bstore is 0.
      VLdisplayhelpmessage(9);
      VLdrawnamedwindow("map2", 0, 0);
      // Taken before the run, so a run that draws nothing into the field fails the comparison with
      // this picture.
      const std::vector<int> blank = corrfield_pixels();

      EXPECT_EQ(runmodel(), 1);
      EXPECT_EQ(ModelRun, 1);
      EXPECT_EQ(modelstats[1].stat, 1);
      EXPECT_EQ(ModelValues[4], NO_DATA);
      EXPECT_EQ(DecadeValues[9], NO_DATA);
      EXPECT_NEAR(Khat, reference_spearman(DecadeValues, ModelValues, n), 1e-12);
      EXPECT_EQ(Savemsg, 9);
      int active = -1;
      VLgetwindowspecs("CalcStatus", nullptr, nullptr, nullptr, nullptr, &active);
      EXPECT_EQ(active, 0);
      EXPECT_EQ(VLgetcurrmsg(), bstore ? 12 : 9);
      // Either way the model map shows the new agreement.
      const std::vector<int> shown = corrfield_pixels();
      char text[32];
      std::snprintf(text, sizeof text, "%.3lf", Khat);
      EXPECT_NE(shown, blank);
      EXPECT_EQ(shown, corrfield_with(text)) << text;
    }
  }
  // The inner loop ends with 0, and this global outlives the test.
  Use_bstore = 1;
}

TEST_F(RunTest, WritekhatThreeDecimalsInCorrfield) {
  int color;
  VLdrawnamedwindow("map2", 0, 0);
  VLgetfieldrect("corrfield", nullptr, nullptr, nullptr, nullptr, &color);
  // The last case gives 0.523 and not 0.524 because 0.5235 has no exact binary form and the
  // nearest double lies just below it.
  struct Case {
    double khat;
    const char* text;
  } cases[] = {{-0.1044, "-0.104"}, {1.0, "1.000"}, {0.5235, "0.523"}};
  for (auto& c : cases) {
    // writekhat draws in map2, so starting from map1 shows whether it puts the caller's window
    // back.
    VLsetcurrentnamedwindow("map1");
    Khat = c.khat;
    writekhat();
    std::vector<int> shown = corrfield_pixels();
    char current[VL_CONTROL_TEXT];
    EXPECT_STREQ(VLgetcurrentwindowname(current), "map1");  // restored
    EXPECT_EQ(shown, corrfield_with(c.text)) << c.text;
    // Guards against two blank pictures passing as equal: some pixels must have the text colour.
    EXPECT_GT(std::count(shown.begin(), shown.end(), color), 5) << c.text;
  }
}

// A run scores from the records the decade load read. When they are another
// file's (a simulation file of another decade was loaded since), the run
// reads its own decade's file, and a missing one is fatal with the run's
// message.
TEST_F(RunTest, RunmodelScoresFromTheLoadedRecords) {
  Datatype = STATE;
  std::vector<double> vals(NUM_STATES), nets(NUM_STATES);
  for (int i = 0; i < NUM_STATES; i++) {
    vals[i] = (i * 7) % 50;
    nets[i] = (i * 11) % 30 - 15.0;
  }
  write_datafile("70", STATE, one_stat_contents(vals, nets));
  getdecadeitem(2, 0);
  VarStats[0] = {0, 0.4, 0, 1, 1.0, 0, 0};
  DrawPulls = 1;
  runmodel();
  const double khat = Khat;
  // With the file gone, the second run can succeed only from the records in memory. Khat is zeroed
  // first so that the old result cannot pass for a new one.
  std::remove("dbase/70state.dat");
  Khat = 0;
  runmodel();
  EXPECT_EQ(Khat, khat);

  write_datafile("60", STATE, one_stat_contents(vals, nets));
  // Replaces the records in Decadedata while the chosen decade remains the 1970s, so the next run
  // must go back to the 70 file.
  ASSERT_EQ(readdecadetable(&Decadedata, "dbase/60state.dat", STATE), 1);
  EXPECT_FATAL(runmodel(), "Unable to open state statistics list file |dbase/70state.dat|\n");
  write_datafile("70", STATE, one_stat_contents(vals, nets));
  Khat = 0;
  runmodel();
  EXPECT_EQ(Khat, khat);
  // The run's own read leaves the 70 records in the shared table.
  EXPECT_TRUE(decadetable_holds(&Decadedata, "dbase/70state.dat", STATE));
}
