// Screen dumps: choosing the numbered file name, progress marks, and the
// restore-and-redraw around the writers. A picture that could not be written
// completely is removed, so its number stays free.

#include "image/dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "image/gif.h"
#include "image/writers.h"
#include "io/log.h"
#include "io/reader.h"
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

int VLPscreen_to_gif() {
  start_marks();
  int ok = VLwrite_gif(&ScreenSource);
  restore_state();
  VLcall_plain(InfState.redrawfunc);
  return ok;
}

// [SECTION] Screen dump

int VLdumpscreen(char* fname, int filetype) {
  const char* ext = extension_of(filetype);
  if (!ext) {
    VLelog(0, "Invalid screen save file type.\n");
    return 0;
  }

  FILE* file = nullptr;
  int created = 0;
  int failed = 0;
  for (int n = 0; n <= DUMP_MAX_NUMBER && !created && !failed; n++) {
    BigString name;
    int len = snprintf(name, sizeof name, "%s%02d%s", fname, n, ext);
    FILE* probe = nullptr;
    if (len < 0 || len >= (int)sizeof name) {
      failed = 1;  // the base name leaves no room for the number and extension
    } else if ((probe = VLopen(name, "r")) != nullptr) {
      fclose(probe);
      continue;
    } else if (filetype == GIF_16) {
      int r = GIF_Create(name, DUMP_WIDTH, DUMP_HEIGHT, kNUMCOLORS, kCOLORRES);
      if (r == GIF_RESULT_CREATE && errno == EEXIST) continue;  // there but unreadable
      if (r == GIF_RESULT_OK) created = 1;
      else
        failed = 1;
    } else {
      file = VLopen(name, "wbx");
      if (!file && errno == EEXIST) continue;
      if (file) created = 1;
      else
        failed = 1;
    }
    if (failed) VLelog(0, "Cannot open graphics output file |%s|: %s\n", name, std::strerror(errno));
    snprintf(fname, BIGSTRING_LEN, "%s", name);
  }

  int ok = 0;
  int error = 0;  // errno of the failed write
  if (created) {
    errno = 0;
    switch (filetype) {
      case BMP_16: ok = VLPscreen_to_bmp(file); break;
      case PS_GRAY: ok = VLPscreen_to_ps(file, 0); break;
      case PS_COLOR: ok = VLPscreen_to_ps(file, 1); break;
      case GIF_16: ok = VLPscreen_to_gif(); break;
      case PNG_256: ok = VLPscreen_to_png(file); break;
    }
    if (!ok) error = errno;
  }
  if (file && fclose(file) != 0 && ok) {
    ok = 0;
    error = errno;
  }
  if (!ok && created) {
    const int removed = std::remove(fname) == 0;
    VLelog(0, "Picture |%s| not written (%s)%s.\n", fname, error != 0 ? std::strerror(error) : "write failed",
           removed ? ", the partial file removed" : "");
  }
  if (!ok) VLelog(0, "Error:  Screen not copied to output file.\n");
  else
    VLPfile_exported(fname);
  return ok;
}
