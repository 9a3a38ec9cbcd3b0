// Start-up in its fixed order; everything after it happens in commands.
#include "app/startup.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "app/config.h"
#include "io/log.h"
#include "io/picture.h"
#include "io/reader.h"
#include "model/geography.h"
#include "screens/commands.h"
#include "screens/maps.h"
#include "ui/colours.h"
#include "ui/loader.h"
#include "ui/public.h"

struct MapMessages {
  const char* open;   // with the bare file name
  const char* alloc;
  const char* init;
};

// Loads Datapath + name into pic; the memory stays with the picture.
static void load_map(VLPicture* pic, const char* name, const MapMessages& msg) {
  BigString path;
  snprintf(path, sizeof path, "%s%s", Datapath, name);
  FILE* fp = VLopen(path, "rb");
  struct stat st;
  if (fp && (fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode))) {  // a folder opens, but is no picture
    fclose(fp);
    fp = nullptr;
  }
  if (!fp) VLelog(-1, msg.open, name);
  long size = VLfilesize(fp) - 8;
  unsigned char* mem = (unsigned char*)malloc(size > 0 ? (size_t)size : 1);
  if (!mem) VLelog(-1, "%s", msg.alloc);
  if (!VLinitpic(fp, pic, mem)) VLelog(-1, "%s", msg.init);
  fclose(fp);
}

int WinMain(const VLPstartargs* args) {
  VLlog_set_display_hooks(closegraph, VLdelay);  // a fatal end closes the display
  VLsetcommands(FuncNames, NumFuncs);
  Home[0] = '\0';
  configure();
  VLPstartargs start = *args;
  start.window_scale = Window_scale;
  VLinterfaceinit("Corvenna", InterfaceFile, Use_bstore, "w", VideoMode, &start);
  if (!VLinitlog("wt")) {
    printf("Unable to initialize output.log\n");
    fflush(stdout);
    VLdelay(2000);
    exit(-1);
  }
  readdata(Datapath, VLconvertcolor);
  load_map(&Countiespic, CountiesMapFile,
           {"Unable to open counties map |%s|\n", "Unable to allocate space for counties map\n",
            "Unable to initialize counties map\n"});
  load_map(&Statespic, StatesMapFile,
           {"Unable to open states map |%s|\n", "Unable to allocate space for states map\n",
            "Unable to initialize states map\n"});
  VLactivatefunction("do_intro");
  // The dump item of the file menu ("q2": an item name must begin with a letter).
  if (GraphFileFmt == NO_FILE) VLinvisiblemenuitem("quit", "q2");
  VLactivatefunction("initialize");
  VLinterface();
  return 0;
}
