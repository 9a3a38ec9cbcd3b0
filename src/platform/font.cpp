// The two 12-pixel "Helvetica" bitmap fonts: helvR08 (SMALL) and helvB08
// (LARGE, bold), as the glyph table font_table.cpp, expanded once into 256
// Latin-1 glyphs each.

#include <cstring>

#include "platform/font_table.h"
#include "platform/glyphs.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int NUM_GLYPHS = 256;

struct FontCache {
  int ascent;                   // pixels above the baseline
  VLPglyph glyphs[NUM_GLYPHS];  // Latin-1 byte -> glyph
};

FontCache gFonts[2];
bool gLoaded = false;
int gCurFont = SMALL;  // last value given to VLsetfont
int gSelected = 0;     // index into gFonts of the selected font

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void expand(const VLPglyph_box& box, VLPglyph* g) {
  std::memset(g, 0, sizeof *g);
  g->advance = box.advance;
  g->left = box.left;
  g->top = box.top;
  g->width = (int16_t)(box.width < VLP_GLYPH_MAX_W ? box.width : VLP_GLYPH_MAX_W);
  g->rows = (int16_t)(box.rows < VLP_GLYPH_MAX_H ? box.rows : VLP_GLYPH_MAX_H);
  for (int r = 0; r < g->rows; r++) {
    uint32_t row = VLPfont_rows[box.first_row + r];
    for (int c = 0; c < g->width; c++) g->ink[r][c] = (row >> c) & 1;
  }
}

}  // namespace

void VLPfont_load() {
  if (gLoaded) return;
  for (int f = 0; f < 2; f++) {
    gFonts[f].ascent = VLPfont_tables[f].ascent;
    for (int c = 0; c < NUM_GLYPHS; c++) expand(VLPfont_tables[f].glyphs[c], &gFonts[f].glyphs[c]);
  }
  gLoaded = true;
}

const VLPglyph* VLPfont_glyph(unsigned char c) {
  VLPfont_load();
  return &gFonts[gSelected].glyphs[c];
}

// ---------------------------------------------------------------------------
// Font operations
// ---------------------------------------------------------------------------

void VLsetfont(int i) {
  gCurFont = i;
  if (i == SMALL) gSelected = 0;
  else if (i == LARGE)
    gSelected = 1;
}

int VLPgetfont() { return gCurFont; }

int VLtextheight(const char*) {
  VLPfont_load();
  return gCurFont == SMALL ? gFonts[0].ascent : gFonts[1].ascent;
}

int VLtextwidth(const char* s) {
  if (s == nullptr) return 0;
  int w = 0;
  for (const unsigned char* p = (const unsigned char*)s; *p; p++) w += VLPfont_glyph(*p)->advance;
  return w;
}
