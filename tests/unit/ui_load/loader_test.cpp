// Colour conversion, button label specials and the sizing of the backing stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "harness.h"
#include "ui/colours.h"
#include "ui/records.h"

namespace {

TEST(Colours, NamesAndAliasesIgnoreCase) {
  // "soft" leads to a colour, "soft2" to another alias, "gone" to nothing, and "black" is also the
  // name of a colour.
  load_text(
      "alias(soft LGRAY) alias(soft2 soft) alias(gone nowhere) alias(black white)\n"
      "window(w 0 0 1 1 black white black 1 1 0)");
  struct Case {
    const char* name;
    int index;
  } cases[] = {
      {"lgray", 4},  {"LGray", 4},     {"soft", 4},
      {"SOFT", 4},   {"black", 0},  // a colour is found before an alias of the same spelling
      {"soft2", 15},                // an alias of an alias names no colour
      {"gone", 15},  {"nothing", 255},
  };
  // This conversion does not stop the program: an alias that leads to no colour gives 15, and a
  // name that is neither colour nor alias gives 255.
  for (const Case& c : cases) EXPECT_EQ(VLconvertcolor(c.name), c.index) << c.name;
  EXPECT_EQ(convertcolor(Alias, Acolor, "Soft"), 4);
}

TEST(ColoursDeath, LoadingConversionIsFatal) {
  load_text("window(w 0 0 1 1 black white black 1 1 0)");
  // The form that takes the tables as arguments ends the program on an unknown name, where
  // VLconvertcolor returns 255 for the same one.
  EXPECT_FATAL(convertcolor(Alias, Acolor, "nothing"), "convertcolor: color alias not found.\n\tAlias = |nothing|\n");
}

TEST(Colours, DefaultPalette) {
  char* names[VL_MAX_COLORS + 1] = {};
  unsigned char pal[768] = {};
  // Fills the caller's arrays and sets the global currcolor to the number of colours defined, 8.
  // The names are heap copies that the caller frees.
  init_default_palette(names, pal);
  const char* expected[] = {"black", "white", "dgray", "mgray", "lgray", "bluegray", "lblue", "peach"};
  for (int i = 0; i < 8; i++) EXPECT_STREQ(names[i], expected[i]);
  EXPECT_EQ(names[8], nullptr);
  EXPECT_EQ(currcolor, 8);
  const unsigned char rgb[] = {0,  0,  0,  63, 63, 63, 50, 45, 45, 30, 30, 55,
                               53, 53, 53, 0,  50, 50, 10, 10, 55, 63, 47, 50};
  EXPECT_EQ(std::memcmp(pal, rgb, sizeof rgb), 0);
  // With three bytes a colour, entry 8 starts at byte 24; the zero shows that nothing is written
  // past the eighth colour.
  EXPECT_EQ(pal[24], 0);
  for (int i = 0; i < 8; i++) std::free(names[i]);
}

TEST(Specials, BackslashEscapesAndArrows) {
  // In "\q\^" the first backslash is dropped and q stays as text, then the second pair is removed
  // and sets the up arrow, which leaves "q".
  struct Case {
    const char* label;
    const char* text;
    ArrowSymType arrow;
  } cases[] = {
      {"Next\\>", "Next", RIGHT_ARROW_SYM},
      {"\\<\\>", "\\>", LEFT_ARROW_SYM},  // the character after an accepted special is not examined
      {"\\q\\^", "q", UP_ARROW_SYM},      // a refused character stays as a plain one
      {"a\\v b", "a b", DOWN_ARROW_SYM},
      {"\\^x\\v", "x", DOWN_ARROW_SYM},  // the last special wins
      {"end\\", "end", NO_ARROW_SYM},
      {"\\\\", "\\", NO_ARROW_SYM},
      {"plain @ text", "plain @ text", NO_ARROW_SYM},
      {"", "", NO_ARROW_SYM},
  };
  for (const Case& c : cases) {
    VLButton b{};
    // Set beforehand because a label without an accepted special leaves the arrow alone.
    b.arrow = NO_ARROW_SYM;
    char buf[64];
    // resolve_specials shortens the text in place, so the literal is copied to a writable buffer
    // first.
    std::snprintf(buf, sizeof buf, "%s", c.label);
    resolve_specials(buf, button_text_specials, &b);
    EXPECT_STREQ(buf, c.text) << c.label;
    EXPECT_EQ(b.arrow, c.arrow) << c.label;
  }
}

// [SECTION] Backing stores

const char* const Stores =
    "popup(m 0 0 black white black black 0) plabel(a 1 noop |A|) plabel(b -1 noop |Bbbbbbbbbbbbbbbbbbbb|)\n"
    "popup(n 0 0 black white black black 1) plabel(c 1 noop |C|)\n"
    "window(a 0 0 100 50 black white black 1 1 2)\n"
    "window(b 0 0 80 90 black white black 1 1 2)\n"
    "window(c 0 0 30 30 black white black 1 1 0)\n"
    "window(d 0 0 70 20 black white black 1 1 5)\n";

unsigned int store_size(int n) { return InfState.backingstore[n].bsize; }

TEST(BackingStores, SizedFromMenusAndWindows) {
  load_text(Stores, 1);
  EXPECT_EQ(InfState.winbstore, 1);
  // Menu widths depend on the text, so they are taken from the loaded menus. Store 1 serves both
  // menus and needs the greater width and the greater height, which may come from different menus.
  const int menu_wd = std::max(Popups[0].wd, Popups[1].wd);
  // Menu m has two items, 15 * 2 + 7 = 37, against 15 + 7 = 22 for menu n, so m sets the height.
  EXPECT_EQ(InfState.backingstore[1].bstoreht, 15 * 2 + 7);  // invisible items count too
  EXPECT_EQ(store_size(1), static_cast<unsigned int>(menu_wd * 37));
  // Windows a (100 by 50) and b (80 by 90) share store 2. Width and height are maximised
  // separately, so it gets 9000, more than the 5000 or 7200 either needs.
  EXPECT_EQ(store_size(2), 100u * 90u);  // windows sharing a store share the maximum
  // No window names store 3, so it stays empty.
  EXPECT_EQ(store_size(3), 0u);
  EXPECT_EQ(store_size(5), 70u * 20u);
  for (int n = 1; n <= 5; n++) EXPECT_EQ(InfState.backingstore[n].inuse, 0);
}

TEST(BackingStores, WithoutBackingStoreOnlyTheMenuStore) {
  // Window e asks for store 6, which is fatal with backing store on; here it loads, because the
  // windows' store numbers are not used.
  load_text(std::string(Stores) + "window(e 0 0 10 10 black white black 1 1 6)\n", 0);
  EXPECT_EQ(InfState.winbstore, 0);
  EXPECT_GT(store_size(1), 0u);
  EXPECT_EQ(store_size(2), 0u);
  EXPECT_EQ(store_size(5), 0u);
}

TEST(BackingStoresDeath, StoreNumberOutOfRange) {
  // 6 and -1 lie just past the highest store, 5, and below 0, which window c uses without getting
  // a store.
  EXPECT_FATAL(load_text("window(e 0 0 10 10 black white black 1 1 6)", 1), "Error:  can't have bstore # 6");
  EXPECT_FATAL(load_text("window(e 0 0 10 10 black white black 1 1 -1)", 1), "Error:  can't have bstore # -1");
}

TEST(Loading, GraphicsMode) {
  load_text("window(w 0 0 1 1 black white black 1 1 0)", 0, 256);
  EXPECT_EQ(GraphicsMode, 256);
  load_text("window(w 0 0 1 1 black white black 1 1 0)", 0, 17);
  // An unsupported mode such as 17 falls back to 16 colours.
  EXPECT_EQ(GraphicsMode, 16);
}

TEST(Loading, CarriageReturnLineEnds) {
  // The pairs stand between statements and also inside the brackets of label, where they must act
  // as plain space.
  load_text("window(w 0 0 1 1 black white black 1 1 0)\r\nmsg(m |Text|)\r\nlabel(1 2 black |L|\r\n)");
  EXPECT_STREQ(InfState.msgs[0].text, "Text");
  EXPECT_STREQ(Win[0].graphics[0].text, "L");
}

}  // namespace
