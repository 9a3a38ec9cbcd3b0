// The screen as a PNG made by the browser's own encoder (a canvas): the web
// build has no libpng. The same pixels as the desktop's indexed PNG (each
// palette component times 4), stored as RGBA.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "image/writers.h"
#include "io/log.h"

// clang-format off
// Encodes the w x h RGBA pixels; Module.cvPng holds the file's bytes, or null.
// Resumes from a timer, as the backend's waits do.
EM_JS(void, cv_png_encode, (const unsigned char* rgba, int w, int h), {
  Asyncify.handleSleep(function (wakeUp) {
    const done = function (bytes) {
      Module.cvPng = bytes;
      safeSetTimeout(wakeUp, 0);
    };
    try {
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const ctx = canvas.getContext('2d');
      const img = ctx.createImageData(w, h);
      img.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
      ctx.putImageData(img, 0, 0);
      canvas.toBlob(function (blob) {
        if (!blob) { done(null); return; }
        blob.arrayBuffer().then(function (buf) { done(new Uint8Array(buf)); }, function () { done(null); });
      }, 'image/png');
    } catch (err) {
      done(null);
    }
  });
});

EM_JS(int, cv_png_size, (), {
  return Module.cvPng ? Module.cvPng.length : -1;
});

EM_JS(void, cv_png_take, (unsigned char* out), {
  HEAPU8.set(Module.cvPng, out);
  Module.cvPng = null;
});
// clang-format on

int VLwrite_png(FILE* outfile, const VLdumpsource* src) {
  std::vector<unsigned char> rgba((size_t)DUMP_WIDTH * DUMP_HEIGHT * 4);
  std::vector<unsigned char> row(DUMP_WIDTH);
  for (int y = 0; y < DUMP_HEIGHT; y++) {
    src->getrow(y, row.data());
    unsigned char* out = &rgba[(size_t)y * DUMP_WIDTH * 4];
    for (int x = 0; x < DUMP_WIDTH; x++, out += 4) {
      const unsigned char* c = src->palette + 3 * row[x];
      out[0] = (unsigned char)(c[0] * 4);
      out[1] = (unsigned char)(c[1] * 4);
      out[2] = (unsigned char)(c[2] * 4);
      out[3] = 255;
    }
  }
  cv_png_encode(rgba.data(), DUMP_WIDTH, DUMP_HEIGHT);
  const int size = cv_png_size();
  if (size < 0) {
    VLelog(0, "Error writing PNG file: %s.\n", "the browser could not encode it");
    return 0;
  }
  std::vector<unsigned char> bytes((size_t)size);
  cv_png_take(bytes.data());
  for (int y = 0; y < DUMP_HEIGHT; y++)
    if (src->rowdone) src->rowdone(y);
  if (std::fwrite(bytes.data(), 1, bytes.size(), outfile) != bytes.size() || std::fflush(outfile) != 0) {
    VLelog(0, "Error writing PNG file: %s.\n", "the disk refused the data");
    return 0;
  }
  return 1;
}
