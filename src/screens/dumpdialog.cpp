// The screen-dump dialog: the picture format, and writing the screen.
#include "screens/dumpdialog.h"

#include <cstring>

#include "common/settings.h"
#include "image/dump.h"
#include "io/userfile.h"
#include "screens/decade.h"
#include "screens/filealerts.h"
#include "screens/messages.h"
#include "screens/redraw.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// Message naming each format; the menu's item digits select them in another order.
static const char* format_message(int fmt) {
  switch (fmt) {
    case BMP_16: return "bmp16msg";
    case PS_GRAY: return "psgraymsg";
    case PS_COLOR: return "pscolormsg";
    case GIF_16: return "gif16msg";
    case PNG_256: return "pngmsg";
    default: return "nofilemsg";
  }
}

// Clears and frames the format box; leaves its colour and the large font set.
static void clear_format_box(int* x, int* y) {
  int color;
  highlightfield("dump", "filetype", VLconvertcolor("lgray"), VLconvertcolor("black"), VLconvertcolor("white"));
  VLgetfieldrect("filetype", x, y, nullptr, nullptr, &color);
  VLsetcolor(color);
  VLsetfont(LARGE);
}

void showdumpformat() {
  int x, y;
  clear_format_box(&x, &y);
  VLwwritenamedmsg(x + 5, y + 12, format_message(GraphFileFmt));
}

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

void writedumpresult() {
  VLsetfont(LARGE);
  VLsetcolor(VLconvertcolor("black"));
  if (DumpSuccess) {
    // The name alone on the first line, its folder below.
    const char* slash = strrchr(DumpFileName, '/');
    char text[VL_CONTROL_TEXT + 40];
    snprintf(text, sizeof text, "The screen was saved to file:    %s", slash ? slash + 1 : DumpFileName);
    VLwwritemsg(6, 30, text);
    writefolderline(6, 45);
  } else {
    VLwwritemsg(6, 15, "An error occurred saving the screen.");
    VLwwritemsg(6, 30, "No file was saved.");
    VLwwritemsg(6, 45, "Check disk space and file permissions.");
    VLbell();
  }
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

  const int named = userfile_short(DumpFileName, Picturestem);
  if (GraphFileFmt == NO_FILE) return 0;
  DumpSuccess = named && VLdumpscreen(DumpFileName, GraphFileFmt);

  VLdisplayhelpmessage(HM_DIALOG);
  DumpResultsActive = 1;
  setdecadelook(1);
  VLdrawnamedwindow("alert", Use_bstore, 1);
  writedumpresult();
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
