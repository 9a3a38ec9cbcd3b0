/*
 * Checks the readers that take words, numbers, format statements and keyword databases from one
 * global current file, VLDbfp. Text goes into a temporary stream: feed makes it current for the
 * simple readers, while VLgenreader is handed its stream and must put VLDbfp back afterwards. A
 * return of 0 can mean several things, so the tests also look at the error log and at the next
 * word, which shows where reading stopped. Tables run many inputs through one test, and those that
 * compare the log start a new one for each case.
 */
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/reader.h"
#include "unit/io/testdir.h"

namespace {

using ::testing::ExitedWithCode;

// A stream holding text, positioned at its start.
FILE* stream_of(const std::string& text) {
  // The caller closes the stream, which also deletes the file behind it. The rewind is needed as
  // well for the switch from writing to reading.
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  return f;
}

class ReaderTest : public TempDirTest {
 protected:
  // VLDbfp is global and would otherwise point at a closed stream when the next test starts. The
  // base class goes last because it removes the directory.
  void TearDown() override {
    if (file_) fclose(file_);
    VLDbfp = nullptr;
    TempDirTest::TearDown();
  }

  // Makes text the reader's current file.
  void feed(const std::string& text) {
    // The fixture owns one stream at a time, so a loop can feed case after case without leaking.
    if (file_) fclose(file_);
    file_ = stream_of(text);
    VLDbfp = file_;
  }

  // Starts a new error log for the next case.
  void fresh_log() {
    // Closing comes first: an open log would go on writing to the removed file, and the next
    // message would not start a new one with its version line.
    close_logs();
    std::filesystem::remove("error.log");
  }

  // What the readers logged after the version line.
  std::string logged() {
    // With no log file the text is empty and is returned as it is, so "" stands for nothing
    // logged. The version line is cut off by length, not compared.
    std::string log = read_file("error.log");
    return log.size() >= VERSION_LINE.size() ? log.substr(VERSION_LINE.size()) : log;
  }

  FILE* file_ = nullptr;
};

// ---------------------------------------------------------------------------
// Word, phrase and rest-of-line readers
// ---------------------------------------------------------------------------

enum Reader { WORD, PHRASE, EOL };

// The size counts characters without the terminator. The text is checked for failed reads too: a
// word that is too long leaves its first size characters in the buffer, terminated.
struct WordCase {
  Reader reader;
  const char* input;
  int size;
  int result;
  const char* text;
  const char* next;  // the word after it, or null
};

// A # before a word starts a comment, but one that ends a word is consumed as its delimiter, so
// "abc#def" gives abc, then def. In a phrase one blank joins and two blanks or a tab end it. The
// end-of-line reader shrinks each run of blanks and tabs to one blank and drops it at the end; in
// "abcd \t e" that blank is the fifth character, so e no longer fits and the read fails with "abcd
// ".
const WordCase WORD_CASES[] = {
    {WORD, "  # note\n\t\n  word rest", 80, 1, "word", "rest"},
    {WORD, "abc#def", 80, 1, "abc", "def"},
    {WORD, "", 80, 0, "", nullptr},
    {WORD, "  # only a comment", 80, 0, "", nullptr},
    {WORD, "abcde", 5, 1, "abcde", nullptr},
    {WORD, "abcdef next", 5, 0, "abcde", nullptr},
    {WORD, "dos\r\nnext", 80, 1, "dos", "next"},
    {WORD, "a\rb", 80, 1, "a", "b"},
    {PHRASE, "New York  12", 80, 1, "New York", "12"},
    {PHRASE, "New York 12\n", 80, 1, "New York 12", nullptr},
    {PHRASE, "New\tYork", 80, 1, "New", "York"},
    {PHRASE, "Ohio #x\n", 80, 1, "Ohio", "x"},
    {PHRASE, "abcde  x", 5, 1, "abcde", "x"},
    {PHRASE, "abcde fg", 5, 0, "abcde", nullptr},
    {EOL, "a\tb \t c  \nnext", 80, 1, "a b c", "next"},
    {EOL, "one two # tail\n", 80, 1, "one two", "tail"},
    {EOL, "abcd \t e", 5, 0, "abcd ", nullptr},
};

TEST_F(ReaderTest, WordReaders) {
  for (const WordCase& c : WORD_CASES) {
    SCOPED_TRACE(testing::Message() << "input |" << c.input << "| size " << c.size);
    feed(c.input);
    // Exactly size + 1 bytes, so that a write past the terminator is caught.
    std::vector<char> buf(c.size + 1, 'Z');
    int got = c.reader == WORD     ? VLrdword(buf.data(), c.size)
              : c.reader == PHRASE ? VLrdphrase(buf.data(), c.size)
                                   : VLrdstringeol(buf.data(), c.size);
    EXPECT_EQ(got, c.result);
    EXPECT_STREQ(buf.data(), c.text);
    // Reading on from the same stream shows how much the first reader consumed; null leaves the
    // position unchecked.
    if (c.next) {
      char next[81];
      EXPECT_EQ(VLrdword(next, 80), 1);
      EXPECT_STREQ(next, c.next);
    }
  }
}

TEST_F(ReaderTest, OverlongWordIsLogged) {
  feed("abcdefgh");
  // One byte more than the limit passed below, for the terminator.
  char buf[5];
  EXPECT_EQ(VLrdword(buf, 4), 0);
  EXPECT_EQ(logged(), "String exceded maximum size in rd_stringhelp\n");
}

// ---------------------------------------------------------------------------
// Numbers and booleans
// ---------------------------------------------------------------------------

TEST_F(ReaderTest, Integers) {
  // The fourth read meets x, returns 0 and leaves it in place, so repeating the call would never
  // get past it. Once the word reader has taken x, the end of the file also gives 0, but this time
  // with a log entry. The value alone cannot tell either from a real 0.
  feed("  42\n-7 +3x");
  EXPECT_EQ(VLrdinteger(), 42);
  EXPECT_EQ(VLrdinteger(), -7);
  EXPECT_EQ(VLrdinteger(), 3);
  EXPECT_EQ(VLrdinteger(), 0);  // not a number: nothing read, nothing logged
  EXPECT_EQ(logged(), "");
  char word[81];
  EXPECT_EQ(VLrdword(word, 80), 1);
  EXPECT_STREQ(word, "x");  // reading stopped in front of it
  EXPECT_EQ(VLrdinteger(), 0);
  EXPECT_EQ(logged(), "Unexpected error in VLrdinteger\n");
}

TEST_F(ReaderTest, Reals) {
  feed(" 3.5e2 -999 .25 x");
  EXPECT_DOUBLE_EQ(VLrdreal(), 350.0);
  EXPECT_EQ(VLrdreal(), -999.0);
  EXPECT_DOUBLE_EQ(VLrdreal(), 0.25);
  EXPECT_EQ(VLrdreal(), 0.0);
  EXPECT_EQ(logged(), "");
  char word[81];
  // Takes the x that stopped the last read, so that the next one meets the end of the file.
  ASSERT_EQ(VLrdword(word, 80), 1);
  EXPECT_EQ(VLrdreal(), 0.0);
  EXPECT_EQ(logged(), "Unexpected EOF in VLrdreal\n");
}

TEST_F(ReaderTest, Booleans) {
  // Letter case is ignored, but "yes" and "1" count as false, and so does the end of the file: a
  // missing value looks the same as a false one.
  feed("TRUE true yes 1");
  EXPECT_EQ(VLrdboolean(), 1);
  EXPECT_EQ(VLrdboolean(), 1);
  EXPECT_EQ(VLrdboolean(), 0);
  EXPECT_EQ(VLrdboolean(), 0);
  EXPECT_EQ(VLrdboolean(), 0);  // end of file
}

// ---------------------------------------------------------------------------
// Format statements
// ---------------------------------------------------------------------------

struct FormatCase {
  const char* input;
  int result;
  int numwords;
  const char* log;
};

// The cases sit on both sides of each limit: 11 keywords pass and 12 fail, 12 letters pass and 13
// fail. The closing tamrof is matched in either case and not counted, so "fipscode position
// tamrof" gives 2.
const FormatCase FORMAT_CASES[] = {
    {"fipscode position tamrof\n12", 1, 2, ""},
    {"fipscode position TAMROF  # note\n\n  12", 1, 2, ""},
    {"k1 k2 k3 k4 k5 k6 k7 k8 k9 k10 k11 tamrof 12", 1, 11, ""},
    {"abcdefghijkl tamrof 12", 1, 1, ""},
    {"k1 k2 k3 k4 k5 k6 k7 k8 k9 k10 k11 k12 tamrof", 0, -1, "Too many keywords in format statement\n"},
    {"abcdefghijklm tamrof", 0, -1, "Format statement keyword too long: |abcdefghijklm|\n"},
    {"fipscode position", 0, -1, "Unexepected EOF while reading format keywords\n"},
};

TEST_F(ReaderTest, FormatStatements) {
  for (const FormatCase& c : FORMAT_CASES) {
    SCOPED_TRACE(c.input);
    fresh_log();
    feed(c.input);
    char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1];
    // Failed cases expect this -1 to be still there afterwards.
    int numwords = -1;
    EXPECT_EQ(VLrdformat(&numwords, keywords), c.result);
    EXPECT_EQ(numwords, c.numwords);
    EXPECT_EQ(logged(), c.log);
    if (c.result) {
      EXPECT_EQ(VLrdinteger(), 12);  // the stream is left at the first number
      // The expected keyword is the input up to its first blank, "fipscode" in the first case.
      EXPECT_STREQ(keywords[0], std::string(c.input).substr(0, strcspn(c.input, " ")).c_str());
    }
  }
}

// ---------------------------------------------------------------------------
// VLgenreader
// ---------------------------------------------------------------------------

// Records every callback call; for each keyword reads one word of value.
struct Recorder {
  std::vector<std::string> calls;
  // The default means no failure, which holds only while no status has the value 0.
  int fail_on = 0;  // status whose call returns 0
};

// The buffer is looked at only for a keyword. Its value is read from the current file, so
// VLgenreader must have made its stream current and must carry on behind that value: "key= v" is
// recorded as "key=v".
int record_reader(char* buffer, ReaderStatusType status, void* data) {
  Recorder* r = static_cast<Recorder*>(data);
  std::string call = status == READ_INIT ? "INIT" : status == READ_FINAL ? "FINAL" : buffer;
  if (status == READ_PROCESS) {
    char value[81];
    if (VLrdword(value, 80)) call += value;
  }
  r->calls.push_back(call);
  // The call is already recorded at this point, so a failing one is still the last entry in the
  // list.
  return status == r->fail_on ? 0 : 1;
}

struct GenCase {
  const char* input;
  const char* dbident;
  int fail_on;
  int result;
  std::vector<std::string> calls;
  const char* log;
};

// 80 characters with the equals sign, the longest keyword that is read whole.
const std::string LONG_KEY = std::string(79, 'k') + "=";

// Success needs at least one keyword: an empty file, or one with loose words only, still gets
// FINAL but returns 0. Words without an equals sign are skipped, so in "next= 1 skipped" the
// callback takes 1 and the rest is passed over. A wrong or missing identification stops after
// INIT, and a null one skips that check, so the first keyword goes straight to the callback. A
// callback returning 0 ends the reading at once, without FINAL.
const GenCase GEN_CASES[] = {
    {"", "ZN_config", 0, 0, {"INIT", "FINAL"}, ""},
    {"# settings\ndatabase= ZN_config\nkey= v\n", "ZN_config", 0, 1, {"INIT", "key=v", "FINAL"}, ""},
    {"\r\nDATABASE=\r\nzn_CONFIG\r\nkey= v\r\n", "ZN_config", 0, 1, {"INIT", "key=v", "FINAL"}, ""},
    {"database= ZN_config\nloose words\nnext= 1 skipped\n", "ZN_config", 0, 1, {"INIT", "next=1", "FINAL"}, ""},
    {"database= ZN_config\nonly words\n", "ZN_config", 0, 0, {"INIT", "FINAL"}, ""},
    {"key= v", "ZN_config", 0, 0, {"INIT"}, "Not a Velmora database\n"},
    {"database= other\nkey= v", "ZN_config", 0, 0, {"INIT"}, "Database identification tag was not |ZN_config|\n"},
    {"database=", "ZN_config", 0, 0, {"INIT"}, ""},
    {"key= v", nullptr, 0, 1, {"INIT", "key=v", "FINAL"}, ""},
    {"database= ZN_config\nkey= v", "ZN_config", READ_INIT, 0, {"INIT"}, ""},
    {"database= ZN_config\nkey= v\nnext= w", "ZN_config", READ_PROCESS, 0, {"INIT", "key=v"}, ""},
    {"database= ZN_config\nkey= v", "ZN_config", READ_FINAL, 0, {"INIT", "key=v", "FINAL"}, ""},
};

TEST_F(ReaderTest, GenReader) {
  for (const GenCase& c : GEN_CASES) {
    SCOPED_TRACE(c.input);
    fresh_log();
    FILE* f = stream_of(c.input);
    Recorder rec;
    rec.fail_on = c.fail_on;
    VLDbfp = nullptr;
    EXPECT_EQ(VLgenreader(f, record_reader, c.dbident, &rec), c.result);
    // The earlier value must be back after failed readings too, not just after complete ones.
    EXPECT_EQ(VLDbfp, nullptr);
    EXPECT_EQ(rec.calls, c.calls);
    EXPECT_EQ(logged(), c.log);
    // The stream remains the caller's to close, whatever the result was.
    fclose(f);
  }
}

TEST_F(ReaderTest, OverlongWordIsHandledCutAndEndsTheReading) {
  // 79 k, "=", then more: the cut form is a keyword (the character that broke
  // the limit is consumed), and nothing after its value is read.
  FILE* f = stream_of("database= T\n" + LONG_KEY + "z v\nafter= w\n");
  Recorder rec;
  // The z is the 81st character and is lost, so v is the next word. The cut counts as the end of
  // the input and not as a failure: FINAL still runs and the result is 1.
  EXPECT_EQ(VLgenreader(f, record_reader, "T", &rec), 1);
  std::vector<std::string> expected = {"INIT", LONG_KEY + "v", "FINAL"};
  EXPECT_EQ(rec.calls, expected);
  EXPECT_EQ(logged(), "String exceded maximum size in rd_stringhelp\n");
  fclose(f);
}

// A callback that starts a second reading for its "include=" keyword.
int nesting_reader(char* buffer, ReaderStatusType status, void* data) {
  Recorder* r = static_cast<Recorder*>(data);
  // INIT and FINAL are not recorded here, which leaves only the two keywords in the outer list.
  if (status != READ_PROCESS) return 1;
  if (strcmp(buffer, "include=") == 0) {
    FILE* inner = stream_of("database= inner\nk= 1\n");
    Recorder sub;
    int ok = VLgenreader(inner, record_reader, "inner", &sub);
    fclose(inner);
    // Entry 0 of the inner list is INIT, so entry 1 is its first keyword, "k=1".
    r->calls.push_back("nested " + std::to_string(ok) + " " + sub.calls[1]);
    return ok;
  }
  return record_reader(buffer, status, data);
}

TEST_F(ReaderTest, NestedReadingRestoresTheOuterFile) {
  // The keyword after= and its value 2 can only be read if the outer stream is current again once
  // the inner one has been closed.
  FILE* outer = stream_of("database= outer\ninclude=\nafter= 2\n");
  Recorder rec;
  EXPECT_EQ(VLgenreader(outer, nesting_reader, "outer", &rec), 1);
  std::vector<std::string> expected = {"nested 1 k=1", "after=2"};
  EXPECT_EQ(rec.calls, expected);
  fclose(outer);
}

// ---------------------------------------------------------------------------
// File helpers
// ---------------------------------------------------------------------------

TEST(Stricmp, Cases) {
  // Results are exactly -1, 0 or 1, and a string that is the start of another sorts before it. The
  // byte 0xE9 must compare as 233, above the 97 of 'a'; as a signed char it would be negative and
  // sort first.
  struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"Abc", "abd", -1}, {"abc", "ABC", 0}, {"ab", "abc", -1}, {"b", "A", 1},
      {"", "", 0},        {"a", "", 1},      {"\xe9", "a", 1},  {"DataPath=", "datapath=", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(VLstricmp(c.a, c.b), c.result);
  }
}

TEST_F(ReaderTest, FileSizeKeepsThePosition) {
  FILE* f = stream_of(std::string(100, 'x'));
  // A position that is neither start nor end, so a size call that left the stream at either would
  // be noticed.
  fseek(f, 37, SEEK_SET);
  EXPECT_EQ(VLfilesize(f), 100);
  EXPECT_EQ(ftell(f), 37);
  fclose(f);
}

TEST_F(ReaderTest, FileSizeOfAPipeIsFatal) {
  const std::string out = at("stdout.txt");
  // A pipe cannot seek, so it has no size to find. If the pipe itself cannot be made, abort ends
  // the child by a signal, which does not pass for exit code 255.
  EXPECT_EXIT(
      {
        stdout_to(out);
        int fds[2];
        if (pipe(fds) != 0) abort();
        VLfilesize(fdopen(fds[0], "r"));
      },
      ExitedWithCode(255), "");
  EXPECT_EQ(read_file(out), "Error: VLfilesize unable to determine file size.");
  EXPECT_EQ(logged(), "Error: VLfilesize unable to determine file size.");
}

TEST_F(ReaderTest, OpenTranslatesModesAndRejectsLongNames) {
  std::filesystem::create_directory("sub");
  write_file("sub/a.txt", "hello");
  FILE* f = VLopen("sub/a.txt", "rt");
  ASSERT_NE(f, nullptr);
  char word[81];
  // The word reader takes its input from the current file, so the opened one is set by hand. The
  // fixture does not own it; it is closed here, and TearDown clears the pointer.
  VLDbfp = f;
  EXPECT_EQ(VLrdword(word, 80), 1);
  EXPECT_STREQ(word, "hello");
  fclose(f);

  FILE* w = VLopen("sub/b.txt", "wt");
  ASSERT_NE(w, nullptr);
  fclose(w);
  EXPECT_TRUE(file_exists("sub/b.txt"));

  // Common Linux file systems accept a name of 255 bytes, so the null comes from the length limit
  // in VLopen, and the next check shows that no file was created on the way.
  EXPECT_EQ(VLopen(std::string(255, 'n').c_str(), "wb"), nullptr);
  EXPECT_FALSE(file_exists(std::string(255, 'n')));
  EXPECT_EQ(VLopen("missing.txt", "r"), nullptr);
}

}  // namespace
