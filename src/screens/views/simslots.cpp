// The slot dialog and its question, painted from the slots' summaries.
#include "screens/views/simslots.h"

#include <cstdio>

#include "screens/state/simslots.h"
#include "screens/state/state.h"
#include "screens/views/filealerts.h"
#include "screens/views/rowlist.h"
#include "ui/help.h"
#include "ui/public.h"

// "1970s, counties, agreement 0.412".
std::string describe(const SlotSummary& s) {
  if (!s.exists) return VLgetmsg("slotempty");
  if (!s.readable) return VLgetmsg("slotunreadable");
  if (s.decade == 0) return VLgetmsg("slotnodecade");
  char text[96];
  std::snprintf(text, sizeof text, "19%ds, %s, ", s.decade, s.geography == STATE ? "states" : "counties");
  std::string t = text;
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
  VLwwriteclippedmsg(x, y + 10, wd, ht, x, y + 10, folder.c_str());
}

void show_question() {
  VLsetcurrentnamedwindow("simask");
  int color;
  VLgetfieldrect("asktext", nullptr, nullptr, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(LARGE);
  const std::string name = slot_name(AskedSlot);
  if (SlotsWinActive != SLOTS_LOAD) {
    VLwwritemsg(16, 26, (name + " " + VLgetmsg("askreplace1")).c_str());
    VLwwritemsg(16, 42, ("(" + describe(Summaries[AskedSlot]) + ").").c_str());
    VLwwritenamedmsg(16, 58, SlotsWinActive == SLOTS_TAKE ? "askreplace3" : "askreplace2");
  } else {
    VLwwritenamedmsg(16, 26, "askunsaved1");
    VLwwritemsg(16, 42, (VLgetmsg("askunsaved2") + std::string(" ") + name + " " + VLgetmsg("askunsaved3")).c_str());
    VLwwritenamedmsg(16, 58, "askunsaved4");
  }
}

void redrawslots() {
  if (SlotsWinActive) {
    VLredrawnamedwindow("simfiles");
    show_title();
    rowlist_redraw();
  }
  if (SlotAskActive) {
    VLredrawnamedwindow("simask");
    show_question();
  }
}
