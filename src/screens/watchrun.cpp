// The active function that compares the state with the last run's after
// every event, and names the statistics a decade change drops.
#include "screens/watchrun.h"

#include <cstdio>
#include <string>

#include "model/decades.h"
#include "screens/state/results.h"
#include "screens/state/slots.h"
#include "screens/state/state.h"
#include "screens/state/stattext.h"
#include "screens/views/place.h"
#include "screens/views/results.h"
#include "ui/public.h"

namespace {

// Splits names over two lines of the message window.
void say_dropped(const std::string& names) {
  char head[96], decade[16];
  decade_name(decade, sizeof decade, DecadeNumber);
  std::snprintf(head, sizeof head, "Not in the %s data, dropped:", decade);
  std::string lines[2];
  int l = 0;
  size_t at = 0;
  const int room = 200;  // pixels of a message line
  VLsetfont(LARGE);
  while (at < names.size() && l < 2) {
    size_t next = names.find(", ", at);
    std::string word = names.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    std::string trial = lines[l] + (lines[l].empty() ? "" : " ") + word;
    std::string probe = trial;
    if (!lines[l].empty() && VLtextwidth(probe.data()) > room) {
      l++;
      if (l == 2) break;
      trial = word;
    }
    lines[l] = trial;
    at = next == std::string::npos ? names.size() : next + 2;
  }
  if (at < names.size() && l >= 1) lines[1] += " ...";
  const char* text[3] = {head, lines[0].c_str(), lines[1].c_str()};
  show_message_lines(text[0], text[1], text[2]);
}

constexpr int MESSAGE_ROOM = 200;  // pixels of a message line

// text, cut with "..." to a message line.
std::string fitted(std::string text) {
  VLsetfont(LARGE);
  if (VLtextwidth(text.c_str()) <= MESSAGE_ROOM) return text;
  while (!text.empty() && VLtextwidth((text + "...").c_str()) > MESSAGE_ROOM) text.pop_back();
  return text + "...";
}

std::string moved_names() {
  std::string names;
  for (int i = 0; i < TargetsMoved.n; i++) names += (names.empty() ? "" : ", ") + std::string(TargetsMoved.label[i]);
  return names;
}

// Targets the new data do not reach, set to the nearest end of the range;
// with statistics dropped as well, both in short.
void say_moved(const std::string& dropped) {
  char head[96], decade[16];
  decade_name(decade, sizeof decade, DecadeNumber);
  if (!dropped.empty()) {
    std::snprintf(head, sizeof head, "Not in the %s data: %s", decade, dropped.c_str());
    show_message_lines(fitted(head).c_str(), "Targets set to an end:", fitted(moved_names()).c_str());
    return;
  }
  std::snprintf(head, sizeof head, "Beyond the %s %s data:", decade, Datatype == STATE ? "state" : "county");
  if (TargetsMoved.n > 1) {
    show_message_lines(fitted(head).c_str(), fitted("targets set to the nearest end:").c_str(),
                       fitted(moved_names()).c_str());
    return;
  }
  const std::string what =
      std::string(TargetsMoved.label[0]) + " set to its " + (TargetsMoved.end[0] < 0 ? "lowest," : "highest,");
  const std::string value = stat_value_text(TargetsMoved.value[0], TargetsMoved.units[0], true);
  show_message_lines(fitted(head).c_str(), fitted(what).c_str(), fitted(value).c_str());
}

void note_drops() {
  std::string names;
  if ((DecadeNumber != Before.decade || Datatype != Before.geo) && Before.decade != 0) {
    for (int i = 0; i < Before.n; i++)
      if (!still_chosen(Before.label[i])) names += (names.empty() ? "" : ", ") + std::string(Before.label[i]);
  }
  if (TargetsMoved.n > 0) say_moved(names);
  else if (!names.empty())
    say_dropped(names);
  TargetsMoved.n = 0;
  remember_chosen();
}

void go_stale() {
  Stale = true;
  redrawstalemodel();
  refreshplace();
}

}  // namespace

int watchrun() {
  note_drops();
  if (PickListWinActive) return 1;  // Done or Cancel decides
  if (ModelRun) {
    const Settings now = current_settings();
    if (!Remembered || Stale || RunsSeen != RunsMade) {
      RunsSeen = RunsMade;
      LastRun = now;
      Remembered = true;
      Stale = false;
      refreshplace();  // the new score and rank
    } else if (!same_settings(LastRun, now)) {
      ModelRun = 0;
      go_stale();
    }
  } else if (Remembered && !Stale) {
    go_stale();
  }
  return 1;
}
