// The screen-dump dialog's format box and the alert with the dump's result.
#include "screens/views/dumpdialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "image/dump.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "screens/views/filealerts.h"
#include "screens/views/windows.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/public.h"

// Message naming each format; the menu's item digits select them in another order.
const char* format_message(int fmt) {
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
void clear_format_box(int* x, int* y) {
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

void writedumpresult(bool announce) {
  VLsetfont(LARGE);
  VLsetcolor(VLconvertcolor("black"));
  if (DumpSuccess) {
    // The name alone on the first line, its folder below.
    char text[VL_CONTROL_TEXT + 40];
    snprintf(text, sizeof text, "The screen was saved to file:    %s", DumpFileName);
    VLwwritemsg(6, 30, text);
    writefolderline(6, 45);
    if (announce) VLPannounce((std::string(text) + " " + folder_line()).c_str());
  } else {
    std::vector<const char*> failed = {"An error occurred saving the screen.", "No file was saved."};
    if (DumpError == DUMP_NO_FREE_NUMBER) {
      failed.push_back("No free picture number (00-99):");
      failed.push_back("move or delete old pictures.");
    } else {
      failed.push_back("Check disk space and file permissions.");
    }
    std::string said;
    for (size_t k = 0; k < failed.size(); k++) {
      VLwwritemsg(6, 15 + 15 * (int)k, failed[k]);
      said += (k ? " " : "") + std::string(failed[k]);
    }
    if (announce) VLPannounce(said.c_str());
    VLbell();
  }
}
