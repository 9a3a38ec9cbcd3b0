// Help messages, alerts, paged help files and the version line.
//
// [SECTION] State
// [SECTION] Help messages
// [SECTION] Alerts
// [SECTION] Help screens
// [SECTION] Version line
#include "ui/help.h"

#include <strings.h>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/log.h"
#include "io/reader.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/loader.h"
#include "ui/public.h"

// ---------------------------------------------------------------------------
// [SECTION] State
// ---------------------------------------------------------------------------

int Currmsg = -1;
// The message VL_HELP_PREVIOUS goes back to. It holds one step of history only, and text lines
// shown as message 0 do not enter it.
int Lastmsg = -1;
// While nonzero, VLalerttext redraws the alert window in place instead of drawing it anew, and
// VLalert does not ring the bell.
int AlertUp = 0;
// One past the zero-based page on screen: after page 3 is shown it is 3, which is already the
// index Next needs.
int pagenum = 0;

namespace {

constexpr int VERSION_LINE = 81;  // the version line: 79 characters, line break, terminator
constexpr int MSG_NAME = 32;      // "hm" and a number
constexpr int ALERT_X = 6;
constexpr int ALERT_STEP = 15;
constexpr int HELPMSG_X = 25;
constexpr int HELPMSG_Y = 12;
constexpr int HELPMSG_STEP = 10;
constexpr int HELP_X = 15;
constexpr int PAGE_NUMBER_Y = 352;     // baseline of "page 2 of 5", above the buttons
constexpr int PAGE_NUMBER_RIGHT = 14;  // its room to the window's right edge

// Kept between calls once read; an empty string means the version file still has to be read.
char line[VERSION_LINE] = "";

// Font, colour and (optionally) the current window, put back on scope exit.
struct ScreenState {
  int font, color, cw;
  bool keep_window;
  explicit ScreenState(bool window) : font(VLPgetfont()), color(VLgetcolor()), cw(InfState.cw), keep_window(window) {}
  // The window is put back only on request, since callers that open an alert or help window want
  // it to stay current after they return.
  ~ScreenState() {
    if (keep_window) VLPsetcurrentwindow(cw);
    VLsetfont(font);
    VLsetcolor(color);
  }
};

int window_index(const char* name) { return getname(Win, sizeof(VLWindow), InfState.numwindows, name, "window"); }

// Hands the lines the screen shows, as one text, to a screen reader.
void announce_lines(const char* const* lines, int n) {
  // Stops at n lines or at the first null, whichever comes first. Empty lines are skipped so that
  // no double blank arises: "Save", "", "Quit" is spoken as "Save Quit", and all-empty input
  // announces nothing.
  std::string text;
  for (int k = 0; k < n && lines[k] != nullptr; k++) {
    if (lines[k][0] == '\0') continue;
    if (!text.empty()) text += ' ';
    text += lines[k];
  }
  if (!text.empty()) VLPannounce(text.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Help messages
// ---------------------------------------------------------------------------

// The text lines of VLdisplaymessagelines, shown as message 0.
static char TextLines[3][VL_HELP_LINE_CHARS + 1];
// Until the first VLdisplaymessagelines sets this, message 0 has no text and VLdisplayhelpmessage
// draws nothing for it.
static bool HaveTextLines = false;

// Changes font, colour and current window without restoring them, so callers hold a ScreenState.
// The colour is read after the redraw because InfState.cw must by then be the message window.
static void draw_text_lines() {
  VLredrawnamedwindow("message");
  VLsetfont(LARGE);
  VLsetcolor(Win[InfState.cw].fgcolor);
  for (int k = 0; k < 3; k++) VLwwritemsg(HELPMSG_X, HELPMSG_Y + HELPMSG_STEP * k, TextLines[k]);
}

// With Currmsg 5, asking for 7 makes Lastmsg 5 and Currmsg 7. VL_HELP_PREVIOUS then shows 5 and
// leaves Lastmsg alone, so asking for the previous message twice does not toggle back to 7. Asking
// for the message already current returns at once, without drawing or announcing.
void VLdisplayhelpmessage(int whichMessage) {
  if (whichMessage == Currmsg) return;
  int m;
  if (whichMessage == VL_HELP_PREVIOUS) {
    m = Lastmsg;
    Currmsg = Lastmsg;
  } else if (whichMessage == VL_HELP_AGAIN) {
    m = Currmsg;
  } else {
    Lastmsg = Currmsg;
    Currmsg = whichMessage;
    m = whichMessage;
  }
  ScreenState saved(true);
  const bool changed = whichMessage != VL_HELP_AGAIN;  // drawn again: nothing new to say
  if (m == 0 && HaveTextLines) {
    draw_text_lines();
    if (changed) {
      const char* said[3] = {TextLines[0], TextLines[1], TextLines[2]};
      announce_lines(said, 3);
    }
  }
  // Message 0 was handled above and negative numbers have no text. Currmsg has already changed by
  // now, but the message window keeps what it last showed.
  if (m <= 0) return;
  VLredrawnamedwindow("message");
  VLsetfont(LARGE);
  VLsetcolor(Win[InfState.cw].fgcolor);
  const char* said[3];
  for (int k = 0; k < 3; k++) {
    char name[MSG_NAME];
    // Each message owns a block of ten names and uses the first three: message 12 is made of
    // hm120, hm121 and hm122.
    snprintf(name, sizeof name, "hm%d", 10 * m + k);
    VLwwritenamedmsg(HELPMSG_X, HELPMSG_Y + HELPMSG_STEP * k, name);
    said[k] = VLgetmsg(name);
  }
  if (changed) announce_lines(said, 3);
}

// The lines are copied, so they can be drawn again later without the caller's storage. Null or
// absent lines become empty and overlong ones are cut to VL_HELP_LINE_CHARS. Drawing is done here
// rather than through VLdisplayhelpmessage(0), which would return early when one text replaces
// another.
void VLdisplaymessagelines(const char* const* lines, int n) {
  for (int k = 0; k < 3; k++) snprintf(TextLines[k], sizeof TextLines[k], "%s", k < n && lines[k] ? lines[k] : "");
  HaveTextLines = true;
  // Several texts in a row keep the last numbered message: from 7, the first text sets Lastmsg to
  // 7 and the second leaves it there.
  if (Currmsg != 0) Lastmsg = Currmsg;
  Currmsg = 0;
  ScreenState saved(true);
  draw_text_lines();
  const char* said[3] = {TextLines[0], TextLines[1], TextLines[2]};
  announce_lines(said, 3);
}

int VLgetcurrmsg() { return Currmsg; }

// Returns 1 only when all three lines of the message are declared. Zero and negative numbers pass
// because they look up no names.
int VLhelpmessagedeclared(int m) {
  if (m <= 0) return 1;
  // Keeps 10 * m + k within an int; 300000000, for instance, would overflow 32 bits.
  if (m > 1000000) return 0;
  for (int k = 0; k < 3; k++) {
    char name[MSG_NAME];
    snprintf(name, sizeof name, "hm%d", 10 * m + k);
    if (getname(InfState.msgs, sizeof(Message), InfState.nummsgs, name, nullptr) < 0) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Alerts
// ---------------------------------------------------------------------------

void VLalerttext(int helpmsg, int bstore, const char* const* lines) {
  // Only font and colour come back, so the alert window is still current on return. The help
  // message is shown first because it restores its own window, which leaves the alert as the last
  // one selected.
  ScreenState saved(false);
  VLdisplayhelpmessage(helpmsg);
  if (AlertUp) {
    VLredrawnamedwindow("alert");
  } else {
    VLdrawnamedwindow("alert", bstore, 1);
    AlertUp = 1;
  }
  VLsetfont(LARGE);
  VLsetcolor(Win[InfState.cw].fgcolor);
  int y = ALERT_STEP;
  int n = 0;
  for (; lines[n] != nullptr; n++) {
    VLwwritemsg(ALERT_X, y, lines[n]);
    y += ALERT_STEP;
  }
  announce_lines(lines, n);
}

// The arguments are message names, not texts, and each is looked up with VLgetmsg. The list must
// end with a null pointer or an empty string, since nothing else stops va_arg from reading on.
void VLalert(int helpmsg, int bstore, const char* str, ...) {
  std::vector<const char*> lines;
  va_list ap;
  va_start(ap, str);
  for (const char* name = str; name != nullptr && name[0] != '\0'; name = va_arg(ap, const char*))
    lines.push_back(VLgetmsg(name));
  va_end(ap);
  // VLalerttext finds the end of the list by this null.
  lines.push_back(nullptr);
  if (!AlertUp) VLbell();  // raised, not redrawn
  VLalerttext(helpmsg, bstore, lines.data());
}

// The fatal path's alert: drawn straight onto the surface (the interface's
// own windows may be what failed), over everything, until dismissed.
namespace {

constexpr int FATAL_ALERT_MS = 8000;  // shown this long when nobody answers
constexpr int FATAL_LEFT = 60;
constexpr int FATAL_WIDTH = 520;
constexpr int FATAL_PAD = 12;
constexpr int FATAL_STEP = 16;
// Bounds the box height: 14 lines plus the gap and footer rows give 16 * 16 + 24 = 280.
constexpr int FATAL_MAX_LINES = 14;

// The message as lines that fit the box: its own line breaks, then words.
std::vector<std::string> fatal_lines(const char* message, int width) {
  std::vector<std::string> lines;
  std::string para;
  // Greedy wrapping: words join the line while it fits, and the word that would overflow starts
  // the next one.
  auto flush_para = [&](const std::string& text) {
    std::string line;
    size_t at = 0;
    // The <= lets an empty paragraph pass through once and yield one empty line, which keeps blank
    // lines of the message.
    while (at <= text.size()) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(at, end - at);
      std::string wider = line.empty() ? word : line + " " + word;
      if (!line.empty() && VLtextwidth(wider.c_str()) > width) {
        lines.push_back(line);
        wider = word;
      }
      // A word wider than the box (a long path) is cut where it must be.
      while (VLtextwidth(wider.c_str()) > width && wider.size() > 1) {
        // Looks for the longest beginning that fits, but never less than one character, so the
        // loop advances even when a single character is wider than the box.
        size_t cut = wider.size() - 1;
        while (cut > 1 && VLtextwidth(wider.substr(0, cut).c_str()) > width) cut--;
        lines.push_back(wider.substr(0, cut));
        wider = wider.substr(cut);
      }
      line = wider;
      at = end + 1;
    }
    lines.push_back(line);
  };
  for (const char* p = message;; p++) {
    if (*p == '\n' || *p == '\0') {
      // A line break flushes even an empty paragraph, while the end of the message flushes only
      // remaining text: "a\n\nb" gives three lines, "a\n" just one.
      if (!para.empty() || *p == '\n') flush_para(para);
      para.clear();
      if (*p == '\0') break;
    } else {
      para += *p == '\t' ? ' ' : *p;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The last permitted line is given up for the mark: 20 lines become 13 lines of text and "...".
  if ((int)lines.size() > FATAL_MAX_LINES) {
    lines.resize(FATAL_MAX_LINES);
    lines.back() = "...";
  }
  return lines;
}

// Interface colours are looked up only once the palette stage is reached. A result of 255 counts
// as not found and selects the fallback index.
int named_or(const char* name, int fallback) {
  const int c = VLinterface_stage() == STAGE_PALETTE ? VLconvertcolor(name) : 255;
  return c == 255 ? fallback : c;
}

}  // namespace

// Draws nothing before the interface has reached its first stage or when there is no message.
// Otherwise it blocks until a key, a click, a close event or the time limit.
void VLfatalalert(const char* message) {
  if (VLinterface_stage() == STAGE_NONE || message == nullptr) return;
  if (VLinterface_stage() != STAGE_PALETTE) {
    // The interface's palette is not there yet: black and white of their own.
    static unsigned char pal[16 * 3];
    // The static array starts as zeros, so only entry 15 needs setting. Entries 0 and 15 are the
    // fallbacks handed to named_or below.
    for (int k = 0; k < 3; k++) pal[15 * 3 + k] = 63;
    VLPinit_palette(pal, 16);
  }
  const int black = named_or("black", 0), white = named_or("white", 15);
  // The failure can come in the middle of other drawing, so modes, line size, font and clip
  // rectangle are all set afresh here.
  VLPxormode(0);
  VLPinvertmode(0);
  VLsetlinesize(1);
  VLsetfont(LARGE);
  const std::vector<std::string> lines = fatal_lines(message, FATAL_WIDTH - 2 * FATAL_PAD);
  const char* footer = "Corvenna has to stop. Press a key or click to close.";
  // The two extra rows are a blank one and the footer: a three-line message needs 5 * 16 + 24 =
  // 104.
  const int ht = (int)(lines.size() + 2) * FATAL_STEP + 2 * FATAL_PAD;
  const int top = (VLP_HEIGHT - ht) / 2;
  VLPset_clip_rect(0, 0, VLP_WIDTH, VLP_HEIGHT);
  VLsetcolor(white);
  VLPfill_rect(FATAL_LEFT, top, FATAL_WIDTH, ht);
  VLsetcolor(black);
  VLPframe_rect(FATAL_LEFT, top, FATAL_WIDTH, ht);
  VLPframe_rect(FATAL_LEFT + 2, top + 2, FATAL_WIDTH - 4, ht - 4);
  int y = top + FATAL_PAD + FATAL_STEP - 4;
  for (const std::string& l : lines) {
    std::string text = l;
    VLPdraw_string(FATAL_LEFT + FATAL_PAD, y, text.data());
    y += FATAL_STEP;
  }
  std::string foot = footer;
  VLPdraw_string(FATAL_LEFT + FATAL_PAD, y + FATAL_STEP, foot.data());
  // The whole message is announced, including lines the box replaced with "...".
  VLPannounce(message);
  VLbell();
  const int32_t start = VLPread_timer();
  VLEvent ev;
  while (VLPread_timer() - start < FATAL_ALERT_MS) {
    VLPnext_event(&ev);
    if (ev.type == EV_KEY || ev.type == EV_MOUSEDOWN || ev.type == EV_CLOSE) break;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Help screens
// ---------------------------------------------------------------------------

namespace {

// One display line: at most 80 characters of a text line, its break included.
// 0 at the end of the file.
int read_display_line(FILE* fp, char* buf, int size) { return fgets(buf, size, fp) != nullptr; }

bool has_formfeed(const char* s) { return strchr(s, '\f') != nullptr; }

// Every case sets both buttons, so nothing lingers from the page or file shown before. A file of
// one page hides them both; otherwise only the button that leads nowhere is disabled.
void set_page_buttons(bool ended, bool first) {
  if (ended && first) {
    VLinvisiblebutton("help", "helpnext", 1);
    VLinvisiblebutton("help", "helpprev", 1);
  } else if (ended) {
    VLdisablebutton("help", "helpnext", 1);
    VLenablebutton("help", "helpprev", 1);
  } else if (first) {
    VLenablebutton("help", "helpnext", 1);
    VLdisablebutton("help", "helpprev", 1);
  } else {
    VLenablebutton("help", "helpnext", 1);
    VLenablebutton("help", "helpprev", 1);
  }
}

// The pages of a help file as the Next button reaches them: a page ends after
// 25 display lines or at a line with a form feed; the file's end ends the last.
int count_pages(FILE* fp) {
  // Must be as large as the buffer in VLdohelpscreens: fgets splits overlong lines at this size,
  // and each piece counts as a display line.
  char buf[VL_HELP_LINE_CHARS + 1];
  int pages = 0;
  for (;;) {
    pages++;
    int shown = 0;
    bool formfeed = false, eof = false;
    while (shown < VL_HELP_PAGE_LINES) {
      if (!read_display_line(fp, buf, sizeof buf)) {
        eof = true;
        break;
      }
      shown++;
      if (has_formfeed(buf)) {
        formfeed = true;
        break;
      }
    }
    // A full page may also be the last, which only reading ahead can tell: 25 lines make one page,
    // 26 make two. VLdohelpscreens applies the same test, so the two must change together.
    if (!eof && shown == VL_HELP_PAGE_LINES && !formfeed) {
      const int c = getc(fp);
      if (c == EOF) eof = true;
      else
        ungetc(c, fp);
    }
    // A last line without a line break sets the end-of-file flag while it is being read
    // successfully.
    if (feof(fp)) eof = true;
    if (eof) return pages;
  }
}

// The page's words for a screen reader: its lines run together, blanks closed up.
void add_words(std::string* text, const char* line) {
  for (const char* c = line; *c; c++) {
    const bool blank = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f';
    if (blank) {
      // Leading blanks are dropped and a run becomes one. A single blank may stay at the end,
      // which separates this line from the next one added.
      if (!text->empty() && text->back() != ' ') text->push_back(' ');
    } else {
      text->push_back(*c);
    }
  }
}

}  // namespace

// Nothing but pagenum survives between calls; the file is opened and read from its start each
// time. With page 3 on screen pagenum is 3, so Next shows index 3 (page 4), Prev 3 - 2 = 1 (page
// 2) and Curr 3 - 1 = 2 (page 3). Returns 0 when the file cannot be opened, otherwise 1.
int VLdohelpscreens(const char* filename, int pagecommand, int bstore, int helpmsg) {
  ScreenState saved(false);
  VLdisplayhelpmessage(helpmsg);
  switch (pagecommand) {
    case FirstPage:
      VLdrawnamedwindow("help", bstore, 1);
      pagenum = 0;
      break;
    case NextPage: VLredrawnamedwindow("help"); break;
    case PrevPage:
      pagenum = pagenum >= 2 ? pagenum - 2 : 0;
      VLredrawnamedwindow("help");
      break;
    case CurrPage:
      pagenum = pagenum >= 1 ? pagenum - 1 : 0;
      VLredrawnamedwindow("help");
      break;
    default: break;
  }
  const int help = window_index("help");
  FILE* fp = VLopen(filename, "r");
  if (fp == nullptr) {
    VLdisablebutton("help", "helpnext", 1);
    VLdisablebutton("help", "helpprev", 1);
    VLsetfont(SMALL);
    VLsetcolor(Win[InfState.cw].fgcolor);
    VLwwritemsg(HELP_X, VL_HELP_LINE_STEP, "Unable to open this help file");
    return 0;
  }

  char buf[VL_HELP_LINE_CHARS + 1];
  bool eof = false;
  // Skips earlier pages by the same rules that end a displayed page; any difference would repeat
  // or lose lines between pages.
  for (int p = 0; p < pagenum && !eof; p++) {
    for (int n = 0; n < VL_HELP_PAGE_LINES; n++) {
      if (!read_display_line(fp, buf, sizeof buf)) {
        eof = true;
        break;
      }
      if (has_formfeed(buf)) break;
    }
  }

  VLsetfont(SMALL);
  VLsetcolor(Win[help].fgcolor);
  int shown = 0;
  bool formfeed = false;
  std::string words;
  while (!eof && shown < VL_HELP_PAGE_LINES) {
    if (!read_display_line(fp, buf, sizeof buf)) {
      eof = true;
      break;
    }
    VLwwritemsg(HELP_X, VL_HELP_LINE_STEP * (shown + 1), buf);
    add_words(&words, buf);
    shown++;
    if (has_formfeed(buf)) {
      formfeed = true;
      break;
    }
  }
  // The character read here need not be put back, because the file is rewound before it is used
  // again.
  if (shown == VL_HELP_PAGE_LINES && !formfeed && getc(fp) == EOF) eof = true;
  if (feof(fp)) eof = true;

  // Has to come before the increment, while 0 still means the first page.
  set_page_buttons(eof, pagenum == 0);
  pagenum++;
  rewind(fp);
  // rewind also clears the end-of-file flag, which count_pages tests. The maximum prevents a
  // number such as "page 3 of 2".
  const int pages = std::max(count_pages(fp), pagenum);
  fclose(fp);

  char number[48];
  snprintf(number, sizeof number, "page %d of %d", pagenum, pages);
  VLsetcurrentnamedwindow("help");
  VLsetcolor(Win[help].fgcolor);
  // Right-aligned by its measured width: in a window 600 wide, a text of 70 starts at 600 - 14 -
  // 70 = 516.
  VLwwritemsg(Win[help].wd - PAGE_NUMBER_RIGHT - VLtextwidth(number), PAGE_NUMBER_Y, number);
  if (!words.empty() && words.back() == ' ') words.pop_back();
  VLPannounce(("Help, " + std::string(number) + ". " + words).c_str());
  return 1;
}

// Returns the zero-based index of the first page containing the text, or -1 when there is none or
// the file cannot be opened. Since pages are compared with their blanks closed up, a phrase is
// found across a line break but not across a page break.
int VLhelpfindpage(const char* filename, const char* text) {
  FILE* fp = VLopen(filename, "r");
  if (fp == nullptr) return -1;
  char buf[VL_HELP_LINE_CHARS + 1];
  std::string page;
  int found = -1, p = 0, shown = 0;
  for (;;) {
    const bool more = read_display_line(fp, buf, sizeof buf);
    if (more) {
      add_words(&page, buf);
      shown++;
    }
    // The failed read is tested first because buf then holds no new line. The lines gathered for
    // the last, partly filled page are still searched before the loop ends.
    if (!more || shown == VL_HELP_PAGE_LINES || has_formfeed(buf)) {
      if (strcasestr(page.c_str(), text) != nullptr) {
        found = p;
        break;
      }
      if (!more) break;
      page.clear();
      shown = 0;
      p++;
    }
  }
  fclose(fp);
  return found;
}

// Returns 1 when the key was used up, even if it only rang the bell, and 0 to leave it to others.
// Keys count only while the help window is on the current level and no popup menu is open.
int VLhelpkey(int ch) {
  if (ch != VL_KEY_PGUP && ch != VL_KEY_PGDN && ch != VL_KEY_LEFT && ch != VL_KEY_RIGHT) return 0;
  const int help = getname(Win, sizeof(VLWindow), InfState.numwindows, "help", nullptr);
  if (help < 0 || Win[help].active != InfState.level || InfState.activepopupwindow != -1) return 0;
  const char* button = ch == VL_KEY_PGUP || ch == VL_KEY_LEFT ? "helpprev" : "helpnext";
  int status = DISABLED;
  VLgetbuttonspecs("help", button, nullptr, nullptr, nullptr, nullptr, &status);
  // Pressing the button instead of turning the page here gives the key the same course as a click.
  if (status == ENABLED) VLpressnamedbutton("help", button);
  else
    VLbell();
  return 1;
}

// ---------------------------------------------------------------------------
// [SECTION] Version line
// ---------------------------------------------------------------------------

void VLdisplayversion(const char* versionname) {
  // A missing file or one without a matching line leaves the text empty, so the next call tries
  // the file again.
  if (line[0] == '\0') {
    FILE* fp = VLopen(versionname, "r");
    if (fp == nullptr) {
      VLelog(0, "Can't open version file |%s|\n", versionname);
    } else {
      // A file without a "Version" line shows nothing.
      char buf[VERSION_LINE - 1];
      while (fgets(buf, sizeof buf, fp) != nullptr) {
        if (strncmp(buf, "Version", 7) == 0) {
          snprintf(line, sizeof line, "%s", buf);
          break;
        }
      }
      fclose(fp);
    }
  }
  if (line[0] == '\0') return;
  ScreenState saved(true);
  int x, y, color;
  VLgetfieldrect("VERSION", &x, &y, nullptr, nullptr, &color);
  VLsetcurrentnamedwindow("root");
  VLsetfont(SMALL);
  VLsetcolor(color);
  VLwwritemsg(x, y + VLtextheight(line), line);
}

// Makes the next VLdisplayversion read its file again.
void VLversion_reset() { line[0] = '\0'; }
