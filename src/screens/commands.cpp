// The command table: every function name of the interface file, in a fixed
// order; the library searches it by name, ignoring case.
#include "screens/commands.h"

#include "screens/command_list.h"
#include "screens/decade.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/experiments.h"
#include "screens/geography.h"
#include "screens/keys.h"
#include "screens/picklist.h"
#include "screens/pinning.h"
#include "screens/placekeys.h"
#include "screens/recorddialogs.h"
#include "screens/run.h"
#include "screens/scatterpanel.h"
#include "screens/simfile.h"
#include "screens/simslots.h"
#include "screens/sliders.h"
#include "screens/smallcommands.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "screens/watchrun.h"

// getdecadecolors takes a decade item and a geography; bound here for
// completeness, it reads them from the call's x and y.
static int getdecadecolors_call(const CommandCall* c) {
  getdecadecolors(c->x, (Division)c->y);
  return 1;
}

// The key function gets its key in the call's status.
static int handlekey_call(const CommandCall* c) { return handlekey(c->status); }

#define CV_TABLE_ENTRY(name, command) {name, command},
IntrFunction FuncNames[] = {CV_COMMAND_LIST(CV_TABLE_ENTRY)};
#undef CV_TABLE_ENTRY
static_assert(sizeof FuncNames / sizeof FuncNames[0] == NUM_COMMANDS);

int NumFuncs = NUM_COMMANDS;
