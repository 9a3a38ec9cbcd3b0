// The application state flags and the full-screen redraw built from them.
#include "screens/redraw.h"

#include "common/settings.h"
#include "model/agreement.h"
#include "model/geography.h"
#include "screens/decade.h"
#include "screens/dumpdialog.h"
#include "screens/filealerts.h"
#include "screens/maps.h"
#include "screens/messages.h"
#include "screens/picklist.h"
#include "screens/place.h"
#include "screens/pull.h"
#include "screens/recorddialogs.h"
#include "screens/results.h"
#include "screens/run.h"
#include "screens/scatter.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

// [SECTION] Decade field frame

void highlightfield(const char* window, const char* field, unsigned char bgcolor, unsigned char topleft,
                    unsigned char bottomright) {
  int x, y, wd, ht;
  VLgetfieldrect(field, &x, &y, &wd, &ht, nullptr);
  // The window stays current on return, so a caller that paints elsewhere afterwards has to select
  // its own window.
  VLsetcurrentnamedwindow(window);
  VLsetcolor(bgcolor);
  VLwfillrect(x, y, wd, ht);
  drawshadedframe(x, y, wd, ht, topleft, bottomright);  // the two-pixel frame around the field
}

// [SECTION] Full redraw

void show_screen_window(const char* name, int bstore) {
  int shown = 0;
  VLgetwindowspecs(name, nullptr, nullptr, nullptr, nullptr, &shown);
  if (shown) VLredrawnamedwindow(name);
  else
    VLdrawnamedwindow(name, bstore, 0);
}

int redraw_all() {
  // The base windows come first because the maps, sliders and dialogs below are painted over them.
  static const char* const base_windows[] = {"root", "controls", "map1", "map2", "pull", "message", "guide"};
  for (const char* w : base_windows) VLredrawnamedwindow(w);
  VLdisplayhelpmessage(VL_HELP_AGAIN);
  if (scatter_is_open()) scatter_redraw();
  else if (DrawPulls)
    setpull();
  // A value of 255 in any one of the three colours leaves the frame out.
  if (DecadeButtonBGColor != 255 && DecadeButtonTLColor != 255 && DecadeButtonBRColor != 255)
    highlightfield("controls", "statusdecadefield", DecadeButtonBGColor, DecadeButtonTLColor, DecadeButtonBRColor);
  if (FirstDataLoaded) {
    writedecade("statusdecadefield");
    redrawactualmap();
  }
  if (ModelRun) {
    redrawmodelmap();
    writekhat();
  } else {
    // Does nothing unless a remembered result is out of date, so before the first run the model
    // map stays as its window drew it.
    redrawstalemodel();
  }
  display_version();
  drawdatatypehighlight();
  redrawplace();

  // Dialogs stack in a fixed order: help, simulation alert, quit, dump result, dump, pick list.
  if (HelpWinActive) VLdohelpscreens(Helpfile, CurrPage, Use_bstore, -1);
  if (AlertNumber) raisefilealert();
  if (QuitWinActive) VLredrawnamedwindow("quit");
  // The window is repainted before its text, which the repaint would otherwise cover; the dump
  // dialog and pick list keep the same order.
  if (DumpResultsActive) {
    VLredrawnamedwindow("alert");
    writedumpresult();
  }
  if (DumpWinActive) {
    VLredrawnamedwindow("dump");
    showdumpformat();
  }
  if (PickListWinActive) {
    VLredrawnamedwindow("picklist");
    VLenablebutton("picklist", "done", 1);
    VLenablebutton("picklist", "clrvrs", 1);
    VLenablebutton("picklist", "cancel", 1);
    VLlistpage(gPickList, Picklistpage);
  }
  redrawrecorddialogs();
  return 1;
}

// [SECTION] Small commands

int initialize() {
  VLdeactivatefunction("initialize");
  Datatype = COUNTY;
  drawdatatypehighlight();
  // A stat of -1 marks a free slot, which loadmodelstats() skips. The target is a fraction of the
  // statistic's range, not a data value: with a range of 10 to 50, 1.0 gives 50 and 0.25 gives 20.
  for (Rank& r : VarStats) {
    r.stat = -1;
    r.target = 1.0;
    r.min = 0.0;
    r.max = 1.0;
    r.weight = 0.5;
  }
  return 1;
}

int standard_menu() {
  // Read before the menu message replaces it, so that mycancel() can put it back. runmodel() saves
  // into the same variable.
  Savemsg = VLgetcurrmsg();
  VLdisplayhelpmessage(HM_MENU);
  return 1;
}

int mycancel() {
  VLdisplayhelpmessage(Savemsg);
  return 1;
}

int no_op() { return 1; }
