// Fuzz target: the interface definition language. One input is one
// interface file, read by the scanner and the grammar in the loader's
// counting and building passes, then every window drawn and every popup
// menu opened and closed. The last byte picks the colour mode (bit 0: 256
// colours) and the backing stores (bit 1: on), so that the shipped files,
// ending in a line feed, load as the program loads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"
#include "interface.h"
#include "ui/draw.h"
#include "ui/records.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_write("fuzz.inf", data, size);
  const int last = size > 0 ? data[size - 1] : 0;
  const int graphmode = (last & 1) ? 256 : 16;
  const int bstore = (last & 2) ? 1 : 0;
  fuzz_run([&] {
    fuzz_load_interface(file.c_str(), bstore, graphmode);
    for (int w = 0; w < InfState.numwindows; w++) drawwindow(w);
    for (int p = 0; p < InfState.numpopups; p++) {
      createpopupmenu(p);
      removepopup();
    }
  });
  fuzz_free_interface();
  return 0;
}
