// Two-line rows on the list widget: the widget draws the first line; the
// second is drawn with the cell, before it, in the text callback.
#include "screens/views/rowlist.h"

#include <algorithm>
#include <initializer_list>

#include "platform/platform.h"
#include "ui/list.h"
#include "ui/public.h"

namespace {

constexpr int SECOND_LINE_Y = 24;  // baseline of the second line in a cell
constexpr int LINE_STEP = 12;      // to the third line
constexpr int TEXT_X = 3;

// The widget's callbacks take no context, so the one open list lives here. A negative handle means
// no list. The rows are copied, but the names are kept as bare pointers, so the caller's strings
// must outlive the list.
struct RowListState {
  int handle = -1;
  std::vector<ListRow> rows;
  void (*click)(int) = nullptr;
  const char* window = "";
  const char* area = "";
  const char* cellfield = "";
  const char* secondfield = "";
  int pagesize = 1;
  int first = 0;
};
RowListState R;

// Rows left from R.first on, capped at a full page: 10 rows from row 8 with a page of 5 give 2.
int page_size(int, int) { return std::max(0, std::min(R.pagesize, (int)R.rows.size() - R.first)); }

const char* first_line(int item) { return item >= 0 && item < (int)R.rows.size() ? R.rows[item].first.c_str() : ""; }

void set_text(int list, int item) {
  int dim = 0, ink = 0;
  VLgetfieldrect(R.secondfield, nullptr, nullptr, nullptr, nullptr, &dim);
  VLgetfieldrect(R.cellfield, nullptr, nullptr, nullptr, nullptr, &ink);
  if (item < 0 || item >= (int)R.rows.size()) return;
  const VLlistType* l = Lists[list];
  int ax, ay;
  VLgetdragareaspecs(R.window, R.area, &ax, &ay, nullptr, nullptr, nullptr, nullptr);
  // Rows are placed relative to the widget's first item: with firstitem 4, itemht 36 and no gap,
  // item 6 starts 72 pixels below the first cell.
  const int x = l->itemx + ax, y = (item - l->firstitem) * (l->itemht + l->rowgap) + l->itemy + ay;
  const ListRow& row = R.rows[item];
  VLsetcolor(dim);
  VLsetfont(SMALL);
  int line_y = y + SECOND_LINE_Y;
  for (const std::string* line : {&row.second, &row.third}) {
    if (!line->empty())
      VLwwriteclippedmsg(x + TEXT_X, line_y, l->itemwd - 4, l->itemht, x + TEXT_X, line_y, line->c_str());
    // The step is taken for an empty second line too, so the third keeps its baseline.
    line_y += LINE_STEP;
  }
  // Colour and font are left set for the widget, which draws the first line next.
  VLsetcolor(row.dim ? dim : ink);
  VLsetfont(LARGE);
}

void clicked(int item) {
  if (item >= 0 && item < (int)R.rows.size() && R.click) R.click(item);
}

}  // namespace

void rowlist_open(const char* window, const char* area, const char* cellfield, const char* secondfield,
                  const std::vector<ListRow>& rows, void (*click)(int row)) {
  rowlist_close();
  R.rows = rows;
  R.click = click;
  R.window = window;
  R.area = area;
  R.cellfield = cellfield;
  R.secondfield = secondfield;
  int areaht = 0, cellht = 0;
  VLgetdragareaspecs(window, area, nullptr, nullptr, nullptr, &areaht, nullptr, nullptr);
  VLgetfieldrect(cellfield, nullptr, nullptr, nullptr, &cellht, nullptr);
  // Whole cells only: an area of 100 with cells of 36 holds 2. The minimum of 1 also covers a cell
  // taller than the area.
  R.pagesize = cellht > 0 ? std::max(1, areaht / cellht) : 1;
  // R is filled before this call because the callbacks read it.
  R.handle = VLlistsetup(window, area, 1, cellfield, 0, 0, JUST_LEFT, page_size, first_line, set_text, nullptr, nullptr,
                         clicked);
  rowlist_show(0);
}

void rowlist_close() {
  if (R.handle >= 0) R.handle = VLdismantlelist(R.handle);
  R.rows.clear();
  R.first = 0;
}

void rowlist_show(int first) {
  if (R.handle < 0) return;
  // Past the end, the last row comes first; for an empty list the upper bound is -1, which the
  // outer max lifts to 0.
  R.first = std::max(0, std::min(first, (int)R.rows.size() - 1));
  VLlistfromitem(R.handle, R.first);
}

void rowlist_redraw() { rowlist_show(R.first); }
int rowlist_first() { return R.first; }
int rowlist_pagesize() { return R.pagesize; }
int rowlist_count() { return (int)R.rows.size(); }

int rowlist_drag(int x, int y, int status) {
  if (R.handle >= 0) VLhandlelist(R.handle, x, y, status);
  return 1;
}
