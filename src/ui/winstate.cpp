// Saving and restoring the state of windows, buttons, menus and items.
#include "ui/winstate.h"

#include <cstdint>

#include "io/bytes.h"
#include "io/log.h"
#include "ui/records.h"

// Saves, loads and checks the states of the loaded interface as a flat run of 32-bit little-endian
// numbers. The layout carries no tags or counts, so the functions here share one order: each
// window followed by its buttons, then each popup followed by an active and a checked entry per
// item. A change to one walk must be made in the others and in this count. One window with 3
// buttons and one popup with 2 items make 4 + 5 = 9 entries, 36 bytes.
long VLwindowstate_count() {
  long k = 0;
  for (int w = 0; w < InfState.numwindows; w++) k += 1 + Win[w].numbuttons;
  for (int p = 0; p < InfState.numpopups; p++) k += 1 + 2L * Popups[p].numitems;
  return k;
}

static int write_int(FILE* fp, int v) {
  unsigned char b[4];
  le_put_i32(b, v);
  return fwrite(b, 1, 4, fp) == 4;
}

// On a short read *v is left untouched, and the 0 tells the caller to keep the state it already
// has.
static int read_int(FILE* fp, int* v) {
  unsigned char b[4];
  if (fread(b, 1, 4, fp) != 4) return 0;
  *v = le_get_i32(b);
  return 1;
}

// A failed write is logged and the walk goes on, so one failure can give many log lines.
void VLsavewindows(FILE* fptr) {
  const char* head = "Error while saving state of program.";
  for (int w = 0; w < InfState.numwindows; w++) {
    if (!write_int(fptr, Win[w].active)) VLelog(0, "%s  Win[%d].active\n", head, w);
    for (int b = 0; b < Win[w].numbuttons; b++)
      if (!write_int(fptr, Win[w].wb[b].active)) VLelog(0, "%sWin[%d].wb[%d].active\n", head, w, b);
  }
  for (int p = 0; p < InfState.numpopups; p++) {
    if (!write_int(fptr, Popups[p].active)) VLelog(0, "%sPopups[%d].active \n", head, p);
    for (int i = 0; i < Popups[p].numitems; i++) {
      if (!write_int(fptr, Popups[p].item[i].active)) VLelog(0, "%sPopups[%d].item[%d].active\n", head, p, i);
      if (!write_int(fptr, Popups[p].item[i].checked)) VLelog(0, "%sPopups[%d].item[%d].checked\n", head, p, i);
    }
  }
}

// Relies on the same interface being loaded as when the block was saved, since entries are matched
// by position alone.
void VLloadwindows(FILE* fptr) {
  const char* head = "Error while loading saved state of program.";
  int v;
  for (int w = 0; w < InfState.numwindows; w++) {
    if (read_int(fptr, &v)) Win[w].active = v;
    else
      VLelog(0, "%sWin[%d].active\n", head, w);
    for (int b = 0; b < Win[w].numbuttons; b++) {
      if (read_int(fptr, &v)) Win[w].wb[b].active = (ButtonStatusType)v;
      else
        VLelog(0, "%sWin[%d].wb[%d].active\n", head, w, b);
    }
  }
  for (int p = 0; p < InfState.numpopups; p++) {
    if (read_int(fptr, &v)) Popups[p].active = v;
    else
      VLelog(0, "%sPopups[%d].active \n", head, p);
    for (int i = 0; i < Popups[p].numitems; i++) {
      if (read_int(fptr, &v)) Popups[p].item[i].active = (ButtonStatusType)v;
      else
        VLelog(0, "%sPopups[%d].item[%d].active\n", head, p, i);
      if (read_int(fptr, &v)) Popups[p].item[i].checked = v;
      else
        VLelog(0, "%sPopups[%d].item[%d].checked\n", head, p, i);
    }
  }
}

int VLwindowstate_valid(const unsigned char* block, long count) {
  // This must come first: the loops below take exactly this many entries, so next() cannot run
  // past the block.
  if (count != VLwindowstate_count()) return 0;
  long at = 0;
  // Each call moves on by one entry, so a value tested twice is held in a variable first; at 2 it
  // reads bytes 8 to 11.
  auto next = [&]() { return (int)le_get_i32(block + 4 * at++); };
  auto is_status = [](int v) { return v >= TMP_DISABLED && v <= ENABLED; };
  for (int w = 0; w < InfState.numwindows; w++) {
    if (next() < 0) return 0;
    for (int b = 0; b < Win[w].numbuttons; b++)
      if (!is_status(next())) return 0;
  }
  for (int p = 0; p < InfState.numpopups; p++) {
    int a = next();
    if (a != 0 && a != 1) return 0;
    for (int i = 0; i < Popups[p].numitems; i++) {
      if (!is_status(next())) return 0;
      int c = next();
      if (c != 0 && c != 1) return 0;
    }
  }
  return 1;
}
