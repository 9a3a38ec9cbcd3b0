// The program's command list, one CV_COMMAND(name, command) per function
// name of the interface file, in a fixed order. screens/commands.cpp builds
// the command table from it; a test that loads interface files without the
// program expands the same list into commands of its own.
#pragma once

// clang-format off
#define CV_COMMAND_LIST(CV_COMMAND) \
  CV_COMMAND("clvr", cmd_plain<clearallvars>) \
  CV_COMMAND("dumpscreen", cmd_plain<dumpscreen>) \
  CV_COMMAND("canceldump", cmd_plain<canceldump>) \
  CV_COMMAND("cancelquit", cmd_plain<cancelquit>) \
  CV_COMMAND("confirmdump", cmd_plain<confirmdump>) \
  CV_COMMAND("confirmquit", cmd_plain<confirmquit>) \
  CV_COMMAND("datatype", cmd_plain<datatype>) \
  CV_COMMAND("decdecade", cmd_plain<decdecade>) \
  CV_COMMAND("decimp", cmd_plain<decimp>) \
  CV_COMMAND("dectarget", cmd_plain<dectarget>) \
  CV_COMMAND("do_intro", cmd_plain<do_intro>)                 /* active function */ \
  CV_COMMAND("doquit", cmd_plain<doquit>) \
  CV_COMMAND("draggetpick", cmd_drag<draggetpick>) \
  CV_COMMAND("dragpull", cmd_drag<dragpull>) \
  CV_COMMAND("getdecade", cmd_plain<getdecade>) \
  CV_COMMAND("getdecadecolors", getdecadecolors_call) \
  CV_COMMAND("handledecademenu", cmd_name<handledecademenu>) \
  CV_COMMAND("getvariables", cmd_plain<getvars>) \
  CV_COMMAND("getvars", cmd_plain<getvars>) \
  CV_COMMAND("gfformat", cmd_plain<gfformat>) \
  CV_COMMAND("help", cmd_plain<standard_menu>) \
  CV_COMMAND("helpdone", cmd_plain<helpdone>) \
  CV_COMMAND("helpnext", cmd_plain<helpnext>) \
  CV_COMMAND("helpprev", cmd_plain<helpprev>) \
  CV_COMMAND("incdecade", cmd_plain<incdecade>) \
  CV_COMMAND("incimp", cmd_plain<incimp>) \
  CV_COMMAND("inctarget", cmd_plain<inctarget>) \
  CV_COMMAND("info", cmd_plain<info>) \
  CV_COMMAND("initialize", cmd_plain<initialize>)             /* active function */ \
  CV_COMMAND("load", cmd_plain<load>) \
  CV_COMMAND("loadsim", cmd_plain<loadsim>)                   /* active function */ \
  CV_COMMAND("maincmd", cmd_plain<maincmd>) \
  CV_COMMAND("mycancel", cmd_plain<mycancel>) \
  CV_COMMAND("no_op", cmd_plain<no_op>) \
  CV_COMMAND("okay", cmd_plain<okay>) \
  CV_COMMAND("pickcancel", cmd_plain<pickcancel>) \
  CV_COMMAND("pickdone", cmd_plain<pickdone>) \
  CV_COMMAND("picknext", cmd_plain<picknext>) \
  CV_COMMAND("pickprev", cmd_plain<pickprev>) \
  CV_COMMAND("quit", cmd_plain<standard_menu>) \
  CV_COMMAND("redrawf", cmd_plain<redraw_all>)                /* the redraw function */ \
  CV_COMMAND("ret_tut", cmd_plain<ret_tut>) \
  CV_COMMAND("runmodel", cmd_plain<runmodel>) \
  CV_COMMAND("save", cmd_plain<save>) \
  CV_COMMAND("set_format", cmd_name<set_format>) \
  CV_COMMAND("setcounty", cmd_plain<setcounty>) \
  CV_COMMAND("setstate", cmd_plain<set_state>) \
  CV_COMMAND("tutorhlp", cmd_plain<tutorhlp>) \
  CV_COMMAND("controlhlp", cmd_plain<controlhlp>) \
  CV_COMMAND("mapcolorhlp", cmd_plain<mapcolorhlp>) \
  CV_COMMAND("handlekey", handlekey_call)                     /* the key function */ \
  CV_COMMAND("closewindow", cmd_plain<closewindow>)           /* the window's close button */ \
  CV_COMMAND("openscatter", cmd_plain<openscatter>) \
  CV_COMMAND("closescatter", cmd_plain<closescatter>) \
  CV_COMMAND("scatteraxis", cmd_name<scatteraxis>) \
  CV_COMMAND("scatterx", cmd_plain<standard_menu>) \
  CV_COMMAND("dragscatter", cmd_drag<dragscatter>) \
  CV_COMMAND("watchrun", cmd_plain<watchrun>)                 /* active function */ \
  CV_COMMAND("mapplace", cmd_drag<mapplace>) \
  CV_COMMAND("savedialog", cmd_plain<savedialog>) \
  CV_COMMAND("loaddialog", cmd_plain<loaddialog>) \
  CV_COMMAND("slotscancel", cmd_plain<slotscancel>) \
  CV_COMMAND("dragslots", cmd_drag<dragslots>) \
  CV_COMMAND("slotaskyes", cmd_plain<slotaskyes>) \
  CV_COMMAND("slotaskno", cmd_plain<slotaskno>) \
  CV_COMMAND("experiments", cmd_plain<experiments>) \
  CV_COMMAND("expearlier", cmd_plain<expearlier>) \
  CV_COMMAND("explater", cmd_plain<explater>) \
  CV_COMMAND("expclose", cmd_plain<expclose>) \
  CV_COMMAND("dragexp", cmd_drag<dragexp>) \
  CV_COMMAND("exportcsv", cmd_plain<exportcsv>) \
  CV_COMMAND("findplace", cmd_plain<findplace>)
// clang-format on
