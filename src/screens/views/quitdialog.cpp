/*
 * The window is painted first and the warning written over it, so the text isn't covered; with
 * RunUnsaved clear the window stands alone.
 */
#include "screens/views/quitdialog.h"

#include "common/settings.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "ui/public.h"

void drawquit(int redraw) {
  if (redraw) VLredrawnamedwindow("quit");
  else
    VLdrawnamedwindow("quit", Use_bstore, 1);
  if (!RunUnsaved) return;
  int x, y, colour;
  VLgetfieldrect("quitwarning", &x, &y, nullptr, nullptr, &colour);
  VLsetcurrentnamedwindow("quit");
  VLsetcolor(colour);
  VLsetfont(SMALL);
  VLwwritenamedmsg(x, y + 10, "quitlost");
}
