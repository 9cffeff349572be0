// The dialog toolkit's real GTK widgets driven by a stream of operations
// through the layer's dialog slots, on a real X server (the harness runs on
// a private Xvfb), each result checked against the toolkit's rules, kept
// here in a model of every dialog:
//  - an item is added for the kinds 64 to 73 only, with its kind, its id and
//    its place in creation order; a null dialog makes a new hidden one;
//  - captions and labels show the creation text by the text rule (UTF-8
//    stays, anything else is read as Latin-1 in the C locale); number fields
//    give the sizes in font cells, held below X's 32767 pixels; a list has a
//    hidden "ID" column and one column per title ended by ';';
//  - a value read back is the one set, by the text rule, a text area's
//    lines ended by "\n" alone; a toggle is "1" only for "1"; a list holds
//    exactly the rows of its value and a drop-down its non-empty lines,
//    each cut to 4095 bytes between characters; the size is the length of
//    the value; items without a value give null and 0;
//  - show, enable, find, next and user data answer what was asked; the
//    focus goes to an item of the dialog, an item of another is refused;
//  - a run lays the dialog out once (rows in creation order, hidden items
//    left out, places kept afterwards), keeps its first title, is modal
//    while it lasts, reports every click, edit (typed text included) and
//    selection of the running dialog to the callback with the item and its
//    new value, and no event of a dialog that is not running; a DLG_CLOSE
//    answer ends the run (a button's also hides the window), the run
//    returns the stored response, reset before each callback but a list's;
//    the callback may itself set values, run dialogs or destroy its own;
//  - null handles do nothing; destroyed dialogs leave no window, widget or
//    model behind; no GLib, GDK or GTK warning or critical.
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chrome_parts.h"
#include "dialog_text.h"
#include "fuzz_check.h"
#include "gtk_core.h"

namespace {

plat_services table;
plat_services *const T = &table;

constexpr int kMaxPixels = 32767;  // X's limit, which the layer holds sizes to

// ---- the text rule, written out for the checks ----

std::string as_utf8(const std::string &raw) { return fuzz::strict_utf8(raw) ? raw : fuzz::latin1(raw); }

std::string cell(const std::string &raw) {
  std::string s = as_utf8(raw);
  s.resize(fuzz::boundary_at_most(s, 4095));
  return s;
}

// A text area gives its lines back ended by "\n" alone.
std::string lines_of_text_area(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r')
      out += s[i];
    else if (i + 1 >= s.size() || s[i + 1] != '\n')
      out += '\n';
  }
  return out;
}

long long number_field(const char *&p) {
  long long v = 0;
  for (; *p && *p != ';'; ++p)
    if (*p >= '0' && *p <= '9' && v < (1LL << 40)) v = v * 10 + (*p - '0');
  if (*p == ';') ++p;
  return v;
}

int pixels_for(long long cells, int cell_size) {
  long double v = (long double)cells * cell_size;
  return v > kMaxPixels ? kMaxPixels : int(v);
}

// ---- the model ----

struct Item {
  int kind = 0;
  int id = 0;
  plat_dialog_item *h = nullptr;
  std::string text;  // creation text as given
  bool placed = false;
  bool shown = true, enabled = true;
  bool active = false;                         // toggle, check box
  std::string edit;                            // entry, text area
  std::vector<std::vector<std::string>> rows;  // list
  bool has_rows = false;
  std::optional<std::string> selected;  // list
  int columns = 0;
  std::vector<std::string> lines;  // drop-down
  int active_line = -1;
};

struct Dialog {
  plat_dialog *h = nullptr;
  GtkWidget *window = nullptr;
  std::vector<Item> items;
  bool laid_out = false;
  std::vector<std::vector<GtkWidget *>> rows;  // of the layout, which stays
  std::string title = "Dialog Box";
  int response = 0;
  void *userdata = nullptr;
  int runs = 0;  // runs of it in progress
  bool visible = false;
  bool doomed = false;
  int responses = 0;  // "response" signals the window should have emitted
  int responses_seen = 0;
  bool has_callback = false;
};

Dialog dialogs[2];
bool made[2] = {false, false};

struct Level {
  int dialog;
  bool ended = false;
};
std::vector<Level> levels;  // runs in progress, innermost last

// What the callback saw.
struct Call {
  plat_dialog *d;
  plat_dialog_item *item;
  int event;
  std::optional<std::string> value;
};
std::vector<Call> calls;       // during an action of the harness
std::vector<Call> unprompted;  // at any other time
bool acting = false;
int next_answer = DLG_CONTINUE;
std::optional<int> next_response;  // stored by the callback before it answers
bool next_nested = false;          // the callback runs an operation first
int callback_depth = 0;            // operations running inside callbacks

fuzz::Reader *in = nullptr;

// The toolkit objects of the dialogs that are not finalized yet: all must go
// with their dialogs. (Data of an object goes when it is finalized; weak
// references go already when it is destroyed.)
int alive_objects = 0;

void watch(gpointer object) {
  if (!object) return;
  ++alive_objects;
  g_object_set_data_full(G_OBJECT(object), "orbelune-fuzz-watch", &alive_objects,
                         [](gpointer) { --alive_objects; });
}

void one_op();

int callback(plat_dialog *d, plat_dialog_item *item, int event) {
  const char *v = T->dlg_item_get_value(item);
  Call c{d, item, event, v ? std::optional<std::string>(v) : std::nullopt};
  if (!acting) {
    unprompted.push_back(c);
    return DLG_CONTINUE;
  }
  calls.push_back(c);
  int answer = next_answer;
  std::optional<int> response = next_response;
  if (next_nested && callback_depth < 3 && !in->empty()) {
    // One operation from inside the callback, with its own expectations.
    next_nested = false;
    std::vector<Call> mine = std::move(calls);
    calls.clear();
    acting = false;
    ++callback_depth;
    one_op();
    --callback_depth;
    acting = true;
    calls = std::move(mine);
  }
  if (response) T->dlg_set_response(d, *response);
  return answer;
}

// Runs one action of the harness, the calls it makes going to `calls`.
template <typename F>
void act(F &&f) {
  calls.clear();
  acting = true;
  f();
  acting = false;
}

void on_response(GtkDialog *, gint, gpointer data) { ++static_cast<Dialog *>(data)->responses_seen; }

// The toolkit's complaints are findings too.
void fatal_log(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    std::fprintf(stderr, "rule broken: the toolkit complained: %s: %s\n", domain ? domain : "", message);
    std::abort();
  }
}

GtkWidget *widget_of(const Item &it) { return gtkplat::dialog_item_widget(it.h); }

bool has_container(int kind) { return kind >= DLG_BUTTON && kind <= DLG_COMBO; }

// The widget that takes the item's room in a row.
GtkWidget *outer_of(const Item &it) {
  GtkWidget *w = widget_of(it);
  return w && has_container(it.kind) ? gtk_widget_get_parent(w) : w;
}

std::optional<std::string> expected_value(const Item &it) {
  switch (it.kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      return std::string(it.active ? "1" : "0");
    case DLG_ENTRY:
      return it.edit;
    case DLG_TEXT:
      return lines_of_text_area(it.edit);
    case DLG_LIST:
      return it.selected;
    case DLG_COMBO:
      if (it.active_line < 0) return std::nullopt;
      return it.lines[size_t(it.active_line)];
    default:
      return std::nullopt;
  }
}

std::string shown_text(const std::optional<std::string> &s) {
  return s ? "\"" + s->substr(0, 40) + "\" (" + std::to_string(s->size()) + " bytes)" : "null";
}

void check_list_rows(const Item &it) {
  GtkTreeModel *m = gtk_tree_view_get_model(GTK_TREE_VIEW(widget_of(it)));
  if (!it.has_rows) {
    FUZZ_CHECK(!m, "a list whose value was never set has a model");
    return;
  }
  FUZZ_CHECK(m, "a list whose value was set has no model");
  FUZZ_CHECK(gtk_tree_model_get_n_columns(m) == it.columns + 1,
             "the list's model has %d columns for %d titles", gtk_tree_model_get_n_columns(m), it.columns);
  int n = gtk_tree_model_iter_n_children(m, nullptr);
  FUZZ_CHECK(size_t(n) == it.rows.size(), "the list has %d rows, its value %zu", n, it.rows.size());
  GtkTreeIter iter;
  bool more = gtk_tree_model_get_iter_first(m, &iter);
  for (size_t r = 0; r < it.rows.size() && more; ++r, more = gtk_tree_model_iter_next(m, &iter)) {
    for (int k = 0; k <= it.columns; ++k) {
      gchar *got = nullptr;
      gtk_tree_model_get(m, &iter, k, &got, -1);
      const std::vector<std::string> &row = it.rows[r];
      if (size_t(k) < row.size()) {
        FUZZ_CHECK(got && row[size_t(k)] == got, "row %zu column %d holds %s, its value %s", r, k,
                   shown_text(got ? std::optional<std::string>(got) : std::nullopt).c_str(),
                   shown_text(row[size_t(k)]).c_str());
      } else {
        FUZZ_CHECK(!got, "row %zu column %d holds text its value did not give", r, k);
      }
      g_free(got);
    }
  }
}

void check_combo_lines(const Item &it) {
  GtkTreeModel *m = gtk_combo_box_get_model(GTK_COMBO_BOX(widget_of(it)));
  int n = m ? gtk_tree_model_iter_n_children(m, nullptr) : 0;
  FUZZ_CHECK(size_t(n) == it.lines.size(), "the drop-down has %d entries, its value %zu lines", n,
             it.lines.size());
  GtkTreeIter iter;
  bool more = m && gtk_tree_model_get_iter_first(m, &iter);
  for (size_t k = 0; k < it.lines.size() && more; ++k, more = gtk_tree_model_iter_next(m, &iter)) {
    gchar *got = nullptr;
    gtk_tree_model_get(m, &iter, 0, &got, -1);
    FUZZ_CHECK(got && it.lines[k] == got, "entry %zu is %s, its line %s", k,
               shown_text(got ? std::optional<std::string>(got) : std::nullopt).c_str(),
               shown_text(it.lines[k]).c_str());
    g_free(got);
  }
}

// Everything the slots and the widgets say about one item.
void check_item(const Dialog &d, const Item &it) {
  FUZZ_CHECK(T->dlg_item_type(it.h) == it.kind, "kind %d reads as %d", it.kind, T->dlg_item_type(it.h));
  FUZZ_CHECK(T->dlg_item_get_id(it.h) == it.id, "id %d reads as %d", it.id, T->dlg_item_get_id(it.h));
  bool control = it.kind != DLG_NEWLINE;
  FUZZ_CHECK(T->dlg_item_shown(it.h) == (control && it.shown ? 1 : 0), "kind %d: shown is %d, wanted %d",
             it.kind, T->dlg_item_shown(it.h), control && it.shown);
  FUZZ_CHECK(T->dlg_item_enabled(it.h) == (control && it.enabled ? 1 : 0),
             "kind %d: enabled is %d, wanted %d", it.kind, T->dlg_item_enabled(it.h), control && it.enabled);
  std::optional<std::string> want = expected_value(it);
  const char *got = T->dlg_item_get_value(it.h);
  FUZZ_CHECK(bool(got) == bool(want) && (!got || *want == got), "kind %d reads %s, its value is %s", it.kind,
             shown_text(got ? std::optional<std::string>(got) : std::nullopt).c_str(),
             shown_text(want).c_str());
  int size = T->dlg_item_get_value_size(it.h);
  FUZZ_CHECK(size == (want ? int(want->size()) : 0), "kind %d: value size %d for %s", it.kind, size,
             shown_text(want).c_str());
  if (it.kind == DLG_LIST) check_list_rows(it);
  if (it.kind == DLG_COMBO) check_combo_lines(it);
  // A dialog not laid out yet places nothing.
  if (!d.laid_out && control)
    FUZZ_CHECK(!gtk_widget_get_parent(outer_of(it)), "an item placed before the layout");
}

std::vector<std::vector<GtkWidget *>> rows_shown(const Dialog &d);

void check_dialog(const Dialog &d) {
  for (const Item &it : d.items) check_item(d, it);
  FUZZ_CHECK(d.window == gtkplat::dialog_window(d.h), "the dialog's window changed");
  FUZZ_CHECK(bool(gtk_widget_get_visible(d.window)) == d.visible, "the window is %s, it should be %s",
             gtk_widget_get_visible(d.window) ? "visible" : "hidden", d.visible ? "visible" : "hidden");
  FUZZ_CHECK(bool(gtk_window_get_modal(GTK_WINDOW(d.window))) == (d.runs > 0), "the window is %smodal",
             gtk_window_get_modal(GTK_WINDOW(d.window)) ? "" : "not ");
  FUZZ_CHECK(d.responses_seen == d.responses, "the window gave %d responses, wanted %d", d.responses_seen,
             d.responses);
  if (d.laid_out) {
    const char *title = gtk_window_get_title(GTK_WINDOW(d.window));
    FUZZ_CHECK(title && d.title == title, "the title is %s, wanted %s",
               shown_text(title ? std::optional<std::string>(title) : std::nullopt).c_str(),
               shown_text(d.title).c_str());
    // Items shown or hidden later keep their places.
    FUZZ_CHECK(rows_shown(d) == d.rows, "the layout's rows changed");
  }
}

// The checks of a new item's widgets against its creation text.
void check_created(const Item &it) {
  GtkWidget *w = widget_of(it);
  if (it.kind == DLG_NEWLINE) {
    FUZZ_CHECK(!w, "a row break has a widget");
    return;
  }
  FUZZ_CHECK(w, "kind %d has no widget", it.kind);
  std::string caption = as_utf8(it.text);
  const char *p = it.text.c_str();
  switch (it.kind) {
    case DLG_SEPARATOR: {
      GtkWidget *label = gtkplat::dialog_item_caption(it.h);
      FUZZ_CHECK(GTK_IS_HSEPARATOR(w) && label && GTK_IS_LABEL(label), "a separator without line or caption");
      FUZZ_CHECK(caption == gtk_label_get_text(GTK_LABEL(label)), "the separator's caption changed");
      break;
    }
    case DLG_LABEL:
      FUZZ_CHECK(GTK_IS_LABEL(w) && caption == gtk_label_get_text(GTK_LABEL(w)), "the label's text changed");
      break;
    case DLG_BUTTON:
    case DLG_TOGGLE:
    case DLG_CHECKBOX: {
      bool kind_ok = it.kind == DLG_BUTTON   ? GTK_IS_BUTTON(w) && !GTK_IS_TOGGLE_BUTTON(w)
                     : it.kind == DLG_TOGGLE ? GTK_IS_TOGGLE_BUTTON(w) && !GTK_IS_CHECK_BUTTON(w)
                                             : GTK_IS_CHECK_BUTTON(w);
      const char *label = gtk_button_get_label(GTK_BUTTON(w));
      FUZZ_CHECK(kind_ok, "button kind %d: a %s", it.kind, G_OBJECT_TYPE_NAME(w));
      FUZZ_CHECK(label && caption == label, "button kind %d: caption %s for %s", it.kind,
                 shown_text(label ? std::optional<std::string>(label) : std::nullopt).c_str(),
                 shown_text(caption).c_str());
      break;
    }
    case DLG_ENTRY: {
      long long want = number_field(p);
      gint chars = 0;
      g_object_get(w, "width-chars", &chars, nullptr);
      if (want == 0)
        FUZZ_CHECK(chars == -1, "an entry without a width asks for %d characters", chars);
      else if (want <= 1000)
        FUZZ_CHECK(chars == want, "an entry %lld characters wide asks for %d", want, chars);
      else
        FUZZ_CHECK(chars >= 1000 && chars <= want, "an entry %lld characters wide asks for %d", want, chars);
      GtkRequisition r{};
      gtk_widget_size_request(w, &r);
      FUZZ_CHECK(r.width <= kMaxPixels, "an entry %lld characters wide is %d pixels wide", want, r.width);
      break;
    }
    case DLG_TEXT:
    case DLG_COMBO:
    case DLG_LIST: {
      long long wc = number_field(p);
      long long hc = it.kind == DLG_COMBO ? 0 : number_field(p);
      gint wr = 0, hr = 0;
      gtk_widget_get_size_request(w, &wr, &hr);
      int want_w = wc > 0 ? pixels_for(wc, T->fontwdt()) : -1;
      FUZZ_CHECK(wr == want_w, "kind %d, %lld cells wide: width request %d, wanted %d", it.kind, wc, wr,
                 want_w);
      if (it.kind == DLG_TEXT) {
        int want_h = hc > 0 ? pixels_for(hc, T->fonthgt()) : -1;
        FUZZ_CHECK(hr == want_h, "a text area %lld lines high: height request %d, wanted %d", hc, hr, want_h);
      } else if (it.kind == DLG_LIST) {
        if (hc == 0)
          FUZZ_CHECK(hr == -1, "a list without a height asks for %d pixels", hr);
        else
          FUZZ_CHECK(hr >= std::min<long long>(hc, kMaxPixels) && hr <= kMaxPixels,
                     "a list %lld rows high asks for %d pixels", hc, hr);
      } else {
        FUZZ_CHECK(hr == -1, "a drop-down asks for a height of %d", hr);
      }
      if (it.kind == DLG_TEXT) FUZZ_CHECK(GTK_IS_TEXT_VIEW(w), "a text area is no text view");
      if (it.kind == DLG_COMBO) FUZZ_CHECK(GTK_IS_COMBO_BOX(w), "a drop-down is no combo box");
      if (it.kind != DLG_LIST) break;
      FUZZ_CHECK(GTK_IS_TREE_VIEW(w), "a list is no tree view");
      std::vector<std::string> titles;
      while (const char *end = std::strchr(p, ';')) {
        titles.push_back(cell(std::string(p, size_t(end - p))));
        p = end + 1;
      }
      GList *cols = gtk_tree_view_get_columns(GTK_TREE_VIEW(w));
      FUZZ_CHECK(g_list_length(cols) == titles.size() + 1, "a list of %zu titles has %u columns",
                 titles.size(), g_list_length(cols));
      size_t k = 0;
      for (GList *c = cols; c; c = c->next, ++k) {
        auto *col = GTK_TREE_VIEW_COLUMN(c->data);
        const char *t = gtk_tree_view_column_get_title(col);
        std::string want_title = k == 0 ? "ID" : titles[k - 1];
        FUZZ_CHECK(t && want_title == t, "column %zu is titled %s, wanted %s", k,
                   shown_text(t ? std::optional<std::string>(t) : std::nullopt).c_str(),
                   shown_text(want_title).c_str());
        FUZZ_CHECK(bool(gtk_tree_view_column_get_visible(col)) == (k != 0), "column %zu's visibility", k);
      }
      g_list_free(cols);
      break;
    }
  }
}

// ---- choosing from the input ----

int pick_dialog() { return in->byte() & 1; }

// A dialog destroyed during its run is dead to the application at once.
bool doomed(int k) { return made[k] && dialogs[k].doomed; }

// An item of a made dialog, or null.
Item *pick_item(int *which = nullptr) {
  uint8_t b = in->byte();
  int k = b & 1;
  if (which) *which = k;
  if (!made[k] || dialogs[k].items.empty() || b >= 250) return nullptr;
  return &dialogs[k].items[size_t(b >> 1) % dialogs[k].items.size()];
}

int pick_kind() {
  uint8_t b = in->byte();
  if (b % 12 < 10) return DLG_NEWLINE + b % 12;
  if (b % 12 == 10) return DLG_COMBO + 1;
  return int(int8_t(in->byte()));
}

// A text as the slots see it: up to its first zero byte; or null.
std::optional<std::string> pick_text(size_t max) {
  if (in->byte() == 0xEE) return std::nullopt;
  std::string s = in->text(max);
  return s.substr(0, std::strlen(s.c_str()));
}

bool innermost_running(int k) { return !levels.empty() && levels.back().dialog == k; }

// A dialog's response, hiding or destruction ends every run of it: the runs
// nested in one another's all see the same window.
void end_runs_of(int k) {
  for (Level &l : levels)
    if (l.dialog == k) l.ended = true;
}

// What the answer to the next event is: continue or close, with or without a
// stored response, and whether the callback first runs an operation of its
// own (as an application's callback sets values, runs another dialog or
// destroys its own).
void pick_answer() {
  uint8_t b = in->byte();
  next_answer = b & 1 ? DLG_CLOSE : (b & 4 ? 0 : DLG_CONTINUE);
  next_response = b & 2 ? std::optional<int>(int(int8_t(in->byte()))) : std::nullopt;
  next_nested = (b & 8) != 0;
}

// Runs a user's action on an item of dialog k (`h`). When the action reaches
// the callback (`reaches`): exactly one call with the item, the event and
// `want`, the value the item holds by then; the response reset before it
// (`clears`), the callback's answer ending the run (a button's, `hides`,
// also hiding the window).
void expect_action(int k, plat_dialog_item *h, int event, bool reaches,
                   const std::optional<std::string> &want, bool clears, bool hides,
                   const std::function<void()> &action) {
  Dialog &d = dialogs[k];
  int answer = next_answer;
  std::optional<int> response = next_response;
  if (reaches && clears) d.response = 0;
  act(action);
  if (!reaches) {
    FUZZ_CHECK(calls.empty(), "an event of a dialog that is not running reached the callback");
    return;
  }
  FUZZ_CHECK(calls.size() == 1, "%zu calls for one event", calls.size());
  const Call &c = calls[0];
  FUZZ_CHECK(c.d == d.h && c.item == h && c.event == event, "the call had dialog %p item %p event %d",
             (void *)c.d, (void *)c.item, c.event);
  FUZZ_CHECK(c.value == want, "the callback saw the value %s, wanted %s", shown_text(c.value).c_str(),
             shown_text(want).c_str());
  calls.clear();
  if (response) d.response = *response;
  // A dialog that its callback destroyed answers nothing more.
  if (answer == DLG_CLOSE && !d.doomed) {
    ++d.responses;
    end_runs_of(k);
    if (hides) d.visible = false;
  }
}

Item *find_item(int k, plat_dialog_item *h) {
  if (!made[k]) return nullptr;
  for (Item &it : dialogs[k].items)
    if (it.h == h) return &it;
  return nullptr;
}

// GTK moves a list's cursor by itself too, to the first row when the list
// takes the focus; the layer reports that like a user's choice, with the
// row the cursor is on.
void absorb_unprompted() {
  for (const Call &c : unprompted) {
    FUZZ_CHECK(!levels.empty(), "a call outside any run");
    Dialog &d = dialogs[levels.back().dialog];
    FUZZ_CHECK(c.d == d.h && d.has_callback, "a call for a dialog that is not running");
    Item *it = nullptr;
    for (Item &i : d.items)
      if (i.h == c.item) it = &i;
    FUZZ_CHECK(it && it->kind == DLG_LIST && c.event == DLG_EV_CLICK, "an unprompted call: kind %d, event %d",
               it ? it->kind : -1, c.event);
    GtkTreePath *path = nullptr;
    gtk_tree_view_get_cursor(GTK_TREE_VIEW(widget_of(*it)), &path, nullptr);
    FUZZ_CHECK(path, "an unprompted list call without a cursor row");
    size_t row = size_t(gtk_tree_path_get_indices(path)[0]);
    gtk_tree_path_free(path);
    FUZZ_CHECK(row < it->rows.size() && c.value == it->rows[row][0], "the list reported %s for row %zu",
               shown_text(c.value).c_str(), row);
    it->selected = c.value;
  }
  unprompted.clear();
}

// ---- operations ----

void op_add() {
  int k = pick_dialog();
  int kind = pick_kind();
  int id = in->byte() % 8;
  std::optional<std::string> text = pick_text(6000);
  Dialog &d = dialogs[k];
  if (doomed(k)) return;
  plat_dialog *got = T->dlg_add_item(made[k] ? d.h : nullptr, kind, id, text ? text->c_str() : nullptr);
  FUZZ_CHECK(got, "dlg_add_item gave no dialog");
  if (!made[k]) {
    d = Dialog{};
    d.h = got;
    d.window = gtkplat::dialog_window(got);
    FUZZ_CHECK(d.window && GTK_IS_DIALOG(d.window), "a new dialog has no dialog window");
    FUZZ_CHECK(!gtk_widget_get_visible(d.window), "a new dialog is shown");
    g_signal_connect(d.window, "response", G_CALLBACK(on_response), &d);
    watch(d.window);
    made[k] = true;
  }
  FUZZ_CHECK(got == d.h, "dlg_add_item gave another dialog");
  size_t count = 0;
  plat_dialog_item *last = nullptr;
  for (plat_dialog_item *i = T->dlg_item_next(d.h, nullptr); i; i = T->dlg_item_next(d.h, i))
    ++count, last = i;
  bool valid = kind >= DLG_NEWLINE && kind <= DLG_COMBO;
  FUZZ_CHECK(count == d.items.size() + (valid ? 1 : 0), "%zu items after adding kind %d to %zu", count, kind,
             d.items.size());
  if (!valid) return;
  Item it;
  it.kind = kind;
  it.id = id;
  it.h = last;
  it.text = text.value_or("");
  if (kind == DLG_LIST) {
    // Every ';' past the two number fields ends a title.
    const char *p = it.text.c_str();
    number_field(p);
    number_field(p);
    for (const char *e = std::strchr(p, ';'); e; e = std::strchr(e + 1, ';')) ++it.columns;
  }
  check_created(it);
  if (GtkWidget *w = widget_of(it)) {
    watch(w);
    if (has_container(kind)) watch(gtk_widget_get_parent(w));
    if (kind == DLG_COMBO) watch(gtk_combo_box_get_model(GTK_COMBO_BOX(w)));
  }
  watch(gtkplat::dialog_item_caption(it.h));
  d.items.push_back(it);
  check_item(d, d.items.back());
}

void set_rows(Item &it, const std::string &v) {
  it.rows.clear();
  const char *p = v.c_str();
  for (;;) {
    const char *semi = std::strchr(p, ';');
    if (!semi || semi == p) break;
    std::vector<std::string> row{cell(std::string(p, size_t(semi - p)))};
    p = semi + 1;
    for (int k = 1; k <= it.columns; ++k) {
      const char *nl = std::strchr(p, '\n');
      if (!nl) break;
      row.push_back(cell(std::string(p, size_t(nl - p))));
      p = nl + 1;
    }
    it.rows.push_back(std::move(row));
  }
  it.has_rows = true;
}

void set_lines(Item &it, const std::string &v) {
  it.lines.clear();
  size_t start = 0;
  while (start < v.size()) {
    size_t nl = v.find('\n', start);
    size_t end = nl == std::string::npos ? v.size() : nl;
    if (end > start) it.lines.push_back(cell(v.substr(start, end - start)));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  it.active_line = -1;
}

void op_set() {
  int k = 0;
  Item *it = pick_item(&k);
  std::optional<std::string> v = pick_text(20000);
  if (!it) {
    T->dlg_item_set_value(nullptr, v ? v->c_str() : nullptr);
    return;
  }
  act([&] { T->dlg_item_set_value(it->h, v ? v->c_str() : nullptr); });
  FUZZ_CHECK(calls.empty(), "setting a value of kind %d reached the callback", it->kind);
  if (v) switch (it->kind) {
      case DLG_TOGGLE:
      case DLG_CHECKBOX:
        it->active = *v == "1";
        break;
      case DLG_ENTRY:
        // An entry holds no carriage returns.
        it->edit = as_utf8(plat::dlgtext::entry_text(v->c_str()));
        break;
      case DLG_TEXT:
        it->edit = as_utf8(*v);
        break;
      case DLG_LIST:
        set_rows(*it, *v);
        watch(gtk_tree_view_get_model(GTK_TREE_VIEW(widget_of(*it))));
        break;
      case DLG_COMBO:
        set_lines(*it, *v);
        break;
    }
  check_item(dialogs[k], *it);
}

// A user's action on an item: a click, a key released in it, a row or an
// entry chosen.
void op_act() {
  int k = 0;
  Item *it = pick_item(&k);
  uint8_t choice = in->byte();
  pick_answer();
  if (!it) return;
  Dialog &d = dialogs[k];
  plat_dialog_item *h = it->h;
  GtkWidget *w = widget_of(*it);
  // Events reach the callback of the running dialog only.
  bool reaches = innermost_running(k) && d.has_callback;
  int event = DLG_EV_CLICK;
  bool clears = true, hides = false;
  std::function<void()> action;
  switch (it->kind) {
    case DLG_BUTTON:
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      if (it->kind != DLG_BUTTON) it->active = !it->active;
      hides = true;
      action = [w] { gtk_button_clicked(GTK_BUTTON(w)); };
      break;
    case DLG_ENTRY:
    case DLG_TEXT: {
      // What the user typed or pasted, when anything.
      std::string typed = choice & 1 ? as_utf8(in->text(200).c_str()) : std::string();
      // Keys reach only an entry that has a window of its own.
      if (!gtk_widget_get_realized(w)) return;
      if (it->kind == DLG_ENTRY) {
        gtk_editable_set_position(GTK_EDITABLE(w), -1);
        gint end = gtk_editable_get_position(GTK_EDITABLE(w));
        gtk_editable_insert_text(GTK_EDITABLE(w), typed.c_str(), gint(typed.size()), &end);
      } else {
        GtkTextBuffer *buf = gtk_text_view_get_buffer(GTK_TEXT_VIEW(w));
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buf, &end);
        gtk_text_buffer_insert(buf, &end, typed.c_str(), gint(typed.size()));
      }
      it->edit += typed;
      event = DLG_EV_EDIT;
      action = [w] {
        GdkEvent *ev = gdk_event_new(GDK_KEY_RELEASE);
        ev->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(w)));
        ev->key.send_event = TRUE;
        ev->key.time = GDK_CURRENT_TIME;
        ev->key.keyval = GDK_Shift_L;
        gtk_widget_event(w, ev);
        gdk_event_free(ev);
      };
      break;
    }
    case DLG_LIST: {
      if (it->rows.empty()) return;
      int row = int(choice % it->rows.size());
      if (reaches) it->selected = it->rows[size_t(row)][0];
      // A list's event keeps the response stored before it.
      clears = false;
      action = [w, row] {
        GtkTreePath *path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_set_cursor(GTK_TREE_VIEW(w), path, nullptr, FALSE);
        gtk_tree_path_free(path);
      };
      break;
    }
    case DLG_COMBO: {
      if (it->lines.empty()) return;
      int line = choice % 5 == 0 ? -1 : int(choice % it->lines.size());
      // Choosing the active entry again changes nothing and reports nothing.
      reaches = reaches && line != it->active_line;
      it->active_line = line;
      action = [w, line] { gtk_combo_box_set_active(GTK_COMBO_BOX(w), line); };
      break;
    }
    default:
      return;
  }
  expect_action(k, h, event, reaches, expected_value(*it), clears, hides, action);
  // Found again: an operation of the callback may have added items or
  // destroyed the dialog.
  if (Item *again = find_item(k, h)) check_item(dialogs[k], *again);
}

void op_show_enable(bool show) {
  int k = 0;
  Item *it = pick_item(&k);
  int flag = int(int8_t(in->byte()));
  if (!it) {
    (show ? T->dlg_item_show : T->dlg_item_enable)(nullptr, flag);
    return;
  }
  (show ? T->dlg_item_show : T->dlg_item_enable)(it->h, flag);
  (show ? it->shown : it->enabled) = flag != 0;
  check_item(dialogs[k], *it);
}

void op_focus() {
  int k = pick_dialog();
  int owner = 0;
  Item *it = pick_item(&owner);
  if (!made[k] || doomed(k)) return;
  Dialog &d = dialogs[k];
  GtkWidget *before[2] = {nullptr, nullptr};
  for (int j = 0; j < 2; ++j)
    if (made[j]) before[j] = gtk_window_get_focus(GTK_WINDOW(dialogs[j].window));
  T->dlg_set_focus(d.h, it ? it->h : nullptr);
  if (it && owner != k) {
    // An item of another dialog is refused: no window's focus moves.
    for (int j = 0; j < 2; ++j)
      if (made[j])
        FUZZ_CHECK(gtk_window_get_focus(GTK_WINDOW(dialogs[j].window)) == before[j],
                   "focusing an item of another dialog moved the focus of dialog %d", j);
    return;
  }
  GtkWidget *w = it ? widget_of(*it) : nullptr;
  if (d.laid_out && w && it->placed && it->shown && it->enabled && gtk_widget_get_can_focus(w))
    FUZZ_CHECK(gtk_window_get_focus(GTK_WINDOW(d.window)) == w,
               "a placed item of kind %d did not take the focus", it->kind);
}

void op_lookups() {
  int k = pick_dialog();
  if (!made[k] || doomed(k)) return;
  Dialog &d = dialogs[k];
  size_t i = 0;
  for (plat_dialog_item *h = T->dlg_item_next(d.h, nullptr); h; h = T->dlg_item_next(d.h, h), ++i)
    FUZZ_CHECK(i < d.items.size() && h == d.items[i].h, "item %zu out of creation order", i);
  FUZZ_CHECK(i == d.items.size(), "%zu items in the chain, %zu added", i, d.items.size());
  for (int id = 0; id < 8; ++id) {
    plat_dialog_item *want = nullptr;
    for (const Item &it : d.items)
      if (id != 0 && it.id == id) {
        want = it.h;
        break;
      }
    FUZZ_CHECK(T->dlg_item_find(d.h, id) == want, "dlg_item_find(%d) found the wrong item", id);
  }
  int other = 1 - k;
  if (made[other])
    for (const Item &it : dialogs[other].items)
      FUZZ_CHECK(T->dlg_item_next(d.h, it.h) == nullptr, "dlg_item_next went on from another dialog's item");
  void *data = reinterpret_cast<void *>(uintptr_t(in->byte()) << 4);
  FUZZ_CHECK(T->dlg_set_userdata(d.h, data) == d.userdata, "dlg_set_userdata gave not the previous pointer");
  d.userdata = data;
  FUZZ_CHECK(T->dlg_get_userdata(d.h) == data, "dlg_get_userdata gave not the pointer set");
  check_dialog(d);
}

void op_response() {
  int k = pick_dialog();
  int v = int(int8_t(in->byte()));
  if (!made[k] || doomed(k)) return;
  T->dlg_set_response(dialogs[k].h, v);
  dialogs[k].response = v;
}

// The rows a layout of the dialog has now: its content box's rows.
std::vector<std::vector<GtkWidget *>> rows_shown(const Dialog &d) {
  std::vector<std::vector<GtkWidget *>> rows;
  GtkWidget *area = gtk_dialog_get_content_area(GTK_DIALOG(d.window));
  GtkWidget *content = nullptr;
  GList *kids = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList *c = kids; c; c = c->next) {
    GtkWidget *w = GTK_WIDGET(c->data);
    if (w == gtk_dialog_get_action_area(GTK_DIALOG(d.window))) continue;
    if (GTK_IS_SCROLLED_WINDOW(w)) w = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(w))));
    content = w;
  }
  g_list_free(kids);
  FUZZ_CHECK(content && GTK_IS_VBOX(content), "a laid-out dialog without its rows");
  GList *rl = gtk_container_get_children(GTK_CONTAINER(content));
  for (GList *r = rl; r; r = r->next) {
    rows.emplace_back();
    GList *cl = gtk_container_get_children(GTK_CONTAINER(r->data));
    for (GList *c = cl; c; c = c->next) rows.back().push_back(GTK_WIDGET(c->data));
    g_list_free(cl);
  }
  g_list_free(rl);
  return rows;
}

// The layout the rules give: rows in creation order, a row break starts a
// row, a separator has one of its own, hidden items are left out.
void check_layout(Dialog &d) {
  std::vector<std::vector<GtkWidget *>> want(1);
  for (Item &it : d.items) {
    if (it.kind == DLG_NEWLINE) {
      want.emplace_back();
      continue;
    }
    if (!it.shown) continue;
    it.placed = true;
    if (it.kind == DLG_SEPARATOR) {
      want.push_back({widget_of(it), gtkplat::dialog_item_caption(it.h)});
      want.emplace_back();
      continue;
    }
    want.back().push_back(outer_of(it));
  }
  FUZZ_CHECK(rows_shown(d) == want, "the layout's rows are not the items' (%zu rows wanted)", want.size());
  d.rows = want;
  GtkRequisition r{};
  gtk_widget_size_request(d.window, &r);
  GdkScreen *screen = gtk_widget_get_screen(d.window);
  FUZZ_CHECK(r.width <= gdk_screen_get_width(screen) && r.height <= gdk_screen_get_height(screen),
             "a dialog of %d x %d pixels does not fit the screen", r.width, r.height);
}

void run_ops();

// What a window manager's close box does: the dialog answers
// GTK_RESPONSE_DELETE_EVENT and hides.
void close_box(int k) {
  Dialog &d = dialogs[k];
  GdkEvent *ev = gdk_event_new(GDK_DELETE);
  ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(d.window)));
  ev->any.send_event = TRUE;
  gtk_widget_event(d.window, ev);
  gdk_event_free(ev);
  d.visible = false;
  ++d.responses;
  end_runs_of(k);
}

gboolean run_level(gpointer) {
  run_ops();
  Level &level = levels.back();
  if (!level.ended) {
    // End of the input: the close box ends the run.
    close_box(level.dialog);
  }
  return FALSE;
}

void op_run() {
  int k = pick_dialog();
  std::optional<std::string> title = pick_text(6000);
  bool with_callback = in->byte() % 8 != 0;
  Dialog &d = dialogs[k];
  if (!made[k] || doomed(k)) return;
  bool first = !d.laid_out;
  if (first) d.title = title ? as_utf8(*title) : "Dialog Box";
  d.has_callback = with_callback;
  d.response = 0;
  ++d.runs;
  levels.push_back({k});
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer) -> gboolean {
        Dialog &d = dialogs[levels.back().dialog];
        absorb_unprompted();
        d.visible = true;
        if (!d.laid_out) {
          d.laid_out = true;
          check_layout(d);
        }
        check_dialog(d);
        return run_level(nullptr);
      },
      nullptr, nullptr);
  int result = T->dlg_domodal(d.h, title ? title->c_str() : nullptr, with_callback ? callback : nullptr);
  FUZZ_CHECK(levels.back().dialog == k && levels.back().ended, "the run ended without a reason");
  levels.pop_back();
  --d.runs;
  FUZZ_CHECK(result == d.response, "the run gave %d, the stored response is %d", result, d.response);
  if (d.doomed) {
    // Destroyed while it ran: gone once its outermost run ends.
    if (d.runs == 0) {
      made[k] = false;
      d = Dialog{};
    }
    return;
  }
  check_dialog(d);
}

void op_end() {
  if (levels.empty()) return;
  Level &level = levels.back();
  Dialog &d = dialogs[level.dialog];
  uint8_t how = in->byte();
  if (how % 2 == 0 || !d.has_callback) {
    close_box(level.dialog);
    return;
  }
  // A button answered with DLG_CLOSE, when there is one.
  for (Item &it : d.items)
    if (it.kind == DLG_BUTTON) {
      next_answer = DLG_CLOSE;
      next_response = int(int8_t(how));
      next_nested = false;
      GtkWidget *w = widget_of(it);
      expect_action(level.dialog, it.h, DLG_EV_CLICK, true, std::nullopt, true, true,
                    [w] { gtk_button_clicked(GTK_BUTTON(w)); });
      return;
    }
}

void op_draw() {
  int k = pick_dialog();
  std::optional<std::string> title = pick_text(100);
  if (!made[k] || doomed(k)) return;
  // The layout exists from the start of every run: nothing changes.
  T->dlg_runtime_draw_dialog(dialogs[k].h, title ? title->c_str() : nullptr);
  check_dialog(dialogs[k]);
}

void op_destroy() {
  int k = pick_dialog();
  if (!made[k]) return;
  Dialog &d = dialogs[k];
  if (d.runs > 0) {
    if (d.doomed) return;
    // Destroyed during its run: the run ends, the dialog goes after it.
    FUZZ_CHECK(T->dlg_destroy(d.h) == 0, "dlg_destroy did not answer 0");
    d.doomed = true;
    ++d.responses;
    end_runs_of(k);
    d.items.clear();
    return;
  }
  FUZZ_CHECK(T->dlg_destroy(d.h) == 0, "dlg_destroy did not answer 0");
  made[k] = false;
  d = Dialog{};
}

void one_op() {
  switch (in->byte() % 12) {
    case 0:
    case 1:
      op_add();
      break;
    case 2:
      op_set();
      break;
    case 3:
      op_act();
      break;
    case 4:
      op_show_enable(true);
      break;
    case 5:
      op_show_enable(false);
      break;
    case 6:
      op_focus();
      break;
    case 7:
      op_lookups();
      break;
    case 8:
      op_response();
      break;
    case 9:
      op_run();
      break;
    case 10:
      op_end();
      break;
    case 11:
      if (in->byte() & 1)
        op_destroy();
      else
        op_draw();
      break;
  }
}

void run_ops() {
  while (!in->empty()) {
    absorb_unprompted();
    if (!levels.empty() && levels.back().ended) return;
    one_op();
  }
  absorb_unprompted();
}

void check_null_handles() {
  FUZZ_CHECK(T->dlg_destroy(nullptr) == 0 && T->dlg_domodal(nullptr, "x", callback) == 0, "null dialog");
  T->dlg_runtime_draw_dialog(nullptr, "x");
  T->dlg_set_focus(nullptr, nullptr);
  T->dlg_set_response(nullptr, 5);
  T->dlg_item_show(nullptr, 1);
  T->dlg_item_enable(nullptr, 1);
  FUZZ_CHECK(T->dlg_item_set_value(nullptr, "1") == 0, "a null item took a value");
  FUZZ_CHECK(T->dlg_item_type(nullptr) == 0 && T->dlg_item_get_id(nullptr) == 0 &&
                 T->dlg_item_shown(nullptr) == 0 && T->dlg_item_enabled(nullptr) == 0 &&
                 !T->dlg_item_get_value(nullptr) && T->dlg_item_get_value_size(nullptr) == 0,
             "a null item answered");
  FUZZ_CHECK(!T->dlg_item_find(nullptr, 1) && !T->dlg_item_next(nullptr, nullptr) &&
                 !T->dlg_get_userdata(nullptr) && !T->dlg_set_userdata(nullptr, T),
             "a null dialog answered");
  FUZZ_CHECK(!T->dlg_item_reset, "the layer fills dlg_item_reset");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  // Text that is not UTF-8 reads as Latin-1 in the C locale.
  setenv("LC_ALL", "C", 1);
  if (!gtk_init_check(argc, argv)) {
    std::fprintf(stderr, "fuzz_dialog_widgets needs an X display\n");
    std::exit(1);
  }
  g_log_set_default_handler(fatal_log, nullptr);
  g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  gtkplat::fill_slots(T);
  // The drawing font's cell, which sizes the items, as the entry measures it.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  gtkplat::ctxCairo = cairo_create(s);
  gtkplat::font_apply();
  cairo_destroy(gtkplat::ctxCairo);
  gtkplat::ctxCairo = nullptr;
  cairo_surface_destroy(s);
  FUZZ_CHECK(T->fontwdt() > 0 && T->fonthgt() > 0, "no font cell");
  check_null_handles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Reader reader(data, size);
  in = &reader;
  run_ops();
  for (int k = 0; k < 2; ++k)
    if (made[k]) {
      check_dialog(dialogs[k]);
      FUZZ_CHECK(T->dlg_destroy(dialogs[k].h) == 0, "dlg_destroy did not answer 0");
      made[k] = false;
      dialogs[k] = Dialog{};
    }
  // What the runs left for the main loop.
  for (int n = 0; n < 1000 && gtk_events_pending(); ++n) gtk_main_iteration_do(FALSE);
  FUZZ_CHECK(alive_objects == 0, "%d widgets or models outlived their dialogs", alive_objects);
  in = nullptr;
  return 0;
}
