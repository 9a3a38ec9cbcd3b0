// The screen-dump dialog: the picture format, and writing the screen.
#include "screens/dumpdialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/settings.h"
#include "image/dump.h"
#include "io/userfile.h"
#include "screens/state/messages.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/redraw.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

int confirmdump() {
  VLdisplayhelpmessage(HM_DUMP);
  setdecadelook(1);
  DumpWinActive = 1;
  VLdrawnamedwindow("dump", Use_bstore, 1);
  showdumpformat();
  return 1;
}

int gfformat() {
  VLdisplayhelpmessage(HM_DUMP_FORMAT);
  return 1;
}

int set_format(const char* itemName) {
  int x, y;
  clear_format_box(&x, &y);
  static const GraphicsFileType by_digit[] = {BMP_16, PS_COLOR, PS_GRAY, GIF_16, PNG_256};
  if (itemName && itemName[0] && itemName[1] >= '0' && itemName[1] <= '4') {
    GraphFileFmt = by_digit[itemName[1] - '0'];
    VLwwritenamedmsg(x + 5, y + 12, format_message(GraphFileFmt));
  }
  return 1;
}

int dumpscreen() {
  VLremovenamedwindow("dump");
  // The picture shows the screen as it is without the dialog: normal look
  // with the decade written in it.
  if (Use_bstore) setdecadelook(0);
  else
    setdecadelookcolors(0);  // the repaint below draws the normal look
  VLdisplayhelpmessage(Savemsg);
  DumpWinActive = 0;
  if (!Use_bstore) redraw_all();

  if (GraphFileFmt == NO_FILE) return 0;
  // The user's folder may have a name of any length.
  std::string written;
  DumpSuccess = VLdumpscreen_as(userfile(Picturestem), GraphFileFmt, &written, &DumpError);
  const size_t slash = written.rfind('/');
  snprintf(DumpFileName, sizeof DumpFileName, "%s", written.c_str() + (slash == std::string::npos ? 0 : slash + 1));

  VLdisplayhelpmessage(HM_DIALOG);
  DumpResultsActive = 1;
  setdecadelook(1);
  VLdrawnamedwindow("alert", Use_bstore, 1);
  writedumpresult(true);
  return DumpSuccess;
}

int canceldump() {
  VLremovenamedwindow("dump");
  DumpWinActive = 0;
  if (!Use_bstore) redraw_all();
  setdecadelook(0);
  VLdisplayhelpmessage(Savemsg);
  return 1;
}
