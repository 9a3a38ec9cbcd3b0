// The active function that compares the state with the last run's after
// every event, and names the statistics a decade change drops.
#include "screens/watchrun.h"

#include <cstdio>
#include <string>

#include "model/decades.h"
#include "screens/state/results.h"
#include "screens/state/state.h"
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

void note_drops() {
  if ((DecadeNumber != Before.decade || Datatype != Before.geo) && Before.decade != 0) {
    std::string names;
    for (int i = 0; i < Before.n; i++)
      if (!still_chosen(Before.label[i])) names += (names.empty() ? "" : ", ") + std::string(Before.label[i]);
    if (!names.empty()) say_dropped(names);
  }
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
