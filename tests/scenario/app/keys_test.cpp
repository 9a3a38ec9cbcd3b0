// The keyboard and the window's close button: each key does what a click on
// the screen does, so both roads end on the same screen and the same file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenario.h"

namespace {

// Drives the program through recorded scripts and judges it by what it leaves behind: screen
// pictures, save files, bell counts and exit status. Steps are gathered in a Script, then played
// by a RunFolder, and the files are read only after that run. Two of the tests play a pair of
// scripts from the same starting point and demand byte-equal results, while the other checks
// pictures taken along one script. Click positions are mostly looked up by name in the shipped
// layout, so they follow a button that moves.
const Layout& L = shipped_layout();

// start brings both scripts to the same screen. by_key and by_mouse may differ in length, since
// only the end state, the save and the bells are compared.
struct Case {
  const char* what;
  std::function<void(Script&)> start, by_key, by_mouse;
};

// Decades count from the 1950s, so 2 is the 1970s.
void seventies(Script& s) { s.close_intro().decade(2); }
void pick_open(Script& s) {
  seventies(s);
  s.click(L.button("controls", "getvars"));
  const Rect area = L.button_rect("picklist", "pickrect");
  // Half a row below the top of the list is the middle of its first row. The list is left open
  // with that row clicked, so Done and Cancel have a choice to keep or drop.
  s.click({area.x + area.w / 2, area.y + L.field("picklab").h / 2});
}

// Ends with the alert still open, so the caller has to answer it.
void picture_alert(Script& s) {
  seventies(s);
  s.menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "savedump"));
}

}  // namespace

TEST(Keys, EachKeyDoesWhatItsClickDoes) {
  // A click here must do no more than dismiss the menu. If it also changed something underneath,
  // the mouse run would no longer match the Esc run.
  const Point beside = {320, 200};
  const Case cases[] = {
      {"Esc closes the introduction", [](Script&) {}, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.close_intro(); }},
      {"F1 opens the help on the controls", seventies, [](Script& s) { s.key("f1"); },
       [](Script& s) { s.menu("controls", "helpbtn", "help", "h3"); }},
      {"Esc closes the help",
       [](Script& s) {
         seventies(s);
         s.key("f1");
       },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("help", "helpdone")); }},
      {"Esc closes a menu",
       [](Script& s) {
         seventies(s);
         s.click(L.button("controls", "filebtn"));
       },
       [](Script& s) { s.key("esc"); }, [&](Script& s) { s.click(beside); }},
      {"Enter presses Done", pick_open, [](Script& s) { s.key("enter"); },
       [](Script& s) { s.click(L.button("picklist", "done")); }},
      {"Esc presses Cancel", pick_open, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.click(L.button("picklist", "cancel")); }},
      {"Left steps the decade back", seventies, [](Script& s) { s.key("left"); },
       [](Script& s) { s.click(L.button("controls", "decdec")); }},
      {"Right steps the decade on", seventies, [](Script& s) { s.key("right"); },
       [](Script& s) { s.click(L.button("controls", "incdec")); }},
      {"Esc cancels the picture dialog",
       [](Script& s) {
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q2");
       },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("dump", "canceldump")); }},
      {"Enter presses OK on an alert",
       [](Script& s) {
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q1").click(slot_row(1));
       },
       [](Script& s) { s.key("enter"); }, [](Script& s) { s.click(L.button("alert", "okay")); }},
      {"Esc cancels the slot dialog",
       [](Script& s) {
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q3");
       },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("simfiles", "slotscancel")); }},
      {"Enter in the slot dialog chooses nothing",
       [](Script& s) {
         // The key run presses Enter and then Esc, the mouse run only Cancel. They can match only
         // if Enter left no trace, not even a bell.
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q1");
       },
       [](Script& s) { s.key("enter").key("esc"); }, [](Script& s) { s.click(L.button("simfiles", "slotscancel")); }},
      {"Enter replaces, Esc keeps a used slot",
       [](Script& s) {
         seventies(s);
         // Slots 1 and 2 are filled first so that clicking their rows raises the replace question.
         // Slot 0 stays free for the save that ends each run.
         s.save(1).save(2).menu("controls", "filebtn", "quit", "q1").click(slot_row(1));
       },
       [](Script& s) {
         // The first Enter answers the question and the second closes the alert that follows. For
         // slot 2 the first Esc declines, which leads back to the slot list, and the second closes
         // that list.
         s.key("enter").key("enter").menu("controls", "filebtn", "quit", "q1").click(slot_row(2)).key("esc").key("esc");
       },
       [](Script& s) {
         s.click(L.button("simask", "askyes")).click(L.button("alert", "okay"));
         s.menu("controls", "filebtn", "quit", "q1").click(slot_row(2));
         s.click(L.button("simask", "askno")).click(L.button("simfiles", "slotscancel"));
       }},
      {"Esc closes the experiments",
       [](Script& s) {
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q5");
       },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("experiments", "expclose")); }},
      {"the close button asks as File, Quit does", seventies, [](Script& s) { s.line("close").tick(); },
       [](Script& s) { s.menu("controls", "filebtn", "quit", "q4"); }},
      {"Esc cancels the quit question",
       [](Script& s) {
         seventies(s);
         s.line("close").tick();
       },
       [](Script& s) { s.key("esc"); }, [](Script& s) { s.click(L.button("quit", "cancelquit")); }},
      {"the quit question over the help leaves the help as it was",
       [](Script& s) {
         seventies(s);
         // The mouse side does nothing more, so the help must still be open at the end. An Esc
         // that reached the help instead of the question would show as a different picture.
         s.key("f1");
       },
       [](Script& s) { s.line("close").tick().key("esc"); }, [](Script&) {}},
      {"Enter presses OK on the picture's alert", picture_alert, [](Script& s) { s.key("enter"); },
       [](Script& s) { s.click(L.button("alert", "okay")); }},
      {"Esc closes the picture's alert", picture_alert, [](Script& s) { s.key("esc"); },
       [](Script& s) { s.click(L.button("alert", "okay")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both runs write end.png and md_000.sav, so sharing a folder would let the second overwrite
    // the first.
    RunFolder keyed, clicked;
    Script k, m;
    c.start(k);
    c.start(m);
    c.by_key(k);
    c.by_mouse(m);
    // The picture comes before the save, so it shows what the key did and not the traces of
    // saving.
    k.tick().shot("end.png").save();
    m.tick().shot("end.png").save();
    const RunResult rk = keyed.run(k), rm = clicked.run(m);
    // A failed run ends the whole test here, because comparing its files would mean nothing.
    ASSERT_EQ(rk.status, 0) << rk.err;
    ASSERT_EQ(rm.status, 0) << rm.err;
    EXPECT_EQ(rk.bells(), rm.bells());
    EXPECT_TRUE(same_bytes(read_file(keyed.file("end.png")), read_file(clicked.file("end.png"))));
    // The save holds state the picture may not show, such as the chosen statistics.
    EXPECT_TRUE(same_bytes(read_file(keyed.file("md_000.sav")), read_file(clicked.file("md_000.sav"))));
  }
}

// Keys that have nothing to do under a dialog leave it alone; Enter on the
// quit question quits, as its Quit button does.
TEST(Keys, DialogsKeepTheirKeysAndEnterQuits) {
  RunFolder f;
  Script s;
  s.close_intro().decade(2).key("f1").shot("help.png");
  // Left on the first help page finds no page before it; F1 over a dialog does nothing.
  s.key("left").key("f1").shot("still.png");
  // Esc puts the help away first. The second close arrives while the question is already up.
  s.key("esc").line("close").tick().line("close").tick().shot("asked.png");
  // This picture can be written only if the program outlives Enter, so its absence is the proof of
  // quitting.
  s.key("enter").shot("never.png");
  const RunResult r = f.run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(same_bytes(read_file(f.file("still.png")), read_file(f.file("help.png"))));
  EXPECT_NE(read_png(f.file("asked.png")).crop(L.window("quit")), read_png(f.file("help.png")).crop(L.window("quit")));
  EXPECT_FALSE(file_exists(f.file("never.png"))) << "Enter on the quit question did not quit";
}

// The close button over any dialog, an alert or a question asks, and the
// answer Cancel leaves the dialog exactly as it was, its hint and the busy
// decade field too; its buttons then do what they do without the question.
TEST(Keys, TheQuitQuestionOverAnyDialogLeavesItAsItWas) {
  struct Opened {
    const char* what;
    std::function<void(Script&)> start, finish;
  };
  // The argument is evaluated first, so in ok(s.click(...)) the inner click is recorded before the
  // press on OK.
  auto ok = [](Script& s) { s.click(L.button("alert", "okay")); };
  const Opened cases[] = {
      {"the slots",
       [](Script& s) {
         // The assignment replaces the whole script, so it has to come before any other step.
         s = road_of_the_seventies();
         s.menu("controls", "filebtn", "quit", "q1");
       },
       [&](Script& s) { ok(s.click(slot_row(1))); }},
      {"the experiments",
       [](Script& s) {
         s = road_of_the_seventies();
         s.menu("controls", "filebtn", "quit", "q5");
       },
       [](Script& s) {
         s.click({320, 100});
       }},
      {"the picture dialog",
       [](Script& s) {
         seventies(s);
         s.menu("controls", "filebtn", "quit", "q2");
       },
       [&](Script& s) { ok(s.click(L.button("dump", "savedump"))); }},
      {"the picture's alert", picture_alert, ok},
      {"the alert after a save",
       [](Script& s) {
         s = road_of_the_seventies();
         s.menu("controls", "filebtn", "quit", "q1").click(slot_row(0));
       },
       ok},
      {"the question before replacing a slot",
       [](Script& s) {
         s = road_of_the_seventies();
         // With slot 0 already used, the same click that saved at once in the case above now
         // raises the question.
         s.save(0).menu("controls", "filebtn", "quit", "q1").click(slot_row(0));
       },
       [&](Script& s) { ok(s.click(L.button("simask", "askyes"))); }},
  };
  for (const Opened& c : cases) {
    SCOPED_TRACE(c.what);
    // s takes the detour through the quit question; p does the same work without it and serves as
    // the yardstick.
    RunFolder f, plain;
    Script s, p;
    c.start(s);
    c.start(p);
    s.tick().shot("before.png").line("close").tick().shot("asked.png");
    s.click(L.button("quit", "cancelquit")).tick().shot("after.png");
    c.finish(s);
    c.finish(p);
    s.tick().shot("end.png");
    p.tick().shot("end.png");
    const RunResult r = f.run(s), rp = plain.run(p);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(rp.status, 0) << rp.err;
    // Without this check, a close button that did nothing would pass, as before and after would
    // match anyway.
    EXPECT_NE(read_png(f.file("asked.png")).crop(L.window("quit")),
              read_png(f.file("before.png")).crop(L.window("quit")))
        << "no question";
    EXPECT_TRUE(same_bytes(read_file(f.file("after.png")), read_file(f.file("before.png"))));
    EXPECT_EQ(r.bells(), rp.bells());
    EXPECT_TRUE(same_bytes(read_file(f.file("end.png")), read_file(plain.file("end.png"))))
        << "the dialog's buttons after";
  }
}
