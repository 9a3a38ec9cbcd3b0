// Command table of the fuzz targets that load an interface file without the
// application: every name of the program's own table and of the test
// interface files, each a command that does nothing, so that the fuzzer's
// files can name any command the seeds name.
#include "ui/command.h"

static int nothing(const CommandCall*) { return 1; }

#define NOOP(n) {#n, nothing}
IntrFunction FuncNames[] = {
    // the program's table
    NOOP(clvr), NOOP(dumpscreen), NOOP(canceldump), NOOP(cancelquit), NOOP(confirmdump),
    NOOP(confirmquit), NOOP(datatype), NOOP(decdecade), NOOP(decimp), NOOP(dectarget),
    NOOP(do_intro), NOOP(doquit), NOOP(draggetpick), NOOP(dragpull), NOOP(getdecade),
    NOOP(getdecadecolors), NOOP(handledecademenu), NOOP(getvariables), NOOP(getvars), NOOP(gfformat),
    NOOP(help), NOOP(helpdone), NOOP(helpnext), NOOP(helpprev), NOOP(incdecade),
    NOOP(incimp), NOOP(inctarget), NOOP(info), NOOP(initialize), NOOP(load),
    NOOP(loadsim), NOOP(maincmd), NOOP(mycancel), NOOP(no_op), NOOP(okay),
    NOOP(pickcancel), NOOP(pickdone), NOOP(picknext), NOOP(pickprev), NOOP(quit),
    NOOP(redrawf), NOOP(ret_tut), NOOP(runmodel), NOOP(save), NOOP(set_format),
    NOOP(setcounty), NOOP(setstate), NOOP(tutorhlp), NOOP(controlhlp), NOOP(mapcolorhlp),
    NOOP(watchrun), NOOP(mapplace),
    // tests/fixtures/ui/test.inf
    NOOP(noop), NOOP(pressme), NOOP(repeatme), NOOP(dragme), NOOP(dismiss),
    NOOP(redraw), NOOP(pickone), NOOP(toggleone), NOOP(listdrag), NOOP(closedialog),
    NOOP(checks),
};
#undef NOOP
int NumFuncs = sizeof FuncNames / sizeof FuncNames[0];
