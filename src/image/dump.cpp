// Screen dumps: choosing the numbered file name, progress marks, and the
// restore-and-redraw around the writers. A picture is written under a
// temporary name and renamed to its number once whole; one that could not be
// written completely is removed, so its number stays free.

#include "image/dump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/gif.h"
#include "image/writers.h"
#include "io/log.h"
#include "io/reader.h"
#include "io/safefile.h"
#include "ui/colours.h"
#include "ui/public.h"

namespace {

constexpr int DUMP_MAX_NUMBER = 99;  // names base00 .. base99
constexpr int MARK_LEN = 5;          // pixels of a progress mark at each edge

// [SECTION] Progress marks

int SavedColor;
char SavedWindow[VL_CONTROL_TEXT];

void start_marks() {
  SavedColor = VLgetcolor();
  VLgetcurrentwindowname(SavedWindow);
  VLsetcolor(VLconvertcolor("white"));
  VLsetcurrentnamedwindow("root");
}

void draw_marks(int y) {
  for (int i = 0; i < MARK_LEN; i++) {
    VLwdrawpoint(i, y);
    VLwdrawpoint(DUMP_WIDTH - i, y);
  }
}

void restore_state() {
  VLsetcolor(SavedColor);
  VLsetcurrentnamedwindow(SavedWindow);
}

void finish_marks(int ok) {
  restore_state();
  if (ok) VLcall_plain(InfState.redrawfunc);
}

const VLdumpsource ScreenSource = {VLPget_row, Interface_Palette, draw_marks};

// [SECTION] Greys of the map classes
// The five classes of the colour list (out-migration first) as five evenly
// spaced greys from dark to light, the map background white, places without
// data ("nodata", when the interface file names it) hatched: in grey, the
// colours' own brightness would make the strongest losers and gainers alike.
constexpr int CLASS_GREYS[VL_COLORLIST_LEN] = {0x00, 0x38, 0x70, 0xa8, 0xe0};
int Greys[256];

void set_grey(const char* name, int grey) {
  const int c = VLconvertcolor(name);
  if (c != 255) Greys[c] = grey;
}

VLdumpsource grey_source() {
  for (int& g : Greys) g = GREY_OWN;
  set_grey("mapbg", 0xff);
  for (int k = 0; k < VL_COLORLIST_LEN; k++) Greys[VLgetlistcolor(0, k)] = CLASS_GREYS[k];
  set_grey("nodata", GREY_HATCH);
  VLdumpsource s = ScreenSource;
  s.grey = Greys;
  return s;
}

const char* extension_of(int filetype) {
  switch (filetype) {
    case BMP_16: return ".bmp";
    case PS_GRAY:
    case PS_COLOR: return ".ps";
    case GIF_16: return ".gif";
    case PNG_256: return ".png";
    default: return nullptr;
  }
}

}  // namespace

// [SECTION] Writers on the screen

int VLPscreen_to_bmp(FILE* outfile) {
  start_marks();
  int ok = VLwrite_bmp(outfile, &ScreenSource);
  finish_marks(ok);
  return ok;
}

int VLPscreen_to_ps(FILE* outfile, int use_color) {
  start_marks();
  const VLdumpsource grey = grey_source();
  int ok = VLwrite_ps(outfile, use_color, use_color ? &ScreenSource : &grey);
  finish_marks(ok);
  return ok;
}

int VLPscreen_to_png(FILE* outfile) {
  start_marks();
  int ok = VLwrite_png(outfile, &ScreenSource);
  finish_marks(ok);
  return ok;
}

int VLPscreen_to_gif(FILE* outfile) {
  start_marks();
  int ok = GIF_CreateOn(outfile, DUMP_WIDTH, DUMP_HEIGHT, kNUMCOLORS, kCOLORRES) == GIF_RESULT_OK;
  if (!ok) VLelog(0, "Error writing the GIF header.\n");
  if (ok) ok = VLwrite_gif(&ScreenSource);
  restore_state();
  VLcall_plain(InfState.redrawfunc);
  return ok;
}

// [SECTION] Screen dump

namespace {

std::string numbered(const std::string& base, int n, const char* ext) {
  char number[8];
  snprintf(number, sizeof number, "%02d", n);
  return base + number + ext;
}

// The first number from n on whose name is free (not even a dangling link
// there), or -1.
int free_number(const std::string& base, int n, const char* ext) {
  for (; n <= DUMP_MAX_NUMBER; n++) {
    struct stat st;
    if (lstat(numbered(base, n, ext).c_str(), &st) != 0 && errno == ENOENT) return n;
  }
  return -1;
}

int write_screen(FILE* file, int filetype) {
  switch (filetype) {
    case BMP_16: return VLPscreen_to_bmp(file);
    case PS_GRAY: return VLPscreen_to_ps(file, 0);
    case PS_COLOR: return VLPscreen_to_ps(file, 1);
    case GIF_16: return VLPscreen_to_gif(file);
    case PNG_256: return VLPscreen_to_png(file);
    default: return 0;
  }
}

void log_no_number(const std::string& base, const char* ext) {
  VLelog(0, "No free picture number (00–99) for |%sNN%s|: move or delete old pictures.\n", base.c_str(), ext);
}

}  // namespace

std::string VLdump_failure_text(int error) {
  if (error == DUMP_NO_FREE_NUMBER) return "no free picture number (00–99): move or delete old pictures";
  if (error == DUMP_BAD_TYPE) return "no picture format chosen";
  return file_error_text(error != 0 ? error : EIO);
}

int VLdumpscreen_as(const std::string& base, int filetype, std::string* written, int* error) {
  int why = 0;
  auto fail = [&](int e) {
    if (error) *error = e;
    VLelog(0, "Error:  Screen not copied to output file.\n");
    return 0;
  };
  if (error) *error = 0;
  const char* ext = extension_of(filetype);
  if (!ext) {
    VLelog(0, "Invalid screen save file type.\n");
    if (error) *error = DUMP_BAD_TYPE;
    return 0;
  }
  int n = free_number(base, 0, ext);
  if (n < 0) {
    log_no_number(base, ext);
    return fail(DUMP_NO_FREE_NUMBER);
  }
  std::string name = numbered(base, n, ext);
  if (written) *written = name;

  // The picture is written whole under a temporary name, then given the
  // first free number: a killed program leaves no torn picture in its place.
  int created = 0;
  const std::string temp = write_temporary(name.c_str(), [&](FILE* fp) {
    created = 1;
    errno = 0;
    const int ok = write_screen(fp, filetype);
    why = ok ? 0 : errno;
    return ok != 0;
  });
  if (temp.empty()) {
    const int e = why != 0 ? why : errno;
    if (!created) VLelog(0, "Cannot open graphics output file |%s|: %s\n", name.c_str(), file_error_text(e));
    else
      VLelog(0, "Picture |%s| not written (%s), the partial file removed.\n", name.c_str(), file_error_text(e));
    return fail(e);
  }
  while (!rename_new(temp.c_str(), name.c_str())) {
    const int e = errno;
    if (e != EEXIST) {
      unlink(temp.c_str());
      VLelog(0, "Picture |%s| not written (%s), the partial file removed.\n", name.c_str(), file_error_text(e));
      return fail(e);
    }
    // Taken meanwhile (another instance's picture): the next free number.
    n = free_number(base, n + 1, ext);
    if (n < 0) {
      unlink(temp.c_str());
      log_no_number(base, ext);
      return fail(DUMP_NO_FREE_NUMBER);
    }
    name = numbered(base, n, ext);
    if (written) *written = name;
  }
  VLPfile_exported(name.c_str());
  return 1;
}

int VLdumpscreen(char* fname, int filetype) {
  std::string written;
  const int ok = VLdumpscreen_as(fname, filetype, &written, nullptr);
  if (!written.empty()) snprintf(fname, BIGSTRING_LEN, "%s", written.c_str());
  return ok;
}
