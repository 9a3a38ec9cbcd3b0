// The interface library's global tables, the name look-ups and the calls of
// stored commands.
#include "ui/lookup.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "io/reader.h"
#include "ui/command.h"
#include "ui/records.h"

// [SECTION] Global tables
static char EmptyName[1] = "";

Iconfig InfState;
VLWindow* Win = nullptr;
Popupmenu* Popups = nullptr;
char* Colorlist[VL_MAX_COLORS + 1];
char* Alias[VL_MAX_ALIASES + 1];
char* Acolor[VL_MAX_ALIASES + 1];
int GraphicsMode = 16;
int currcolor = 0;
// Points at a static array, not at heap memory, so it must not be passed to free.
char* nullString = EmptyName;

// [SECTION] Look-ups
// The names a program asks for are mostly the same texts at the same
// addresses, call after call. Each name found is kept with where it was
// found: asked for again from the same address in the same table, it is
// checked against that one record instead of searched for, while the record
// still holds the name it held then. Loading an interface file forgets them.
namespace {

constexpr int NAME_HITS = 256;  // a power of two
struct NameHit {
  unsigned generation;  // 0: empty
  const void* table;
  const char* asked;  // the caller's text
  const char* found;  // the record's name
  int structlen, index;
};
NameHit Hits[NAME_HITS];
unsigned Generation = 1;

NameHit& hit_slot(const void* table, const char* reqname) {
  const uint64_t key = reinterpret_cast<uintptr_t>(reqname) ^ (reinterpret_cast<uintptr_t>(table) >> 4);
  return Hits[(key * 0x9E3779B97F4A7C15ull) >> 56 & (NAME_HITS - 1)];
}

const char* record_name(const char* base, int structlen, int i) {
  const char* name;
  // Every table's record starts with its name pointer.
  std::memcpy(&name, base + static_cast<size_t>(i) * structlen, sizeof name);
  return name;
}

}  // namespace

void VLforget_names() {
  if (++Generation == 0) Generation = 1;
}

int getname(const void* stuff, int structlen, int structnum, const char* reqname, const char* type) {
  const char* base = static_cast<const char*>(stuff);
  if (base && reqname) {
    NameHit& h = hit_slot(stuff, reqname);
    if (h.generation == Generation && h.table == stuff && h.asked == reqname && h.structlen == structlen &&
        h.index < structnum && record_name(base, structlen, h.index) == h.found && VLstricmp(h.found, reqname) == 0)
      return h.index;
    for (int i = 0; i < structnum; i++) {
      const char* name = record_name(base, structlen, i);
      if (name && VLstricmp(name, reqname) == 0) {
        h = NameHit{Generation, stuff, reqname, name, structlen, i};
        return i;
      }
    }
  }
  if (type) VLelog(-1, "getname: Couldn't find |%s| named |%s|\n", type, reqname ? reqname : "");
  return -1;
}

// [SECTION] Command table
static const IntrFunction* Commands = nullptr;
static int NumCommands = 0;

void VLsetcommands(const IntrFunction* table, int n) {
  // Only the pointer is kept, so the table must outlive its use here.
  Commands = table;
  NumCommands = table ? n : 0;
}

VLcommand getcommandexact(const char* fname) {
  int i = getname(Commands, sizeof(IntrFunction), NumCommands, fname, "function");
  return Commands[i].funcptr;
}

VLcommand getfunctionptr(const char* fname) {
  if (fname && fname[0] == '@') fname++;
  return getcommandexact(fname);
}

// Rows begin 3 pixels below the menu's top: an offset of 40 gives 37 / 15 = slot 2. Division
// rounds toward zero, so the top margin belongs to slot 0.
int pickitemslot(int y, int num) { return (y - Popups[num].y - 3) / 15; }

int pickitem(int y, int num) {
  const Popupmenu* p = &Popups[num];
  // Slots count only visible items. If item 1 of four is invisible, slot 2 starts the countdown at
  // 3 and reaches item 3.
  int countdown = pickitemslot(y, num) + 1;
  for (int i = 0; countdown > 0 && i < p->numitems; i++) {
    if (p->item[i].active != INVISIBLE && --countdown == 0) return i;
  }
  return -1;
}

char* str_dup(const char* oldstr) {
  if (!oldstr) return nullptr;
  size_t n = std::strlen(oldstr) + 1;
  char* s = static_cast<char*>(std::malloc(n));
  // The copy belongs to the caller; null also comes back when memory runs out.
  if (s) std::memcpy(s, oldstr, n);
  return s;
}

// [SECTION] Calls of stored commands
static int call(VLcommand f, CommandKind kind, const char* name, int x, int y, int status) {
  if (!f) return 0;
  // The record lives only for this call, so a command must not keep its address.
  CommandCall c{kind, name, x, y, status};
  return f(&c);
}

int VLcall_name(VLcommand f, const char* name) { return call(f, CALL_NAME, name, 0, 0, 0); }
int VLcall_drag(VLcommand f, int x, int y, int status) { return call(f, CALL_DRAG, nullptr, x, y, status); }
int VLcall_active(VLcommand f, int x, int y) { return call(f, CALL_ACTIVE, nullptr, x, y, 0); }
int VLcall_plain(VLcommand f) { return call(f, CALL_PLAIN, nullptr, 0, 0, 0); }
