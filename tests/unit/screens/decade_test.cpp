// Choosing and loading decades.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/filealerts.h"
#include "support.h"
#include "support/datafiles.h"
#include "support/errorlog.h"
#include "support/pixels.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// Every decade's county and state files with the same statistic; its units
// and the net migration of record 1 tell them apart.
static void write_decades() {
  for (int item = 0; item < NUM_DECADES; item++) {
    const int d = decade_number(item);
    char digits[8];
    decade_digits(digits, sizeof digits, d);
    for (Division type : {COUNTY, STATE}) {
      int n = type == COUNTY ? NUM_COUNTIES : NUM_STATES;
      std::vector<double> vals(n), nets(n);
      for (int i = 0; i < n; i++) {
        vals[i] = (i * 7) % 100;
        // Records 3, 53, 103 and so on have no net migration; the others run from -40 to 56.
        // NoDataTakesTheMapColour relies on indexes 3 and 53, both of which also exist among the
        // 56 states.
        nets[i] = i % 50 == 3 ? NO_DATA : (i * 13) % 97 - 40.0;
      }
      // The extra half marks the state file: record 1 of the 1960s reads 60 for counties and 60.5
      // for states, so a test can tell which of the two was loaded.
      nets[0] = d + (type == STATE ? 0.5 : 0);
      DataFileContents s = one_stat_contents(vals, nets);
      s.units = {"u" + std::to_string(d)};
      write_datafile(digits, type, s);
    }
  }
}

class Decade : public DataFolderTest {
 protected:
  // The base set-up runs before the files are written. Each test then starts with a full set for
  // both divisions and may overwrite or remove files without affecting the next test.
  void SetUp() override {
    DataFolderTest::SetUp();
    write_decades();
  }
};

// A pixel in the middle of a field of a window, on the surface.
static int field_pixel(const char* window, const char* field, int* sx = nullptr, int* sy = nullptr) {
  int wx, wy, x, y, wd, ht;
  window_origin(window, &wx, &wy);
  VLgetfieldrect(field, &x, &y, &wd, &ht, nullptr);
  // Field coordinates are relative to the window, so its origin is added to reach the surface. The
  // point lies two pixels in from the left edge and half way down, where the look test expects the
  // field's background colour.
  int px = wx + x + 2, py = wy + y + ht / 2;
  if (sx) *sx = px;
  if (sy) *sy = py;
  return VLPget_pixel(px, py);
}

TEST_F(Decade, ItemNumbersWrap) {
  // The item is taken modulo the seven decades with a result that is never negative, which the
  // plain C++ remainder would not give: -9 becomes 5, so the decade is 100. Its digits are the
  // last two of the number, hence "00".
  struct Case {
    int item;
    int number;
    const char* digits;
  } cases[] = {{0, 50, "50"}, {1, 60, "60"}, {3, 80, "80"},   {4, 90, "90"},  {5, 100, "00"}, {6, 110, "10"},
               {7, 50, "50"}, {8, 60, "60"}, {-1, 110, "10"}, {-7, 50, "50"}, {-9, 100, "00"}};
  for (auto& c : cases) {
    // Set before each load so that the check below proves that loading new data clears it.
    ModelRun = 1;
    EXPECT_EQ(getdecadeitem(c.item, 0), 1);
    EXPECT_EQ(DecadeNumber, c.number) << c.item;
    EXPECT_EQ(std::string(DecadeString), c.digits);
    EXPECT_EQ(std::string(Stats.list[0].units), "u" + std::to_string(c.number));
    EXPECT_EQ(DecadeValues[0], c.number);
    EXPECT_EQ(DataLoaded, 1);
    EXPECT_EQ(ModelRun, 0);
    EXPECT_EQ(FirstDataLoaded, 1);
  }
}

TEST_F(Decade, StepsAndMenu) {
  struct Case {
    int from;  // DecadeNumber before
    int (*command)();
    // 0 is not the number of any decade. From there a step up gives 50 and a step down gives 70,
    // not the 110 that a step down from 50 gives.
    int to;
  } steps[] = {{0, incdecade, 50},   {0, decdecade, 70},  {50, decdecade, 110},
               {110, incdecade, 50}, {80, incdecade, 90}, {100, incdecade, 110}};
  for (auto& c : steps) {
    DecadeNumber = c.from;
    c.command();
    EXPECT_EQ(DecadeNumber, c.to) << c.from;
  }
  struct Item {
    const char* name;
    // Only the second character counts: the letter before it and any text after it are ignored.
    // The digit wraps as an item number does, so 9 gives item 2, the 1970s. Each row leads to
    // another decade than the row before it, so a command that did nothing would fail.
    int to;
  } items[] = {{"d2", 70}, {"x5", 100}, {"a0", 50}, {"m3rest", 80}, {"d6", 110}, {"d9", 70}};
  for (auto& c : items) {
    handledecademenu(c.name);
    EXPECT_EQ(DecadeNumber, c.to) << c.name;
  }
}

TEST_F(Decade, StateGeographyLoadsStateFile) {
  Datatype = STATE;
  getdecadeitem(1, 0);
  EXPECT_EQ(DecadeValues[0], 60.5);
  EXPECT_EQ(Stats.list[0].state_act, 1);
}

// A mark on the decade field shows whether anything was drawn again.
TEST_F(Decade, UnchangedDecadeKeptWhenAsked) {
  getdecadeitem(2, 0);
  int x, y;
  const int before = field_pixel("controls", "statusdecadefield", &x, &y);
  // The mark must differ from the colour already there, or a redraw could not be noticed.
  const int mark = before == 1 ? 2 : 1;
  VLPsurface[y][x] = (uint8_t)mark;
  // Item 9 wraps to item 2, the decade already loaded. With the second argument 1 the call
  // succeeds without drawing, so the mark survives; with 0, below, the same decade is drawn again
  // and the mark goes.
  EXPECT_EQ(getdecadeitem(2 + NUM_DECADES, 1), 1);
  EXPECT_EQ(VLPget_pixel(x, y), mark);
  getdecadeitem(2, 0);
  EXPECT_EQ(VLPget_pixel(x, y), before);
}

TEST_F(Decade, LooksHelpButtonsAndRedraw) {
  int busy_bg = VLconvertcolor("mgray"), normal_bg = VLconvertcolor("lgray");
  int black = VLconvertcolor("black"), white = VLconvertcolor("white");
  getdecadeitem(0, 0);
  // The busy look while loading, the normal look after it, on the screen.
  EXPECT_NE(busy_bg, normal_bg);
  EXPECT_EQ(DecadeButtonBGColor, normal_bg);
  EXPECT_EQ(DecadeButtonTLColor, black);
  EXPECT_EQ(DecadeButtonBRColor, white);
  EXPECT_EQ(field_pixel("controls", "statusdecadefield"), normal_bg);
  EXPECT_EQ(VLgetcurrmsg(), 9);
  EXPECT_EQ(Lastmsg, 8);  // shown while the decade loaded
  int status = -5;
  VLgetbuttonspecs("controls", "run", nullptr, nullptr, nullptr, nullptr, &status);
  EXPECT_EQ(status, DISABLED);
  VLgetbuttonspecs("controls", "getvars", nullptr, nullptr, nullptr, nullptr, &status);
  EXPECT_EQ(status, ENABLED);

  // The button is disabled first so that ENABLED below can come only from the load. Statistic 0
  // exists in the one-statistic catalogue, so the slot is kept, and the help message becomes 12
  // instead of the 9 shown with nothing chosen.
  VLenablebutton("controls", "run", 0);
  DrawPulls = 1;
  VarStats[0].stat = 0;
  NumRankStats = 1;
  getdecadeitem(1, 0);
  EXPECT_EQ(VLgetcurrmsg(), 12);
  VLgetbuttonspecs("controls", "run", nullptr, nullptr, nullptr, nullptr, &status);
  EXPECT_EQ(status, ENABLED);
}

// The test catalogues hold one statistic: a slot chosen from a longer one
// is dropped as the decade loads and the slots after it move up; with none
// left there is nothing to run.
TEST_F(Decade, SlotsPastTheCatalogueAreDropped) {
  VarStats[0] = {4, 0.1, 0.0, 1.0, 0.2, 10, 20};
  VarStats[1] = {0, 0.3, 0.0, 1.0, 0.4, 30, 40};
  VarStats[2] = {9, 0.5, 0.0, 1.0, 0.6, 50, 60};
  NumRankStats = 3;
  DrawPulls = 1;
  VLenablebutton("controls", "run", 0);
  getdecadeitem(2, 0);
  EXPECT_EQ(NumRankStats, 1);
  EXPECT_EQ(VarStats[0].stat, 0);
  EXPECT_NEAR(VarStats[0].target, 0.3, 0.01);  // as the pull window draws it again
  // 40 is the last value of the old slot 1, so the slot has moved as a whole and not just its
  // statistic number.
  EXPECT_EQ(VarStats[0].imppos, 40);
  for (int s = 1; s < NUM_SLOTS; s++) EXPECT_EQ(VarStats[s].stat, -1) << s;
  EXPECT_EQ(VLgetcurrmsg(), 12);

  // The only slot left now names a statistic that the next catalogue lacks, so this load empties
  // the list and must disable the button that the previous one left usable.
  VarStats[0].stat = 7;
  getdecadeitem(3, 0);
  EXPECT_EQ(NumRankStats, 0);
  int status = -5;
  VLgetbuttonspecs("controls", "run", nullptr, nullptr, nullptr, nullptr, &status);
  EXPECT_EQ(status, DISABLED);
  EXPECT_EQ(VLgetcurrmsg(), 9);
}

// A chosen statistic follows its label to its index in the new decade's
// catalogue; one the new catalogue lacks is dropped, even where its old
// index still names another statistic there.
TEST_F(Decade, ChosenStatisticsFollowTheirLabels) {
  const int n = NUM_COUNTIES;
  auto catalogue_of = [&](const std::vector<std::string>& labels) {
    DataFileContents s;
    s.labels = labels;
    // Units, range and mean are the same for every label, so nothing but the label can match a
    // statistic between the two catalogues.
    for (size_t k = 0; k < labels.size(); k++) {
      s.units.push_back("u");
      s.mins.push_back(0);
      s.maxs.push_back(10);
      s.means.push_back(5);
    }
    for (int i = 0; i < n; i++) {
      // A record starts with its index, counted from 1, and its net migration; the statistics
      // follow in label order.
      std::vector<double> row = {double(i + 1), double(i % 7)};
      for (size_t k = 0; k < labels.size(); k++) row.push_back(double((i + k) % 10));
      s.rows.push_back(row);
    }
    return s;
  };
  write_datafile("60", COUNTY, catalogue_of({"Density", "Unemployment", "Median age", "Distance"}));
  write_datafile("50", COUNTY, catalogue_of({"Density", "Growth 1930-40", "Distance"}));
  getdecadeitem(1, 0);
  VarStats[0] = {3, 0.1, 0.0, 1.0, 0.2, 10, 20};  // Distance
  VarStats[1] = {1, 0.3, 0.0, 1.0, 0.4, 30, 40};  // Unemployment
  VarStats[2] = {0, 0.5, 0.0, 1.0, 0.6, 50, 60};  // Density
  NumRankStats = 3;
  // Distance goes from index 3 to 2 and stays in slot 0. Unemployment is dropped although index 1
  // now names Growth 1930-40. Density keeps index 0 but moves up from slot 2 to slot 1, taking its
  // imppos of 60 along.
  getdecadeitem(0, 0);
  EXPECT_EQ(NumRankStats, 2);
  EXPECT_EQ(VarStats[0].stat, 2);
  EXPECT_EQ(VarStats[0].imppos, 20);
  EXPECT_EQ(VarStats[1].stat, 0);
  EXPECT_EQ(VarStats[1].imppos, 60);
  EXPECT_EQ(VarStats[2].stat, -1);
}

TEST_F(Decade, NoDataTakesTheMapColour) {
  getdecadeitem(3, 0);
  int sea = -1;
  VLgetfieldrect("map1", nullptr, nullptr, nullptr, nullptr, &sea);
  EXPECT_EQ(DecadeValues[3], NO_DATA);
  EXPECT_EQ(DecadeColors[3], sea);
  EXPECT_EQ(DecadeColors[53], sea);
  // Records with a value must get one of the five colours 7 to 11, whatever the sign of the value.
  for (int p = 0; p < NUM_COUNTIES; p++) {
    if (DecadeValues[p] == NO_DATA) continue;
    ASSERT_TRUE(DecadeColors[p] >= 7 && DecadeColors[p] <= 11) << p;
  }
}

TEST_F(Decade, LabelReads1980s) {
  getdecadeitem(3, 0);
  int x, y, wd, ht, color;
  VLdrawnamedwindow("map1", 0, 0);
  VLgetfieldrect("mapdecadefield", &x, &y, &wd, &ht, &color);
  writedecade("mapdecadefield");
  std::vector<int> shown = grab_field("map1", "mapdecadefield");
  VLsetcurrentnamedwindow("map1");
  // The field is cleared after the first picture is taken, so the second holds only the text
  // written here. Without this, leftover pixels of the first label could make the two match even
  // if nothing were written.
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 10, "1980s");
  EXPECT_EQ(shown, grab_field("map1", "mapdecadefield"));
}

TEST_F(Decade, DeathOnBadFiles) {
  std::remove("dbase/80county.dat");
  // Called directly, getdecadecolors ends the program on a missing file. The next test removes the
  // same file but goes through getdecadeitem, which returns 0 and lets the session continue.
  EXPECT_FATAL(getdecadecolors(3, COUNTY), "Unable to open decade stats list file |dbase/80county.dat|\n");
}

// A damaged data file chosen in the middle of a session is refused with an
// alert naming it and its first fault; the loaded decade stays as it was.
TEST_F(Decade, ADamagedFileIsRefusedAndTheSessionKept) {
  struct Case {
    const char* what;
    Division type;
    std::function<void()> spoil;
    const char* fault;
  };
  const std::vector<double> ones(NUM_STATES, 1.0), twos(NUM_STATES, 2.0);
  auto with_row4 = [&](std::vector<double> row) {
    DataFileContents s = one_stat_contents(ones, twos);
    s.rows[4] = row;
    write_datafile("80", STATE, s);
  };
  const Case cases[] = {
      {"missing", COUNTY, [] { std::remove("dbase/80county.dat"); },
       "Unable to open county stat list file |dbase/80county.dat|\n"},
      {"a record short", STATE,
       [&] {
         write_datafile(
             "80", STATE,
             one_stat_contents(std::vector<double>(NUM_STATES - 1, 1.0), std::vector<double>(NUM_STATES - 1, 2.0)));
       },
       "Data file |dbase/80state.dat| has 55 record lines, not one for each of the 56 states\n"},
      {"too few columns", STATE, [&] { with_row4({0}); },
       "Too few columns (need 2) at line 10 of file |dbase/80state.dat|\n"},
      {"index out of range", STATE,
       [&] {
         with_row4({-3, 1, 1});
       },
       "Record index -3 out of range 1 to 56 at line 10 of file |dbase/80state.dat|\n"},
      {"net migration not a number", STATE,
       [&] {
         with_row4({5, std::nan(""), 1});
       },
       "Field 2 is not a finite number at line 10 of file |dbase/80state.dat|\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Order matters here: all files are made whole again after the last case, the 1970s are loaded
    // as the state to keep, and only then is the 1980s file spoiled. Datatype is set before the
    // load because it decides whether the county or the state file is read.
    write_decades();
    Datatype = c.type;
    ASSERT_EQ(getdecadeitem(2, 0), 1);
    c.spoil();
    AlertNumber = 0;
    // The log is read from this point on, so that messages of earlier cases cannot satisfy the
    // check. It must hold the fault followed directly by the line naming the decade file.
    const long before = error_log_size();
    EXPECT_EQ(getdecadeitem(3, 0), 0);
    EXPECT_EQ(DecadeNumber, 70);
    EXPECT_EQ(std::string(DecadeString), "70");
    EXPECT_EQ(DataLoaded, 1);
    EXPECT_EQ(std::string(Stats.list[0].units), "u70");
    EXPECT_EQ(DecadeValues[0], 70 + (c.type == STATE ? 0.5 : 0));
    EXPECT_EQ(AlertNumber, ALERT_DECADE_REFUSED);
    EXPECT_EQ(FaultOnShow, c.fault);
    EXPECT_THAT(error_log_from(before), ::testing::HasSubstr(std::string(c.fault) + "Decade data file |dbase/80"));
  }
  AlertNumber = 0;
  write_decades();
}
