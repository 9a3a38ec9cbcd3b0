// Keyword record reader: the generic driver VLgenreader, the word, number
// and format readers it hands to its callbacks, and three file helpers.
//
// [SECTION] Character input
// [SECTION] Word readers
// [SECTION] Number and boolean readers
// [SECTION] Format statements
// [SECTION] Driver
// [SECTION] File helpers

#include "io/reader.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "io/log.h"

FILE* VLDbfp = nullptr;

namespace {

int CurLine = 1;   // line of VLDbfp the next character is on
int WordLine = 1;  // line the last word began on

constexpr int VL_OPEN_NAMELEN = 255;  // name buffer of VLopen, terminator included
constexpr int VL_OPEN_MODELEN = 8;    // mode buffer of VLopen, terminator included
constexpr char VL_PATH_SEPARATOR = '/';

enum WordMode { MODE_EOL = -1, MODE_PHRASE = 0, MODE_WORD = 1 };

// ---------------------------------------------------------------------------
// [SECTION] Character input
// ---------------------------------------------------------------------------

// One character of VLDbfp, read as a text stream: a carriage return directly
// before a line feed is dropped, as a text-mode read does.
int rdchar() {
  if (!VLDbfp) return EOF;
  int c = getc(VLDbfp);
  if (c == '\r') {
    int next = getc(VLDbfp);
    if (next == '\n') c = '\n';
    else if (next != EOF)
      ungetc(next, VLDbfp);
  }
  if (c == '\n') CurLine++;
  return c;
}

bool is_blank(int c) { return c == ' ' || c == '\n' || c == '\t'; }

bool ends_word(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#' || c == EOF; }

// Skips blanks and "#" comments; returns the first other character or EOF.
int skipwaste() {
  for (;;) {
    int c = rdchar();
    while (is_blank(c)) c = rdchar();
    if (c != '#') return c;
    do {
      c = rdchar();
      if (c == EOF) return EOF;
    } while (c != '\n' && c != '\r');
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Word readers
// ---------------------------------------------------------------------------

// Reads one word, phrase or rest of line into string (size characters and the
// terminator). The first character and the single joining space are stored
// without the length test; the length test on the next character then cuts
// the text back to size characters, so nothing is written past string[size].
int rd_stringhelp(char* string, int size, int sawspace, int* end_ch_p) {
  string[0] = '\0';
  if (size < 1) return 0;

  int c = skipwaste();
  if (c == EOF) return 0;
  WordLine = CurLine;
  int n = 0;
  string[n++] = (char)c;

  for (;;) {
    c = rdchar();
    if (sawspace == MODE_PHRASE && c == ' ') {
      string[n++] = ' ';
      c = rdchar();
    } else if (sawspace == MODE_EOL && (c == ' ' || c == '\t')) {
      string[n++] = ' ';
      do c = rdchar();
      while (c == ' ' || c == '\t');
    }

    if (ends_word(c)) {
      if (string[n - 1] == ' ') n--;
      string[n] = '\0';
      if (end_ch_p) *end_ch_p = c;
      return 1;
    }
    if (n >= size) {
      string[size] = '\0';
      VLelog(0, "String exceded maximum size in rd_stringhelp\n");
      return 0;
    }
    string[n++] = (char)c;
  }
}

}  // namespace

int VLrdword(char* string, int size) { return rd_stringhelp(string, size, MODE_WORD, nullptr); }

int VLrdphrase(char* string, int size) { return rd_stringhelp(string, size, MODE_PHRASE, nullptr); }

int VLrdstringeol(char* string, int size) { return rd_stringhelp(string, size, MODE_EOL, nullptr); }

// ---------------------------------------------------------------------------
// [SECTION] Number and boolean readers
// ---------------------------------------------------------------------------

long VLrdinteger() {
  long value = 0;
  int got = VLDbfp ? fscanf(VLDbfp, "%ld", &value) : EOF;
  if (got == EOF) VLelog(0, "Unexpected error in VLrdinteger\n");
  return got == 1 ? value : 0;
}

double VLrdreal() {
  double value = 0.0;
  int got = VLDbfp ? fscanf(VLDbfp, "%lf", &value) : EOF;
  if (got == EOF) VLelog(0, "Unexpected EOF in VLrdreal\n");
  return got == 1 ? value : 0.0;
}

int VLrdboolean() {
  char word[VL_WORD_MAX + 1];
  VLrdword(word, VL_WORD_MAX);
  return VLstricmp(word, "true") == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// [SECTION] Format statements
// ---------------------------------------------------------------------------

int VLrdformat(int* numwords, char keywords[VL_FORMAT_MAXWORDS][VL_FORMAT_WORDLEN + 1]) {
  char word[VL_WORD_MAX + 1];
  int count = 0;
  for (;;) {
    int end_ch = EOF;
    if (!rd_stringhelp(word, VL_WORD_MAX, MODE_WORD, &end_ch)) {
      VLelog(0, "Unexepected EOF while reading format keywords\n");
      return 0;
    }
    if (VLstricmp(word, "tamrof") == 0) {
      if (numwords) *numwords = count;
      if (end_ch != '\n') {
        int c = skipwaste();
        if (c != EOF) ungetc(c, VLDbfp);
      }
      return 1;
    }
    if (count >= VL_FORMAT_MAXWORDS) {
      VLelog(0, "Too many keywords in format statement\n");
      return 0;
    }
    if (strlen(word) > (size_t)VL_FORMAT_WORDLEN) {
      VLelog(0, "Format statement keyword too long: |%s|\n", word);
      return 0;
    }
    snprintf(keywords[count], VL_FORMAT_WORDLEN + 1, "%s", word);
    count++;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Driver
// ---------------------------------------------------------------------------

int VLrdline() { return WordLine; }

int VLgenreader(FILE* file, VLreaderfunc reader_func, const char* dbident, void* data) {
  FILE* saved = VLDbfp;
  const int saved_line = CurLine;
  VLDbfp = file;
  CurLine = WordLine = 1;
  int result = 0;

  if (reader_func(nullptr, READ_INIT, data)) {
    bool tag_pending = dbident != nullptr;
    bool keyword_seen = false;
    char word[VL_WORD_MAX + 1];
    for (;;) {
      int more = VLrdword(word, VL_WORD_MAX);
      if (word[0] != '\0') {
        if (tag_pending) {
          if (VLstricmp(word, "database=") != 0) {
            VLelog(0, "Not a Velmora database\n");
            break;
          }
          if (!VLrdword(word, VL_WORD_MAX)) break;
          if (VLstricmp(word, dbident) != 0) {
            VLelog(0, "Database identification tag was not |%s|\n", dbident);
            break;
          }
          tag_pending = false;
        } else if (word[strlen(word) - 1] == '=') {
          keyword_seen = true;
          if (!reader_func(word, READ_PROCESS, data)) break;
        }
      }
      if (!more) {
        if (reader_func(nullptr, READ_FINAL, data)) result = keyword_seen ? 1 : 0;
        break;
      }
    }
  }

  VLDbfp = saved;
  CurLine = saved_line;  // WordLine stays that of the last word read here
  return result;
}

// ---------------------------------------------------------------------------
// [SECTION] File helpers
// ---------------------------------------------------------------------------

FILE* VLopen(const char* filename, const char* mode) {
  char name[VL_OPEN_NAMELEN];
  size_t len = strlen(filename);
  if (len >= sizeof name) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  for (size_t i = 0; i <= len; i++) name[i] = filename[i] == '/' ? VL_PATH_SEPARATOR : filename[i];

  // "t" (text) means nothing to a POSIX stream; drop it.
  char fmode[VL_OPEN_MODELEN];
  size_t m = 0;
  for (const char* p = mode; *p && m + 1 < sizeof fmode; p++)
    if (*p != 't') fmode[m++] = *p;
  fmode[m] = '\0';

  return fopen(name, fmode);
}

long VLfilesize(FILE* file) {
  long here = ftell(file);
  if (here < 0 || fseek(file, 0, SEEK_END) != 0) VLelog(-1, "Error: VLfilesize unable to determine file size.");
  long size = ftell(file);
  fseek(file, here, SEEK_SET);
  return size;
}

int VLstricmp(const char* s1, const char* s2) {
  const unsigned char* a = (const unsigned char*)s1;
  const unsigned char* b = (const unsigned char*)s2;
  // The program never sets a locale: tolower is the C locale's, A-Z only.
  auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (;; a++, b++) {
    int ca = lower(*a);
    int cb = lower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == '\0') return 0;
  }
}
