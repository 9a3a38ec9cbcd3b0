// The main screen's windows and the framed fields drawn on them.
#include "screens/views/windows.h"

#include "ui/draw.h"
#include "ui/help.h"
#include "ui/public.h"

// [SECTION] Decade field frame

void highlightfield(const char* window, const char* field, unsigned char bgcolor, unsigned char topleft,
                    unsigned char bottomright) {
  int x, y, wd, ht;
  VLgetfieldrect(field, &x, &y, &wd, &ht, nullptr);
  VLsetcurrentnamedwindow(window);
  VLsetcolor(bgcolor);
  VLwfillrect(x, y, wd, ht);
  drawshadedframe(x, y, wd, ht, topleft, bottomright);  // the two-pixel frame around the field
}

void show_screen_window(const char* name, int bstore) {
  int shown = 0;
  VLgetwindowspecs(name, nullptr, nullptr, nullptr, nullptr, &shown);
  if (shown) VLredrawnamedwindow(name);
  else
    VLdrawnamedwindow(name, bstore, 0);
}

void show_message_lines(const char* l1, const char* l2, const char* l3) {
  const char* lines[3] = {l1, l2, l3};
  VLdisplaymessagelines(lines, 3);
}
