// The screen-dump dialog: choosing a picture format and writing the screen.
#pragma once

int confirmdump();
int gfformat();
int set_format(const char* itemName);
int dumpscreen();
int canceldump();
// Redraws the format box of "dump" for the current GraphFileFmt.
void showdumpformat();
// Writes the result of the last dump into "alert" (bell when it failed).
void writedumpresult();
