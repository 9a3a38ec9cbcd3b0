// The small dialogs: introduction, help pages, quit confirmation, alerts.
#include "screens/dialogs.h"

#include <cstdio>

#include "common/settings.h"
#include "io/log.h"
#include "screens/decade.h"
#include "screens/recorddialogs.h"
#include "screens/simslots.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "screens/views/quitdialog.h"
#include "screens/views/redraw.h"
#include "ui/help.h"
#include "ui/public.h"

// Helpfile = Infopath + file; a name too long to hold is logged, and the
// help window then says it cannot open the file.
static void set_helpfile(const char* file) {
  if (snprintf(Helpfile, sizeof Helpfile, "%s%s", Infopath, file) >= (int)sizeof Helpfile)
    VLelog(0, "Help file name too long: |%s%s|\n", Infopath, file);
}

int do_intro() {
  VLdeactivatefunction("do_intro");
  set_helpfile("intro.hlp");
  setdecadelook(1);
  display_version();
  VLdisplayhelpmessage(HM_WELCOME);
  HelpWinActive = 1;
  return VLdohelpscreens(Helpfile, FirstPage, Use_bstore, 10);
}

// The help pages of the help menu, all of one form.
static int open_help(const char* file) {
  set_helpfile(file);
  HelpWinActive = 1;
  setdecadelook(1);
  return VLdohelpscreens(Helpfile, FirstPage, Use_bstore, 10);
}

int maincmd() { return open_help("intro.hlp"); }
int info() { return open_help("version.txt"); }
int tutorhlp() { return open_help("tutor.hlp"); }
int controlhlp() { return open_help("controls.hlp"); }
int mapcolorhlp() { return open_help("mapcolor.hlp"); }

int helpnext() { return VLdohelpscreens(Helpfile, NextPage, Use_bstore, 10); }
int helpprev() { return VLdohelpscreens(Helpfile, PrevPage, Use_bstore, 10); }

int helpdone() {
  VLremovenamedwindow("help");
  HelpWinActive = 0;
  if (!Use_bstore) redraw_all();
  VLdisplayhelpmessage(Savemsg);
  setdecadelook(0);
  return 1;
}

// The window's close button can ask over another dialog; the decade field
// then already shows the busy look, and drawing it would cover that dialog.
static bool dialog_under_quit() {
  return HelpWinActive || PickListWinActive || DumpWinActive || AlertUp || DumpResultsActive || SlotsWinActive ||
         SlotAskActive || ExperimentsWinActive;
}

int confirmquit() {
  VLdisplayhelpmessage(RunUnsaved ? HM_QUIT : HM_QUIT_NOTHING_LOST);
  if (!dialog_under_quit()) setdecadelook(1);
  QuitWinActive = 1;
  drawquit(0);
  return 1;
}

int cancelquit() {
  VLremovenamedwindow("quit");
  QuitWinActive = 0;
  if (!Use_bstore) redraw_all();
  if (dialog_under_quit()) {
    VLdisplayhelpmessage(VL_HELP_PREVIOUS);  // the dialog's own hint again
    return 1;
  }
  setdecadelook(0);
  VLdisplayhelpmessage(Savemsg);
  return 1;
}

int doquit() { VLquit(nullptr); }

int okay() {
  VLremovenamedwindow("alert");  // by name: a cancelled quit question leaves no window current
  if (Use_bstore) setdecadelook(0);
  else
    setdecadelookcolors(0);  // the repaint below draws the normal look
  DumpResultsActive = 0;
  AlertNumber = 0;
  if (!Use_bstore) redraw_all();
  VLdisplayhelpmessage(Savemsg);
  return 1;
}

int getdecade() {
  // Closing the menu without a choice shows again what was on show.
  Savemsg = VLgetcurrmsg();
  VLdisplayhelpmessage(HM_CHOOSE_DECADE);
  return 1;
}
