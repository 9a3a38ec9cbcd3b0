// The last run's settings, the out-of-date model map, and the messages about
// statistics a decade change drops.
#include "screens/results.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/decade.h"
#include "screens/maps.h"
#include "screens/place.h"
#include "screens/redraw.h"
#include "screens/run.h"
#include "screens/state.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

// What a run depends on.
struct Settings {
  int decade;
  Division geo;
  Rank slots[NUM_SLOTS];
};

Settings current_settings() {
  Settings s;
  s.decade = DecadeNumber;
  s.geo = Datatype;
  for (int k = 0; k < NUM_SLOTS; k++) s.slots[k] = VarStats[k];
  return s;
}

bool same_settings(const Settings& a, const Settings& b) {
  if (a.decade != b.decade || a.geo != b.geo) return false;
  for (int k = 0; k < NUM_SLOTS; k++) {
    const Rank &x = a.slots[k], &y = b.slots[k];
    if (x.stat != y.stat) return false;
    if (x.stat != -1 && (x.target != y.target || x.weight != y.weight)) return false;
  }
  return true;
}

bool Remembered = false;  // LastRun holds the settings of the result on show
int RunsSeen = 0;         // RunsMade when LastRun was taken
bool Stale = false;       // that result no longer matches
Settings LastRun;

// The chosen statistics as of the previous event, with their labels, to
// name the ones a decade change drops.
struct Chosen {
  int decade = 0;
  Division geo = COUNTY;
  int n = 0;
  char label[NUM_SLOTS][STAT_TEXT_LEN];
};
Chosen Before;

void remember_chosen() {
  Before.decade = DecadeNumber;
  Before.geo = Datatype;
  Before.n = 0;
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s < 0 || s >= Stats.numstats) continue;
    std::snprintf(Before.label[Before.n], STAT_TEXT_LEN, "%s", Stats.list[s].slabel);
    Before.n++;
  }
}

// A statistic is chosen still when a slot holds one of the same label.
bool still_chosen(const char* label) {
  for (int k = 0; k < NUM_SLOTS; k++) {
    const int s = VarStats[k].stat;
    if (s >= 0 && s < Stats.numstats && std::strcmp(Stats.list[s].slabel, label) == 0) return true;
  }
  return false;
}

// Splits names over two lines of the message window.
void say_dropped(const std::string& names) {
  char head[96];
  std::snprintf(head, sizeof head, "Not in the 19%.2ss data, dropped:", DecadeString);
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

int model_on_show() { return ModelRun || (Remembered && Stale); }
int model_out_of_date() { return !ModelRun && Remembered && Stale; }
Division model_geography() { return ModelRun || !Remembered ? Datatype : LastRun.geo; }

void results_reset() {
  Remembered = false;
  Stale = false;
  remember_chosen();
}

void redrawstalemodel() {
  if (!model_out_of_date()) return;
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  const int font = VLPgetfont(), colour = VLgetcolor();
  show_screen_window("map2", 0);
  drawfadedmap(LastRun.geo, "map2", ModelColors);

  // The agreement in grey, and a note across the top of the map.
  int x, y, wd, ht;
  VLgetfieldrect("corrfield", &x, &y, &wd, &ht, nullptr);
  VLwclearrect(x, y, wd, ht);
  char text[32];
  std::snprintf(text, sizeof text, "%.3lf", Khat);
  VLsetcolor(VLconvertcolor("mgray"));
  VLsetfont(LARGE);
  VLwwritemsg(x, y + 11, text);

  char note[64];
  std::snprintf(note, sizeof note, "%s", VLgetmsg("outofdate"));
  if (note[0]) {
    int mx, my, mwd;
    VLgetfieldrect("map2", &mx, &my, &mwd, nullptr, nullptr);
    const int tw = VLtextwidth(note);
    const int bx = mx + (mwd - tw) / 2 - 6, by = my + 3;
    VLsetcolor(VLconvertcolor("paper"));
    VLwfillrect(bx, by, tw + 12, 16);
    VLsetcolor(VLconvertcolor("ink"));
    VLwdrawrect(bx, by, tw + 12, 16);
    VLwwritemsg(bx + 5, by + 12, note);
  }
  VLsetfont(font);
  VLsetcolor(colour);
  VLsetcurrentnamedwindow(current);
}

void show_message_lines(const char* l1, const char* l2, const char* l3) {
  const char* lines[3] = {l1, l2, l3};
  VLdisplaymessagelines(lines, 3);
}
