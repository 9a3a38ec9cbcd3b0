// The two 12-pixel "Helvetica" bitmap fonts: helvR08 (SMALL) and helvB08
// (LARGE, bold), embedded at build time, read once through FreeType and kept
// as 256 Latin-1 glyphs each.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "io/log.h"
#include "platform/glyphs.h"
#include "platform/platform.h"

extern const unsigned char VLPfont_small_pcf[];
extern const unsigned long VLPfont_small_pcf_size;
extern const unsigned char VLPfont_large_pcf[];
extern const unsigned long VLPfont_large_pcf_size;

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

namespace {

constexpr int NUM_GLYPHS = 256;

struct FontCache {
  const char* name;            // for messages
  const unsigned char* data;   // embedded .pcf.gz
  const unsigned long* size;
  int ascent;                  // pixels above the baseline
  VLPglyph glyphs[NUM_GLYPHS];  // Latin-1 byte -> glyph
};

FontCache gFonts[2] = {
    {"helvR08", VLPfont_small_pcf, &VLPfont_small_pcf_size, 0, {}},
    {"helvB08", VLPfont_large_pcf, &VLPfont_large_pcf_size, 0, {}},
};
bool gLoaded = false;
int gCurFont = SMALL;      // last value given to VLsetfont
int gSelected = 0;         // index into gFonts of the selected font

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

void cache_glyph(FT_Face face, unsigned long code, VLPglyph* g) {
  std::memset(g, 0, sizeof *g);
  FT_UInt index = FT_Get_Char_Index(face, code);  // 0: the font's default glyph
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  g->advance = (int16_t)(slot->advance.x >> 6);
  g->left = (int16_t)slot->bitmap_left;
  g->top = (int16_t)slot->bitmap_top;
  g->width = (int16_t)(bm.width < (unsigned)VLP_GLYPH_MAX_W ? bm.width : VLP_GLYPH_MAX_W);
  g->rows = (int16_t)(bm.rows < (unsigned)VLP_GLYPH_MAX_H ? bm.rows : VLP_GLYPH_MAX_H);
  for (int r = 0; r < g->rows; r++) {
    const unsigned char* line = bm.buffer + r * bm.pitch;
    for (int c = 0; c < g->width; c++) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        g->ink[r][c] = (line[c >> 3] >> (7 - (c & 7))) & 1;
      else
        g->ink[r][c] = line[c] >= 128;
    }
  }
}

bool load_font(FT_Library lib, FontCache* f) {
  FT_Face face;
  if (FT_New_Memory_Face(lib, f->data, (FT_Long)*f->size, 0, &face) != 0) return false;
  // A bitmap font has fixed strikes only; the first is its one size.
  bool ok = face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0;
  if (ok) {
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // Latin-1 bytes are its first 256 code points
    f->ascent = (int)(face->size->metrics.ascender >> 6);
    for (int c = 0; c < NUM_GLYPHS; c++) cache_glyph(face, (unsigned long)c, &f->glyphs[c]);
  }
  FT_Done_Face(face);
  return ok;
}

}  // namespace

void VLPfont_load() {
  if (gLoaded) return;
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) VLelog(-1, "Can't start the font library.\n");
  for (FontCache& f : gFonts) {
    if (!load_font(lib, &f)) {
      FT_Done_FreeType(lib);
      VLelog(-1, "Can't load font %s.\n", f.name);
    }
  }
  FT_Done_FreeType(lib);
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
  else if (i == LARGE) gSelected = 1;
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
