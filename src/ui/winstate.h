// The window-state block of simulation files: every window's, button's,
// popup menu's and menu item's state, in the interface file's order.
#pragma once

#include <cstdio>

// Number of 32-bit entries the block holds for the loaded interface.
long VLwindowstate_count();
// Writes / reads the block at the file's position (failures are logged).
void VLsavewindows(FILE* fptr);
void VLloadwindows(FILE* fptr);
// 1 when the count entries at block (little-endian 32-bit) are states the
// loaded interface can take: levels not negative, button and item states
// from -2 to 1, menus and check marks 0 or 1.
int VLwindowstate_valid(const unsigned char* block, long count);
