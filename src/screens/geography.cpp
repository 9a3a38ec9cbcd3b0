// The county/state switch.
#include "screens/geography.h"

#include "model/decades.h"
#include "screens/decade.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/maps.h"
#include "ui/help.h"

int datatype() {
  VLdisplayhelpmessage(HM_GEOGRAPHY);
  return 1;
}

static int switch_geography(Division to) {
  if (Datatype == to) return 1;
  const Division from = Datatype;
  Datatype = to;
  // The other geography's file refused: the screen stays with this one.
  if (DataLoaded && !loaddecade(decade_item(DecadeNumber), 0, from)) {
    Datatype = from;
    return 0;
  }
  drawdatatypehighlight();
  return 1;
}

int setcounty() { return switch_geography(COUNTY); }
int set_state() { return switch_geography(STATE); }
