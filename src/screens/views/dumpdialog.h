// The screen-dump dialog's format box and the alert with the dump's result.
#pragma once

// Message naming each format; the menu's item digits select them in another order.
const char* format_message(int fmt);
// Clears and frames the format box; leaves its colour and the large font set.
void clear_format_box(int* x, int* y);
// Redraws the format box of "dump" for the current GraphFileFmt.
void showdumpformat();
// Writes the result of the last dump into "alert" (bell when it failed);
// announce: the words go to a screen reader too (not on a repaint).
void writedumpresult(bool announce = false);
