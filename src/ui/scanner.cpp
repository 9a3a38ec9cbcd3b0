// Hand-written scanner of the interface definition language. The longest run
// of characters that forms a token wins; keywords win over names of the same
// spelling. Input is read in blocks into a buffer that grows when one token
// (or the look-ahead of a line break) does not fit. A carriage return and
// newline pair is read as one newline, as a file read in text mode gives it.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ui/records.h"
#include "ui/scanner.h"

// [SECTION] Scanner state
YYSTYPE iflval;
static char EmptyToken[1] = "";
char* iftext = EmptyToken;
int ifleng = 0;
FILE* ifin = stdin;
FILE* ifout = stdout;
namespace {

// The scanner's own counters.
struct ScannerState {
  int lineNumber = 0;                 // line breaks passed since the pass began
  char lineBuf[VL_LINEBUF_LEN] = "";  // the current line, cut to VL_LINEBUF_KEEP
  int firstPass = 1;                  // 1 counting pass, 0 building pass
};
ScannerState Scan;

}  // namespace

void ifbeginpass(int counting) {
  Scan.lineNumber = 0;
  Scan.firstPass = counting;
}
int ifline() { return Scan.lineNumber; }
const char* iflinetext() { return Scan.lineBuf; }
int ifcounting() { return Scan.firstPass; }

constexpr size_t READ_BLOCK = 8192;
constexpr size_t FIRST_BUFFER = 16384;

static char* Buf = nullptr;  // unread input is Buf[Pos, End)
static size_t Cap = 0;
static size_t Pos = 0;
static size_t End = 0;
static bool AtEof = false;
static bool PendingCR = false;  // a carriage return at the end of the last block
static char* TokBuf = nullptr;
static size_t TokCap = 0;

[[noreturn]] static void scanner_fatal(const char* msg) {
  std::fprintf(stderr, "%s\n", msg);
  std::exit(2);
}

// [SECTION] Input buffer
static void make_room() {
  if (!Buf) {
    Buf = static_cast<char*>(std::malloc(FIRST_BUFFER));
    if (!Buf) scanner_fatal("out of dynamic memory in yy_create_buffer()");
    Cap = FIRST_BUFFER;
  }
  if (Cap - End >= READ_BLOCK + 1) return;
  if (Pos > 0) {
    std::memmove(Buf, Buf + Pos, End - Pos);
    End -= Pos;
    Pos = 0;
  }
  while (Cap - End < READ_BLOCK + 1) {
    if (Cap > SIZE_MAX / 2) scanner_fatal("fatal error - scanner input buffer overflow");
    char* grown = static_cast<char*>(std::realloc(Buf, Cap * 2));
    if (!grown) scanner_fatal("fatal error - scanner input buffer overflow");
    Buf = grown;
    Cap *= 2;
  }
}

static void append(char c) { Buf[End++] = c; }

// Reads one block, turning each carriage return and newline pair into a newline.
static void fill() {
  make_room();
  if (!ifin) {
    AtEof = true;
    return;
  }
  char raw[READ_BLOCK];
  size_t n = std::fread(raw, 1, READ_BLOCK, ifin);
  if (n == 0) {
    if (std::ferror(ifin)) scanner_fatal("input in flex scanner failed");
    AtEof = true;
    if (PendingCR) append('\r');
    PendingCR = false;
    return;
  }
  for (size_t i = 0; i < n; i++) {
    char c = raw[i];
    if (PendingCR) {
      PendingCR = false;
      if (c == '\n') {
        append('\n');
        continue;
      }
      append('\r');
    }
    if (c == '\r') PendingCR = true;
    else
      append(c);
  }
}

// The character k places ahead, or -1 past the end of the file.
static int peek(size_t k) {
  while (End - Pos <= k && !AtEof) fill();
  return k < End - Pos ? static_cast<unsigned char>(Buf[Pos + k]) : -1;
}

// Makes the next len characters the current token and moves past them.
static void take(size_t len) {
  if (TokCap < len + 1) {
    size_t cap = TokCap ? TokCap : 64;
    while (cap < len + 1) cap *= 2;
    char* t = static_cast<char*>(std::realloc(TokBuf, cap));
    if (!t) scanner_fatal("out of dynamic memory in yy_create_buffer()");
    TokBuf = t;
    TokCap = cap;
  }
  std::memcpy(TokBuf, Buf + Pos, len);
  TokBuf[len] = '\0';
  iftext = TokBuf;
  ifleng = static_cast<int>(len > INT_MAX ? INT_MAX : len);
  Pos += len;
}

// [SECTION] Character classes and keywords
static bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool is_digit(int c) { return c >= '0' && c <= '9'; }
static bool is_name_char(int c) { return is_letter(c) || is_digit(c) || c == '_'; }

struct Keyword {
  const char* word;
  int token;
  int value;   // -1: the keyword carries no value
  bool exact;  // recognised only in this spelling
};

static const Keyword Keywords[] = {
    {"alias", TK_ALIAS, -1, false},
    {"palette", TK_PALETTE, -1, false},
    {"end", TK_END, -1, false},
    {"highlight", TK_HIGHLIGHT, -1, false},
    {"speedup", TK_SPEEDUP, -1, false},
    {"buttonstuff", TK_BUTTONSTUFF, -1, false},
    {"CANCEL", TK_CANCEL, -1, true},
    {"function", TK_FUNCTION, -1, false},
    {"redrawfunc", TK_REDRAWFUNC, -1, false},
    {"msg", TK_MSG, -1, false},
    {"popup", TK_POPUP, -1, false},
    {"plabel", TK_PLABEL, -1, false},
    {"window", TK_WINDOW, -1, false},
    {"button", TK_BUTTON, 1, false},
    {"label", TK_LABEL, 1, false},
    {"field", TK_FIELD, -1, false},
    {"labels", TK_LABEL, 0, false},
    {"buttons", TK_BUTTON, 0, false},
    {"rect", TK_RECT, -1, false},
    {"line", TK_LINE, -1, false},
    {"dragarea", TK_DRAGAREA, -1, false},
    {"colorlist", TK_COLORLIST, -1, false},
};

static bool same_word(const char* a, const char* b, bool exact) {
  for (; *a && *b; a++, b++) {
    int ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (!exact) {
      if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
      if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    }
    if (ca != cb) return false;
  }
  return *a == *b;
}

static const Keyword* find_keyword(const char* word) {
  for (const Keyword& k : Keywords)
    if (same_word(word, k.word, k.exact)) return &k;
  return nullptr;
}

static char* token_copy(const char* s, size_t len) {
  char* t = static_cast<char*>(std::malloc(len + 1));
  if (!t) return nullptr;  // the statement that stores it reports the failure
  std::memcpy(t, s, len);
  t[len] = '\0';
  return t;
}

// Numbers are held within +-VL_NUMBER_LIMIT: far beyond any coordinate of the
// screen, yet small enough that window and item positions add up without overflow.
constexpr long VL_NUMBER_LIMIT = 1L << 20;

static int number_value(const char* text) {
  long v = std::strtol(text, nullptr, 10);  // saturates at LONG_MIN/LONG_MAX
  if (v > VL_NUMBER_LIMIT) return (int)VL_NUMBER_LIMIT;
  if (v < -VL_NUMBER_LIMIT) return (int)-VL_NUMBER_LIMIT;
  return static_cast<int>(v);
}

// [SECTION] Line breaks
// The rest of the line (up to the next newline) becomes lineBuf, cut to its
// first VL_LINEBUF_KEEP characters; only the break itself is used up.
static void line_break() {
  size_t n = 0;
  int c;
  while (n < VL_LINEBUF_KEEP && (c = peek(n + 1)) >= 0 && c != '\n') {
    Scan.lineBuf[n] = static_cast<char>(c);
    n++;
  }
  Scan.lineBuf[n] = '\0';
  Pos++;
  Scan.lineNumber++;
}

// [SECTION] Scanner entry points
int iflex() {
  for (;;) {
    int c = peek(0);
    if (c < 0) {
      take(0);
      if (ifwrap()) return TK_EOF;
      continue;
    }
    if (c == '\n' || c == '\r') {
      line_break();
      continue;
    }
    if (c == ' ' || c == '\t' || c == ',') {
      Pos++;
      continue;
    }
    if (c == '#') {
      size_t n = 1;
      while ((c = peek(n)) >= 0 && c != '\n') n++;
      Pos += n;
      continue;
    }
    if (is_letter(c) || c == '@') {
      size_t n = 1;
      while (is_name_char(peek(n))) n++;
      take(n);
      if (const Keyword* k = find_keyword(iftext)) {
        if (k->value >= 0) iflval.val = k->value;
        return k->token;
      }
      if (!Scan.firstPass) iflval.text = token_copy(iftext, n);
      return TK_NAME;
    }
    if (is_digit(c) || (c == '-' && is_digit(peek(1)))) {
      size_t n = 1;
      while (is_digit(peek(n))) n++;
      take(n);
      iflval.val = number_value(iftext);
      return TK_NUMBER;
    }
    if (c == '|') {
      size_t n = 1;
      int d;
      while ((d = peek(n)) >= 0 && d != '|' && d != '\n') n++;
      if (d >= 0) {
        take(n + 1);  // the closing bar or newline is used up
        if (!Scan.firstPass) iflval.text = token_copy(iftext + 1, n - 1);
        return TK_STRING;
      }
    }
    take(1);
    return c == 0 ? TK_ERROR : c;  // a NUL byte must not read as the end of the file
  }
}

void ifrestart(FILE* file) {
  ifin = file;
  Pos = End = 0;
  AtEof = false;
  PendingCR = false;
  Scan.lineBuf[0] = '\0';
}

int ifwrap() { return 1; }
