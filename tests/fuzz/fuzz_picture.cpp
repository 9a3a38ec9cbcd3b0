// Fuzz target: map pictures. One input is one picture file, loaded as the
// program loads a map (a block of the file's size less the 8 header bytes,
// then VLinitpic). A picture that loads is decoded on every row with
// VLgetpixel, from the left edge and from the middle, and drawn into the
// root window of the test interface at two scales; the same file is read
// straight from disk with the file-picture readers.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "harness.h"
#include "interface.h"
#include "io/picture.h"
#include "io/reader.h"
#include "ui/picture_draw.h"
#include "ui/public.h"
#include "ui/records.h"

namespace {

unsigned char colour_of(uint16_t code, int, int, int) { return (unsigned char)(code % 16); }
unsigned char file_colour_of(uint16_t code) { return (unsigned char)(code % 16); }

void decode_rows(const VLPicture& pic) {
  const int cols = pic.cols;
  std::unique_ptr<uint16_t[]> buff(new uint16_t[cols + 1]);
  for (int y = 0; y < pic.rows; y++) {
    VLgetpixel(&pic, 0, y, buff.get(), cols);
    VLgetpixel(&pic, cols / 2, y, buff.get(), cols + 1);
  }
  VLgetpixel(&pic, 0, pic.rows, buff.get(), 1);  // below the picture
}

void read_from_file(FILE* fp) {
  int rows = 0, cols = 0;
  VLgetfilepictspecs(fp, &rows, &cols);
  uint16_t buff[VLP_WIDTH];
  const int ys[] = {0, rows / 2, rows - 1};
  for (int y : ys) VLgetfilepixel(fp, 0, y, buff, VLP_WIDTH);
  VLsetcurrentnamedwindow("root");
  VLwdrawfilepict(fp, 0, 0, VLP_WIDTH, VLP_HEIGHT, 0, 0, file_colour_of);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_setup();
  const std::string inf = std::string(fuzz_source_dir()) + "/tests/fixtures/ui/test.inf";
  if (fuzz_run([&] { fuzz_load_interface(inf.c_str(), 0, 16); }) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = fuzz_write("fuzz.pic", data, size);
  fuzz_run([&] {
    FILE* fp = VLopen(file.c_str(), "rb");
    if (fp == nullptr) std::abort();
    long size8 = VLfilesize(fp) - 8;
    std::unique_ptr<unsigned char[]> mem(new unsigned char[size8 > 0 ? size8 : 1]);
    VLPicture pic;
    if (VLinitpic(fp, &pic, mem.get())) {
      decode_rows(pic);
      VLsetcurrentnamedwindow("root");
      VLwdrawpict(&pic, 0, 0, VLP_WIDTH, VLP_HEIGHT, 0, 0, 1, colour_of);
      VLwdrawpict(&pic, 0, 0, VLP_WIDTH, VLP_HEIGHT, pic.cols / 3, pic.rows / 3, 2, colour_of);
    }
    read_from_file(fp);
    std::fclose(fp);
  });
  return 0;
}
