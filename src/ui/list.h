// Paged list widget: numbered items drawn as a grid of cells inside a drag
// area, a page at a time, with the item under the cursor highlighted. The
// application supplies the page sizes, labels and colours through callbacks.
#pragma once

#include "ui/records.h"

constexpr int VL_MAX_LISTS = 5;

enum DispType { Highlight = 0, Unhighlight = 1, New = 2 };

typedef int (*VLlistsizefunc)(int list, int page);   // items on page (pages from 1)
typedef const char* (*VLlistlabelfunc)(int item);    // label of an item
typedef void (*VLlisttextfunc)(int list, int item);  // colour and font before a label is drawn
typedef void (*VLlistinfunc)(int item);              // the cursor came onto item
typedef void (*VLlistoutfunc)();                     // the cursor left the items
typedef void (*VLlistclickfunc)(int item);           // item clicked, or a drag ended on it

struct VLlistType {
  const char* wname;   // window holding the list (caller's string)
  const char* daname;  // drag area the list fills (caller's string)
  int cols;            // columns
  int itemx, itemy;    // first cell, relative to the drag area
  int itemht, itemwd;  // cell size
  int colgap, rowgap;  // gaps between cells
  int currpagesize;    // items shown now
  int firstitem;       // item number of the first cell
  VLjustType just;     // label justification
  VLlistsizefunc psize_func;
  VLlistlabelfunc label_func;
  VLlisttextfunc settext_func;
  VLlistinfunc in_func;
  VLlistoutfunc out_func;
  VLlistclickfunc click_func;
  int oldslot;            // item highlighted now or clicked last; -1 none
  int pagenum;            // page last shown by VLlistpage
  unsigned char bgcolor;  // the drag area's background
};

extern VLlistType* Lists[VL_MAX_LISTS];  // a null entry is a free handle

// A new list in the first free handle; cell geometry from the field
// labelfield. Fatal when five lists exist or a name is not found. Draws nothing.
int VLlistsetup(const char* wname, const char* daname, int cols, const char* labelfield, int colgap, int rowgap,
                VLjustType just, VLlistsizefunc psize_func, VLlistlabelfunc label_func, VLlisttextfunc settext_func,
                VLlistinfunc in_func, VLlistoutfunc out_func, VLlistclickfunc click_func);
// Frees the handle; always -1, to be stored back into the caller's handle.
int VLdismantlelist(int list);
// Shows page pagenum (from 1) in the current window.
void VLlistpage(int list, int pagenum);
// Clears the area and shows the items from firstItem on; makes the list's window current.
void VLlistfromitem(int list, int firstItem);
// Draws one cell; slot is an item number, -1 for oldslot, -2 for the previous call's oldslot.
void VLdrawlistitem(int list, DispType displaytype, int slot);
// Reacts to the cursor at relx, rely (relative to the drag area) with a DragStatusType.
void VLhandlelist(int list, int relx, int rely, int status);
