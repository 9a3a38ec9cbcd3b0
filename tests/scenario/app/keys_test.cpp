// The keyboard and the window's close button: each key does what a click on
// the screen does, so both roads end on the same screen and the same file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenario.h"

namespace {

const Layout& L = shipped_layout();

struct Case {
  const char* what;
  std::function<void(Script&)> start, by_key, by_mouse;
};

void seventies(Script& s) { s.close_intro().decade(2); }
void pick_open(Script& s) {
  seventies(s);
  s.click(L.button("controls", "getvars"));
  const Rect area = L.button_rect("picklist", "pickrect");
  s.click({area.x + area.w / 2, area.y + L.field("picklab").h / 2});
}

}  // namespace

TEST(Keys, EachKeyDoesWhatItsClickDoes) {
  const Point beside = {320, 200};
  const Case cases[] = {
      {"Esc closes the introduction", [](Script&) {}, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.close_intro(); }},
      {"F1 opens the help on the controls", seventies, [](Script& s) { s.key("f1"); },
       [](Script& s) { s.menu("controls", "helpbtn", "help", "h3"); }},
      {"Esc closes the help", [](Script& s) { seventies(s); s.key("f1"); }, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.click(L.button("help", "helpdone")); }},
      {"Esc closes a menu", [](Script& s) { seventies(s); s.click(L.button("controls", "filebtn")); },
       [](Script& s) { s.key("esc"); }, [&](Script& s) { s.click(beside); }},
      {"Enter presses Done", pick_open, [](Script& s) { s.key("enter"); },
       [](Script& s) { s.click(L.button("picklist", "done")); }},
      {"Esc presses Cancel", pick_open, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.click(L.button("picklist", "cancel")); }},
      {"Left steps the decade back", seventies, [](Script& s) { s.key("left"); },
       [](Script& s) { s.click(L.button("controls", "decdec")); }},
      {"Right steps the decade on", seventies, [](Script& s) { s.key("right"); },
       [](Script& s) { s.click(L.button("controls", "incdec")); }},
      {"Esc cancels the picture dialog", [](Script& s) { seventies(s); s.menu("controls", "filebtn", "quit", "q2"); },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("dump", "canceldump")); }},
      {"Enter presses OK on an alert",
       [](Script& s) { seventies(s); s.menu("controls", "filebtn", "quit", "q1").click(slot_row(1)); },
       [](Script& s) { s.key("enter"); }, [](Script& s) { s.click(L.button("alert", "okay")); }},
      {"Esc cancels the slot dialog", [](Script& s) { seventies(s); s.menu("controls", "filebtn", "quit", "q3"); },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("simfiles", "slotscancel")); }},
      {"Enter in the slot dialog chooses nothing",
       [](Script& s) { seventies(s); s.menu("controls", "filebtn", "quit", "q1"); },
       [](Script& s) { s.key("enter").key("esc"); }, [](Script& s) { s.click(L.button("simfiles", "slotscancel")); }},
      {"Enter replaces, Esc keeps a used slot",
       [](Script& s) {
         seventies(s);
         s.save(1).save(2).menu("controls", "filebtn", "quit", "q1").click(slot_row(1));
       },
       [](Script& s) {
         s.key("enter").key("enter").menu("controls", "filebtn", "quit", "q1").click(slot_row(2)).key("esc").key("esc");
       },
       [](Script& s) {
         s.click(L.button("simask", "askyes")).click(L.button("alert", "okay"));
         s.menu("controls", "filebtn", "quit", "q1").click(slot_row(2));
         s.click(L.button("simask", "askno")).click(L.button("simfiles", "slotscancel"));
       }},
      {"Esc closes the experiments", [](Script& s) { seventies(s); s.menu("controls", "filebtn", "quit", "q5"); },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("experiments", "expclose")); }},
      {"the close button asks as File, Quit does", seventies, [](Script& s) { s.line("close").tick(); },
       [](Script& s) { s.menu("controls", "filebtn", "quit", "q4"); }},
      {"Esc cancels the quit question", [](Script& s) { seventies(s); s.line("close").tick(); },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("quit", "cancelquit")); }},
      {"the quit question over the help leaves the help as it was",
       [](Script& s) { seventies(s); s.key("f1"); }, [](Script& s) { s.line("close").tick().key("esc"); },
       [](Script&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder keyed, clicked;
    Script k, m;
    c.start(k);
    c.start(m);
    c.by_key(k);
    c.by_mouse(m);
    k.tick().shot("end.png").save();
    m.tick().shot("end.png").save();
    const RunResult rk = keyed.run(k), rm = clicked.run(m);
    ASSERT_EQ(rk.status, 0) << rk.err;
    ASSERT_EQ(rm.status, 0) << rm.err;
    EXPECT_EQ(rk.bells(), rm.bells());
    EXPECT_TRUE(same_bytes(read_file(keyed.file("end.png")), read_file(clicked.file("end.png"))));
    EXPECT_TRUE(same_bytes(read_file(keyed.file("md_000.sav")), read_file(clicked.file("md_000.sav"))));
  }
}

// Keys that have nothing to do under a dialog leave it alone; Enter on the
// quit question quits, as its Quit button does.
TEST(Keys, DialogsKeepTheirKeysAndEnterQuits) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).key("f1").shot("help.png");
  s.key("left").key("right").key("f1").shot("still.png");
  s.key("esc").line("close").tick().line("close").tick().shot("asked.png");
  s.key("enter").shot("never.png");
  const RunResult r = f.run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(same_bytes(read_file(f.file("still.png")), read_file(f.file("help.png"))));
  EXPECT_NE(read_png(f.file("asked.png")).crop(L.window("quit")), read_png(f.file("help.png")).crop(L.window("quit")));
  EXPECT_FALSE(file_exists(f.file("never.png"))) << "Enter on the quit question did not quit";
}
