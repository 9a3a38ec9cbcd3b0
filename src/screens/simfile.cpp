// Simulation files: the program state in a fixed little-endian layout
// (screens/state/simfile.cpp), followed by the window-state block. A file is
// checked in full before anything in memory changes, its maps against their
// values; saving replaces the old file only once the new one is completely
// written, and another instance saving or loading the same file waits for
// the lock.
#include "screens/simfile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "io/bytes.h"
#include "io/log.h"
#include "io/reader.h"
#include "io/safefile.h"
#include "model/agreement.h"
#include "model/catalogue.h"
#include "model/datafile.h"
#include "model/geography.h"
#include "model/records.h"
#include "model/scoring.h"
#include "platform/platform.h"
#include "screens/state/simfile.h"
#include "screens/state/simlayout.h"
#include "screens/state/state.h"
#include "screens/views/decade.h"
#include "screens/views/filealerts.h"
#include "screens/views/maps.h"
#include "screens/views/redraw.h"
#include "screens/views/results.h"
#include "ui/help.h"
#include "ui/public.h"
#include "ui/winstate.h"

// [SECTION] Saving

int savenamedfile(const char* filename) {
  std::vector<unsigned char> img = encode_state();
  bool image_written = true;
  // A file that was not written completely never replaces the last good one.
  const bool ok = safe_write_file(filename, [&](FILE* fp) {
    image_written = fwrite(img.data(), 1, img.size(), fp) == img.size();
    if (!image_written) return false;
    VLsavewindows(fp);
    return true;
  });
  if (!ok) {
    const int e = errno;
    if (!image_written) VLelog(0, "Error while saving program state.\n");
    VLelog(0, "Error saving current simulation. |%s|: %s\n", filename, file_error_text(e));
    errno = e;
    return 0;
  }
  if (!VLPfile_saved(filename)) {
    VLelog(0, "Error keeping the saved simulation.\n");
    errno = EIO;
    return 0;
  }
  return 1;
}

// The whole of an open file, or nothing when it is empty or larger than any
// simulation file.
static std::vector<unsigned char> read_image(FILE* fp) {
  std::vector<unsigned char> img;
  if (fseek(fp, 0, SEEK_END) == 0) {
    long size = ftell(fp);
    rewind(fp);
    if (size > 0 && size < (1L << 20)) {
      img.resize((size_t)size);
      if (fread(img.data(), 1, img.size(), fp) != img.size()) img.clear();
    }
  }
  return img;
}

int copysimfile(const char* from, const char* to) {
  FILE* in = VLopen(from, "rb");
  std::vector<unsigned char> img;
  if (in) {
    img = read_image(in);
    fclose(in);
  }
  const bool ok = !img.empty() &&
                  safe_write_file(to, [&](FILE* fp) { return fwrite(img.data(), 1, img.size(), fp) == img.size(); });
  if (!ok) {
    VLelog(0, "Error saving current simulation. |%s|: %s\n", to, std::strerror(errno));
    return 0;
  }
  if (!VLPfile_saved(to)) {
    VLelog(0, "Error keeping the saved simulation.\n");
    return 0;
  }
  return 1;
}

// [SECTION] Loading

// A repaint draws the colour bytes as they are: they must be the classes of
// the values beside them, as the decade load and the run compute them, for
// every place of the file's geography.
static bool map_matches_values(const unsigned char* colours, const double* values, const char* map, Division dt) {
  static unsigned char expected[NUM_COUNTIES];
  static int ranks[NUM_COUNTIES];
  // setcolors writes Ranks (classify): saved and put back, the last run's ranks stay.
  std::memcpy(ranks, Ranks, sizeof ranks);
  setcolors(expected, values, map, dt);
  std::memcpy(Ranks, ranks, sizeof ranks);
  return std::memcmp(expected, colours, (size_t)division_count(dt)) == 0;
}

// What the screen would show from the file agrees with the file's data: the
// decade map and a run's map are the classes of the stored values for the
// stored geography, and a run was made on a loaded decade.
static const char* display_problem(const unsigned char* p) {
  const Division dt = (Division)le_get_i32(p + OFF_DATATYPE);
  const bool loaded = le_get_i32(p + OFF_DATALOADED) != 0, run = le_get_i32(p + OFF_MODELRUN) != 0;
  if (run && !loaded) return "a model run without a decade";
  static double decade[NUM_COUNTIES], model[NUM_COUNTIES];
  values_of(p + OFF_DECADEVALUES, decade);
  values_of(p + OFF_MODELVALUES, model);
  if (loaded && !map_matches_values(p + OFF_DECADECOLORS, decade, "map1", dt))
    return "the decade map's colours are not the classes of its values";
  if (run && !map_matches_values(p + OFF_MODELCOLORS, model, "map2", dt))
    return "the model map's colours are not the classes of its values";
  return nullptr;
}

// Checks a whole file image; null when it can be taken as it is, else what
// is wrong with it. own_layout: false when its window-state block was written
// by another screen, and is to be skipped.
static const char* image_problem(const std::vector<unsigned char>& img, bool* own_layout) {
  if ((long)img.size() < SIM_HEAD_BYTES) return "shorter than its header";
  if (!VLhelpmessagedeclared(le_get_i32(img.data()))) return "no such help message";  // Savemsg is shown after loading
  const int n = le_get_i32(img.data() + 4);
  if (n < 0 || n > MAX_STATS) return "a catalogue count out of range";
  const long a = SIM_HEAD_BYTES + (long)STATNAMEREC_BYTES * n;
  const long k = VLwindowstate_count();
  const long block = (long)img.size() - (a + OFF_WINDOWS);
  if (block < 0 || block % 4 != 0) return "not the size of a file with its catalogue";
  const unsigned char* p = img.data() + a;
  const int dt = le_get_i32(p + OFF_DATATYPE);
  if (dt != COUNTY && dt != STATE) return "no such geography";
  const int nrank = le_get_i32(p + OFF_NUMRANKSTATS);
  if (nrank < 0 || nrank > NUM_SLOTS) return "a statistic count out of range";
  if (!slots_are_sound(p)) return "a statistic slot out of range";
  if (!numbers_are_bounded(img.data() + SIM_HEAD_BYTES, n, p)) return "a number out of range";
  if (!decade_is_sound(p)) return "no such decade";
  if (const char* problem = values_problem(p)) return problem;
  if (le_get_i32(p + OFF_DATALOADED) != 0)
    if (const char* problem = catalogue_problem(img.data() + SIM_HEAD_BYTES, n, p)) return problem;
  *own_layout = block == 4 * k;
  if (*own_layout && !VLwindowstate_valid(p + OFF_WINDOWS, k)) return "a window state out of range";
  return display_problem(p);
}

// A file saved under a screen with other windows, buttons or menu items
// keeps the screen's own states; the buttons that depend on the loaded
// state follow it.
static void buttons_from_state() {
  if (DataLoaded) VLenablebutton("controls", "getvars", 0);
  else
    VLdisablebutton("controls", "getvars", 0);
  if (DataLoaded) VLenablebutton("map1", "scatterbtn", 0);
  else
    VLdisablebutton("map1", "scatterbtn", 0);
  if (DrawPulls && NumRankStats > 0) VLenablebutton("controls", "run", 0);
  else
    VLdisablebutton("controls", "run", 0);
}

static void decode_state(const std::vector<unsigned char>& img, FILE* fp, bool windows) {
  const long a = decode_fixed_state(img);
  if (windows) {
    fseek(fp, a + OFF_WINDOWS, SEEK_SET);
    VLloadwindows(fp);
  } else {
    buttons_from_state();
  }
}

int checknamedfile(const char* filename) {
  FILE* fp = VLopen(filename, "rb");
  if (!fp) {
    VLelog(0, "Error loading current simulation. |%s|: %s\n", filename, std::strerror(errno));
    return 0;
  }
  const std::vector<unsigned char> img = read_image(fp);
  fclose(fp);
  bool own_layout = true;
  if (const char* problem = image_problem(img, &own_layout)) {
    VLelog(0, "Error while loading program state. |%s|: %s\n", filename, problem);
    return 0;
  }
  return 1;
}

int loadnamedfile(const char* filename) {
  // Another instance's save completes before this load reads the file.
  SafeFileLock lock(filename, SafeFileLock::SHARED);
  FILE* fp = lock.held() ? VLopen(filename, "rb") : nullptr;
  if (!fp) {
    const int e = errno;
    VLelog(0, "Error loading current simulation. |%s|: %s\n", filename, file_error_text(e));
    errno = e;
    return 0;
  }
  const std::vector<unsigned char> img = read_image(fp);
  bool own_layout = true;
  if (const char* problem = image_problem(img, &own_layout)) {
    VLelog(0, "Error while loading program state. |%s|: %s\n", filename, problem);
    fclose(fp);
    errno = 0;  // the contents are at fault
    return 0;
  }
  if (!own_layout)
    VLelog(0, "Simulation file |%s| comes from another screen layout; its window states are skipped\n", filename);
  decode_state(img, fp, own_layout);
  fclose(fp);
  return 1;
}

// [SECTION] Commands

int loadsimulation(const char* filename) {
  const int ok = loadnamedfile(filename);
  FileErrorOnShow = ok ? 0 : errno;
  if (ok) {
    results_reset();
    redraw_all();
    VLdisplayhelpmessage(Savemsg);  // the hint the student had when the simulation was saved
    return 1;
  }
  VLelog(0, "Simulation from |%s| not loaded. \n", filename);
  setdecadelook(1);
  AlertNumber = ALERT_NOT_LOADED;
  raisefilealert();
  return 0;
}

int loadsim() {
  VLdeactivatefunction("loadsim");
  FileOnShow = Savefile;
  loadsimulation(Savefile);
  return 1;
}

int ret_tut() {
  char name[2 * BIGSTRING_LEN];
  if (Home[0]) snprintf(name, sizeof name, "%s/%s", Home, "md_tut.sav");
  else
    snprintf(name, sizeof name, "%s", "md_tut.sav");
  if (!savenamedfile(name)) VLelog(0, "Error saving model before return to tutorial. \n");
  VLquit(nullptr);
}
