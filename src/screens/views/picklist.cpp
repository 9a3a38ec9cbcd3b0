// The pick list's rows and the description of the statistic under the
// pointer, drawn by the list widget through these callbacks.
#include "screens/views/picklist.h"

#include <cstdio>
#include <cstring>

#include "model/catalogue.h"
#include "model/decades.h"
#include "screens/state/picklist.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "ui/public.h"

int picksize_func(int, int page) {
  if (page < Picknumpages) return picksPerPage;
  if (page == Picknumpages) return Picknumitems - (Picknumpages - 1) * picksPerPage;
  return 0;
}

const char* statlabel_func(int item) {
  const int stat = activestat(item);
  return stat < 0 ? "" : Stats.list[stat].slabel;
}

// A row of the list: a chosen statistic carries a star before its name, so
// that the choice shows without its colour.
const char* statrow_func(int item) {
  static char row[STAT_TEXT_LEN + 2];
  const int stat = activestat(item);
  if (stat < 0) return "";
  std::snprintf(row, sizeof row, "%s%s", rankslot(stat) < NUM_SLOTS ? "* " : "", Stats.list[stat].slabel);
  return row;
}

void statranktext_func(int, int item) {
  int color = 0;
  const int stat = activestat(item);
  VLgetfieldrect(stat >= 0 && rankslot(stat) < NUM_SLOTS ? "PICKRANK" : "PICKLAB", nullptr, nullptr, nullptr, nullptr,
                 &color);
  VLsetcolor(color);
  VLsetfont(SMALL);
}

// Writes text into the width wd from baseline y down, a word at a time, no
// line below baseline `last`; returns the baseline below the last line.
static int write_wrapped(int x, int y, int wd, int last, int lineht, const char* text) {
  char line[128] = "", longer[128];
  for (const char* at = text; *at;) {
    const char* end = std::strchr(at, ' ');
    if (!end) end = at + std::strlen(at);
    std::snprintf(longer, sizeof longer, "%s%s%.*s", line, *line ? " " : "", (int)(end - at), at);
    if (*line && VLtextwidth(longer) > wd) {
      if (y > last) return y;
      VLwwritemsg(x, y, line);
      y += lineht;
      std::snprintf(line, sizeof line, "%.*s", (int)(end - at), at);
    } else {
      std::memcpy(line, longer, sizeof line);
    }
    at = *end ? end + 1 : end;
  }
  if (*line && y <= last) {
    VLwwritemsg(x, y, line);
    y += lineht;
  }
  return y;
}

// The statistic under the pointer: its name, what it measures, its year and source.
void statin_func(int item) {
  int x, y, wd, ht, color;
  VLgetfieldrect("currstat", &x, &y, &wd, &ht, &color);
  VLwclearrect(x, y, wd, ht);
  VLsetcolor(color);
  VLsetfont(SMALL);
  const int stat = activestat(item);
  VLwwritemsg(x, y + 10, statlabel_func(item));
  if (stat < 0) return;
  const StatAbout about = stat_about(Stats.list[stat].slabel, decade_start_year(DecadeNumber));
  constexpr int LINE = 11;
  const int last = y + ht - 3;  // the lowest baseline inside the field
  const int below = write_wrapped(x, y + 10 + LINE + 4, wd, last, LINE, about.what.c_str());
  char from[128];
  std::snprintf(from, sizeof from, "%s%s%s.", about.when.c_str(),
                !about.when.empty() && !about.source.empty() ? "; " : "", about.source.c_str());
  write_wrapped(x, below + 4, wd, last, LINE, from);
}

void statout_func() {
  int x, y, wd, ht;
  VLgetfieldrect("currstat", &x, &y, &wd, &ht, nullptr);
  VLwclearrect(x, y, wd, ht);
}
