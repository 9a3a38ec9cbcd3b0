// The grey PostScript picture as a printer shows it: rendered by Ghostscript,
// the five classes of the model map are five distinct greys, darkest for the
// places most people left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "scenario.h"

namespace {

const Layout& L = shipped_layout();

}  // namespace

TEST(GreyPicture, TheFiveClassesAreFiveOrderedGreys) {
  ASSERT_EQ(std::system("command -v gs >/dev/null 2>&1"), 0) << "missing gs (package ghostscript)";
  RunFolder f;
  Script s = road_of_the_seventies();
  s.shot("screen.png");
  s.menu("controls", "filebtn", "quit", "q2").menu("dump", "format", "gfformat", "f2");
  s.click(L.button("dump", "savedump")).click(L.button("alert", "okay"));
  const RunResult r = f.run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(file_exists(f.file("corvenna00.ps")));
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile='" +
                         f.file("grey.png") + "' '" + f.file("corvenna00.ps") + "'";
  ASSERT_EQ(std::system(gs.c_str()), 0) << gs;

  // The page is the screen turned a quarter: screen (x, y) is page (y, 639 - x).
  const Image screen = read_png(f.file("screen.png")), page = read_png(f.file("grey.png"));
  ASSERT_EQ(page.w, 480);
  ASSERT_EQ(page.h, 640);
  const Rect map = L.field_on("map2", "map2");
  uint32_t greys[5] = {};
  for (int k = 0; k < 5; k++) {
    SCOPED_TRACE(k);
    const uint32_t colour = L.colour("class" + std::to_string(k + 1));
    std::map<uint32_t, int> seen;
    int total = 0;
    for (int y = map.y; y < map.y + map.h; y++)
      for (int x = map.x; x < map.x + map.w; x++)
        if (screen.at(x, y) == colour) {
          seen[page.at(y, 639 - x)]++;
          total++;
        }
    ASSERT_GT(total, 100) << "class " << k + 1 << " is not on the model map";
    auto most = seen.begin();
    for (auto it = seen.begin(); it != seen.end(); ++it)
      if (it->second > most->second) most = it;
    EXPECT_GE(most->second, total * 9 / 10) << "the class is not one grey";
    const uint32_t g = most->first;
    EXPECT_TRUE((g >> 16 & 0xff) == (g & 0xff) && (g >> 8 & 0xff) == (g & 0xff)) << std::hex << g;
    greys[k] = g & 0xff;
  }
  for (int k = 1; k < 5; k++) EXPECT_GE((int)greys[k] - (int)greys[k - 1], 0x30) << "classes " << k << " and " << k + 1;
}
