// A tour of the window chrome and dialog services of the full layer, for
// application writers: a toolbar with every kind of button, tabs, status
// panes, both scroll bars, a dialog with every item kind, the message boxes,
// open, save, font and print, copy and paste, and the drawing area as a drop
// target. Like any application it only talks to the services table.
//
// Every callback also writes one line to standard output, so a script can
// follow what the program saw.
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "plat_services.h"

namespace {

plat_services *plat = nullptr;

// What the picture shows: the last events, newest at the bottom.
std::deque<std::string> journal;
double scroll_x = 0, scroll_y = 0;

void note(const char *fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  std::printf("%s\n", line);
  std::fflush(stdout);
  journal.emplace_back(line);
  while (journal.size() > 14) journal.pop_front();
  if (plat) plat->redraw(nullptr);
}

// ---- status panes: the application owns the records and their text ----

struct Pane {
  plat_statusbar_item *item;
  size_t room;
};

Pane make_pane(const char *text) {
  size_t room = 96;
  auto *item = static_cast<plat_statusbar_item *>(std::calloc(1, sizeof(plat_statusbar_item) + room));
  item->enabled = 1;
  std::snprintf(item->text, room, "%s", text);
  return {item, room};
}

Pane pane_state, pane_tab, pane_scroll;

void set_pane(Pane &p, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(p.item->text, p.room, fmt, ap);
  va_end(ap);
  // Shown at the end of the next redraw pass, or now:
  plat->statusbar_refresh();
}

// ---- toolbar: records that live as long as the program ----

plat_toolbar_item tb_open, tb_save_as, tb_save, tb_new, tb_search, tb_print, tb_fonts, tb_sep1, tb_dialog,
    tb_grid, tb_copy, tb_paste, tb_ask, tb_sep2, tb_quit;

void add_tool(plat_toolbar_item &it, int kind, int key, const char *text, const char *tooltip) {
  it.kind = kind;
  it.key = key;
  it.text = text;
  it.tooltip = tooltip;
  it.enabled = 1;
  it.visible = 1;
  plat->toolbar_add(&it);
}

plat_tab tab_sketch = nullptr, tab_notes = nullptr;
int tab_count = 0;

// Every tab keeps its own scroll position; the bars follow the current tab.
struct TabState {
  plat_tab tab;
  std::string title;
  double scroll_x, scroll_y;
};
std::vector<TabState> tabs;
plat_tab current_tab = nullptr;

TabState *state_of(plat_tab tab) {
  for (TabState &s : tabs)
    if (s.tab == tab) return &s;
  return nullptr;
}

plat_tab new_tab(const char *title) {
  // The tab becomes current inside tabwnd_create: know it first.
  tabs.push_back({nullptr, title, 0, 0});
  plat_tab tab = plat->tabwnd_create(title);
  for (TabState &s : tabs)
    if (!s.tab) s.tab = tab;
  if (!current_tab) current_tab = tab;
  return tab;
}

// ---- the dialog with every item kind ----

enum {
  ID_NAME = 1,
  ID_NOTES,
  ID_SHAPES,
  ID_COLOUR,
  ID_BOLD,
  ID_WRAP,
  ID_RESET,
  ID_OK,
  ID_LIST,
};

// What the dialog's callback keeps between events, found through the
// dialog's user data.
struct DialogState {
  int edits = 0;
};

int dialog_callback(plat_dialog *d, plat_dialog_item *item, int event) {
  auto *state = static_cast<DialogState *>(plat->dlg_get_userdata(d));
  int id = plat->dlg_item_get_id(item);
  const char *value = plat->dlg_item_get_value(item);
  note("dialog: item %d event %s value %s", id, event == DLG_EV_EDIT ? "edit" : "click", value ? value : "-");
  if (event == DLG_EV_EDIT && state) ++state->edits;
  if (id == ID_RESET) {
    plat->dlg_item_set_value(plat->dlg_item_find(d, ID_NAME), "");
    plat->dlg_item_set_value(plat->dlg_item_find(d, ID_BOLD), "0");
  }
  if (id == ID_LIST) {
    plat_dialog_item *list = plat->dlg_item_find(d, ID_SHAPES);
    plat->dlg_item_show(list, !plat->dlg_item_shown(list));
    // Lays the running dialog out where a layer needs that after an item
    // came or went (on GTK the rows close up by themselves).
    plat->dlg_runtime_draw_dialog(d, "Demo dialog");
    note("shapes list %s", plat->dlg_item_shown(list) ? "shown" : "hidden");
  }
  if (id == ID_WRAP) {
    // A check box that switches another item on and off.
    plat_dialog_item *notes = plat->dlg_item_find(d, ID_NOTES);
    plat->dlg_item_enable(notes, value && std::strcmp(value, "1") == 0);
    note("notes %s", plat->dlg_item_enabled(notes) ? "enabled" : "disabled");
  }
  if (id == ID_OK) {
    // The result travels in the response; DLG_CLOSE ends the run.
    plat->dlg_set_response(d, DLG_CLOSE);
    return DLG_CLOSE;
  }
  return DLG_CONTINUE;
}

const char *kind_name(int kind) {
  switch (kind) {
    case DLG_ENTRY:
      return "entry";
    case DLG_TEXT:
      return "text";
    case DLG_LIST:
      return "list";
    case DLG_COMBO:
      return "combo";
    case DLG_TOGGLE:
      return "toggle";
    case DLG_CHECKBOX:
      return "check";
    default:
      return nullptr;  // items without a value
  }
}

void run_dialog() {
  plat_dialog *d = plat->dlg_add_item(nullptr, DLG_LABEL, 0, "Name:");
  plat->dlg_add_item(d, DLG_ENTRY, ID_NAME, "24");
  plat->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
  plat->dlg_add_item(d, DLG_TEXT, ID_NOTES, "40;4");
  plat->dlg_add_item(d, DLG_NEWLINE, 0, nullptr);
  plat->dlg_add_item(d, DLG_LIST, ID_SHAPES, "30;5;Shape;Sides;");
  plat->dlg_add_item(d, DLG_COMBO, ID_COLOUR, "12");
  plat->dlg_add_item(d, DLG_SEPARATOR, 0, "Style");
  plat->dlg_add_item(d, DLG_TOGGLE, ID_BOLD, "Bold");
  plat->dlg_add_item(d, DLG_CHECKBOX, ID_WRAP, "Notes");
  plat->dlg_add_item(d, DLG_BUTTON, ID_RESET, "Reset");
  plat->dlg_add_item(d, DLG_BUTTON, ID_OK, "OK");
  plat->dlg_add_item(d, DLG_BUTTON, ID_LIST, "Show or hide the list");

  plat->dlg_item_set_value(plat->dlg_item_find(d, ID_NAME), "unit circle");
  plat->dlg_item_set_value(plat->dlg_item_find(d, ID_NOTES), "Line one\nLine two");
  // Rows: the ID, ';', then one field per column, each ended by '\n'.
  plat->dlg_item_set_value(plat->dlg_item_find(d, ID_SHAPES), "3;Triangle\n3\n4;Square\n4\n6;Hexagon\n6\n");
  plat->dlg_item_set_value(plat->dlg_item_find(d, ID_COLOUR), "Red\nGreen\nBlue\n");
  plat->dlg_item_set_value(plat->dlg_item_find(d, ID_WRAP), "1");
  plat->dlg_set_focus(d, plat->dlg_item_find(d, ID_NAME));
  DialogState state;
  plat->dlg_set_userdata(d, &state);

  // The tabs stay as they are while the dialog is up (where the layer can
  // lock them: the slot is optional).
  if (plat->tabwnd_lock) {
    plat->tabwnd_lock(1);
    note("tabs locked");
  }
  int response = plat->dlg_domodal(d, "Demo dialog", dialog_callback);
  if (plat->tabwnd_lock) {
    plat->tabwnd_lock(0);
    note("tabs unlocked");
  }

  // Values outlive the run; copy them before the dialog goes.
  const char *name = plat->dlg_item_get_value(plat->dlg_item_find(d, ID_NAME));
  std::string name_copy = name ? name : "";
  const char *shape = plat->dlg_item_get_value(plat->dlg_item_find(d, ID_SHAPES));
  const char *colour = plat->dlg_item_get_value(plat->dlg_item_find(d, ID_COLOUR));
  const char *bold = plat->dlg_item_get_value(plat->dlg_item_find(d, ID_BOLD));
  note("dialog closed: response %d name '%s' shape %s colour %s bold %s", response, name_copy.c_str(),
       shape ? shape : "-", colour ? colour : "-", bold ? bold : "-");
  // Every item in order, with the size of the value it holds.
  std::string sizes;
  int items = 0;
  for (plat_dialog_item *it = plat->dlg_item_next(d, nullptr); it; it = plat->dlg_item_next(d, it)) {
    ++items;
    if (const char *kind = kind_name(plat->dlg_item_type(it)))
      sizes += " " + std::string(kind) + " " + std::to_string(plat->dlg_item_get_value_size(it));
  }
  void *previous = plat->dlg_set_userdata(d, nullptr);
  note("dialog items %d:%s; %d edits; notes %s", items, sizes.c_str(), previous == &state ? state.edits : -1,
       plat->dlg_item_enabled(plat->dlg_item_find(d, ID_NOTES)) ? "enabled" : "disabled");
  plat->dlg_destroy(d);
}

void ask() {
  int a = plat->yesno_msgbox(nullptr, "Show the grid behind the journal?");
  note("asked: %s", a == MSG_YES ? "yes" : "no");
  if (tb_grid.toggled != (a == MSG_YES)) {
    // Pressing a toggle from the program: set the field, then refresh.
    tb_grid.toggled = a == MSG_YES;
    plat->toolbar_refresh();
  }
  plat->msgbox("Grid", "The grid is %s.", tb_grid.toggled ? "on" : "off");
}

void copy_journal() {
  const std::string &last = journal.empty() ? std::string() : journal.back();
  int n = plat->clipboard_set_text(last.c_str(), int(last.size()));
  note("copied %d bytes", n);
}

void paste() {
  if (!plat->clipboard_get_text) return;  // not every layer has a clipboard
  int size = plat->clipboard_text_size ? plat->clipboard_text_size() : -1;
  char *text = plat->clipboard_get_text();
  note("pasted %d bytes: %s", size, text ? text : "(nothing)");
  plat->clipboard_free_text(text);
}

// The measured width; what lenpixels answers is not the width (and is 0
// on some layers).
int text_width(const std::string &s) {
  int w = 0, h = 0;
  plat->lenpixels(&w, &h, "%s", s.c_str());
  return w;
}

// The line, shortened with "..." until it is at most `width` pixels wide;
// whole UTF-8 characters go.
std::string fitted(const std::string &line, int width) {
  if (width <= 0 || text_width(line) <= width) return line;
  std::string s = line;
  while (!s.empty()) {
    size_t n = s.size() - 1;  // the start of the last character
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
    if (text_width(s + "...") <= width) return s + "...";
  }
  return s;
}

// The journal in the box from (x, y), `width` wide and `height` high (0:
// no limit): as many of the newest lines as fit, each cut to the width.
void draw_journal(int x, int y, int line_height, int width, int height) {
  size_t fit = journal.size();
  if (height > 0 && line_height > 0) fit = std::min(fit, size_t(height / line_height));
  for (size_t i = journal.size() - fit; i < journal.size(); ++i) {
    plat->textout(x, y, "%s", fitted(journal[i], width).c_str());
    y += line_height;
  }
}

// Width and height of the journal as drawn on the screen, with its title.
void journal_extent(int *w, int *h) {
  *w = text_width("Journal (after a toolbar click)");
  for (const std::string &line : journal) *w = std::max(*w, text_width(line));
  *h = int(journal.size() + 1) * plat->fonthgt() + 8;
}

}  // namespace

extern "C" {

// The --help text of this program (the entry links it by name).
const char *platform_app_about(void) {
  return "The Orbelune chrome demonstration: a window with every kind of toolbar button,\n"
         "tabs, status panes, scroll bars, a dialog with every item kind, the message\n"
         "boxes, the open, save, font and print choosers, copy and paste, and the\n"
         "drawing area as a drop target. Each event is shown in the window's journal\n"
         "and written as one line to standard output.\n"
         "\n"
         "In the window: the toolbar buttons, or Control with their keys: p print,\n"
         "t fonts, d dialog, g grid, c copy, v paste, k message boxes, q quit.\n"
         "\n"
         "More in the README of the sources (examples/).\n";
}

void platform_app_init(plat_services *t) {
  plat = t;
  t->dbuffer = 1;
}

void ongui_begin(plat_services *t) {
  t->set_title("Orbelune chrome demo");
  add_tool(tb_open, TOOL_OPEN, 0, "Open", "Open a file");
  tb_open.filter = "Text files;*.txt;All files;*;";
  add_tool(tb_save_as, TOOL_SAVE_AS, 0, "Save As", "Save under a new name");
  tb_save_as.filter = "Text files;*.txt;";
  add_tool(tb_save, TOOL_SAVE, 0, nullptr, "Save");
  add_tool(tb_new, TOOL_NEW, 0, "New tab", "Open another tab");
  add_tool(tb_search, TOOL_SEARCH, 0, nullptr, "Search the journal");
  add_tool(tb_print, TOOL_PRINT, 'p', nullptr, nullptr);
  add_tool(tb_fonts, TOOL_FONTS, 't', nullptr, nullptr);
  add_tool(tb_sep1, TOOL_SEPARATOR, 0, nullptr, nullptr);
  // An image file as the button's icon (shown at the toolbar's icon size);
  // the stock image stays when the file is not there.
  tb_dialog.icon = "art/Orbelune.ico";
  add_tool(tb_dialog, TOOL_BUTTON, 'd', "Dialog", "A dialog with every item kind");
  add_tool(tb_grid, TOOL_TOGGLE, 'g', "Grid", "Grid behind the journal");
  add_tool(tb_copy, TOOL_BUTTON, 'c', "Copy", "Copy the last line");
  add_tool(tb_paste, TOOL_BUTTON, 'v', "Paste", "Paste into the journal");
  add_tool(tb_ask, TOOL_BUTTON, 'k', "Ask", "Message boxes");
  add_tool(tb_sep2, TOOL_SEPARATOR, 0, nullptr, nullptr);
  add_tool(tb_quit, TOOL_BUTTON, 'q', "Quit", "Leave the demo");
  // The clipboard slots are optional: grey out what cannot work.
  if (!t->clipboard_get_text) tb_copy.enabled = tb_paste.enabled = 0;

  tab_sketch = new_tab("Sketch");
  tab_notes = new_tab("Notes");
  tab_count = 2;

  pane_state = make_pane("Ready");
  pane_tab = make_pane("Tab: Notes");
  pane_scroll = make_pane("Scroll: 0% 0%");
  t->statusbar_add(pane_state.item);
  t->statusbar_add(pane_tab.item);
  t->statusbar_add(pane_scroll.item);

  t->sbar_show(SBAR_HORZ, 1);
  t->sbar_show(SBAR_VERT, 1);
  note("ready");
}

void onredraw(plat_services *t, const int *) {
  t->set_sys_color(SYSCOLOR_WINDOW_TEXT, SYSCOLOR_WINDOW);
  t->clrscr();
  int w = t->maxx(), h = t->maxy();
  // The scroll bars move the picture, half a window at most; the journal
  // goes with it only as far as it stays inside the window.
  int ox = -int(scroll_x * w / 200), oy = -int(scroll_y * h / 200);
  t->font_use(FONT_USER);  // the font chosen with Fonts, else the sans font
  int jw = 0, jh = 0;
  journal_extent(&jw, &jh);
  int jx = std::max(4, std::min(20 + ox, w - jw - 4));
  int jy = std::max(4, std::min(16 + oy, h - jh - 4));
  if (tb_grid.toggled) {
    t->set_fcolorn(0.8, 0.85, 0.95);
    for (int x = ox % 40; x < w; x += 40) t->line(x, 0, x, h);
    for (int y = oy % 40; y < h; y += 40) t->line(0, y, w, y);
  }
  t->set_fcolorn(0.1, 0.1, 0.3);
  t->textmode(TEXT_BOLD);
  // The event code tells why this pass came: a resize, a toolbar click.
  t->textout(jx, jy, "Journal%s", t->event == EV_CHROME ? " (after a toolbar click)" : "");
  t->textmode(TEXT_PLAIN);
  draw_journal(jx, jy + 8 + t->fonthgt(), t->fonthgt(), w - jx - 4, 0);
}

void onkey(plat_services *, int) {}
void onskey(plat_services *, int, int) {}
void onmouse(plat_services *, int, int, int) {}

void onscrollbar(plat_services *, int which, double percent) {
  (which == SBAR_HORZ ? scroll_x : scroll_y) = percent;
  if (TabState *s = state_of(current_tab)) s->scroll_x = scroll_x, s->scroll_y = scroll_y;
  set_pane(pane_scroll, "Scroll: %.0f%% %.0f%%", scroll_x, scroll_y);
  note("scroll %s %.1f", which == SBAR_HORZ ? "horizontal" : "vertical", percent);
}

void ontoolbar(plat_services *t, plat_toolbar_item *item) {
  if (item == &tb_open || item == &tb_save_as) {
    // The chosen name is valid only during this call.
    note("%s: %s", item == &tb_open ? "open" : "save as",
         item->result ? (const char *)item->result : "cancelled");
  } else if (item == &tb_fonts) {
    // The chosen font's name, or on layers that tell only that a font was
    // chosen, 1.
    if (!item->result)
      note("font: unchanged");
    else if (item->result == reinterpret_cast<void *>(intptr_t(1)))
      note("font: chosen");
    else
      note("font: %s", (const char *)item->result);
  } else if (item == &tb_save) {
    note("save");
    set_pane(pane_state, "Saved");
    // The saved tab says so in its title.
    TabState *s = state_of(current_tab);
    if (s && s->title.find(" (saved)") == std::string::npos) {
      std::string title = s->title + " (saved)";
      if (t->tabwnd_set_title(current_tab, title.c_str())) s->title = title;
      set_pane(pane_tab, "Tab: %s", s->title.c_str());
      note("tab title %s", s->title.c_str());
    }
  } else if (item == &tb_new) {
    char title[32];
    std::snprintf(title, sizeof title, "Page %d", ++tab_count);
    new_tab(title);
    note("new tab %s", title);
  } else if (item == &tb_search) {
    t->error_msgbox("Search", "Nothing to search for yet.");
    note("searched");
  } else if (item == &tb_print) {
    note("printed");
  } else if (item == &tb_dialog) {
    run_dialog();
  } else if (item == &tb_grid) {
    note("grid %s", item->toggled ? "on" : "off");
  } else if (item == &tb_copy) {
    copy_journal();
  } else if (item == &tb_paste) {
    paste();
  } else if (item == &tb_ask) {
    ask();
  } else if (item == &tb_quit) {
    note("quit");
    t->exit(0);
  }
}

void ontabactive(plat_services *t, plat_tab tab) {
  TabState *s = state_of(tab);
  if (!s) s = state_of(nullptr);  // a tab being made: tabwnd_create has not returned
  if (s) s->tab = tab;
  current_tab = tab;
  if (!pane_tab.item) return;  // tabs made before the panes
  // The scroll bars show where this tab was left, without a report back.
  scroll_x = s ? s->scroll_x : 0;
  scroll_y = s ? s->scroll_y : 0;
  t->sbar_set(SBAR_HORZ, scroll_x);
  t->sbar_set(SBAR_VERT, scroll_y);
  set_pane(pane_scroll, "Scroll: %.0f%% %.0f%%", scroll_x, scroll_y);
  set_pane(pane_tab, "Tab: %s", s ? s->title.c_str() : "another page");
  note("tab active %s", tab == tab_sketch ? "Sketch" : tab == tab_notes ? "Notes" : "another page");
  note("scroll set %.0f%% %.0f%%", scroll_x, scroll_y);
}

int ontabclose(plat_services *t, plat_tab tab) {
  // The first tab stays; the others close after a question.
  if (tab == tab_sketch) {
    note("tab close refused");
    return 0;
  }
  int ok = t->yesno_msgbox("Close tab", "Close this tab?") == MSG_YES;
  note("tab close %s", ok ? "allowed" : "refused");
  if (ok)
    for (size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i].tab == tab) tabs.erase(tabs.begin() + long(i));
  return ok;
}

int onprint_setup(plat_services *, const int *rect) {
  note("print setup %d %d %d %d", rect[0], rect[1], rect[2], rect[3]);
  return 2;
}

int onprint_page(plat_services *t, const int *rect, int page) {
  // The ordinary drawing services draw on the printed page.
  t->set_fcolorn(0, 0, 0);
  t->rectangle(0, rect[0] + 36, rect[1] + 36, rect[2] - rect[0] - 72, rect[3] - rect[1] - 72);
  t->textout(rect[0] + 54, rect[1] + 54, "Orbelune chrome demo, page %d", page + 1);
  // Inside the frame, 18 points from its edges.
  int left = rect[0] + 54, top = rect[1] + 90;
  draw_journal(left, top, t->fonthgt(), rect[2] - 54 - left, rect[3] - 54 - top);
  std::printf("print page %d\n", page);
  std::fflush(stdout);
  return 1;
}

void ondrop(plat_services *, int kind, const char *location, const char *uri) {
  const char *k = kind == DROP_FILE   ? "file"
                  : kind == DROP_HTTP ? "http"
                  : kind == DROP_FTP  ? "ftp"
                                      : "other";
  note("drop %s %s (%s)", k, location, uri);
}

int ongui_exit(plat_services *) { return 1; }

void platform_app_destroy(plat_services *) {
  for (Pane *p : {&pane_state, &pane_tab, &pane_scroll}) std::free(p->item);
  plat = nullptr;
}

}  // extern "C"
