/*
 * Turns key presses into the commands that the mouse reaches through buttons. handlekey first
 * settles an open popup menu, then asks top_dialog which dialog is uppermost and sends Esc, Enter
 * or typed text to that one; letters, arrows and F1 act only when no dialog is up. The dialogs'
 * state lives in shared flags that their own commands set and clear, so nothing is remembered
 * here. setupkeys registers the callbacks for paging lists and for naming the focused control.
 */
#include "screens/keys.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "model/catalogue.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/dialogs.h"
#include "screens/dumpdialog.h"
#include "screens/picklist.h"
#include "screens/pinning.h"
#include "screens/placekeys.h"
#include "screens/recorddialogs.h"
#include "screens/simslots.h"
#include "screens/sliders.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "ui/events.h"
#include "ui/focus.h"
#include "ui/help.h"
#include "ui/list.h"

namespace {

enum Dialog { NO_DIALOG, QUIT, ALERT, SLOT_QUESTION, SLOTS, EXPERIMENTS, DUMP, PICKLIST, HELP, FIND };

// The dialog on top: the quit question can open over the others.
Dialog top_dialog() {
  // Several flags can be set at once, so the order of these tests decides who gets the key. With
  // the quit question over the help window, Esc cancels the question and leaves HelpWinActive set;
  // the next Esc closes the help.
  if (QuitWinActive) return QUIT;
  if (AlertUp || DumpResultsActive) return ALERT;  // the picture's result is an alert of its own
  if (SlotAskActive) return SLOT_QUESTION;
  if (SlotsWinActive) return SLOTS;
  if (ExperimentsWinActive) return EXPERIMENTS;
  if (DumpWinActive) return DUMP;
  if (PickListWinActive) return PICKLIST;
  if (HelpWinActive) return HELP;
  // Tested last, so that any other open dialog outranks the typing of a name; handlekey relies on
  // this to notice that it must end the typing.
  if (FindWinActive) return FIND;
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
    case FIND: findcancel(); break;
    case NO_DIALOG: break;
  }
}

// Enter gives the affirmative answer where there is a question, and otherwise closes the dialog.
// In the experiments list it runs nothing, since a run is started only by choosing its row.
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
    case FIND: findgo(); break;
    case NO_DIALOG: break;
  }
}

// The letter keys of the main screen, each the button it names.
struct Shortcut {
  // Must be lower case: handlekey lowers the pressed key, not this one, before comparing.
  char key;
  const char *window, *button;
};
const Shortcut Shortcuts[] = {
    {'d', "controls", "decade"},  {'s', "controls", "getvars"}, {'r', "controls", "run"},
    {'c', "controls", "county"},  {'t', "controls", "state"},   {'p', "map1", "scatterbtn"},
    {'f', "controls", "filebtn"}, {'h', "controls", "helpbtn"},
};

// The words of "The controls" that tell of a control, for F1 on it.
const char* help_topic(const char* window, const char* button) {
  static const struct {
    const char *prefix, *topic;
  } topics[] = {
      {"decade", "Decade..."},        {"decdec", "Decade..."},       {"incdec", "Decade..."},
      {"county", "County and State"}, {"state", "County and State"}, {"getvars", "Statistics..."},
      {"run", "Run model"},           {"helpbtn", "Help  brings"},   {"filebtn", "File  saves"},
      {"scatter", "Scatter plot,"},   {"map", "Point at a county"},  {"pull", "The pull window"},
      {"dt", "The pull window"},      {"it", "The pull window"},     {"di", "The pull window"},
      {"ii", "The pull window"},
  };
  if (std::strcmp(window, "map1") == 0 && std::strcmp(button, "map1pick") == 0) return "Point at a county";
  // The first prefix that fits wins, whatever the window: "scatterbtn" begins with "scatter" and
  // gives "Scatter plot,". A new prefix that begins like an existing one must stand before the
  // shorter of the two.
  for (const auto& t : topics)
    if (std::strncmp(button, t.prefix, std::strlen(t.prefix)) == 0) return t.topic;
  return nullptr;
}

// F1: the page of "The controls" that tells of the focused control, else its first page.
void help_on_focus() {
  const char *w = nullptr, *b = nullptr;
  // The focus is read before the help window opens, while it still tells of the main screen's
  // control.
  const char* topic = VLgetfocus(&w, &b, nullptr) ? help_topic(w, b) : nullptr;
  controlhlp();
  if (!topic) return;
  // controlhlp must have run by now, because it puts the name of the searched file into Helpfile.
  const int page = VLhelpfindpage(Helpfile, topic);
  // Help opens at its first page, so page 2 takes two steps; 0 or a negative result stays on the
  // first page.
  for (int p = 0; p < page; p++) helpnext();
}

// The program's words for the controls whose label does not say enough.
int focus_words(const char* wname, const char* bname, int part, char* text, int size) {
  // The result is 1 when text has been filled in and 0 when there are no special words for the
  // control.
  if (std::strcmp(wname, "pull") == 0) return stepbuttonwords(bname, text, size);
  if (std::strcmp(wname, "controls") == 0) {
    // The decade on show, and which geography is.
    if (std::strcmp(bname, "decade") == 0 && FirstDataLoaded) {
      // DecadeString holds only the decade's digits: "70" reads as "Decade..., 1970s".
      std::snprintf(text, size, "Decade..., 19%ss", DecadeString);
      return 1;
    }
    const bool county = std::strcmp(bname, "county") == 0, state = std::strcmp(bname, "state") == 0;
    if (county || state) {
      // With Datatype at STATE the two buttons read "County" and "State, chosen".
      std::snprintf(text, size, "%s%s", county ? "County" : "State",
                    (county ? Datatype == COUNTY : Datatype == STATE) ? ", chosen" : "");
      return 1;
    }
    return 0;
  }
  if (std::strcmp(bname, "map1pick") == 0) return mapwords(1, text, size);
  if (std::strcmp(bname, "map2pick") == 0) return mapwords(2, text, size);
  if (std::strcmp(bname, "pickrect") == 0 && part >= 0) {
    const int stat = activestat(part);
    // A row with no statistic behind it must stop here, before the index is used on Stats.list.
    if (stat < 0) return 0;
    // A rank slot below NUM_SLOTS means that the statistic is among the chosen ones.
    std::snprintf(text, size, "%s%s", Stats.list[stat].slabel, rankslot(stat) < NUM_SLOTS ? ", chosen" : "");
    return 1;
  }
  return 0;
}

void turn_picklist(int direction) {
  if (direction > 0) picknext();
  else
    pickprev();
}

void turn_experiments(int direction) {
  // The runs are listed newest first, so paging forward leads to earlier ones.
  if (direction > 0) expearlier();
  else
    explater();
}

}  // namespace

void setupkeys() {
  setupsliderkeys();
  VLdragareakeys("map1", "map1pick", nullptr);
  VLdragareakeys("map2", "map2pick", nullptr);
  VLlistpaging("picklist", "pickrect", turn_picklist);
  VLlistpaging("experiments", "exprect", turn_experiments);
  VLsetfocusnamefunc(focus_words);
}

int handlekey(int key) {
  // A dialog opened over the typing of a name ends it.
  if (FindWinActive && top_dialog() != FIND) findcancel();
  if (key == VL_KEY_ESC) {
    // Esc undoes one layer at a time: if it closed a menu, the dialog beneath stays open.
    if (!VLclosepopupmenu()) cancel(top_dialog());
    return 1;
  }
  // An open menu takes no other key.
  if (VLclosepopupmenu()) return 1;
  const Dialog d = top_dialog();
  // Keys that findtype does not take go on to the switch below, which is how Enter reaches findgo.
  if (d == FIND && findtype(key)) return 1;
  if (d == NO_DIALOG) {
    if (key == '/' || key == VL_KEY_CTRL_F) return findplace();
    // Either case works: 'D' and 'd' both press the decade button.
    for (const Shortcut& s : Shortcuts)
      if (std::tolower((unsigned char)key) == s.key) {
        VLpressnamedbutton(s.window, s.button);
        return 1;
      }
  }
  switch (key) {
    case VL_KEY_ENTER: press_default(d); break;
    case VL_KEY_F1:
      if (d == NO_DIALOG) help_on_focus();
      break;
    case VL_KEY_LEFT:
      // Under a dialog the arrows are ignored, since a step loads another decade and repaints the
      // screen.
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
  // A second press of the close button leaves the question that is already up as it is.
  if (!QuitWinActive) confirmquit();
  return 1;
}
