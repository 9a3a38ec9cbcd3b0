// The dump dialog's format menu: item digits select the formats in their own order.
#include <gtest/gtest.h>

#include "app/config.h"
#include "screens/dumpdialog.h"
#include "support.h"
#include "ui/public.h"

TEST(DumpDialog, ItemDigitsSelectFormats) {
  reset_screen_state();
  confirmdump();
  const struct {
    const char* item;
    GraphicsFileType want;
  } cases[] = {{"f0", BMP_16}, {"f1", PS_COLOR}, {"f2", PS_GRAY}, {"f3", GIF_16}};
  for (const auto& c : cases) {
    GraphFileFmt = NO_FILE;
    set_format(c.item);
    EXPECT_EQ(GraphFileFmt, c.want) << c.item;
  }
  GraphFileFmt = PS_GRAY;
  set_format("f7");
  EXPECT_EQ(GraphFileFmt, PS_GRAY);
  set_format("f");
  EXPECT_EQ(GraphFileFmt, PS_GRAY);
  canceldump();
}

TEST(DumpDialog, NoFormatWritesNothing) {
  reset_screen_state();
  confirmdump();
  GraphFileFmt = NO_FILE;
  EXPECT_EQ(dumpscreen(), 0);
  FILE* f = std::fopen("pelnor00.gif", "rb");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
}
