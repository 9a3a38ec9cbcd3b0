// The decade field's look and the decade label.
#include "screens/views/decade.h"

#include <cstdio>

#include "io/reader.h"
#include "model/decades.h"
#include "screens/state/state.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/public.h"

// [SECTION] Decade status field
void setdecadelookcolors(int busy) {
  DecadeButtonBGColor = VLconvertcolor(busy ? "mgray" : "lgray");
  DecadeButtonTLColor = VLconvertcolor("black");
  DecadeButtonBRColor = VLconvertcolor(busy ? "lgray" : "white");
}

void setdecadelook(int busy) {
  setdecadelookcolors(busy);
  highlightfield("controls", "statusdecadefield", DecadeButtonBGColor, DecadeButtonTLColor, DecadeButtonBRColor);
  if (DataLoaded) writedecade("statusdecadefield");
}

void writedecade(const char* fieldstring) {
  char current[VL_CONTROL_TEXT];
  VLgetcurrentwindowname(current);
  int x, y, wd, ht, color;
  VLgetfieldrect(fieldstring, &x, &y, &wd, &ht, &color);
  // The status field is a framed box: its text keeps clear of the frame.
  int left = x, baseline = y + 10;
  if (VLstricmp(fieldstring, "statusdecadefield") == 0) {
    VLsetcurrentnamedwindow("controls");
    left = x + 4;
    baseline = y + 11;
  } else {
    VLsetcurrentnamedwindow("map1");
    VLwclearrect(x, y, wd, ht);
  }
  VLsetcolor(color);
  VLsetfont(LARGE);
  char label[BIGSTRING_LEN + 8];
  decade_name(label, sizeof label, DecadeNumber);  // "1950s", as in the decade menu
  VLwwritemsg(left, baseline, label);
  VLsetcurrentnamedwindow(current);
}
