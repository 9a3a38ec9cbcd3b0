// Statements of the interface definition language: what each stores, its
// defaults, warnings, limits and fatal messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "harness.h"
#include "platform/platform.h"
#include "support/cases.h"
#include "ui/colours.h"
#include "ui/public.h"
#include "ui/records.h"

namespace {

const char* const OneWindow = "window(root 0 0 640 480 black white black 1 1 0)\n";

// Gives each copy its own line ending, so the count n also moves the line number. The limit tests
// build their input here, once at a limit and once just over it.
std::string repeat(const std::string& stmt, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += stmt + "\n";
  return s;
}

// The index is passed twice, so fmt may hold one or two %d; printf ignores an argument left over.
// With "(c%d %d 1 2)" and i = 3 the line is "(c3 3 1 2)". A line is cut at 199 characters, the
// room in buf.
std::string numbered(const char* fmt, int n) {
  std::string s;
  char buf[200];
  for (int i = 0; i < n; i++) {
    std::snprintf(buf, sizeof buf, fmt, i, i);
    s += buf;
    s += "\n";
  }
  return s;
}

// getname searches by name through an array of records given its base, record size and count, so
// the same call serves windows, buttons and popups. The last word only says what kind of thing is
// sought, for the message when nothing matches.
int win(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }
// Button names are looked up inside one window's own array, so the window has to be found first.
// Drag areas are found this way too, as the slider checks below rely on.
const VLButton& button(const char* w, const char* b) {
  const VLWindow& wr = Win[win(w)];
  return wr.wb[getname(wr.wb, sizeof(VLButton), wr.numbuttons, b, "button")];
}
const Popupmenu& popup(const char* name) {
  return Popups[getname(Popups, sizeof(Popupmenu), InfState.numpopups, name, "popup")];
}

// [SECTION] The shared fixture

TEST(Fixture, EveryStatementForm) {
  // The rest of this test reads the global records this load fills. The numeric indexes below
  // therefore depend on the contents of the fixture file, and adding a statement there can shift
  // them.
  load(fixture_path());
  EXPECT_EQ(InfState.numwindows, 6);
  EXPECT_EQ(InfState.numpopups, 2);
  EXPECT_EQ(InfState.nummsgs, 7);
  EXPECT_EQ(InfState.numfields, 3);
  EXPECT_EQ(InfState.numfuncs, 2);

  const VLWindow& root = Win[win("Root")];
  EXPECT_EQ(root.wd, 640);
  EXPECT_EQ(root.bordersize, 2);
  EXPECT_EQ(root.active, 1);
  EXPECT_EQ(root.bgcolor, 4);      // lgray
  EXPECT_EQ(root.bordercolor, 2);  // dgray
  EXPECT_EQ(root.numbuttons, 11);
  EXPECT_EQ(root.numgraphics, 7);
  EXPECT_EQ(Win[win("alert")].bstore_to_use, 2);

  // Labels: large with a shadow, small without; rectangles; lines.
  const GraphicType* g = root.graphics;
  EXPECT_EQ(g[0].type, 6);
  EXPECT_EQ(g[0].shadowcolor, 1);
  EXPECT_STREQ(g[0].text, "Corvenna test screen");
  EXPECT_EQ(g[1].type, 7);
  // 255 is how a label without a shadow is stored. VLconvertcolor also answers 255 for a name that
  // no longer resolves, so it cannot be read as an ordinary colour.
  EXPECT_EQ(g[1].shadowcolor, 255);
  EXPECT_EQ(g[2].type, 3);
  EXPECT_EQ(g[2].attrib, 1);
  EXPECT_EQ(g[2].color, 2);  // the alias "frame" stands for dgray
  EXPECT_EQ(g[3].type, 4);
  EXPECT_EQ(g[3].attrib, 0);
  EXPECT_EQ(g[4].attrib, 1);  // "FILL" in capitals
  EXPECT_EQ(g[4].color, 8);   // "Class2" is the colour class2
  EXPECT_EQ(g[5].type, 1);
  EXPECT_EQ(g[5].wd, 200);
  EXPECT_EQ(g[5].ht, 90);
  EXPECT_EQ(g[6].type, 2);

  const VLButton& quit = button("root", "quit");
  EXPECT_STREQ(quit.text, "Quit");
  EXPECT_EQ(quit.labpos, 'c');  // first character of the position word, as written
  EXPECT_EQ(quit.popupmenunum, -1);
  EXPECT_EQ(quit.tsize, LARGE);
  EXPECT_EQ(quit.active, ENABLED);
  // The command name in the statement is turned into a function pointer during the load, so the
  // test compares pointers and not names.
  EXPECT_EQ(quit.func, getfunctionptr("quit"));
  EXPECT_EQ(quit.drag, 0);
  const VLButton& helpbtn = button("root", "helpbtn");
  EXPECT_STREQ(helpbtn.text, "Help");
  EXPECT_EQ(helpbtn.arrow, DOWN_ARROW_SYM);
  // This is an index into the popup records, so 0 is a real menu, here the first one. A button
  // without a menu holds -1, as quit does above; testing for zero would lose the first menu.
  EXPECT_EQ(helpbtn.popupmenunum, 0);
  EXPECT_EQ(button("root", "checkbtn").popupmenunum, 1);
  EXPECT_EQ(button("root", "checkbtn").labpos, RIGHT);
  const VLButton& prev = button("root", "prev");
  // A label made of an arrow alone leaves an empty string, not a null pointer, and the arrow goes
  // to its own field.
  EXPECT_STREQ(prev.text, "");
  EXPECT_EQ(prev.arrow, LEFT_ARROW_SYM);
  EXPECT_EQ(prev.tsize, SMALL);
  EXPECT_EQ(prev.repeatable, 1);
  // The state comes from a number in the statement. The interface in focus_test.cpp uses the same
  // grammar with 1 for enabled, 0 for disabled and -1 for hidden.
  EXPECT_EQ(button("root", "ghost").active, INVISIBLE);
  EXPECT_EQ(button("root", "offbtn").active, DISABLED);
  EXPECT_EQ(button("root", "flat").border, 0);

  // A dragarea statement is stored as a VLButton with drag set, in the same array as the buttons.
  // Unlike prev, whose text is empty, it has no label and text is null, so code walking the array
  // must check before reading it.
  const VLButton& slider = button("root", "slider");
  EXPECT_EQ(slider.drag, 1);
  EXPECT_EQ(slider.text, nullptr);
  EXPECT_EQ(slider.efgcolor, 16);
  EXPECT_EQ(slider.dfgcolor, 16);
  EXPECT_EQ(slider.bgcolor, 1);
  EXPECT_EQ(slider.tsize, LARGE);
  EXPECT_EQ(slider.arrow, NO_ARROW_SYM);
  EXPECT_EQ(slider.border, 0);

  // Eight-argument popup: text colours first; nine arguments: background first.
  const Popupmenu& help = popup("help");
  EXPECT_EQ(help.enablefg, 0);
  EXPECT_EQ(help.disablefg, 2);
  EXPECT_EQ(help.bg, 4);
  // The eight-argument form has no place for a function, so the pointer stays null. The
  // nine-argument form ends with one, which is why checks has dismiss here.
  EXPECT_EQ(help.func, nullptr);
  EXPECT_EQ(help.numitems, 4);
  // A hidden item keeps its slot: it is counted in the four items above, and its label takes part
  // in the width computed below.
  EXPECT_EQ(help.item[1].active, INVISIBLE);
  const Popupmenu& checks = popup("checks");
  EXPECT_EQ(checks.bg, 4);
  EXPECT_EQ(checks.enablefg, 0);
  EXPECT_EQ(checks.disablefg, 2);
  EXPECT_EQ(checks.checklist, 1);
  EXPECT_EQ(checks.func, getfunctionptr("dismiss"));
  EXPECT_EQ(checks.item[0].checked, 1);
  EXPECT_EQ(checks.item[1].checked, 0);
  EXPECT_STREQ(checks.item[2].text, "Three");

  // Menu width: widest label in the large font + 10, + 10 more for a check list.
  VLsetfont(LARGE);
  // Takes the widest of all four labels, hidden and disabled ones included, so the menu does not
  // change its width when an item changes state.
  int widest = 0;
  for (const char* t : {"Introduction", "Hidden item", "Disabled item", "Last"})
    widest = std::max(widest, VLtextwidth(t));
  int checkwidest = std::max({VLtextwidth("One"), VLtextwidth("Two"), VLtextwidth("Three")});
  // VLtextwidth measures in whichever font VLsetfont chose last, so both maxima have to be taken
  // before this switch to SMALL.
  VLsetfont(SMALL);
  EXPECT_EQ(help.wd, widest + 10);
  EXPECT_EQ(checks.wd, checkwidest + 20);

  const Function* f = InfState.funcs;
  EXPECT_STREQ(f[0].name, "do_intro");
  EXPECT_EQ(f[0].mouse_off, 1);
  EXPECT_EQ(f[0].itime, -1);
  EXPECT_EQ(f[0].dtime, 10);
  EXPECT_EQ(f[1].mouse_off, 0);
  EXPECT_EQ(f[0].func, getfunctionptr("do_intro"));
  // A redrawfunc statement replaces the default, which the next test shows to be
  // VLredrawactivewindows.
  EXPECT_EQ(InfState.redrawfunc, getfunctionptr("redraw"));

  EXPECT_STREQ(InfState.msgs[2].name, "hm12");
  EXPECT_STREQ(InfState.msgs[2].text, "");
  EXPECT_EQ(InfState.fields[2].color, 9);
  EXPECT_EQ(InfState.highlight, 12);
  EXPECT_EQ(InfState.speedup, 2);
  // The first index is the colour list in the order declared, the second one of its five colours,
  // 0 to 4.
  EXPECT_EQ(InfState.colorlist[0][0], 7);
  EXPECT_EQ(InfState.colorlist[0][4], 11);
  EXPECT_EQ(InfState.colorlist[1][2], 2);
  EXPECT_EQ(InfState.buttonborder, 0);
  EXPECT_EQ(InfState.diagonals, 1);
  EXPECT_EQ(InfState.buttonTLcolor, 1);
  EXPECT_EQ(InfState.buttonBRcolor, 2);

  // Palette: redefined defaults keep their index, new names follow from 8.
  EXPECT_EQ(Interface_Palette[3 * 2], 20);
  // The palette is one flat array with three components to a colour, so 3 * 8 + 1 = 25 is the
  // second component of colour 8.
  EXPECT_EQ(Interface_Palette[3 * 8 + 1], 40);
  EXPECT_EQ(Interface_Palette[3 * 13], 12);
  EXPECT_EQ(VLconvertcolor("shadow"), 13);
  // This is the next free index, not the last one used: shadow took 13, so 14 follows. With the
  // eight default colours alone it stands at 8.
  EXPECT_EQ(currcolor, 14);
  EXPECT_EQ(VLconvertcolor("later"), 15);  // an alias whose colour never came
}

// [SECTION] Defaults and optional arguments

TEST(Statements, DefaultsWithoutOptionalStatements) {
  // An empty palette block is legal and leaves the defaults alone. CANCEL is accepted in capitals
  // only; the lower-case spelling is a parse error in the fatal cases below.
  load_text(std::string(OneWindow) + "CANCEL(a b c d) palette end");
  // cmd_plain makes one function for each template argument, so its address can be compared with
  // the stored pointer.
  EXPECT_EQ(InfState.redrawfunc, cmd_plain<VLredrawactivewindows>);
  EXPECT_EQ(InfState.keyfunc, nullptr);
  EXPECT_EQ(InfState.level, 1);
  EXPECT_EQ(InfState.speedup, 1);
  EXPECT_EQ(InfState.cb, -1);
  EXPECT_EQ(InfState.activepopupwindow, -1);
  EXPECT_EQ(InfState.numpopups, 0);
  // With no popup statement there is no array at all, so the count must be looked at before Popups
  // is indexed.
  EXPECT_EQ(Popups, nullptr);
  EXPECT_EQ(currcolor, 8);
  EXPECT_EQ(Interface_Palette[3 * 7], 63);  // peach of the default palette
  EXPECT_EQ(Interface_Palette[3 * 7 + 1], 47);
}

TEST(Statements, PaletteOverflowGivesUpTheDefaults) {
  // 16 colours: 8 new names fill 8..15, the next six replace 2..7 in order.
  load_text(std::string(OneWindow) + "palette\n" + numbered("(c%d %d 1 2)", 14) + "(black 9 9 9)(White 9 9 9)\nend");
  EXPECT_EQ(VLconvertcolor("c0"), 8);
  EXPECT_EQ(VLconvertcolor("c7"), 15);
  EXPECT_EQ(VLconvertcolor("c8"), 2);
  EXPECT_EQ(VLconvertcolor("c13"), 7);
  EXPECT_EQ(VLconvertcolor("dgray"), 255);  // a replaced default no longer resolves
  EXPECT_EQ(VLconvertcolor("peach"), 255);
  // Colour 2 now belongs to c8, whose first component is its own number because numbered puts i in
  // both places.
  EXPECT_EQ(Interface_Palette[3 * 2], 8);
  // The text tries to set both to 9 9 9. Black and white keep 0 and 1, which leaves 14 places for
  // new names, all taken here. "White" must therefore match white whatever its case, or it would
  // be a fifteenth name and end the load with "Too many colors."
  EXPECT_EQ(Interface_Palette[0], 0);  // black and white never change
  EXPECT_EQ(Interface_Palette[3], 63);

  // 256 colours: room for 248 new names.
  load_text(std::string(OneWindow) + "palette\n" + numbered("(c%d 1 %d 2)", 248) + "end", 0, 256);
  EXPECT_EQ(VLconvertcolor("c246"), 254);
  // c247 lands on 8 + 247 = 255, the same value VLconvertcolor gives for an unknown name. The name
  // table is read directly, since the number alone would prove nothing.
  EXPECT_STREQ(Colorlist[255], "c247");
  // The slot after the last possible colour holds a null pointer, so the table needs one entry
  // more than there are colours.
  EXPECT_EQ(Colorlist[256], nullptr);
  EXPECT_EQ(VLconvertcolor("dgray"), 2);
}

TEST(Statements, LimitsAreReachable) {
  // Each count is the largest that loads: 99 windows, 24 menus, 50 aliases and 5 colour lists,
  // with one more of each being fatal further down. Repeated names are accepted and still use up a
  // slot. Each menu carries an item because a menu without one is fatal. speedup has no such limit
  // and the last value wins.
  load_text(repeat(OneWindow, 99) + repeat("popup(p 0 0 black white black black 0) plabel(i 1 noop |I|)", 24) +
            repeat("alias(a lgray)", 50) + repeat("colorlist(black black black black black)", 5) +
            repeat("speedup(3)", 10000));
  EXPECT_EQ(InfState.numwindows, 99);
  EXPECT_EQ(InfState.numpopups, 24);
  EXPECT_EQ(InfState.speedup, 3);
  // The slot after the fiftieth alias holds nullString, compared by pointer, and marks the end of
  // the table.
  EXPECT_EQ(Alias[50], nullString);
}

TEST(Statements, NamesOverThirtyOneCharactersWarnAndStayWhole) {
  const std::string longname(40, 'w');
  // new_log returns what was logged since the previous call, so this one drops older lines and the
  // next sees only this load.
  new_log();
  load_text("window(" + longname + " 0 0 10 10 black white black 1 1 0)\n" + "button(" + longname + " |" +
            std::string(32, 'L') + "| 0 0 5 5 black black black noop 1 1 0 C)\n" + "dragarea(" + longname +
            "d 0 0 5 5 black noop 1)\n" + "popup(" + longname + "p 0 0 black white black black 0)\n" +
            "plabel(i 1 noop |I|)\n" + "function(verylongfunctionname_over_thirtyone 1 1)\n");
  std::string log = new_log();
  // The window message has a full stop after the bar and the button message below has none, so
  // neither search can be met by the other's line. The d and p added to the name separate the drag
  // area and the menu in the same way.
  EXPECT_NE(log.find("Name too long: |" + longname + "|.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Name too long: |" + longname + "|\n"), std::string::npos);
  EXPECT_NE(log.find("Label too long: |" + std::string(32, 'L') + "|\n"), std::string::npos);
  EXPECT_NE(log.find("Name too long: |" + longname + "d|\n"), std::string::npos);
  EXPECT_NE(log.find("Name too long: |" + longname + "p|.\n"), std::string::npos);
  EXPECT_NE(log.find("Function name too long: |verylongfunctionname_over_thirtyone|.\n"), std::string::npos);
  EXPECT_EQ(std::string(Win[0].name), longname);
  EXPECT_EQ(std::string(Win[0].wb[0].text), std::string(32, 'L'));
}

TEST(Statements, ThirtyOneCharactersDrawNoWarning) {
  // 31 is the longest length without a warning; the 32-letter label above is the shortest that
  // draws one.
  new_log();
  load_text("window(" + std::string(31, 'w') + " 0 0 10 10 black white black 1 1 0)");
  EXPECT_EQ(new_log(), "");
}

// [SECTION] Fatal messages

struct FatalCase {
  const char* what;
  // A std::string, because the "nul byte" case needs its length kept: "speedup(1", the zero byte
  // and ")" make 11 characters, and a plain C string would end after 9.
  std::string text;
  // May be just a part of the output, as in the cases that leave out the line number.
  std::string message;
};
std::string describe(const FatalCase& c) { return c.what; }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FatalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.what << ": |" << c.text << "|"; }

class StatementDeath : public ::testing::TestWithParam<FatalCase> {};

TEST_P(StatementDeath, EndsWithItsMessage) {
  const FatalCase& c = GetParam();
  EXPECT_FATAL(load_text(c.text), c.message);
}

// A std::string copy, since two C strings cannot be joined with +.
const std::string W1 = OneWindow;
// What a parse error on the first line reports: number 0 and an empty line text, even where that
// line holds something.
const std::string Parse0 = "Error on line: 0.\nLine: ||\nMessage: parse error.\n";

// Two line counts appear here: the parse error counts from 0, while the "Interface file" suffix
// counts from 1, so a bad second line is 1 in the former and 2 in the latter. The quoted line is
// cut at 254 characters: "speedup(1) " is 11, and 243 of the 300 spaces follow. The "before its
// window" cases put the statement ahead of W1, since a graphic or button belongs to a window
// already declared.
INSTANTIATE_TEST_SUITE_P(
    Loading, StatementDeath,
    ::testing::Values(
        FatalCase{"empty", "", Parse0},
        FatalCase{"comments only", "# nothing\n# here\n", "Error on line: 2.\nLine: ||\nMessage: parse error.\n"},
        FatalCase{"lower-case cancel", "cancel(a b c d)", Parse0},
        FatalCase{"unknown character", W1 + "$", "Error on line: 1.\nLine: |$|\nMessage: parse error.\n"},
        FatalCase{"unclosed string", W1 + "msg(a |text", "Message: parse error.\n"},
        FatalCase{"missing name", "window(0 0 640 480 black white black 1 1 0)", Parse0},
        FatalCase{"missing argument", "window(w 0 0 640 480 black white black 1 1)", Parse0},
        FatalCase{"extra argument", "speedup(1 2)", Parse0},
        FatalCase{"keyword as name", "window(line 0 0 1 1 black white black 1 1 0)", Parse0},
        FatalCase{"unfinished", W1 + "button(b", "Error on line: 1.\nLine: |button(b|\nMessage: parse error.\n"},
        FatalCase{"nul byte", W1 + std::string("speedup(1\0)", 11), "Message: parse error.\n"},
        FatalCase{"error reported with its line", W1 + "speedup(1)\n  field(f 0 0 1 1 black black)\n",
                  "Error on line: 2.\nLine: |  field(f 0 0 1 1 black black)|\nMessage: parse error.\n"},
        FatalCase{"string closed by a newline", "msg(a |text\n) x", "Error on line: 0.\nLine: ||\n"},
        FatalCase{"long line cut", W1 + "speedup(1) " + std::string(300, ' ') + "x",
                  "Error on line: 1.\nLine: |speedup(1) " + std::string(243, ' ') + "|\n"},
        FatalCase{"undefined colour", "window(w 0 0 1 1 black nocolour black 1 1 0)",
                  "convertcolor: color alias not found.\n\tAlias = |nocolour|\n"},
        FatalCase{"alias of an alias", "alias(a lgray) alias(b a) highlight(b)",
                  "convertcolor: color alias not found.\n\tAlias = |b|\n"},
        FatalCase{"undefined command", W1 + "button(b |B| 0 0 1 1 black black black nocmd 1 1 0 C)",
                  "getname: Couldn't find |function| named |nocmd|\n"},
        FatalCase{"undefined redraw", "redrawfunc(@redraw)", "getname: Couldn't find |function| named |@redraw|\n"},
        FatalCase{"function without command", "function(nosuch 1 1)",
                  "getname: Couldn't find |function| named |nosuch|\n"},
        FatalCase{"menu opened before it is declared",
                  W1 + "button(b |B| 0 0 1 1 black black black @help 1 1 0 C)\n"
                       "popup(help 0 0 black white black black 0) plabel(i 1 noop |I|)",
                  "getname: Couldn't find |popup| named |help|\n"},
        // Each fatal message of a pass names the file, and where the message
        // itself does not, the line and its text.
        FatalCase{"parse error in its file", W1 + "$", "Message: parse error.\nInterface file: |t.inf|\n"},
        FatalCase{
            "unknown colour in its file", W1 + "window(w 0 0 1 1 black nocolour black 1 1 0)",
            "Alias = |nocolour|\nInterface file |t.inf|, line 2: |window(w 0 0 1 1 black nocolour black 1 1 0)|\n"},
        FatalCase{
            "unknown command in its file", W1 + "\n\nbutton(b |B| 0 0 1 1 black black black nocmd 1 1 0 C)",
            "named |nocmd|\nInterface file |t.inf|, line 4: |button(b |B| 0 0 1 1 black black black nocmd 1 1 0 C)|\n"},
        FatalCase{"too many windows", repeat(W1, 100), "Too many windows declared in interface file\n"},
        FatalCase{"too many menus", repeat("popup(p 0 0 black white black black 0) plabel(i 1 noop |I|)", 25),
                  "Too many popup menus declared in interface file\n"},
        FatalCase{"menu without items",
                  "popup(a 0 0 black white black black 0) popup(b 0 0 black white black black 0) "
                  "plabel(i 1 noop |I|)",
                  "Out of memory for popup menu labels\n"},
        FatalCase{"old palette entry", "palette (mine 9 1 2 3) end",
                  "This interface file uses an old palette entry syntax.\n"
                  "  You can no longer set the index of a palette entry in the interface file.\n"
                  "  Please contact Project Velmora about this problem.\n"},
        FatalCase{"too many colours", W1 + "palette\n" + numbered("(c%d %d 1 2)", 15) + "end",
                  "Too many colors.\nPalette was initialized with 16 colors.\nLast color: |c14|.\n"},
        FatalCase{"too many aliases", repeat("alias(a lgray)", 51), "Too many aliases.\n"},
        FatalCase{"too many colour lists", repeat("colorlist(black black black black black)", 6),
                  "Too many colorlists.\n"},
        FatalCase{"button before its window", "button(b |B| 0 0 1 1 black black black noop 1 1 0 C)" + W1,
                  "No active window for line.\n"},
        FatalCase{"dragarea before its window", "dragarea(d 0 0 1 1 black noop 1)" + W1,
                  "No active window for line.\n"},
        FatalCase{"label before its window", "label(0 0 black |L|)" + W1, "No active window for label.\n"},
        FatalCase{"rect before its window", "rect(0 0 1 1 black 1 fill)" + W1, "No active window for .\n"},
        FatalCase{"line before its window", "line(0 0 1 1 1 black)" + W1, "No active window for line.\n"},
        FatalCase{"item before its menu",
                  "plabel(i 1 noop |I|) popup(p 0 0 black white black black 0) plabel(j 1 noop |J|)",
                  "No active popup for plabel.\n"}),
    CaseName());

// A plain test because it needs load with a path, while the table feeds text to load_text. The
// table's tests carry the prefix "Loading/", so the shared suite name does not clash.
TEST(StatementDeath, MissingFile) { EXPECT_FATAL(load("no/such.inf"), "Cannot open interface file |no/such.inf|.\n"); }

}  // namespace
