// Alerts naming a user's file and its folder.
#include "screens/views/filealerts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/settings.h"
#include "io/safefile.h"
#include "io/userfile.h"
#include "platform/platform.h"
#include "screens/state/state.h"
#include "ui/help.h"
#include "ui/public.h"

namespace {

constexpr int ALERT_MARGIN = 12;  // pixels kept free at the alert's right edge

// text, its start replaced by "..." until it fits in width pixels (large font).
std::string fit_from_end(const std::string& text, int width) {
  VLsetfont(LARGE);
  if (VLtextwidth(text.c_str()) <= width) return text;
  for (size_t cut = 1; cut < text.size(); cut++) {
    std::string t = "..." + text.substr(cut);
    if (VLtextwidth(t.c_str()) <= width) return t;
  }
  return "...";
}

int alert_width() {
  int wd = 0;
  VLgetwindowspecs("alert", nullptr, nullptr, &wd, nullptr, nullptr);
  return wd;
}

std::string folder_text(int x) { return fit_from_end(folder_line(), alert_width() - x - ALERT_MARGIN); }

// The screen's fonts are Latin-1: the dashes of a UTF-8 text become hyphens.
std::string on_screen(std::string text) {
  for (const char* dash : {"—", "–"})
    for (size_t at; (at = text.find(dash)) != std::string::npos;) text.replace(at, std::strlen(dash), "-");
  return text;
}

// text cut at its end, with "...", until it fits in width pixels (large font).
std::string fit_to_end(const std::string& text, int width) {
  VLsetfont(LARGE);
  if (VLtextwidth(text.c_str()) <= width) return text;
  for (size_t keep = text.size(); keep > 0; keep--) {
    std::string t = text.substr(0, keep) + "...";
    if (VLtextwidth(t.c_str()) <= width) return t;
  }
  return "...";
}

}  // namespace

std::string file_reason_line(int error, const std::string& fallback) {
  // Another instance's lock and a planted link have words of their own; for
  // the rest the log holds the system's reason.
  if (error != EWOULDBLOCK && error != ELOOP) return fallback;
  return fit_to_end(on_screen(file_error_text(error)), alert_width() - 6 - ALERT_MARGIN);
}

std::string folder_line() {
  if (const char* words = VLPuser_folder_words()) return words;
  return VLgetmsg("infolder") + std::string(" ") + userfolder();
}

void writefolderline(int x, int y) { VLwwritemsg(x, y, folder_text(x).c_str()); }

void raisefilealert() {
  std::vector<std::string> lines;
  const std::string file = FileOnShow;
  const std::string folder = folder_text(6);
  switch (AlertNumber) {
    case ALERT_NOT_LOADED: {
      // A slot with no file wants a save first; a file that is there did not
      // read, because of its contents or of what the system says.
      struct stat st;
      const bool there = lstat(userfile(file.c_str()).c_str(), &st) == 0;
      const std::string contents = VLgetmsg(there ? "loadalert5" : "loadalert4");
      const int e = FileErrorOnShow == ENOENT ? 0 : FileErrorOnShow;
      lines = {VLgetmsg("loadalert1"), file, folder, file_reason_line(e, contents)};
      break;
    }
    case ALERT_NOT_TAKEN: lines = {VLgetmsg("loadalert1"), file, VLgetmsg("loadalert5")}; break;
    case ALERT_SAVED: lines = {VLgetmsg("filesaved1"), file, folder}; break;
    case ALERT_NOT_SAVED:
      lines = {VLgetmsg("filenotsaved1"), file, folder, file_reason_line(FileErrorOnShow, VLgetmsg("filenotsaved4"))};
      break;
    case ALERT_LOG_FAILED:
      lines = {VLgetmsg("lognotwritten1"), file, folder, file_reason_line(FileErrorOnShow, VLgetmsg("filenotsaved4"))};
      break;
    case ALERT_EXPORTED: lines = {VLgetmsg("exported1"), file, folder}; break;
    case ALERT_NOT_EXPORTED:
      lines = {VLgetmsg("notexported1"), file, folder, file_reason_line(FileErrorOnShow, VLgetmsg("filenotsaved4"))};
      break;
    case ALERT_DECADE_REFUSED: {
      // The data file is the program's own, in the data folder: named as the
      // message names it, with the first fault found in it.
      const int room = alert_width() - 6 - ALERT_MARGIN;
      std::string fault = FaultOnShow;
      while (!fault.empty() && fault.back() == '\n') fault.pop_back();
      const std::string named = " of file |" + file + "|";  // the line above names it
      if (const size_t at = fault.find(named); at != std::string::npos) fault.erase(at, named.size());
      lines = {"This decade's data file is damaged:", fit_from_end(file, room), fit_to_end(fault, room),
               "It was not loaded; the screen stays as it was."};
      break;
    }
    default: return;
  }
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  texts.push_back(nullptr);
  // The bell says something went wrong: a file written or read is no news.
  const bool failed = AlertNumber == ALERT_NOT_LOADED || AlertNumber == ALERT_NOT_SAVED ||
                      AlertNumber == ALERT_LOG_FAILED || AlertNumber == ALERT_NOT_EXPORTED ||
                      AlertNumber == ALERT_DECADE_REFUSED;
  if (failed && !AlertUp) VLbell();
  VLalerttext(10, Use_bstore, texts.data());
}
