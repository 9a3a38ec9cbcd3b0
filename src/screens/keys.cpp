#include "screens/keys.h"

#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/picklist.h"
#include "screens/recorddialogs.h"
#include "screens/simslots.h"
#include "screens/state/state.h"
#include "ui/events.h"
#include "ui/help.h"

namespace {

enum Dialog { NO_DIALOG, QUIT, ALERT, SLOT_QUESTION, SLOTS, EXPERIMENTS, DUMP, PICKLIST, HELP };

// The dialog on top: the quit question can open over the others.
Dialog top_dialog() {
  if (QuitWinActive) return QUIT;
  if (AlertUp || DumpResultsActive) return ALERT;  // the picture's result is an alert of its own
  if (SlotAskActive) return SLOT_QUESTION;
  if (SlotsWinActive) return SLOTS;
  if (ExperimentsWinActive) return EXPERIMENTS;
  if (DumpWinActive) return DUMP;
  if (PickListWinActive) return PICKLIST;
  if (HelpWinActive) return HELP;
  return NO_DIALOG;
}

void cancel(Dialog d) {
  switch (d) {
    case QUIT: cancelquit(); break;
    case ALERT: okay(); break;
    case SLOT_QUESTION: slotaskno(); break;
    case SLOTS: slotscancel(); break;
    case EXPERIMENTS: expclose(); break;
    case DUMP: canceldump(); break;
    case PICKLIST: pickcancel(); break;
    case HELP: helpdone(); break;
    case NO_DIALOG: break;
  }
}

void press_default(Dialog d) {
  switch (d) {
    case QUIT: doquit(); break;
    case ALERT: okay(); break;
    case SLOT_QUESTION: slotaskyes(); break;
    case SLOTS: break;  // a slot is chosen with the mouse
    case EXPERIMENTS: expclose(); break;
    case DUMP: dumpscreen(); break;
    case PICKLIST: pickdone(); break;
    case HELP: helpdone(); break;
    case NO_DIALOG: break;
  }
}

}  // namespace

int handlekey(int key) {
  if (key == VL_KEY_ESC) {
    if (!VLclosepopupmenu()) cancel(top_dialog());
    return 1;
  }
  // An open menu takes no other key.
  if (VLclosepopupmenu()) return 1;
  const Dialog d = top_dialog();
  switch (key) {
    case VL_KEY_ENTER: press_default(d); break;
    case VL_KEY_F1:
      if (d == NO_DIALOG) controlhlp();
      break;
    case VL_KEY_LEFT:
      if (d == NO_DIALOG) decdecade();
      break;
    case VL_KEY_RIGHT:
      if (d == NO_DIALOG) incdecade();
      break;
    default: break;
  }
  return 1;
}

int closewindow() {
  VLclosepopupmenu();
  if (!QuitWinActive) confirmquit();
  return 1;
}
