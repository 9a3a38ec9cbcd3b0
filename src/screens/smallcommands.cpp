// The small commands of the command table.
#include "screens/smallcommands.h"

#include "screens/state/messages.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "ui/help.h"
#include "ui/public.h"

int initialize() {
  VLdeactivatefunction("initialize");
  Datatype = COUNTY;
  drawdatatypehighlight();
  // A stat of -1 marks a slot as empty; the other fields are then only starting values.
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
  // Must be read before HM_MENU is shown, so that mycancel can bring back the earlier message.
  Savemsg = VLgetcurrmsg();
  VLdisplayhelpmessage(HM_MENU);
  return 1;
}

int mycancel() {
  VLdisplayhelpmessage(Savemsg);
  return 1;
}

int no_op() { return 1; }
