// The reader of "config.rck".

#include "app/config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/log.h"
#include "platform/platform.h"

namespace {

// dst = prefix + value; 0 when the two do not fit in a BigString.
int set_text(char* dst, const char* prefix, const char* value) {
  size_t a = strlen(prefix);
  size_t b = strlen(value);
  if (a + b >= (size_t)BIGSTRING_LEN) return 0;
  memmove(dst, prefix, a);
  memmove(dst + a, value, b + 1);
  return 1;
}

// ---------------------------------------------------------------------------
// Keyword handlers: each gets the value word and returns 0 when it is unusable.
// A word a handler does not know is reported by where it stands.
// ---------------------------------------------------------------------------

const char* ConfigPath = "config.rck";  // the file being read, for messages
int ConfigLine = 0;                     // line of the keyword being handled
const char* ConfigKeyword = "";

void unknown_value(const char* v, const char* known, const char* effect) {
  VLelog(0, "%s line %d: unknown value |%s| for %s (%s); %s\n", ConfigPath, ConfigLine, v, ConfigKeyword, known,
         effect);
}

// Home + v, or v alone when it is an absolute path.
int set_path(char* dst, const char* v) { return set_text(dst, v[0] == '/' ? "" : Home, v); }

int set_datapath(const char* v) { return set_path(Datapath, v); }
int set_infopath(const char* v) { return set_path(Infopath, v); }
int set_interfacefile(const char* v) { return set_path(InterfaceFile, v); }
int set_countiesmapfile(const char* v) { return set_text(CountiesMapFile, "", v); }
int set_statesmapfile(const char* v) { return set_text(StatesMapFile, "", v); }

int set_video(const char* v) {
  if (VLstricmp(v, "256") == 0) VideoMode = G640x480x256;
  else if (VLstricmp(v, "16") == 0)
    VideoMode = G640x480x16;
  else
    unknown_value(v, "256 or 16", "the colours stay as they were");
  return 1;
}

int set_bstore(const char* v) {
  Use_bstore = VLstricmp(v, "false") == 0 ? 0 : 1;
  return 1;
}

struct FormatName {
  const char* word;
  GraphicsFileType format;
};
constexpr FormatName FORMAT_NAMES[] = {
    {"BMP16", BMP_16}, {"PSGREY", PS_GRAY}, {"PSCOLOR", PS_COLOR}, {"GIF16", GIF_16}, {"PNG", PNG_256},
};

int set_graphfileformat(const char* v) {
  GraphFileFmt = NO_FILE;
  for (const FormatName& f : FORMAT_NAMES)
    if (VLstricmp(v, f.word) == 0) GraphFileFmt = f.format;
  if (GraphFileFmt == NO_FILE) unknown_value(v, "BMP16, PSGREY, PSCOLOR, GIF16 or PNG", "no screen pictures");
  return 1;
}

// A whole number 0..VLP_MAX_WINDOW_SCALE; any other word leaves the scale as it is.
int set_scale(const char* v) {
  char* end = nullptr;
  long scale = strtol(v, &end, 10);
  if (end != v && *end == '\0' && scale >= 0 && scale <= VLP_MAX_WINDOW_SCALE) Window_scale = (int)scale;
  else
    unknown_value(v, ("0 to " + std::to_string(VLP_MAX_WINDOW_SCALE)).c_str(), "the scale stays as it was");
  return 1;
}

// A folder like datapath=, always ended by a slash: file names are added to it.
int set_userpath(const char* v) {
  const size_t n = strlen(v);
  if (n == 0 || v[n - 1] == '/') return set_path(Userpath, v);
  BigString folder;
  if (n + 1 >= sizeof folder) return 0;
  snprintf(folder, sizeof folder, "%s/", v);
  return set_path(Userpath, folder);
}

// A bare file name that leaves room for the number and an extension; the
// earlier stem "pelnor" is one like any other.
constexpr size_t STEM_MAX = 40;
int set_picturestem(const char* v) {
  if (strchr(v, '/') || strlen(v) > STEM_MAX) {
    VLelog(0, "Picture name stem |%s| is not a short file name; kept |%s|\n", v, Picturestem);
    return 1;
  }
  return set_text(Picturestem, "", v);
}

struct ConfigKey {
  const char* keyword;
  int (*apply)(const char* value);
};
constexpr ConfigKey CONFIG_KEYS[] = {
    {"datapath=", set_datapath},                // Home + folder, or an absolute folder
    {"infopath=", set_infopath},                // Home + folder, or an absolute folder
    {"interfacefile=", set_interfacefile},      // Home + file name, or an absolute one
    {"countiesmapfile=", set_countiesmapfile},  // bare name, Datapath added at start-up
    {"statesmapfile=", set_statesmapfile},      // bare name, Datapath added at start-up
    {"video=", set_video},                      // 256 or 16
    {"bstore=", set_bstore},                    // false, or anything for on
    {"graphfileformat=", set_graphfileformat},  // BMP16 PSGREY PSCOLOR GIF16 PNG
    {"userpath=", set_userpath},                // Home + folder of the user's files, or an absolute one
    {"picturestem=", set_picturestem},          // start of picture file names
    {"scale=", set_scale},                      // window scale 1..VLP_MAX_WINDOW_SCALE, 0 = automatic
};

// Letters to change, add or drop to turn a into b, case ignored.
size_t edit_distance(const char* a, const char* b) {
  const size_t n = strlen(b);
  std::vector<size_t> row(n + 1);
  for (size_t j = 0; j <= n; j++) row[j] = j;
  for (size_t i = 1; a[i - 1]; i++) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= n; j++) {
      const size_t up = row[j];
      const bool same = tolower((unsigned char)a[i - 1]) == tolower((unsigned char)b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[n];
}

// A keyword the program does not know: said with its line, and the known one
// it is closest to where it looks like a slip of the keyboard.
void unknown_keyword(const char* word) {
  const char* nearest = nullptr;
  size_t best = 3;
  for (const ConfigKey& key : CONFIG_KEYS) {
    const size_t d = edit_distance(word, key.keyword);
    if (d < best) best = d, nearest = key.keyword;
  }
  if (nearest)
    VLelog(0, "%s line %d: unknown setting |%s| ignored (did you mean %s?)\n", ConfigPath, VLrdline(), word, nearest);
  else
    VLelog(0, "%s line %d: unknown setting |%s| ignored\n", ConfigPath, VLrdline(), word);
}

// Start-up opens Datapath + map name; both must fit in a BigString.
void check_map_path(const char* name) {
  if (strlen(Datapath) + strlen(name) < (size_t)BIGSTRING_LEN) return;
  char path[2 * BIGSTRING_LEN];
  snprintf(path, sizeof path, "%s%s", Datapath, name);
  VLelog(-1, "Map file path too long: |%s|\n", path);
}

}  // namespace

// data: the path of the file for messages, or null for "config.rck".
int config_reader(char* buffer, ReaderStatusType status, void* data) {
  static int keywords = 0;
  ConfigPath = data != nullptr ? (const char*)data : Config_name;
  if (status == READ_INIT) keywords = 0;
  if (status == READ_FINAL && keywords == 0) VLelog(0, "%s: no setting after its identification\n", ConfigPath);
  if (status != READ_PROCESS) return 1;
  keywords++;
  for (const ConfigKey& key : CONFIG_KEYS) {
    if (VLstricmp(buffer, key.keyword) != 0) continue;
    ConfigLine = VLrdline();
    ConfigKeyword = key.keyword;
    BigString value;
    if (!VLrdword(value, VL_WORD_MAX)) {
      if (value[0] != '\0')
        VLelog(0, "%s line %d: the value of %s is longer than %d characters\n", ConfigPath, ConfigLine, key.keyword,
               VL_WORD_MAX);
      else
        VLelog(0, "%s line %d: no value for %s\n", ConfigPath, ConfigLine, key.keyword);
      return 0;
    }
    if (key.apply(value)) return 1;
    VLelog(0, "%s line %d: %s |%s| does not fit in %d characters with |%s| before it\n", ConfigPath, ConfigLine,
           key.keyword, value, BIGSTRING_LEN - 1, Home);
    return 0;
  }
  unknown_keyword(buffer);
  return 1;
}

void configure() {
  BigString path;
  if (!set_text(path, Home, Config_name)) return;
  FILE* file = VLopen(path, "rt");
  if (file) {
    if (!VLgenreader(file, config_reader, "ZN_config", path))
      VLelog(-1, "Error encountered while processing configuration file|%s| at line %d\n", path, VLrdline());
    fclose(file);
  } else {
    // Every setting has a default but the two map pictures, without which
    // start-up stops: say which file was missed.
    VLelog(0, "Configuration file |%s| not opened (%s); the defaults stand\n", path, std::strerror(errno));
  }
  check_map_path(CountiesMapFile);
  check_map_path(StatesMapFile);
}
