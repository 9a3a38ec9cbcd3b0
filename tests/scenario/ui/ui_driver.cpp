// Scenario driver: loads the test interface file, binds every command it
// names to a function that appends "name:args" to "calls.log" in the working
// directory, and runs the event loop. The headless backend reads the script
// named on the command line.
//
// Keys typed in the script (through the key function):
//   d      shows the window "dialog" as a modal window
//   a      switches the active function "do_intro" on (it runs once)
//   p      logs the state of the button "twoline" of "root"
//   c      logs the check marks of the menu "checks" and the open menu
//   1..9   sets the repeat speedup
//   other  logged as "key:<code>" only
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/types.h"
#include "io/log.h"
#include "platform/platform.h"
#include "ui/events.h"
#include "ui/loader.h"
#include "ui/public.h"
#include "ui/records.h"

#ifndef UI_FIXTURE
#error "UI_FIXTURE names the interface file"
#endif

namespace {

FILE* Calls = nullptr;

void logline(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logline(const char* fmt, ...) {
  if (!Calls) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(Calls, fmt, ap);
  va_end(ap);
  std::fputc('\n', Calls);
  std::fflush(Calls);
}

// One logging body for every command; what it prints depends on how it was called.
void log_call(const char* cmd, const CommandCall* c) {
  switch (c->kind) {
    case CALL_NAME: logline("%s:%s", cmd, c->name ? c->name : ""); break;
    case CALL_DRAG:
      if (c->name) logline("%s:%d,%d,%d,%s", cmd, c->x, c->y, c->status, c->name);
      else
        logline("%s:%d,%d,%d", cmd, c->x, c->y, c->status);
      break;
    case CALL_ACTIVE: logline("%s:%d,%d,%d", cmd, c->x, c->y, c->status); break;
    case CALL_PLAIN: logline("%s:", cmd); break;
  }
}

template <const char* Name>
int logged(const CommandCall* c) {
  log_call(Name, c);
  return 1;
}

int redraw(const CommandCall* c) {
  log_call("redraw", c);
  return VLredrawactivewindows();
}

int closedialog(const CommandCall* c) {
  log_call("closedialog", c);
  VLremovenamedwindow(c->name && std::strcmp(c->name, "alertok") == 0 ? "alert" : "dialog");
  return 1;
}

int do_intro(const CommandCall* c) {
  log_call("do_intro", c);
  VLdeactivatefunction("do_intro");
  return 1;
}

int quit(const CommandCall* c) {
  log_call("quit", c);
  if (Calls) std::fclose(Calls);
  Calls = nullptr;
  VLquit(nullptr);
}

int keyfunc(int, int, char key) {
  logline("key:%d", key);
  if (key == 'd') {
    VLdrawnamedwindow("dialog", 1, 1);
  } else if (key == 'a') {
    VLactivatefunction("do_intro");
  } else if (key == 'p') {
    int status = 0;
    VLgetbuttonspecs("root", "twoline", nullptr, nullptr, nullptr, nullptr, &status);
    logline("state:%d", status);
  } else if (key == 'c') {
    int p = getname(Popups, sizeof(Popupmenu), InfState.numpopups, "checks", "popup");
    logline("checked:%d%d%d open:%d", Popups[p].item[0].checked, Popups[p].item[1].checked, Popups[p].item[2].checked,
            InfState.activepopupwindow);
  } else if (key >= '1' && key <= '9') {
    InfState.speedup = key - '0';
  }
  return 1;
}

constexpr char kHelp[] = "help", kNoop[] = "noop", kPressme[] = "pressme", kRepeatme[] = "repeatme",
               kDragme[] = "dragme", kDismiss[] = "dismiss", kPickone[] = "pickone", kToggleone[] = "toggleone",
               kListdrag[] = "listdrag", kHelpnext[] = "helpnext", kHelpprev[] = "helpprev",
               kInitialize[] = "initialize", kChecks[] = "checks";

}  // namespace

static IntrFunction Commands[] = {
    {"quit", quit},
    {"help", logged<kHelp>},
    {"noop", logged<kNoop>},
    {"pressme", logged<kPressme>},
    {"repeatme", logged<kRepeatme>},
    {"dragme", logged<kDragme>},
    {"dismiss", logged<kDismiss>},
    {"redraw", redraw},
    {"pickone", logged<kPickone>},
    {"toggleone", logged<kToggleone>},
    {"listdrag", logged<kListdrag>},
    {"helpnext", logged<kHelpnext>},
    {"helpprev", logged<kHelpprev>},
    {"closedialog", closedialog},
    {"do_intro", do_intro},
    {"initialize", logged<kInitialize>},
    {"checks", logged<kChecks>},
};
static const bool CommandsRegistered = (VLsetcommands(Commands, sizeof Commands / sizeof Commands[0]), true);

int main(int argc, char** argv) {
  Calls = std::fopen("calls.log", "w");
  if (!Calls) {
    std::fputs("ui_driver: cannot write calls.log\n", stderr);
    return 1;
  }
  VLlog_set_fatal_wait_ms(0);
  VLPstartargs args = {argc, argv};
  VLinterfaceinit("Corvenna", UI_FIXTURE, 1, "w", G640x480x16, &args);
  InfState.keyfunc = keyfunc;
  VLinterface();
}
