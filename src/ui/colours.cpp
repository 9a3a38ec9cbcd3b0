// Colour names, aliases and the default palette; special characters of
// button labels.
#include <cstring>

#include "io/log.h"
#include "ui/colours.h"
#include "ui/public.h"

// [SECTION] Default colours
const char* const Std_Colorlist[VL_NUM_STD_COLORS + 1] = {"black", "white", nullptr};
const char* const Dflt_Colorlist[VL_NUM_DFLT_COLORS + 1] = {"dgray", "mgray", "lgray", "bluegray",
                                                            "lblue", "peach", nullptr};
const unsigned char dflt_rgb[3 * (VL_NUM_STD_COLORS + VL_NUM_DFLT_COLORS)] = {
    0,  0,  0,   // black
    63, 63, 63,  // white
    50, 45, 45,  // dgray
    30, 30, 55,  // mgray
    53, 53, 53,  // lgray
    0,  50, 50,  // bluegray
    10, 10, 55,  // lblue
    63, 47, 50,  // peach
};

static char* copy_colour_name(const char* name) {
  char* s = str_dup(name);
  if (!s) VLelog(-1, "Out of memory for color |%s|.\n", name);
  return s;
}

void init_default_palette(char** colorlist, unsigned char* palette) {
  int n = 0;
  for (int i = 0; Std_Colorlist[i]; i++) colorlist[n++] = copy_colour_name(Std_Colorlist[i]);
  for (int i = 0; Dflt_Colorlist[i]; i++) colorlist[n++] = copy_colour_name(Dflt_Colorlist[i]);
  colorlist[n] = nullptr;
  currcolor = n;
  std::memcpy(palette, dflt_rgb, sizeof dflt_rgb);
}

// [SECTION] Colour conversion
// Palette index of a colour name, else of the colour an alias names; -1 when
// neither, -2 when an alias names a colour that does not exist.
static int lookup_colour(char** alias, char** acolor, const char* color) {
  int i = VLiselword(color, Colorlist);
  if (i >= 0) return i;
  int a = VLiselword(color, alias);
  if (a < 0) return -1;
  i = VLiselword(acolor[a], Colorlist);
  return i >= 0 ? i : -2;
}

unsigned char convertcolor(char** alias, char** acolor, const char* color) {
  int i = lookup_colour(alias, acolor, color);
  if (i < 0) VLelog(-1, "convertcolor: color alias not found.\n\tAlias = |%s|\n", color ? color : "");
  return static_cast<unsigned char>(i);
}

unsigned char VLconvertcolor(const char* color) {
  int i = lookup_colour(Alias, Acolor, color);
  if (i == -1) return 255;
  if (i == -2) return 15;
  return static_cast<unsigned char>(i);
}

// [SECTION] Button label specials
void resolve_specials(char* string, VLspecialfunc func, void* data) {
  char* p = string;
  while (p && *p) {
    if (*p == '\\') {
      std::memmove(p, p + 1, std::strlen(p + 1) + 1);
      if (!*p) break;
      if (func(*p, data)) {
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);
        if (!*p) break;
      }
    }
    p++;  // the character after an escape is never examined
  }
}

int button_text_specials(char special, void* butt) {
  VLButton* b = static_cast<VLButton*>(butt);
  switch (special) {
    case '<': b->arrow = LEFT_ARROW_SYM; return 1;
    case '>': b->arrow = RIGHT_ARROW_SYM; return 1;
    case '^': b->arrow = UP_ARROW_SYM; return 1;
    case 'v': b->arrow = DOWN_ARROW_SYM; return 1;
    default: return 0;
  }
}
