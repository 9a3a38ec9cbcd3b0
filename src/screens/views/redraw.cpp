// The full-screen redraw, built from the application state.
#include "screens/views/redraw.h"

#include "common/settings.h"
#include "model/agreement.h"
#include "model/geography.h"
#include "screens/state/messages.h"
#include "screens/state/records.h"
#include "screens/state/slots.h"
#include "screens/views/decade.h"
#include "screens/views/dumpdialog.h"
#include "screens/views/expdialog.h"
#include "screens/views/filealerts.h"
#include "screens/views/maps.h"
#include "screens/views/place.h"
#include "screens/views/progress.h"
#include "screens/views/pull.h"
#include "screens/views/quitdialog.h"
#include "screens/views/results.h"
#include "screens/views/scatter.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/list.h"
#include "ui/public.h"

// [SECTION] Full redraw

int redraw_all() {
  // The windows are painted bare first; the steps below draw the maps, sliders and texts onto
  // them, so moving this loop later would wipe their work.
  static const char* const base_windows[] = {"root", "controls", "map1", "map2", "pull", "message", "guide"};
  for (const char* w : base_windows) VLredrawnamedwindow(w);
  VLdisplayhelpmessage(VL_HELP_AGAIN);
  // An open scatter panel takes precedence: the pull sliders are not drawn then, even with
  // DrawPulls set.
  if (scatter_is_open()) scatter_redraw();
  else if (DrawPulls)
    drawpull();
  // A single colour of 255 among the three is enough to skip the highlight.
  if (DecadeButtonBGColor != 255 && DecadeButtonTLColor != 255 && DecadeButtonBRColor != 255)
    highlightfield("controls", "statusdecadefield", DecadeButtonBGColor, DecadeButtonTLColor, DecadeButtonBRColor);
  if (FirstDataLoaded) {
    writedecade("statusdecadefield");
    redrawactualmap();
  }
  // Without a run on show, redrawstalemodel decides for itself: it draws a faded map or a note, or
  // returns at once when the model is neither out of date nor of the other geography.
  if (ModelRun) {
    redrawmodelmap();
    writekhat();
  } else {
    redrawstalemodel();
  }
  display_version();
  drawdatatypehighlight();
  redrawplace();

  // Dialogs stack in a fixed order: help, simulation alert, quit, dump result, dump, pick list.
  if (HelpWinActive) VLdohelpscreens(Helpfile, CurrPage, Use_bstore, -1);
  if (AlertNumber) raisefilealert();
  // The argument 1 repaints the window already open instead of opening it a second time.
  if (QuitWinActive) drawquit(1);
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
    // The rows go on after their window is repainted, at the page held in Picklistpage.
    VLlistpage(gPickList, Picklistpage);
  }
  redrawrecorddialogs();
  return 1;
}
