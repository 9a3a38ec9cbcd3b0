// Writes the sessions the browser tests replay, as headless scripts made from
// the names of the shipped interface file: web_scripts FOLDER.
#include <cstdio>
#include <string>

#include "scenario.h"

namespace {

bool write(const std::string& path, const Script& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(s.text().data(), 1, s.text().size(), f) == s.text().size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_scripts FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  const Layout& L = shipped_layout();

  // The road of the seventies with a look at the state map, a help page, then a save.
  Script road;
  road.shot("intro.png").close_intro().decade(2).shot("decade.png").pick({3, 5, 9}).shot("picked.png");
  road.drag_target(0, road_target_place()).drag_importance(1, road_importance_place()).shot("dragged.png");
  road.click(L.button("controls", "state")).tick(5).shot("state.png");
  road.click(L.button("controls", "county")).tick(5);
  road.run_model().shot("run.png");
  road.menu("controls", "helpbtn", "help", "h3").shot("help.png").close_intro();
  road.menu("controls", "filebtn", "quit", "q1").shot("slots.png").click(slot_row(0)).shot("savealert.png");
  road.click(L.button("alert", "okay")).shot("saved.png");

  // The benchmark's halves of the road: up to the run, and the run.
  Script torun;
  torun.close_intro().decade(2).pick({3, 5, 9});
  torun.drag_target(0, road_target_place()).drag_importance(1, road_importance_place());
  Script run;
  run.run_model();

  // A later visit: the saved simulation loaded again.
  Script reload;
  reload.close_intro().load(0).tick(5).shot("loaded.png");

  // A screen picture in the configured format (PNG), then one in GIF chosen
  // in the dialog, then the places exported as CSV.
  Script picture;
  picture.close_intro().decade(2).shot("beforepicture.png").menu("controls", "filebtn", "quit", "q2");
  picture.click(L.button("dump", "savedump")).tick(5).shot("picturealert.png").click(L.button("alert", "okay"));
  picture.shot("pictured.png").menu("controls", "filebtn", "quit", "q2").click(L.button("dump", "format"));
  picture.click(L.menu_item("gfformat", "f3")).click(L.button("dump", "savedump")).tick(5);
  picture.click(L.button("alert", "okay")).menu("controls", "filebtn", "quit", "q6").tick(5).shot("exported.png");
  picture.click(L.button("alert", "okay"));

  // The keyboard: Esc closes the introduction, F1 opens the help on the
  // controls and Esc closes it, the arrows step the decade.
  Script keys;
  keys.key("esc").decade(2).key("f1").shot("keyhelp.png").key("esc").shot("keyclosed.png");
  keys.key("left").tick(5).shot("keyleft.png").key("right").tick(5).shot("keyright.png");

  // Control-Q from the main screen, and Quit from the File menu.
  Script quit;
  quit.close_intro().shot("beforequit.png");
  quit.key("ctrl-q");
  Script quitmenu;
  quitmenu.close_intro().menu("controls", "filebtn", "quit", "q4").shot("askquit.png");
  quitmenu.click(L.button("quit", "doquit"));

  // A second page's saves: another slot, then the first page's slot again.
  Script slot1;
  slot1.close_intro().decade(1).save(1).shot("slot1.png");
  Script again0;
  again0.decade(3).save(0, true).shot("again0.png");
  Script both;  // the two in one program, for the desktop's reference
  both.line(slot1.text() + again0.text());

  // An upload: into the empty slot 0, a damaged file refused, slot 0
  // replaced after the question, the slot loaded.
  Script intro;
  intro.close_intro();
  Script take0;
  take0.click(slot_row(0)).click(L.button("alert", "okay"));
  Script refused;
  refused.shot("refused.png").click(L.button("alert", "okay"));
  Script take0again;
  take0again.click(slot_row(0))
      .shot("takeask.png")
      .click(L.button("simask", "askyes"))
      .click(L.button("alert", "okay"));
  Script loadonly0;
  loadonly0.load(0).tick(5).shot("loaded.png");

  bool ok = write(dir + "/intro.script", intro) && write(dir + "/take0.script", take0) &&
            write(dir + "/refused.script", refused) && write(dir + "/take0again.script", take0again) &&
            write(dir + "/loadonly0.script", loadonly0) && write(dir + "/slot1.script", slot1) &&
            write(dir + "/again0.script", again0) && write(dir + "/slot1again0.script", both) &&
            write(dir + "/road.script", road) && write(dir + "/reload.script", reload) &&
            write(dir + "/picture.script", picture) && write(dir + "/quit.script", quit) &&
            write(dir + "/quitmenu.script", quitmenu) && write(dir + "/keys.script", keys) &&
            write(dir + "/torun.script", torun) && write(dir + "/run.script", run);
  if (!ok) std::fprintf(stderr, "web_scripts: cannot write the scripts in %s\n", dir.c_str());
  return ok ? 0 : 1;
}
