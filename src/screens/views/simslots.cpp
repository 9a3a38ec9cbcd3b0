// The slot dialog and its question, painted from the slots' summaries.
#include "screens/views/simslots.h"

#include <cstdio>

#include "model/decades.h"
#include "platform/platform.h"
#include "screens/state/simslots.h"
#include "screens/state/state.h"
#include "screens/views/filealerts.h"
#include "screens/views/rowlist.h"
#include "ui/help.h"
#include "ui/public.h"

// "1970s, counties, agreement 0.412".
std::string describe(const SlotSummary& s) {
  // The tests run from the most basic failure on: a slot that does not exist or cannot be read
  // returns here, before its decade, geography or run is used.
  if (!s.exists) return VLgetmsg("slotempty");
  if (!s.readable) return VLgetmsg("slotunreadable");
  if (s.decade == 0) return VLgetmsg("slotnodecade");
  char text[96], decade[16];
  decade_name(decade, sizeof decade, s.decade);
  std::snprintf(text, sizeof text, "%s, %s, ", decade, s.geography == STATE ? "states" : "counties");
  std::string t = text;
  // khat is printed only when the slot holds a run, to three decimals, so 0.4118 reads 0.412.
  if (s.run) {
    std::snprintf(text, sizeof text, "%s %.3f", VLgetmsg("slotagreement"), s.khat);
    t += text;
  } else {
    t += VLgetmsg("slotnorun");
  }
  return t;
}

std::string joined(const std::vector<std::string>& names) {
  std::string t;
  // The separator goes in front of a name once t holds text, so "A" and "B" give "A, B" and an
  // empty list gives an empty string.
  for (const std::string& n : names) t += (t.empty() ? "" : ", ") + n;
  return t;
}

void show_title() {
  int x, y, wd, ht, color;
  VLsetcurrentnamedwindow("simfiles");
  VLgetfieldrect("simtitle", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(LARGE);
  const char* title = SlotsWinActive == SLOTS_SAVE   ? "savetitle"
                      : SlotsWinActive == SLOTS_TAKE ? "taketitle"
                                                     : "loadtitle";
  VLwwritenamedmsg(x, y + 12, title);
  VLgetfieldrect("simfolder", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(SMALL);
  std::string folder = folder_line();
  // Clipped to the field's width, so a long folder line cannot run past it.
  VLwwriteclippedmsg(x, y + 10, wd, ht, x, y + 10, folder.c_str());
}

// Clears nothing itself, so redrawslots redraws the window first. The wording follows
// SlotsWinActive, which must still hold the dialog's mode while the question is up.
void show_question(bool announce) {
  VLsetcurrentnamedwindow("simask");
  int color;
  VLgetfieldrect("asktext", nullptr, nullptr, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(LARGE);
  const std::string name = slot_name(AskedSlot);
  std::string lines[3];
  // Saving and taking ask about replacing what AskedSlot holds, so its summary is shown; loading
  // asks about unsaved work instead.
  if (SlotsWinActive != SLOTS_LOAD) {
    lines[0] = name + " " + VLgetmsg("askreplace1");
    lines[1] = "(" + describe(Summaries[AskedSlot]) + ").";
    lines[2] = VLgetmsg(SlotsWinActive == SLOTS_TAKE ? "askreplace3" : "askreplace2");
  } else {
    lines[0] = VLgetmsg("askunsaved1");
    lines[1] = VLgetmsg("askunsaved2") + std::string(" ") + name + " " + VLgetmsg("askunsaved3");
    lines[2] = VLgetmsg("askunsaved4");
  }
  for (int k = 0; k < 3; k++) VLwwritemsg(16, 26 + 16 * k, lines[k].c_str());
  if (announce) VLPannounce((lines[0] + " " + lines[1] + " " + lines[2]).c_str());
}

void redrawslots() {
  if (SlotsWinActive) {
    VLredrawnamedwindow("simfiles");
    show_title();
    rowlist_redraw();
  }
  // The question is painted after the dialog, which would otherwise cover it wherever the two
  // overlap.
  if (SlotAskActive) {
    VLredrawnamedwindow("simask");
    show_question();
  }
}
