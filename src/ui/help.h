// Numbered help messages in the window "message", alerts in the window
// "alert", paged help files in the window "help", and the version line in
// the field "VERSION" of the window "root".
#pragma once

enum HelpScreenPage { FirstPage = 0, NextPage = 1, PrevPage = 2, CurrPage = 3 };

constexpr int VL_HELP_PAGE_LINES = 25;  // display lines per help page
constexpr int VL_HELP_LINE_CHARS = 80;  // characters per display line
constexpr int VL_HELP_LINE_STEP = 13;   // pixels between help baselines

extern int Currmsg;  // help message shown now, -1 at start
extern int Lastmsg;  // the one shown before it, -1 at start
extern int AlertUp;  // 1 while "alert" is shown
extern int pagenum;  // help pages before the next page to show

// The two message numbers that name no message of their own.
constexpr int VL_HELP_AGAIN = -1;     // the message shown now, drawn again
constexpr int VL_HELP_PREVIOUS = -2;  // the message shown before it

// m >= 1 shows messages "hm<10m>", "hm<10m+1>", "hm<10m+2>"; VL_HELP_AGAIN
// shows the current one again; VL_HELP_PREVIOUS goes back to the previous one.
void VLdisplayhelpmessage(int whichMessage);
int VLgetcurrmsg();
// Up to three lines of text in the message window, where the help messages
// stand. They count as message 0: -1 and 0 show them again, -2 the
// numbered message before them.
void VLdisplaymessagelines(const char* const* lines, int n);
// 1 when VLdisplayhelpmessage(m) can show m: m <= 0, or the interface
// declares all three of its messages.
int VLhelpmessagedeclared(int m);
// Lists the messages named by str and the following names, up to "".
void VLalert(int helpmsg, int bstore, const char* str, ...);
// The same alert with the texts themselves: lines ends at a null entry.
// It does not ring: the caller rings for an alert that reports a failure.
void VLalerttext(int helpmsg, int bstore, const char* const* lines);
// The fatal path's alert (installed with VLlog_set_fatal_alert): message in a
// box over the screen until a key, a click or a few seconds; nothing before
// the display is open.
void VLfatalalert(const char* message);
// 1 when the help file could be opened, else 0. pagecommand: a HelpScreenPage.
// Each page shows "page 2 of 5" above the buttons and is announced for a
// screen reader with its text.
int VLdohelpscreens(const char* filename, int pagecommand, int bstore, int helpmsg);
// PgUp and Left, PgDn and Right while the help window is on top: the Previous
// and Next buttons (the bell when the one asked for is off); 1 when used.
int VLhelpkey(int ch);
// The page (from 0) of a help file on which text first stands, case aside;
// -1 when it stands on none or the file cannot be read.
int VLhelpfindpage(const char* filename, const char* text);
void VLdisplayversion(const char* versionname);
// Test-only: forgets the version line read so far.
void VLversion_reset();
