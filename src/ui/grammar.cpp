// Parser of the interface definition language and the actions of its
// statements in the counting and the building pass.
//
// [SECTION] Index
//   Parser state and statement forms
//   Argument helpers
//   Counting pass
//   Building pass: palette and settings
//   Building pass: functions, messages, fields
//   Building pass: popup menus
//   Building pass: windows and their contents
//   Parser
#include <cstdlib>
#include <cstring>

#include "io/log.h"
#include "io/reader.h"
#include "platform/platform.h"
#include "ui/colours.h"
#include "ui/grammar.h"
#include "ui/public.h"
#include "ui/records.h"
#include "ui/scanner.h"

// ---------------------------------------------------------------------------
// [SECTION] Parser state and statement forms
// ---------------------------------------------------------------------------
namespace {

GrammarCounts Count;  // the counting pass's totals

// The building pass: the last record filled of each table; -1 before the first.
struct BuildPositions {
  int currwin = -1, currpop = -1, currmsg = -1, currfield = -1, currfunc = -1;
  int currbutt = -1, currgraphic = -1;  // of the current window; -1 after every window
  int currplab = -1;                    // of the current popup menu; -1 after every popup
  int clist = 0, curr_alias = 0;        // colour lists and aliases stored so far
};
BuildPositions Build;

// The parser's own.
struct ParserState {
  int ifchar = 0;   // look-ahead token
  int ifnerrs = 0;  // syntax errors seen
};
ParserState Parse;

}  // namespace

static bool ErrorGiven = false;  // iferror has spoken in this pass

void VLgrammar_begin_count() {
  Count = GrammarCounts{};
  ErrorGiven = false;
}
void VLgrammar_begin_build() {
  Build = BuildPositions{};
  ErrorGiven = false;
}
const GrammarCounts& VLgrammar_counts() { return Count; }

constexpr int MAX_ARGS = 14;  // "button"

struct Arg {
  int tok;     // TK_NUMBER, TK_NAME or TK_STRING
  int val;     // numbers
  char* text;  // names and strings, building pass only; owned until taken
};

struct Stmt {
  int nargs;
  int form;   // index of the argument list that matched
  int kwval;  // "button"/"label" 1, "buttons"/"labels" 0
  Arg a[MAX_ARGS];
};

typedef void (*StmtAction)(Stmt* s);

// One statement kind: its keyword (or '(' for a palette entry), the argument
// lists it accepts (N number, W name, S string), the counting-pass action,
// the building-pass action, and the message for a name or string that could
// not be copied.
struct StmtDef {
  int token;
  const char* forms[2];
  StmtAction count;
  StmtAction build;
  const char* oom;
};

[[noreturn]] static void fatal_end() { std::exit(255); }  // VLelog(-1, ...) does not return

// ---------------------------------------------------------------------------
// [SECTION] Argument helpers
// ---------------------------------------------------------------------------
// Takes a name or string out of the statement: the record now owns it.
static char* own(Stmt* s, int i) {
  char* t = s->a[i].text;
  s->a[i].text = nullptr;
  return t;
}

static int num(const Stmt* s, int i) { return s->a[i].val; }
static const char* word(const Stmt* s, int i) { return s->a[i].text; }
static unsigned char colour(const Stmt* s, int i) { return convertcolor(Alias, Acolor, word(s, i)); }

static void warn_long(const char* fmt, const char* name) {
  if (std::strlen(name) > static_cast<size_t>(VL_NAME_MAX)) VLelog(0, fmt, name);
}

// The next record of a table sized by the counting pass. The two passes read
// the same file, so the count holds unless the file changed in between.
static int next_slot(int* cursor, int count) {
  if (*cursor + 1 >= count) {
    VLelog(-1, "Interface file changed between the two loading passes.\n");
    fatal_end();
  }
  return ++*cursor;
}

// ---------------------------------------------------------------------------
// [SECTION] Counting pass
// ---------------------------------------------------------------------------
static void count_window(Stmt*) {
  Count.windows++;
  if (Count.windows == VL_MAX_WINDOWS) VLelog(-1, "Too many windows declared in interface file\n");
  Count.windata[Count.windows][0] = Count.windata[Count.windows][1] = 0;
}

// Buttons and graphics before the first window count against nothing.
static void count_button(Stmt*) {
  if (Count.windows >= 0) Count.windata[Count.windows][0]++;
}

static void count_graphic(Stmt*) {
  if (Count.windows >= 0) Count.windata[Count.windows][1]++;
}

static void count_popup(Stmt*) {
  Count.popups++;
  if (Count.popups == VL_MAX_POPUPS) VLelog(-1, "Too many popup menus declared in interface file\n");
  Count.popdata[Count.popups] = 0;
}

static void count_plabel(Stmt*) {
  if (Count.popups >= 0) Count.popdata[Count.popups]++;
}

static void count_msg(Stmt*) { Count.msgs++; }
static void count_function(Stmt*) { Count.functions++; }
static void count_field(Stmt*) { Count.fields++; }
static void count_alias(Stmt*) { Count.aliases++; }

// ---------------------------------------------------------------------------
// [SECTION] Building pass: palette and settings
// ---------------------------------------------------------------------------
static void build_palette_entry(Stmt* s) {
  if (s->form == 1) {
    VLelog(-1,
           "This interface file uses an old palette entry syntax.\n"
           "  You can no longer set the index of a palette entry in the interface file.\n"
           "  Please contact Project Velmora about this problem.\n");
    fatal_end();
  }
  int index = VLiselword(word(s, 0), Colorlist);
  if (index < 0) {
    if (currcolor < GraphicsMode) {
      index = currcolor;
      Colorlist[index] = own(s, 0);
      Colorlist[index + 1] = nullptr;
    } else if (currcolor < GraphicsMode + VL_NUM_DFLT_COLORS) {
      // Past the end the six default colours 2..7 are given up, in order.
      index = currcolor + VL_NUM_STD_COLORS - GraphicsMode;
      std::free(Colorlist[index]);
      Colorlist[index] = own(s, 0);
    } else {
      VLelog(-1, "Too many colors.\nPalette was initialized with %d colors.\nLast color: |%s|.\n", GraphicsMode,
             word(s, 0));
      fatal_end();
    }
    currcolor++;
  }
  if (index >= VL_NUM_STD_COLORS) {
    for (int c = 0; c < 3; c++) Interface_Palette[3 * index + c] = static_cast<unsigned char>(num(s, 1 + c));
  }
}

static void build_alias(Stmt* s) {
  if (Build.curr_alias >= VL_MAX_ALIASES) {
    VLelog(-1, "Too many aliases.\n");
    fatal_end();
  }
  Alias[Build.curr_alias] = own(s, 0);
  Acolor[Build.curr_alias] = own(s, 1);
  Build.curr_alias++;
  Alias[Build.curr_alias] = nullString;
}

static void build_highlight(Stmt* s) { InfState.highlight = colour(s, 0); }
static void build_speedup(Stmt* s) { InfState.speedup = num(s, 0); }

static void build_colorlist(Stmt* s) {
  if (Build.clist >= VL_MAX_COLORLISTS) {
    VLelog(-1, "Too many colorlists.\n");
    fatal_end();
  }
  for (int i = 0; i < VL_COLORLIST_LEN; i++) InfState.colorlist[Build.clist][i] = colour(s, i);
  Build.clist++;
}

static void build_buttonstuff(Stmt* s) {
  InfState.buttonborder = colour(s, 0);
  InfState.diagonals = num(s, 1);
  InfState.buttonTLcolor = colour(s, 2);
  InfState.buttonBRcolor = colour(s, 3);
}

// ---------------------------------------------------------------------------
// [SECTION] Building pass: functions, messages, fields
// ---------------------------------------------------------------------------
static void build_function(Stmt* s) {
  Function* f = &InfState.funcs[next_slot(&Build.currfunc, InfState.numfuncs)];
  warn_long("Function name too long: |%s|.\n", word(s, 0));
  f->func = getfunctionptr(word(s, 0));
  f->name = own(s, 0);
  f->dtime = num(s, 1);
  f->active = num(s, 2);
  f->mouse_off = s->form == 1 ? num(s, 3) : 1;
  f->itime = -1;
}

static void build_redrawfunc(Stmt* s) {
  // Unlike other commands, a leading "@" is part of the name here.
  InfState.redrawfunc = getcommandexact(word(s, 0));
}

static void build_msg(Stmt* s) {
  Message* m = &InfState.msgs[next_slot(&Build.currmsg, InfState.nummsgs)];
  m->name = own(s, 0);
  m->text = own(s, 1);
}

static void build_field(Stmt* s) {
  FieldType* f = &InfState.fields[next_slot(&Build.currfield, InfState.numfields)];
  f->x = num(s, 1);
  f->y = num(s, 2);
  f->wd = num(s, 3);
  f->ht = num(s, 4);
  f->color = colour(s, 5);
  f->name = own(s, 0);
}

// ---------------------------------------------------------------------------
// [SECTION] Building pass: popup menus
// ---------------------------------------------------------------------------
static void build_popup(Stmt* s) {
  Popupmenu* p = &Popups[next_slot(&Build.currpop, InfState.numpopups)];
  warn_long("Name too long: |%s|.\n", word(s, 0));
  p->x = num(s, 1);
  p->y = num(s, 2);
  if (s->form == 0) {  // text colours first, background third
    p->enablefg = colour(s, 3);
    p->disablefg = colour(s, 4);
    p->bg = colour(s, 5);
  } else {  // background first
    p->bg = colour(s, 3);
    p->enablefg = colour(s, 4);
    p->disablefg = colour(s, 5);
  }
  p->bcolor = colour(s, 6);
  p->checklist = num(s, 7);
  p->func = s->form == 1 ? getfunctionptr(word(s, 8)) : nullptr;
  p->wd = 0;
  p->active = 0;
  p->name = own(s, 0);
  Build.currplab = -1;
}

static void build_plabel(Stmt* s) {
  if (Build.currpop < 0) {
    VLelog(-1, "No active popup for plabel.\n");
    fatal_end();
  }
  Popupmenu* p = &Popups[Build.currpop];
  Menuitem* it = &p->item[next_slot(&Build.currplab, p->numitems)];
  it->active = static_cast<ButtonStatusType>(num(s, 1));
  it->func = getfunctionptr(word(s, 2));
  it->checked = s->form == 1 ? num(s, 4) : 0;
  it->name = own(s, 0);
  it->text = own(s, 3);

  int oldfont = VLPgetfont();
  VLsetfont(LARGE);
  int w = VLtextwidth(it->text) + 10;
  VLsetfont(oldfont);
  if (p->checklist) w += 10;
  if (w > p->wd) p->wd = w;
}

// ---------------------------------------------------------------------------
// [SECTION] Building pass: windows and their contents
// ---------------------------------------------------------------------------
static void need_window(const char* msg) {
  if (Build.currwin < 0) {
    VLelog(-1, "%s", msg);
    fatal_end();
  }
}

static void build_window(Stmt* s) {
  VLWindow* w = &Win[next_slot(&Build.currwin, InfState.numwindows)];
  Build.currbutt = Build.currgraphic = -1;
  warn_long("Name too long: |%s|.\n", word(s, 0));
  w->x = num(s, 1);
  w->y = num(s, 2);
  w->wd = num(s, 3);
  w->ht = num(s, 4);
  w->fgcolor = colour(s, 5);
  w->bgcolor = colour(s, 6);
  w->bordercolor = colour(s, 7);
  w->bordersize = num(s, 8);
  w->active = num(s, 9);
  w->bstore_to_use = num(s, 10);
  w->popup = 0;
  w->bstore = 0;
  w->name = own(s, 0);
}

static VLButton* next_button() {
  VLWindow* w = &Win[Build.currwin];
  return &w->wb[next_slot(&Build.currbutt, w->numbuttons)];
}

static GraphicType* next_graphic() {
  VLWindow* w = &Win[Build.currwin];
  return &w->graphics[next_slot(&Build.currgraphic, w->numgraphics)];
}

static void build_button(Stmt* s) {
  need_window("No active window for line.\n");
  VLButton* b = next_button();
  warn_long("Name too long: |%s|\n", word(s, 0));
  warn_long("Label too long: |%s|\n", word(s, 1));
  b->arrow = NO_ARROW_SYM;
  b->text = own(s, 1);
  resolve_specials(b->text, button_text_specials, b);
  b->x = num(s, 2);
  b->y = num(s, 3);
  b->wd = num(s, 4);
  b->ht = num(s, 5);
  b->efgcolor = colour(s, 6);
  b->dfgcolor = colour(s, 7);
  b->bgcolor = colour(s, 8);
  const char* command = word(s, 9);
  b->func = getfunctionptr(command);
  b->border = num(s, 10);
  b->active = static_cast<ButtonStatusType>(num(s, 11));
  b->repeatable = num(s, 12);
  b->labpos = static_cast<BtnLabPosType>(word(s, 13)[0]);
  // "@name" opens the popup menu of that name, declared before the button.
  b->popupmenunum =
      command[0] == '@' ? getname(Popups, sizeof(Popupmenu), Build.currpop + 1, command + 1, "popup") : -1;
  b->drag = 0;
  b->depressed = 0;
  b->tsize = s->kwval ? LARGE : SMALL;
  b->name = own(s, 0);
}

static void build_label(Stmt* s) {
  need_window("No active window for label.\n");
  GraphicType* g = next_graphic();
  g->x = num(s, 0);
  g->y = num(s, 1);
  g->color = colour(s, 2);
  g->shadowcolor = s->form == 1 ? colour(s, 4) : 255;
  g->type = s->kwval ? GR_LARGE_TEXT : GR_SMALL_TEXT;
  g->text = own(s, 3);
}

static void build_rect(Stmt* s) {
  need_window("No active window for .\n");
  GraphicType* g = next_graphic();
  g->x = num(s, 0);
  g->y = num(s, 1);
  g->wd = num(s, 2);
  g->ht = num(s, 3);
  g->color = colour(s, 4);
  g->type = num(s, 5) == 1 ? GR_SINGLE_FRAME : GR_DOUBLE_FRAME;
  g->attrib = VLstricmp(word(s, 6), "fill") == 0 ? 1 : 0;
}

static void build_line(Stmt* s) {
  need_window("No active window for line.\n");
  GraphicType* g = next_graphic();
  g->x = num(s, 0);
  g->y = num(s, 1);
  g->wd = num(s, 2);
  g->ht = num(s, 3);
  g->type = num(s, 4) == 1 ? GR_THIN_LINE : GR_THICK_LINE;
  g->color = colour(s, 5);
}

static void build_dragarea(Stmt* s) {
  need_window("No active window for line.\n");
  VLButton* b = next_button();
  warn_long("Name too long: |%s|\n", word(s, 0));
  b->x = num(s, 1);
  b->y = num(s, 2);
  b->wd = num(s, 3);
  b->ht = num(s, 4);
  b->text = nullptr;
  b->bgcolor = colour(s, 5);
  b->func = getfunctionptr(word(s, 6));
  b->efgcolor = b->dfgcolor = 16;
  b->active = static_cast<ButtonStatusType>(num(s, 7));
  b->border = 0;
  b->drag = 1;
  b->depressed = 0;
  b->tsize = LARGE;
  b->arrow = NO_ARROW_SYM;
  b->repeatable = 0;
  b->popupmenunum = -1;
  b->labpos = CENTER;
  b->name = own(s, 0);
}

// ---------------------------------------------------------------------------
// [SECTION] Parser
// ---------------------------------------------------------------------------
static const char* const OomGeneric = "Out of memory for statement |%s|.\n";

static const StmtDef Statements[] = {
    {'(', {"WNNN", "WNNNN"}, nullptr, build_palette_entry, OomGeneric},
    {TK_ALIAS, {"WW", nullptr}, count_alias, build_alias, "Out of memory for alias |%s|.\n"},
    {TK_HIGHLIGHT, {"W", nullptr}, nullptr, build_highlight, OomGeneric},
    {TK_SPEEDUP, {"N", nullptr}, nullptr, build_speedup, OomGeneric},
    {TK_COLORLIST, {"WWWWW", nullptr}, nullptr, build_colorlist, OomGeneric},
    {TK_BUTTONSTUFF, {"WNWW", nullptr}, nullptr, build_buttonstuff, OomGeneric},
    {TK_CANCEL, {"WWWW", nullptr}, nullptr, nullptr, OomGeneric},
    {TK_FUNCTION, {"WNN", "WNNN"}, count_function, build_function, "Out of memory for function |%s|.\n"},
    {TK_REDRAWFUNC, {"W", nullptr}, nullptr, build_redrawfunc, OomGeneric},
    {TK_MSG, {"WS", nullptr}, count_msg, build_msg, "Out of memory for message |%s|.\n"},
    {TK_POPUP, {"WNNWWWWN", "WNNWWWWNW"}, count_popup, build_popup, "Out of mempry for popup |%s|.\n"},
    {TK_PLABEL, {"WNWS", "WNWSN"}, count_plabel, build_plabel, "Out of memory for plabel |%s|.\n"},
    {TK_WINDOW, {"WNNNNWWWNNN", nullptr}, count_window, build_window, "Out of memory for window |%s|.\n"},
    {TK_BUTTON, {"WSNNNNWWWWNNNW", nullptr}, count_button, build_button, "Out of memory for button name - |%s|.\n"},
    {TK_LABEL, {"NNWS", "NNWSW"}, count_graphic, build_label, "Out of memory for label |%s|.\n"},
    {TK_FIELD, {"WNNNNW", nullptr}, count_field, build_field, "Out of memory for field |%s|.\n"},
    {TK_RECT, {"NNNNWNW", nullptr}, count_graphic, build_rect, OomGeneric},
    {TK_LINE, {"NNNNNW", nullptr}, count_graphic, build_line, OomGeneric},
    {TK_DRAGAREA, {"WNNNNWWN", nullptr}, count_button, build_dragarea, OomGeneric},
};

bool VLgrammar_error_given() { return ErrorGiven; }

void iferror(const char* msg) {
  ErrorGiven = true;
  VLelog(-1, "Error on line: %d.\nLine: |%s|\nMessage: %s.\n", ifline(), iflinetext(), msg);
  fatal_end();
}

static int next_token() {
  Parse.ifchar = iflex();
  return Parse.ifchar;
}

[[noreturn]] static void syntax_error() {
  Parse.ifnerrs++;
  iferror("parse error");
}

static char arg_kind(int tok) {
  switch (tok) {
    case TK_NUMBER: return 'N';
    case TK_NAME: return 'W';
    case TK_STRING: return 'S';
    default: return 0;
  }
}

// 1 when some argument list of d continues with kind after n arguments.
static bool can_continue(const StmtDef* d, int n, char kind) {
  for (const char* f : d->forms)
    if (f && static_cast<int>(std::strlen(f)) > n && f[n] == kind) return true;
  return false;
}

// Index of the argument list of d that is exactly n long, or -1. The lists
// of one statement share their beginning, so the kinds already match.
static int complete_form(const StmtDef* d, int n) {
  for (int i = 0; i < 2; i++)
    if (d->forms[i] && static_cast<int>(std::strlen(d->forms[i])) == n) return i;
  return -1;
}

static const StmtDef* find_statement(int tok) {
  for (const StmtDef& d : Statements)
    if (d.token == tok) return &d;
  return nullptr;
}

// A name or string that could not be copied ends the program with the
// message of its statement, reported with the record's name where known.
static void check_copies(const StmtDef* d, Stmt* s) {
  for (int i = 0; i < s->nargs; i++) {
    if (s->a[i].tok == TK_NUMBER || s->a[i].text) continue;
    const char* name = s->a[0].tok != TK_NUMBER && s->a[0].text ? s->a[0].text : "";
    if (d->token == TK_BUTTON && i == 1) VLelog(-1, "Out of memory for button |%s|.\n", name);
    VLelog(-1, d->oom, name);
    fatal_end();
  }
}

static void run_statement(const StmtDef* d, Stmt* s) {
  StmtAction act = ifcounting() ? d->count : d->build;
  if (!ifcounting()) check_copies(d, s);
  if (act) act(s);
  // Colour names, command names, the fill word and the label position are
  // released once converted; everything a record keeps was taken out.
  for (int i = 0; i < s->nargs; i++) std::free(s->a[i].text);
}

int ifparse() {
  int statements = 0;
  for (;;) {
    int tok = next_token();
    if (tok == TK_EOF) {
      if (statements == 0) syntax_error();
      return 0;
    }
    statements++;
    if (tok == TK_PALETTE || tok == TK_END) continue;  // nothing to do in either pass

    Stmt s{};
    s.kwval = (tok == TK_BUTTON || tok == TK_LABEL) ? iflval.val : 0;
    const StmtDef* d = find_statement(tok);
    if (!d) syntax_error();
    if (tok != '(' && next_token() != '(') syntax_error();

    for (;;) {
      tok = next_token();
      if (tok == ')' && (s.form = complete_form(d, s.nargs)) >= 0) break;
      char kind = arg_kind(tok);
      if (!kind || !can_continue(d, s.nargs, kind)) syntax_error();
      Arg& a = s.a[s.nargs++];
      a.tok = tok;
      a.val = kind == 'N' ? iflval.val : 0;
      a.text = (kind != 'N' && !ifcounting()) ? iflval.text : nullptr;
    }
    run_statement(d, &s);
  }
}
