// The command table: every function name of the interface file, in a fixed
// order; the library searches it by name, ignoring case.
#include "screens/commands.h"

#include "model/decade.h"
#include "model/run.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/maps.h"
#include "screens/picklist.h"
#include "screens/place.h"
#include "screens/pull.h"
#include "screens/redraw.h"
#include "screens/results.h"
#include "screens/simfile.h"

// getdecadecolors takes a decade item and a geography; bound here for
// completeness, it reads them from the call's x and y.
static int getdecadecolors_call(const CommandCall* c) {
  getdecadecolors(c->x, (Division)c->y);
  return 1;
}

IntrFunction FuncNames[NUM_COMMANDS] = {
    {"clvr", cmd_plain<clearallvars>},
    {"dumpscreen", cmd_plain<dumpscreen>},
    {"canceldump", cmd_plain<canceldump>},
    {"cancelquit", cmd_plain<cancelquit>},
    {"confirmdump", cmd_plain<confirmdump>},
    {"confirmquit", cmd_plain<confirmquit>},
    {"datatype", cmd_plain<datatype>},
    {"decdecade", cmd_plain<decdecade>},
    {"decimp", cmd_plain<decimp>},
    {"dectarget", cmd_plain<dectarget>},
    {"do_intro", cmd_plain<do_intro>},           // active function
    {"doquit", cmd_plain<doquit>},
    {"draggetpick", cmd_drag<draggetpick>},
    {"dragpull", cmd_drag<dragpull>},
    {"getdecade", cmd_plain<getdecade>},
    {"getdecadecolors", getdecadecolors_call},
    {"handledecademenu", cmd_name<handledecademenu>},
    {"getvariables", cmd_plain<getvars>},
    {"getvars", cmd_plain<getvars>},
    {"gfformat", cmd_plain<gfformat>},
    {"help", cmd_plain<standard_menu>},
    {"helpdone", cmd_plain<helpdone>},
    {"helpnext", cmd_plain<helpnext>},
    {"helpprev", cmd_plain<helpprev>},
    {"incdecade", cmd_plain<incdecade>},
    {"incimp", cmd_plain<incimp>},
    {"inctarget", cmd_plain<inctarget>},
    {"info", cmd_plain<info>},
    {"initialize", cmd_plain<initialize>},       // active function
    {"load", cmd_plain<load>},
    {"loadsim", cmd_plain<loadsim>},             // active function
    {"maincmd", cmd_plain<maincmd>},
    {"mycancel", cmd_plain<mycancel>},
    {"no_op", cmd_plain<no_op>},
    {"okay", cmd_plain<okay>},
    {"pickcancel", cmd_plain<pickcancel>},
    {"pickdone", cmd_plain<pickdone>},
    {"picknext", cmd_plain<picknext>},
    {"pickprev", cmd_plain<pickprev>},
    {"quit", cmd_plain<standard_menu>},
    {"redrawf", cmd_plain<redraw_all>},                // the redraw function
    {"ret_tut", cmd_plain<ret_tut>},
    {"runmodel", cmd_plain<runmodel>},
    {"save", cmd_plain<save>},
    {"set_format", cmd_name<set_format>},
    {"setcounty", cmd_plain<setcounty>},
    {"setstate", cmd_plain<set_state>},
    {"tutorhlp", cmd_plain<tutorhlp>},
    {"controlhlp", cmd_plain<controlhlp>},
    {"mapcolorhlp", cmd_plain<mapcolorhlp>},
    {"watchrun", cmd_plain<watchrun>},           // active function
    {"mapplace", cmd_drag<mapplace>},
};

int NumFuncs = NUM_COMMANDS;
