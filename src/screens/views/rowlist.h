// A scrolling list of two- or three-line rows in a dialog's drag area, on the list
// widget: one such list is open at a time (the slot and experiment dialogs).
#pragma once

#include <string>
#include <vector>

struct ListRow {
  std::string first;   // large font
  std::string second;  // small font, below
  bool dim = false;    // drawn in the second line's colour (an empty slot)
  std::string third;   // small font, below the second, where the cell has room
};

// Sets the list up in window's drag area with the cell of cellfield; the
// second line takes the colour of field secondfield. Shows rows from first on.
void rowlist_open(const char* window, const char* area, const char* cellfield, const char* secondfield,
                  const std::vector<ListRow>& rows, void (*click)(int row));
void rowlist_close();
void rowlist_show(int first);  // rows from first on, the area cleared
void rowlist_redraw();         // the rows on show again
int rowlist_first();
int rowlist_pagesize();  // rows the area holds
int rowlist_count();
int rowlist_drag(int x, int y, int status);  // the drag area's command
