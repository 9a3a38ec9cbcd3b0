// databuild: builds the data folder from the public sources.
//   databuild [--sources DIR] [--atlas FILE] [--out DIR]
#include <cstdio>
#include <cstring>
#include <string>

#include "build.h"

static int usage() {
  fprintf(stderr,
          "usage: databuild [--sources DIR] [--atlas FILE.tgz|FILE.json] [--out DIR]\n"
          "  defaults: --sources data/sources --out data/DBASE\n");
  return 2;
}

int main(int argc, char** argv) {
  std::string sources = "data/sources", atlas, out = "data/DBASE";
  for (int i = 1; i < argc; i++) {
    std::string* target = nullptr;
    if (!strcmp(argv[i], "--sources")) target = &sources;
    else if (!strcmp(argv[i], "--atlas"))
      target = &atlas;
    else if (!strcmp(argv[i], "--out"))
      target = &out;
    // An unknown word and an option that stands last without its value both lead to the usage
    // text. The value is taken as it stands, even when it begins with dashes, and a repeated
    // option keeps its last value.
    if (!target || i + 1 >= argc) return usage();
    *target = argv[++i];
  }
  std::string message;
  // A failed build exits with 1, so callers can tell it from the 2 of a bad command line.
  if (!DBbuild(sources, atlas, out, &message)) {
    fprintf(stderr, "databuild: %s\n", message.c_str());
    return 1;
  }
  printf("databuild: wrote %s\n", out.c_str());
  return 0;
}
