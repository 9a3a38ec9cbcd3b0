// Tokens, values, longest match, line counting and the line text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/scanner.h"

namespace {

// The defaulted comparison covers both code and value, so a right token with a wrong number or
// text still fails.
struct Tok {
  int code;
  std::string value;  // text, number or keyword value; "" when none
  bool operator==(const Tok&) const = default;
};

// Lets gtest print differing token lists as {code,value} pairs.
std::ostream& operator<<(std::ostream& os, const Tok& t) { return os << "{" << t.code << "," << t.value << "}"; }

// Scans text in the building pass (names and strings carry copies).
std::vector<Tok> scan(const std::string& text, int pass = 0) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  // Needed between writing and reading the same stream, and it puts the scanner at the first byte.
  rewind(f);
  ifrestart(f);
  ifbeginpass(pass);
  std::vector<Tok> out;
  for (int t; (t = iflex()) != 0;) {
    Tok k{t, ""};
    // iflval is one global that the next token may overwrite, so it is read before iflex is called
    // again. For label and button the value tells the singular word (1) from the plural (0).
    if (t == TK_NUMBER || t == TK_LABEL || t == TK_BUTTON) k.value = std::to_string(iflval.val);
    // In the building pass the text is a heap copy that the caller owns and frees. The counting
    // pass leaves iflval.text alone, so it must be neither read nor freed then.
    if ((t == TK_NAME || t == TK_STRING) && !pass) {
      k.value = iflval.text;
      std::free(iflval.text);
    }
    out.push_back(k);
  }
  fclose(f);
  return out;
}

Tok N(int v) { return {TK_NUMBER, std::to_string(v)}; }
Tok W(const char* s) { return {TK_NAME, s}; }
Tok S(const char* s) { return {TK_STRING, s}; }
Tok K(int code, std::string v = "") { return {code, v}; }
// A character token's code is the character itself; the cast keeps it from turning negative where
// char is signed.
Tok C(char c) { return {static_cast<unsigned char>(c), ""}; }

TEST(Scanner, TokensOfTheLanguage) {
  // Commas and blanks yield no token. A minus belongs to a number only when a digit follows
  // directly: "- 5" is two tokens. CANCEL is a keyword in capitals alone, while COLORLIST matches
  // in any case. An @ can start a name but not continue one, so "a@b" splits into "a" and "@b".
  // Numbers are limited to 1048576 either side of zero.
  struct Case {
    const char* text;
    std::vector<Tok> tokens;
  } cases[] = {
      {"window(root,0,0 640 480", {K(TK_WINDOW), C('('), W("root"), N(0), N(0), N(640), N(480)}},
      {"-0 - 5 -x", {N(0), C('-'), N(5), C('-'), W("x")}},
      {"|| |a b, #c|", {S(""), S("a b, #c")}},
      {"CANCEL Cancel cancel", {K(TK_CANCEL), W("Cancel"), W("cancel")}},
      {"Colorlist COLORLIST WINDOW", {K(TK_COLORLIST), K(TK_COLORLIST), K(TK_WINDOW)}},
      {"button buttons LABEL Labels", {K(TK_BUTTON, "1"), K(TK_BUTTON, "0"), K(TK_LABEL, "1"), K(TK_LABEL, "0")}},
      {"windows window1 ends", {W("windows"), W("window1"), W("ends")}},
      {"12abc a-b", {N(12), W("abc"), W("a"), C('-'), W("b")}},
      {"@ @help a@b _x", {W("@"), W("@help"), W("a"), W("@b"), C('_'), W("x")}},
      {"button(q) # quit (not a token)\nend", {K(TK_BUTTON, "1"), C('('), W("q"), C(')'), K(TK_END)}},
      {"palette end alias highlight speedup buttonstuff function redrawfunc msg popup plabel field rect line "
       "dragarea",
       {K(TK_PALETTE), K(TK_END), K(TK_ALIAS), K(TK_HIGHLIGHT), K(TK_SPEEDUP), K(TK_BUTTONSTUFF), K(TK_FUNCTION),
        K(TK_REDRAWFUNC), K(TK_MSG), K(TK_POPUP), K(TK_PLABEL), K(TK_FIELD), K(TK_RECT), K(TK_LINE), K(TK_DRAGAREA)}},
      {"a$b", {W("a"), C('$'), W("b")}},
      {"|abc", {C('|'), W("abc")}},  // a bar with no closing character is a character token
      {"99999999999 -99999999999", {N(1048576), N(-1048576)}},
  };
  for (const Case& c : cases) EXPECT_EQ(scan(c.text), c.tokens) << c.text;
}

TEST(Scanner, NulByteIsNotTheEndOfTheFile) {
  // The length is given because a plain literal would end at the NUL and drop the "b".
  std::string text("a\0b", 3);
  EXPECT_EQ(scan(text), (std::vector<Tok>{W("a"), K(TK_ERROR), W("b")}));
}

TEST(Scanner, CountingPassGivesNoTextValues) {
  char marker[] = "marker";
  // A known pointer is planted first; finding it unchanged after both a name and a string shows
  // that the counting pass stores no text.
  iflval.text = marker;
  auto toks = scan("name |string|", 1);
  EXPECT_EQ(toks.size(), 2u);
  EXPECT_EQ(iflval.text, marker);
}

TEST(Scanner, LineCountAndLineText) {
  struct Case {
    const char* text;
    int lines;
    const char* linebuf;
  } cases[] = {
      {"a\nb c\n", 2, ""},         {"a\nb c", 1, "b c"},
      {"a\r\nb\r\nc", 2, "c"},      // a carriage return and newline count once
      {"a\rb\rc", 2, "c"},          // a carriage return alone is a line break
      {"a\n|Quit\nb", 1, "|Quit"},  // the newline that closes a string is not counted
      {"a\n# note\n", 2, ""},
  };
  for (const Case& c : cases) {
    scan(c.text);
    // Line breaks are counted from 0, so "a\nb c" ends at 1, and the line text holds what was read
    // since the last counted break. Both can still be asked for after the end of the file.
    EXPECT_EQ(ifline(), c.lines) << c.text;
    EXPECT_STREQ(iflinetext(), c.linebuf) << c.text;
  }
}

TEST(Scanner, LongLineIsCutInLineText) {
  std::string line(300, 'x');
  auto toks = scan("a\n" + line);
  ASSERT_EQ(toks.size(), 2u);
  EXPECT_EQ(toks[1].value, line);  // the name itself is whole
  // The line text keeps 254 characters of the 300.
  EXPECT_EQ(std::string(iflinetext()), std::string(254, 'x'));
}

TEST(Scanner, TokensLargerThanTheBuffer) {
  // Both tokens span several 8192-byte blocks, and the 10000 blanks before them make the first one
  // start beyond the first block.
  std::string big(40000, 'n');
  std::string str(30000, 's');
  auto toks = scan(std::string(10000, ' ') + big + " |" + str + "| 7");
  ASSERT_EQ(toks.size(), 3u);
  EXPECT_EQ(toks[0], W(big.c_str()));
  EXPECT_EQ(toks[1], S(str.c_str()));
  EXPECT_EQ(toks[2], N(7));
}

TEST(Scanner, CarriageReturnAtABlockBoundary) {
  // The pair straddles the first 8192-byte block.
  std::string text(8191, ' ');
  // The carriage return becomes byte 8191, the last of its block, and the newline the first of the
  // next. The scanner must remember the first across the refill, or it would count two lines.
  text += "\r\nz";
  auto toks = scan(text);
  EXPECT_EQ(toks, std::vector<Tok>{W("z")});
  EXPECT_EQ(ifline(), 1);
}

TEST(Scanner, RestartDropsTheOldFile) {
  FILE* a = tmpfile();
  fputs("first second", a);
  rewind(a);
  ifrestart(a);
  ifbeginpass(1);
  // One token is taken, so "second" is still unread when scan switches files; it must not turn up
  // in front of "third".
  EXPECT_EQ(iflex(), TK_NAME);
  auto toks = scan("third");
  EXPECT_EQ(toks, std::vector<Tok>{W("third")});
  // The scanner does not close a file it is moved away from; whoever opened it does.
  fclose(a);
}

}  // namespace
