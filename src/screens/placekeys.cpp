// Finding a place by its name: "Find a place" takes the keys typed, shown in
// the message window, and pins the first place that has the name.
#include "screens/placekeys.h"

#include <strings.h>
#include <cstdio>
#include <cstring>

#include "model/datafile.h"
#include "model/geography.h"
#include "platform/platform.h"
#include "screens/pinning.h"
#include "screens/state/aliases.h"
#include "screens/state/state.h"
#include "screens/views/place.h"
#include "ui/focus.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

// The first place whose name starts with text, else the first that holds it
// anywhere; on the map's geography first, then the other, then the counties'
// other names (census spellings, former names). -1 when none.
int find_place(const char* text, Division* geo) {
  const Division order[2] = {Datatype, Datatype == COUNTY ? STATE : COUNTY};
  for (int pass = 0; pass < 2; pass++) {
    for (Division g : order) {
      const int n = division_count(g);
      for (int p = 0; p < n; p++) {
        char name[PLACE_LINE_CHARS];
        place_name(p, g, name, sizeof name);
        if (!name[0]) continue;
        const bool hit =
            pass == 0 ? strncasecmp(name, text, std::strlen(text)) == 0 : strcasestr(name, text) != nullptr;
        if (hit) {
          *geo = g;
          return p;
        }
      }
    }
    const int p = county_by_alias(text, pass == 1);
    if (p >= 0) {
      *geo = COUNTY;
      return p;
    }
  }
  return -1;
}

void show_typing(bool missed) {
  char typed[sizeof FindText + 2];
  std::snprintf(typed, sizeof typed, "%s_", FindText);
  const char* lines[3] = {VLgetmsg(missed ? "findnone" : "find1"), typed, VLgetmsg("find3")};
  VLdisplaymessagelines(lines, 3);
}

void stop_typing() {
  FindWinActive = 0;
  VLfocuscapture(0);
  VLdisplayhelpmessage(VL_HELP_PREVIOUS);
}

}  // namespace

int findplace() {
  if (FindWinActive) return 1;
  FindText[0] = '\0';
  FindWinActive = 1;
  VLfocuscapture(1);
  show_typing(false);
  char words[VL_FOCUS_TEXT];
  std::snprintf(words, sizeof words, "%s %s", VLgetmsg("find1"), VLgetmsg("find3"));
  VLPannounce(words);
  return 1;
}

int findcancel() {
  if (FindWinActive) stop_typing();
  return 1;
}

int findgo() {
  Division geo = COUNTY;
  const int pos = FindText[0] ? find_place(FindText, &geo) : -1;
  if (pos < 0) {
    VLbell();
    show_typing(true);
    char words[VL_FOCUS_TEXT];
    std::snprintf(words, sizeof words, "%s %s", VLgetmsg("findnone"), FindText);
    VLPannounce(words);
    return 1;
  }
  stop_typing();
  pin_place(pos, geo);
  return 1;
}

int findtype(int key) {
  const size_t n = std::strlen(FindText);
  if (key == VL_KEY_ENTER) return findgo();
  if (key == VL_KEY_BACKSPACE) {
    if (n == 0) VLbell();
    else
      FindText[n - 1] = '\0';
  } else if ((unsigned char)key >= ' ' && key != 127 && !((unsigned char)key >= 0x80 && (unsigned char)key < 0xA0)) {
    if (n + 1 >= sizeof FindText) {
      VLbell();
      return 1;
    }
    FindText[n] = (char)key;
    FindText[n + 1] = '\0';
  } else {
    return 0;
  }
  show_typing(false);
  return 1;
}
