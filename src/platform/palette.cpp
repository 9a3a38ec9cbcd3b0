// The palette: the interface palette the loader fills, the palette made from
// it for the window, and the colour each index is shown in.

#include "io/log.h"
#include "platform/backend.h"
#include "platform/platform.h"

// Defined here so that every program linking the platform has it; the
// interface loader fills it from the definition file.
unsigned char Interface_Palette[768];

namespace {

constexpr int MAX_COLORS = 256;

bool madePalette = false;
int gNumColors = 0;           // entries of the current palette
uint32_t gShown[MAX_COLORS];  // 0x00RRGGBB of each entry

uint32_t entry_rgb(const unsigned char* e) {
  uint32_t r = (e[0] * 4u) & 0xFF, g = (e[1] * 4u) & 0xFF, b = (e[2] * 4u) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

}  // namespace

void VLPinit_palette(const unsigned char* pal, int numColors) {
  if (pal == nullptr || numColors <= 0 || numColors > MAX_COLORS) {
    VLelog(-1, "Couldn't allocate palette.\n");
    return;  // not reached
  }
  for (int i = 0; i < MAX_COLORS; i++) gShown[i] = i < numColors ? entry_rgb(pal + 3 * i) : 0;
  gNumColors = numColors;
  madePalette = true;
  VLPsurface_changed = true;
}

uint32_t GetPaletteColor(int col) { return entry_rgb(Interface_Palette + 3 * (col & 0xFF)); }

bool VLPpalette_made() { return madePalette; }

uint32_t VLPdisplay_color(int index) {
  if (!madePalette) return 0;
  index &= 0xFF;
  return gShown[index < gNumColors ? index : 0];
}
