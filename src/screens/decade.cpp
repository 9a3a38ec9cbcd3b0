// Decade numbering, loading sequence, net migration column and label.
#include "screens/decade.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/settings.h"
#include "io/log.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/decadetable.h"
#include "model/geography.h"
#include "model/ranking.h"
#include "screens/state/messages.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/filealerts.h"
#include "screens/views/maps.h"
#include "screens/views/progress.h"
#include "screens/views/redraw.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// [SECTION] Choosing a decade

namespace {

// The records of the decade file last checked; a load that takes it takes them.
DecadeTable Checked;

// The decade's data file for the geography, read as the load reads it but
// into scratch tables (the records into Checked), so that nothing changes:
// "" when the load can take it, else its first fault. The file's name goes
// to fname.
std::string decade_file_fault(const char* decade, Division type, char* fname) {
  datafile_name(fname, Datapath, decade, type);
  Statnamelist list;
  CountyMigrationStruct mig;
  const std::string fault = readcatalogue(Datapath, decade, type, &list, &mig);
  freecatalogue(&list);
  if (!fault.empty()) return fault;
  if (!readdecadetable(&Checked, fname, type))
    return std::string("Unable to open decade stats list file |") + fname + "|\n";
  return decadecolumn_fault(&Checked);
}

// The net migration of the records in Decadedata, classed into the decade
// map and shown, with the buttons and hint that follow.
void show_decade(Division datatype) {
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

// A damaged data file chosen in the middle of a session: said in an alert,
// and the session goes on with what it had.
void refuse_decade(const char* fname, const std::string& fault) {
  VLelog(0, "%s", fault.c_str());
  VLelog(0, "Decade data file |%s| refused; the session goes on as it was\n", fname);
  FileOnShow = fname;
  FaultOnShow = fault;
  setdecadelook(1);
  AlertNumber = ALERT_DECADE_REFUSED;
  raisefilealert();
}

}  // namespace

int getdecadeitem(int itemnumber, int this_funcs_decision) {
  return loaddecade(itemnumber, this_funcs_decision, Datatype);
}

int loaddecade(int itemnumber, int this_funcs_decision, Division from) {
  int item = ((itemnumber % NUM_DECADES) + NUM_DECADES) % NUM_DECADES;
  int number = decade_number(item);
  if (this_funcs_decision && number == DecadeNumber) return 1;
  char decade[16];
  decade_digits(decade, sizeof decade, number);
  BigString fname;
  const std::string fault = decade_file_fault(decade, Datatype, fname);
  if (!fault.empty()) {
    refuse_decade(fname, fault);
    return 0;
  }
  DecadeNumber = number;
  decade_digits(DecadeString, sizeof DecadeString, DecadeNumber);

  DataLoaded = 0;
  ModelRun = 0;
  VLdisplayhelpmessage(HM_LOADING);
  const SlotLabels chosen = chosen_labels(from);
  if (Datatype == COUNTY) getdata(Datapath, DecadeString);
  else
    getstatedata(Datapath, DecadeString);
  follow_labels(chosen);
  drop_slots_past_catalogue(false);  // named in the message window, not an error
  DataLoaded = 1;

  setdecadelook(1);
  Decadedata = Checked;  // the records just checked: the file is read once
  show_decade(Datatype);
  return 1;
}

int handledecademenu(const char* itemName) {
  if (!itemName || !itemName[0] || !itemName[1]) {
    VLelog(0, "Decade menu item |%s| carries no decade digit\n", itemName ? itemName : "");
    return 0;
  }
  return getdecadeitem(itemName[1] - '0', 0);
}

// Before any decade is loaded the arrows start where they always have: the
// right one at the 1950s, the left one at the 1970s.
int incdecade() { return getdecadeitem(DecadeNumber ? decade_item(DecadeNumber) + 1 : 0, 0); }

int decdecade() { return getdecadeitem(DecadeNumber ? decade_item(DecadeNumber) - 1 : 2, 0); }

// [SECTION] Net migration
void getdecadecolors(int decnumber, Division datatype) {
  char decade[16];
  decade_digits(decade, sizeof decade, decade_number(decnumber));
  BigString fname;
  datafile_name(fname, Datapath, decade, datatype);
  if (!readdecadetable(&Decadedata, fname, datatype)) VLelog(-1, "Unable to open decade stats list file |%s|\n", fname);
  show_decade(datatype);
}
