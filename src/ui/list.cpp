// Paged list widget drawn through the public operations in window-relative
// coordinates.
#include <cstdlib>

#include "io/log.h"
#include "platform/platform.h"
#include "ui/list.h"
#include "ui/public.h"
#include "ui/records.h"

// [SECTION] Module state
VLlistType* Lists[VL_MAX_LISTS];
// One value serves every list, so slot -2 refers to whichever list was drawn last.
static int prev_slot = -1;  // oldslot as the previous VLdrawlistitem left it

// A handle outside 0..4, or one that holds no list, ends the program.
static VLlistType* checked_list(int list, const char* operation) {
  if (list < 0 || list >= VL_MAX_LISTS || !Lists[list]) VLelog(-1, "Invalid VLlistHandle passed to %s\n", operation);
  return Lists[list];
}

// [SECTION] Set-up and release
int VLlistsetup(const char* wname, const char* daname, int cols, const char* labelfield, int colgap, int rowgap,
                VLjustType just, VLlistsizefunc psize_func, VLlistlabelfunc label_func, VLlisttextfunc settext_func,
                VLlistinfunc in_func, VLlistoutfunc out_func, VLlistclickfunc click_func) {
  int handle = 0;
  while (handle < VL_MAX_LISTS && Lists[handle]) handle++;
  if (handle == VL_MAX_LISTS) VLelog(-1, "Reached maximum number of lists.\n");

  // Zeroed memory leaves currpagesize at 0, so until the first page is shown VLhandlelist finds no
  // rows and treats every point as outside.
  VLlistType* l = static_cast<VLlistType*>(std::calloc(1, sizeof(VLlistType)));
  if (!l) VLelog(-1, "Out of memory for lists.\n");
  l->wname = wname;
  l->daname = daname;
  l->cols = cols;
  l->colgap = colgap;
  l->rowgap = rowgap;
  l->just = just;
  l->psize_func = psize_func;
  l->label_func = label_func;
  l->settext_func = settext_func;
  l->in_func = in_func;
  l->out_func = out_func;
  l->click_func = click_func;
  l->oldslot = -1;
  VLgetfieldrect(labelfield, &l->itemx, &l->itemy, &l->itemwd, &l->itemht, nullptr);

  int w = getname(Win, sizeof(VLWindow), InfState.numwindows, wname, "window");
  int b = getname(Win[w].wb, sizeof(VLButton), Win[w].numbuttons, daname, "dragarea");
  l->bgcolor = Win[w].wb[b].bgcolor;

  // The cell arithmetic divides by these.
  if (cols < 1 || l->itemwd + colgap < 1 || l->itemht + rowgap < 1)
    VLelog(-1, "Invalid list layout in |%s|: %d columns, cells of %d by %d.\n", daname, cols, l->itemwd, l->itemht);
  // The handle is taken only after the names and the layout have passed their checks.
  Lists[handle] = l;
  return handle;
}

int VLdismantlelist(int list) {
  // Out-of-range handles are ignored, so the -1 returned here can be passed in again.
  if (list >= 0 && list < VL_MAX_LISTS) {
    std::free(Lists[list]);
    Lists[list] = nullptr;
  }
  return -1;
}

// [SECTION] Drawing
void VLdrawlistitem(int list, DispType displaytype, int slot) {
  VLlistType* l = checked_list(list, "VLdrawlistitem");
  // With nothing highlighted there is no cell to restore, and prev_slot stays as it was.
  if (displaytype == Unhighlight && l->oldslot == -1) return;

  int ax, ay, awd, aht;
  VLgetdragareaspecs(l->wname, l->daname, &ax, &ay, &awd, &aht, nullptr, nullptr);
  int item = slot == -1 ? l->oldslot : slot == -2 ? prev_slot : slot;

  int n = item - l->firstitem;
  // Cells run left to right, then down: with 3 columns and firstitem 10, item 14 has n = 4 and
  // lands in column 1 of row 1.
  int x = (n % l->cols) * (l->itemwd + l->colgap) + l->itemx + ax;
  int y = (n / l->cols) * (l->itemht + l->rowgap) + l->itemy + ay;
  // No item (-1) has no cell; otherwise only cells inside the area vertically are drawn.
  if (item >= 0 && y >= ay && y + l->itemht <= ay + aht) {
    VLsetcolor(displaytype == Highlight ? InfState.highlight : l->bgcolor);
    VLwfillrect(x, y, l->itemwd, l->itemht);
    if (l->settext_func) l->settext_func(list, item);
    const char* label = l->label_func ? l->label_func(item) : nullptr;
    if (!label) label = "";
    // Measured after settext_func, because that callback may change the font.
    int lw = VLtextwidth(label);
    switch (l->just) {
      case JUST_RIGHT:
        // For a cell 100 wide and a label of 30, the text is placed at x + 66; centred below, it
        // is placed at x + 35.
        VLwwriteclippedmsg(x, y + 10, l->itemwd - 1, l->itemht, x + l->itemwd - 4 - lw, y + 10, label);
        break;
      case JUST_CENTER:
        VLwwriteclippedmsg(x + 3, y + 10, l->itemwd - 4, l->itemht, x + (l->itemwd - lw) / 2, y + 10, label);
        break;
      default: VLwwriteclippedmsg(x + 3, y + 10, l->itemwd - 4, l->itemht, x + 3, y + 10, label); break;
    }
  }
  prev_slot = l->oldslot;
}

static void draw_items(int list, VLlistType* l) {
  for (int item = l->firstitem; item < l->firstitem + l->currpagesize; item++) {
    // oldslot follows the loop so that prev_slot ends as the last item drawn; afterwards -1
    // records that nothing is highlighted.
    l->oldslot = item;
    VLdrawlistitem(list, New, item);
  }
  l->oldslot = -1;
}

static int page_size(int list, const VLlistType* l, int page) { return l->psize_func ? l->psize_func(list, page) : 0; }

void VLlistpage(int list, int pagenum) {
  VLlistType* l = checked_list(list, "VLlistpage");
  l->pagenum = pagenum;
  l->firstitem = 0;
  // Items are numbered from 0 across all pages: with pages of 12, 12 and 7 items, page 3 starts at
  // item 24.
  for (int p = 1; p < pagenum; p++) l->firstitem += page_size(list, l, p);
  l->currpagesize = page_size(list, l, pagenum);
  draw_items(list, l);
}

void VLlistfromitem(int list, int firstItem) {
  VLlistType* l = checked_list(list, "VLlistfromitem");
  int ax, ay, awd, aht;
  // VLwfillrect and the cell drawing work relative to the current window, so it has to be switched
  // before the area is cleared.
  VLsetcurrentnamedwindow(l->wname);
  VLgetdragareaspecs(l->wname, l->daname, &ax, &ay, &awd, &aht, nullptr, nullptr);
  VLsetcolor(l->bgcolor);
  VLwfillrect(ax, ay, awd, aht);
  l->firstitem = firstItem;
  l->currpagesize = page_size(list, l, 1);  // page 1's size serves every start
  draw_items(list, l);
}

// [SECTION] Cursor
void VLhandlelist(int list, int relx, int rely, int status) {
  VLlistType* l = checked_list(list, "VLhandlelist");
  if (status == MOUSE_OUTSIDE) {
    // The old item must be redrawn before oldslot is reset, otherwise the unhighlighting would
    // return at once.
    VLdrawlistitem(list, Unhighlight, -1);
    if (l->out_func) l->out_func();
    l->oldslot = -1;
    return;
  }
  bool hover = status == MOUSE_INSIDE || status == DRAG_PROCESS;
  bool select = status == MOUSE_CLICK || status == DRAG_FINAL;
  if (!hover && !select) return;

  // A point in the gap after a cell counts as that cell.
  int column = relx < l->itemx ? -1 : (relx - l->itemx) / (l->itemwd + l->colgap);
  // Points before the first cell need their own test, since integer division would round a small
  // negative offset up to 0.
  int row = rely < l->itemy ? -1 : (rely - l->itemy) / (l->itemht + l->rowgap);
  // Rounded up so that a partly filled last row counts: 7 items in 3 columns give 3 rows.
  int rows = (l->currpagesize + l->cols - 1) / l->cols;
  int item = l->firstitem + column + row * l->cols;
  // The column test keeps a point right of the grid from counting as an item of the next row; the
  // last test rejects the empty cells after the final item, such as the last two of 7 items in 3
  // columns.
  bool outside = column < 0 || row < 0 || column > l->cols - 1 || row >= rows || item >= l->firstitem + l->currpagesize;

  if (hover) {
    // Movement within the highlighted cell causes no redraw and no second in_func call.
    if (!outside && item == l->oldslot) return;
    VLdrawlistitem(list, Unhighlight, -1);
    if (outside) {
      l->oldslot = -1;
      if (l->out_func) l->out_func();
    } else {
      // Set before the drawing so that prev_slot records the new item.
      l->oldslot = item;
      VLdrawlistitem(list, Highlight, item);
      if (l->in_func) l->in_func(item);
    }
    return;
  }

  VLdrawlistitem(list, Unhighlight, -1);
  if (outside) {
    VLbell();
  } else {
    // The clicked item is left drawn plain. Inside click_func, slot -1 means this item and -2 the
    // one that was unhighlighted just before, if there was one.
    l->oldslot = item;
    if (l->click_func) l->click_func(item);
  }
}
