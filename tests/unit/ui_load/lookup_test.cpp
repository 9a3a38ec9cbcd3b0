// Name look-ups, command look-ups, menu rows and the calls of stored commands.
#include <gtest/gtest.h>

#include <cstring>

#include "harness.h"
#include "ui/records.h"

namespace {

// getname receives a record size and a count but no offset of the name, so the name pointer has to
// be the first member of any record type searched with it.
struct Named {
  char* name;
  int value;
};

char Root[] = "root", Map[] = "map", Root2[] = "ROOT";
// "root" and "ROOT" are equal when case is ignored; index 0 rather than 2 shows that the search
// stops at the first match.
Named Table[] = {{Root, 1}, {Map, 2}, {Root2, 3}};

TEST(Getname, IgnoresCaseAndTakesTheFirstMatch) {
  EXPECT_EQ(getname(Table, sizeof(Named), 3, "Root", "window"), 0);
  EXPECT_EQ(getname(Table, sizeof(Named), 3, "MAP", "window"), 1);
  // Without a kind word a missing name is an ordinary result, -1; with one it ends the program.
  EXPECT_EQ(getname(Table, sizeof(Named), 3, "nothing", nullptr), -1);
  EXPECT_EQ(getname(Table, sizeof(Named), 1, "map", nullptr), -1);  // only structnum records are searched
}

// A name found once is found again without a search: the same address with
// another text, another table, or a record renamed since must not be taken
// for the name found before.
TEST(Getname, AFoundNameIsFoundAgainOnlyWhileItStillMatches) {
  char asked[8] = "map";
  EXPECT_EQ(getname(Table, sizeof(Named), 3, asked, nullptr), 1);
  EXPECT_EQ(getname(Table, sizeof(Named), 3, asked, nullptr), 1);
  std::strcpy(asked, "root");  // the same buffer, another name
  EXPECT_EQ(getname(Table, sizeof(Named), 3, asked, nullptr), 0);
  std::strcpy(asked, "gone");
  EXPECT_EQ(getname(Table, sizeof(Named), 3, asked, nullptr), -1);

  char map[] = "Map", other[] = "other";
  Named copy[] = {{other, 1}, {map, 2}};
  std::strcpy(asked, "map");
  EXPECT_EQ(getname(copy, sizeof(Named), 2, asked, nullptr), 1);   // not Table's record
  EXPECT_EQ(getname(copy, sizeof(Named), 1, asked, nullptr), -1);  // past the records searched
  copy[1].name = other;                                            // renamed
  EXPECT_EQ(getname(copy, sizeof(Named), 2, asked, nullptr), -1);
  copy[0].name = map;
  EXPECT_EQ(getname(copy, sizeof(Named), 2, asked, nullptr), 0);
}

TEST(GetnameDeath, MissingNameWithKindWordIsFatal) {
  EXPECT_FATAL(getname(Table, sizeof(Named), 3, "nothing", "window"),
               "getname: Couldn't find |window| named |nothing|\n");
}

TEST(Getfunctionptr, LeadingAtIsSkipped) {
  VLcommand plain = getfunctionptr("help");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(getfunctionptr("@help"), plain);
  EXPECT_EQ(getfunctionptr("HELP"), plain);
}

TEST(GetfunctionptrDeath, UnknownAndBareAtAreFatal) {
  EXPECT_FATAL(getfunctionptr("nocommand"), "getname: Couldn't find |function| named |nocommand|\n");
  // Skipping the @ leaves an empty name, hence the two bars with nothing between them in the
  // message.
  EXPECT_FATAL(getfunctionptr("@"), "getname: Couldn't find |function| named ||\n");
}

TEST(Pickitem, InvisibleItemsTakeNoRow) {
  char a[] = "a", b[] = "b", c[] = "c";
  Menuitem items[3] = {};
  items[0] = {a, a, ENABLED, 0, nullptr};
  items[1] = {b, b, INVISIBLE, 0, nullptr};
  items[2] = {c, c, DISABLED, 0, nullptr};
  Popupmenu menu{};
  // The first row starts 3 below the menu's y, at 103, and rows are 15 high: y 118 is 15 below
  // that start and so falls in row 1.
  menu.y = 100;
  menu.numitems = 3;
  menu.item = items;
  Popupmenu* saved = Popups;
  // The menu is a local, so Popups must be put back before returning or later code would follow a
  // dangling pointer. The loop uses EXPECT, which does not leave the test early.
  Popups = &menu;
  struct Case {
    int y, slot, item;
  } cases[] = {
      {103, 0, 0},  {117, 0, 0},  // row 0 is y 103..117
      {118, 1, 2},                // row 1 shows the third item
      {133, 2, -1},               // no third visible row
      {89, 0, 0},                 // 14 above the first row truncates to row 0
      {80, -1, -1},               // further above: no item
  };
  for (const Case& k : cases) {
    // The slot counts visible rows, the item indexes the menu's array. At y 118 they are 1 and 2,
    // because item 1 is invisible; a disabled item still takes a row.
    EXPECT_EQ(pickitemslot(k.y, 0), k.slot) << k.y;
    EXPECT_EQ(pickitem(k.y, 0), k.item) << k.y;
  }
  Popups = saved;
}

TEST(StrDup, CopiesText) {
  char* s = str_dup("abc");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "abc");
  std::free(s);
}

// Filled by probe from the call it receives, so the values can be checked after it returns.
// LastName keeps just the pointer, which holds here because the name is a literal.
int LastKind, LastX, LastY, LastStatus;
const char* LastName;
int probe(const CommandCall* c) {
  LastKind = c->kind;
  LastName = c->name;
  LastX = c->x;
  LastY = c->y;
  LastStatus = c->status;
  return 7;
}

TEST(Calls, EachKindCarriesItsArguments) {
  // The 7 returned by probe comes back through the call, so a command's result reaches the caller.
  EXPECT_EQ(VLcall_name(probe, "quit"), 7);
  EXPECT_EQ(LastKind, CALL_NAME);
  EXPECT_STREQ(LastName, "quit");
  VLcall_drag(probe, 3, 4, DRAG_FINAL);
  EXPECT_EQ(LastKind, CALL_DRAG);
  EXPECT_EQ(LastX, 3);
  EXPECT_EQ(LastY, 4);
  EXPECT_EQ(LastStatus, DRAG_FINAL);
  VLcall_active(probe, 10, 20);
  EXPECT_EQ(LastKind, CALL_ACTIVE);
  EXPECT_EQ(LastX, 10);
  EXPECT_EQ(LastStatus, 0);
  VLcall_plain(probe);
  EXPECT_EQ(LastKind, CALL_PLAIN);
  EXPECT_EQ(VLcall_plain(nullptr), 0);  // a missing command is not called
}

}  // namespace
