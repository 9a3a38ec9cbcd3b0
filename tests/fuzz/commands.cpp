// Command table of the fuzz targets that load an interface file without the
// application: every name of the program's own list and of the test
// interface files, each a command that does nothing, so that the fuzzer's
// files can name any command the seeds name.
#include "screens/command_list.h"
#include "ui/command.h"

static int nothing(const CommandCall*) { return 1; }

#define CV_NOTHING(name, command) {name, nothing},
#define NOOP(n) {#n, nothing},
static IntrFunction Commands[] = {CV_COMMAND_LIST(CV_NOTHING)
                                  // tests/fixtures/ui/test.inf
                                  NOOP(noop) NOOP(pressme) NOOP(repeatme) NOOP(dragme) NOOP(dismiss) NOOP(redraw)
                                      NOOP(pickone) NOOP(toggleone) NOOP(listdrag) NOOP(closedialog) NOOP(checks)};
#undef NOOP
#undef CV_NOTHING
static const bool CommandsRegistered = (VLsetcommands(Commands, sizeof Commands / sizeof Commands[0]), true);
