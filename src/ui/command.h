// Commands of the interface file. The library calls commands with four
// argument lists (a name; a drag position and status; an active function's
// pointer position; nothing). Every command is stored as one function type
// taking a CommandCall, and registered through an adapter that unpacks the
// call into the command's natural signature, so no function is ever called
// through a pointer of the wrong type.
#pragma once

enum CommandKind {
  CALL_NAME = 0,    // button or menu item: name
  CALL_DRAG = 1,    // drag area: x, y relative to the area, DragStatusType in status
  CALL_ACTIVE = 2,  // active function: pointer x, y on the screen, status 0
  CALL_PLAIN = 3,   // dismiss command of a popup menu, redraw command
};

struct CommandCall {
  CommandKind kind;
  const char* name;  // CALL_NAME: the button or item name
  int x, y;          // CALL_DRAG, CALL_ACTIVE
  int status;        // CALL_DRAG: DragStatusType; CALL_ACTIVE: 0
};

typedef int (*VLcommand)(const CommandCall* call);

// One entry of the application's command table.
struct IntrFunction {
  const char* name;
  VLcommand funcptr;
};

// The application registers its command table once, before the interface
// file is loaded; the library searches it by name, ignoring case. The table
// must outlive the library's use of it.
void VLsetcommands(const IntrFunction* table, int n);

// Adapters: {"runmodel", cmd_name<runmodel>}, {"draggetpick", cmd_drag<draggetpick>} ...
template <int (*F)(const char*)>
int cmd_name(const CommandCall* c) {
  return F(c->name);
}
template <int (*F)(int, int, int)>
int cmd_drag(const CommandCall* c) {
  return F(c->x, c->y, c->status);
}
template <int (*F)()>
int cmd_plain(const CommandCall*) {
  return F();
}

// How the library calls a stored command (a null command is not called).
int VLcall_name(VLcommand f, const char* name);
int VLcall_drag(VLcommand f, int x, int y, int status);
int VLcall_active(VLcommand f, int x, int y);
int VLcall_plain(VLcommand f);
