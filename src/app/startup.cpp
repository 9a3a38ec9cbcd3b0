// Start-up in its fixed order; everything after it happens in commands.
#include "app/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/config.h"
#include "app/paths.h"
#include "io/log.h"
#include "io/picture.h"
#include "io/reader.h"
#include "io/safefile.h"
#include "model/geography.h"
#include "screens/commands.h"
#include "screens/keys.h"
#include "screens/simslots.h"
#include "screens/views/maps.h"
#include "ui/colours.h"
#include "ui/events.h"
#include "ui/help.h"
#include "ui/loader.h"
#include "ui/public.h"

struct MapMessages {
  const char* open;  // with the bare file name and the reason
  const char* alloc;
  const char* init;  // with the path and what is wrong with the file
};

// The places a map must show: every county; every state that has counties
// (the state codes leave gaps).
static std::vector<char> places_on(bool counties) {
  const int n = counties ? NUM_COUNTIES : NUM_STATES;
  std::vector<char> wanted((size_t)n + 1, counties);
  wanted[0] = false;
  if (!counties)
    for (int k = 1; k <= n; k++) wanted[k] = State[k].fipsstart != State[k + 1].fipsstart;
  return wanted;
}

// Loads Datapath + name into pic; the memory stays with the picture. The
// messages name the file and say what is wrong with it.
static void load_map(VLPicture* pic, const char* name, const char* key, const MapMessages& msg, bool counties) {
  BigString path;
  snprintf(path, sizeof path, "%s%s", Datapath, name);
  FILE* fp = VLopen(path, "rb");
  const char* why = fp ? nullptr : std::strerror(errno);
  struct stat st;
  if (fp && (fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode))) {  // a folder opens, but is no picture
    fclose(fp);
    fp = nullptr;
    why = "not a file";
  }
  if (!fp) {
    char reason[2 * BIGSTRING_LEN];
    if (name[0] == '\0') snprintf(reason, sizeof reason, "%s sets no %s", Config_name, key);
    else
      snprintf(reason, sizeof reason, "%s, looked for as |%s|", why, path);
    VLelog(-1, msg.open, name, reason);
  }
  long size = VLfilesize(fp) - 8;
  unsigned char* mem = (unsigned char*)malloc(size > 0 ? (size_t)size : 1);
  if (!mem) VLelog(-1, "%s", msg.alloc);
  if (const char* problem = VLloadpic(fp, pic, mem)) VLelog(-1, msg.init, path, problem);
  const std::vector<char> wanted = places_on(counties);
  if (const char* problem = VLcheckpic(pic, (int)wanted.size() - 1, wanted.data())) VLelog(-1, msg.init, path, problem);
  fclose(fp);
}

// A folder the program cannot do without: made if missing, else the end.
static void need_folder(const std::string& folder) {
  if (make_folders(folder)) return;
  printf("Unable to create the folder |%s|\n", folder.c_str());
  fflush(stdout);
  exit(-1);
}

// Installed: the logs go to the state folder; the shipped configuration is
// read with Home at its folder, then the user's, if any, with Home at theirs,
// so that its keys win and its relative paths are its own. Home is empty
// again afterwards: every file written by a bare name lands in the working
// folder, the user's data folder.
static void configure_installed(const ProgramFolders& f) {
  need_folder(f.state);
  VLlog_set_folder(f.state.c_str());
  // The longest name built on it, the shipped data folder's "../DBASE/50county.dat",
  // must fit in a BigString.
  if (f.shipped.size() + strlen("../DBASE/50county.dat") >= sizeof Home)
    VLelog(-1, "Installed folder path too long: |%s|\n", f.shipped.c_str());
  snprintf(Home, sizeof Home, "%s", f.shipped.c_str());
  configure();
  struct stat st;
  if (stat((f.config + Config_name).c_str(), &st) == 0) {
    if (f.config.size() + sizeof Config_name > sizeof Home) {
      VLelog(0, "User configuration path too long, not read: |%s%s|\n", f.config.c_str(), Config_name);
    } else {
      snprintf(Home, sizeof Home, "%s", f.config.c_str());
      configure();
    }
  }
  Home[0] = '\0';
  need_folder(f.data);
}

int WinMain(const VLPstartargs* args, const CommandLine& options) {
  VLlog_set_display_hooks(closegraph, VLdelay);  // a fatal end closes the display
  // ... after its message was shown in it; without a window it is printed only.
  if (options.windowed) VLlog_set_fatal_alert(VLfatalalert);
  VLsetcommands(FuncNames, NumFuncs);
  VLPset_file_taker(takefile);  // the browser's upload goes to a slot the user chooses
  Home[0] = '\0';
  const ProgramFolders folders = program_folders();
  if (folders.installed) configure_installed(folders);
  else
    configure();
  if (options.scale >= 0) Window_scale = options.scale;
  VLPstartargs start = *args;
  start.window_scale = Window_scale;
  start.fullscreen = options.fullscreen;
  VLinterfaceinit("Corvenna", InterfaceFile, Use_bstore, "w", VideoMode, &start);
  // After the platform has read its arguments (a script named from where the
  // program was started).
  if (folders.installed) {
    if (chdir(folders.data.c_str()) != 0) VLelog(-1, "Unable to work in the folder |%s|\n", folders.data.c_str());
    // The user's own userpath= wins over the data folder.
    if (!Userpath[0]) snprintf(Userpath, sizeof Userpath, "%s", folders.data.c_str());
  }
  // What writes killed half way left in the user's folder.
  remove_stale_temporaries(Userpath[0] ? Userpath : ".");
  if (!VLinitlog("wt")) {
    printf("Unable to initialize output.log\n");
    fflush(stdout);
    VLdelay(2000);
    exit(-1);
  }
  readdata(Datapath, VLconvertcolor);
  load_map(&Countiespic, CountiesMapFile, "countiesmapfile=",
           {"Unable to open counties map |%s|: %s\n", "Unable to allocate space for counties map\n",
            "Unable to initialize counties map |%s|: %s\n"},
           true);
  load_map(&Statespic, StatesMapFile, "statesmapfile=",
           {"Unable to open states map |%s|: %s\n", "Unable to allocate space for states map\n",
            "Unable to initialize states map |%s|: %s\n"},
           false);
  VLactivatefunction("do_intro");
  // The dump item of the file menu ("q2": an item name must begin with a letter).
  if (GraphFileFmt == NO_FILE) VLinvisiblemenuitem("quit", "q2");
  VLactivatefunction("initialize");
  VLcharfunc("handlekey");
  setupkeys();
  VLclosefunc("closewindow");
  VLinterface();
  return 0;
}
