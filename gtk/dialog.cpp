// The dialog toolkit on GTK: a button-less GtkDialog whose content is rows of
// widgets, one per item, run modally with one application callback that GTK's
// signal handlers reach. Runs nest; values cross as UTF-8 text.
#include <algorithm>
#include <cstring>
#include <string>

#include "chrome_parts.h"
#include "dialog_text.h"
#include "gtk_core.h"
#include "saturate.h"
#include "utf8_text.h"

struct plat_dialog_item;

struct plat_dialog {
  GtkWidget *window = nullptr;   // weak: cleared when GTK destroys it
  GtkWidget *content = nullptr;  // rows box, null until the layout exists
  list *items = nullptr;         // plat_dialog_item *, in creation order
  dlg_callback callback = nullptr;
  int response = 0;
  plat_dialog_item *focus = nullptr;
  void *userdata = nullptr;
  int running = 0;      // nested runs of this dialog in progress
  bool doomed = false;  // destroyed by its own callback: freed after the run
};

struct plat_dialog_item {
  int kind = 0;
  GtkWidget *widget = nullptr;     // own reference; null for DLG_NEWLINE
  GtkWidget *container = nullptr;  // scrolled window of texts and lists, the
                                   // alignment of single-line controls
  GtkWidget *caption = nullptr;    // own reference; separators only
  int id = 0;
  int columns = 0;             // titled columns of a list
  char *selected = nullptr;    // ID of the list row last selected
  char *value_copy = nullptr;  // text handed out by get_value, ours
  plat_dialog *owner = nullptr;
};

namespace gtkplat {

namespace {

plat_dialog *CurrentDialog = nullptr;
list *live_dialogs = nullptr;  // every dialog not yet destroyed

using Item = plat_dialog_item;

size_t item_count(const plat_dialog *d) { return d && d->items ? size_t(d->items->nused) : 0; }
Item *item_at(const plat_dialog *d, size_t i) { return static_cast<Item *>(d->items->cells[i]); }

// The widget that takes the item's room in a row.
GtkWidget *outer(const Item *it) { return it->container ? it->container : it->widget; }

GtkWidget *take(GtkWidget *w) {
  if (w) g_object_ref_sink(w);
  return w;
}

void drop_widget(GtkWidget *&w) {
  if (!w) return;
  gtk_widget_destroy(w);
  g_object_unref(w);
  w = nullptr;
}

void set_owned(char *&slot, char *text) {
  g_free(slot);
  slot = text;
}

Item *find_by_widget(plat_dialog *d, GtkWidget *w) {
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i)->widget == w) return item_at(d, i);
  return nullptr;
}

bool holds(const plat_dialog *d, const Item *item) {
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i) == item) return true;
  return false;
}

bool is_running(plat_dialog *d) { return d && d == CurrentDialog && d->window && d->callback; }

// Calls the running dialog's callback; on DLG_CLOSE ends the run. Returns
// false when the dialog went away during the call.
bool deliver(plat_dialog *d, Item *item, int event, bool hide_on_close) {
  int answer = d->callback(d, item, event);
  if (d->doomed) return false;
  if (answer == DLG_CLOSE && d->window) {
    gtk_dialog_response(GTK_DIALOG(d->window), GTK_RESPONSE_ACCEPT);
    if (hide_on_close && d->window) gtk_widget_hide(d->window);
  }
  return true;
}

void on_dialog_button_clicked(GtkWidget *w, gpointer data) {
  auto *d = static_cast<plat_dialog *>(data);
  if (!is_running(d)) return;
  d->response = 0;
  Item *item = find_by_widget(d, w);
  if (!item) return;
  deliver(d, item, DLG_EV_CLICK, true);
}

void on_dialog_combo_changed(GtkWidget *w, gpointer data) {
  auto *d = static_cast<plat_dialog *>(data);
  if (!is_running(d)) return;
  d->response = 0;
  deliver(d, find_by_widget(d, w), DLG_EV_CLICK, false);
}

gboolean on_dialog_entry_key_release(GtkWidget *w, GdkEventKey *, gpointer data) {
  auto *d = static_cast<plat_dialog *>(data);
  if (!is_running(d)) return FALSE;
  d->response = 0;
  deliver(d, find_by_widget(d, w), DLG_EV_EDIT, false);
  return FALSE;
}

void on_dialog_list_cursor_changed(GtkTreeView *view, gpointer data) {
  auto *item = static_cast<Item *>(data);
  // Only a list of the running dialog reports, to that dialog's callback.
  if (!CurrentDialog || !CurrentDialog->callback || item->owner != CurrentDialog) return;
  GtkTreePath *path = nullptr;
  gtk_tree_view_get_cursor(view, &path, nullptr);
  if (!path) return;
  GtkTreeModel *model = gtk_tree_view_get_model(view);
  GtkTreeIter iter;
  bool found = model && gtk_tree_model_get_iter(model, &iter, path);
  gtk_tree_path_free(path);
  if (!found) return;
  gchar *id = nullptr;
  gtk_tree_model_get(model, &iter, 0, &id, -1);
  set_owned(item->selected, id);
  deliver(CurrentDialog, item, DLG_EV_CLICK, false);
}

GtkWidget *new_row(plat_dialog *d) {
  GtkWidget *row = gtk_hbox_new(FALSE, 3);
  gtk_box_pack_start(GTK_BOX(d->content), row, FALSE, FALSE, 0);
  return row;
}

void give_focus(plat_dialog *d) {
  Item *f = d->focus;
  if (d->window && f && f->widget && gtk_widget_get_can_focus(f->widget))
    gtk_window_set_focus(GTK_WINDOW(d->window), f->widget);
}

// Largest side that a widget may ask for: X windows end at 32767 pixels, and
// GTK's own arithmetic overflows well before INT_MAX.
constexpr int kMaxPixels = 32767;

int bounded_pixels(double v) { return saturate_int(std::min(v, double(kMaxPixels))); }

// A dialog whose rows ask for more than the screen shows them in a scrolled
// window that fits the screen, so that every item stays reachable.
void fit_to_screen(plat_dialog *d, GtkWidget *area) {
  GtkRequisition want{};
  gtk_widget_size_request(d->content, &want);
  GdkScreen *screen = gtk_widget_get_screen(d->window);
  int room_w = gdk_screen_get_width(screen) * 9 / 10, room_h = gdk_screen_get_height(screen) * 9 / 10;
  if (want.width <= room_w && want.height <= room_h) return;
  GtkWidget *sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  g_object_ref(d->content);
  gtk_container_remove(GTK_CONTAINER(area), d->content);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(sw), d->content);
  g_object_unref(d->content);
  // The scroll bars take some room of their own.
  gtk_widget_set_size_request(sw, std::min(want.width + 24, room_w), std::min(want.height + 24, room_h));
  gtk_box_pack_start(GTK_BOX(area), sw, TRUE, TRUE, 0);
  gtk_widget_show_all(sw);
}

void build_layout(plat_dialog *d, const char *title) {
  if (!d->window || d->content) return;
  if (title) gtk_window_set_title(GTK_WINDOW(d->window), to_utf8(title).c_str());
  GtkWidget *area = gtk_dialog_get_content_area(GTK_DIALOG(d->window));
  d->content = gtk_vbox_new(FALSE, 3);
  gtk_box_pack_start(GTK_BOX(area), d->content, TRUE, TRUE, 0);
  GtkWidget *row = new_row(d);
  for (size_t i = 0; i < item_count(d); ++i) {
    Item *it = item_at(d, i);
    if (it->kind == DLG_NEWLINE) {
      row = new_row(d);
      continue;
    }
    // Items hidden now are never placed.
    if (!it->widget || !gtk_widget_get_visible(outer(it))) continue;
    if (it->kind == DLG_SEPARATOR) {
      row = new_row(d);
      gtk_box_pack_start(GTK_BOX(row), it->widget, TRUE, TRUE, 0);
      if (it->caption) gtk_box_pack_start(GTK_BOX(row), it->caption, FALSE, FALSE, 0);
      row = new_row(d);
      continue;
    }
    gtk_box_pack_start(GTK_BOX(row), outer(it), TRUE, TRUE, 0);
  }
  gtk_widget_show_all(area);
  fit_to_screen(d, area);
  gtk_widget_queue_resize(d->window);
  give_focus(d);
}

GtkWidget *scrolled(GtkWidget *inner) {
  GtkWidget *sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_ALWAYS, GTK_POLICY_ALWAYS);
  gtk_container_add(GTK_CONTAINER(sw), inner);
  return sw;
}

void size_in_cells(GtkWidget *w, int width, int height) {
  if (width > 0) g_object_set(w, "width-request", bounded_pixels(double(width) * fontwdt()), nullptr);
  if (height > 0) g_object_set(w, "height-request", bounded_pixels(double(height) * fonthgt()), nullptr);
}

// An entry's width in characters, held to what fits in kMaxPixels with the
// entry's own font.
int bounded_chars(GtkWidget *entry, int chars) {
  PangoContext *pc = gtk_widget_get_pango_context(entry);
  PangoFontMetrics *m =
      pc ? pango_context_get_metrics(pc, pango_context_get_font_description(pc), nullptr) : nullptr;
  // GTK takes the wider of a character and a digit, and adds its frame.
  int char_px = m ? PANGO_PIXELS(std::max(pango_font_metrics_get_approximate_char_width(m),
                                          pango_font_metrics_get_approximate_digit_width(m)))
                  : 0;
  if (m) pango_font_metrics_unref(m);
  return std::min(chars, (kMaxPixels - 64) / std::max(char_px, 8));
}

// A list `lines` rows high under its header, rows measured as the view will
// draw them (a row is taller than a line of the drawing font).
void size_list(GtkTreeView *tv, int width, int lines) {
  size_in_cells(GTK_WIDGET(tv), width, 0);
  if (lines <= 0) return;
  GtkCellRenderer *probe = gtk_cell_renderer_text_new();
  g_object_ref_sink(probe);
  g_object_set(probe, "text", "Ag", nullptr);
  gint row = 0, separator = 0, focus = 0;
  gtk_cell_renderer_get_size(probe, GTK_WIDGET(tv), nullptr, nullptr, nullptr, nullptr, &row);
  g_object_unref(probe);
  // Each row also holds the separator and room for the focus line.
  gtk_widget_style_get(GTK_WIDGET(tv), "vertical-separator", &separator, "focus-line-width", &focus, nullptr);
  row += separator + 2 * focus;
  GtkRequisition header{};
  if (GtkTreeViewColumn *col = gtk_tree_view_get_column(tv, 1); col && col->button)
    gtk_widget_size_request(col->button, &header);
  double height = double(header.height) + double(lines) * double(row);
  g_object_set(tv, "height-request", bounded_pixels(height), nullptr);
}

// Single-line controls keep their own height in a row beside taller items.
GtkWidget *upright(GtkWidget *control) {
  GtkWidget *holder = gtk_alignment_new(0.0f, 0.5f, 1.0f, 0.0f);
  gtk_container_add(GTK_CONTAINER(holder), control);
  return holder;
}

void setup_list(Item *it, GtkWidget *view, const std::vector<std::string> &titles) {
  GtkTreeView *tv = GTK_TREE_VIEW(view);
  GtkCellRenderer *hidden = gtk_cell_renderer_text_new();
  g_object_set(hidden, "visible", FALSE, nullptr);
  GtkTreeViewColumn *id_col = gtk_tree_view_column_new_with_attributes("ID", hidden, "text", 0, nullptr);
  gtk_tree_view_column_set_visible(id_col, FALSE);
  gtk_tree_view_append_column(tv, id_col);
  int k = 1;
  for (const std::string &t : titles) {
    GtkCellRenderer *cell = gtk_cell_renderer_text_new();
    GtkTreeViewColumn *col = gtk_tree_view_column_new_with_attributes(t.c_str(), cell, "text", k++, nullptr);
    gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_AUTOSIZE);
    gtk_tree_view_column_set_resizable(col, TRUE);
    gtk_tree_view_append_column(tv, col);
  }
  it->columns = int(titles.size());
  gtk_tree_selection_set_mode(gtk_tree_view_get_selection(tv), GTK_SELECTION_SINGLE);
}

// Makes the item's widgets; false for a kind without any.
bool create_widgets(plat_dialog *d, Item *it, const char *text) {
  std::string utf8 = to_utf8(text);
  using dlgtext::parse_creation;
  switch (it->kind) {
    case DLG_NEWLINE:
      return true;
    case DLG_SEPARATOR:
      it->widget = take(gtk_hseparator_new());
      it->caption = take(gtk_label_new(utf8.c_str()));
      break;
    case DLG_LABEL:
      it->widget = take(gtk_label_new(utf8.c_str()));
      break;
    case DLG_BUTTON:
      it->widget = take(gtk_button_new_with_label(utf8.c_str()));
      break;
    case DLG_TOGGLE:
      it->widget = take(gtk_toggle_button_new_with_label(utf8.c_str()));
      break;
    case DLG_CHECKBOX:
      it->widget = take(gtk_check_button_new_with_label(utf8.c_str()));
      break;
    case DLG_ENTRY: {
      it->widget = take(gtk_entry_new());
      int w = parse_creation(text, 1, false, piece_as_utf8).width;
      if (w > 0) g_object_set(it->widget, "width-chars", bounded_chars(it->widget, w), nullptr);
      g_signal_connect(it->widget, "key-release-event", G_CALLBACK(on_dialog_entry_key_release), d);
      break;
    }
    case DLG_TEXT: {
      auto c = parse_creation(text, 2, false, piece_as_utf8);
      it->widget = take(gtk_text_view_new());
      it->container = take(scrolled(it->widget));
      size_in_cells(it->widget, c.width, c.height);
      g_signal_connect(it->widget, "key-release-event", G_CALLBACK(on_dialog_entry_key_release), d);
      break;
    }
    case DLG_LIST: {
      auto c = parse_creation(text, 2, true, piece_as_utf8);
      it->widget = take(gtk_tree_view_new());
      it->container = take(scrolled(it->widget));
      setup_list(it, it->widget, c.titles);
      size_list(GTK_TREE_VIEW(it->widget), c.width, c.height);
      g_signal_connect(it->widget, "cursor-changed", G_CALLBACK(on_dialog_list_cursor_changed), it);
      break;
    }
    case DLG_COMBO: {
      it->widget = take(gtk_combo_box_new_text());
      size_in_cells(it->widget, parse_creation(text, 1, false, piece_as_utf8).width, 0);
      g_signal_connect(it->widget, "changed", G_CALLBACK(on_dialog_combo_changed), d);
      break;
    }
    default:
      return false;
  }
  if (it->kind == DLG_BUTTON || it->kind == DLG_TOGGLE || it->kind == DLG_CHECKBOX)
    g_signal_connect(it->widget, "clicked", G_CALLBACK(on_dialog_button_clicked), d);
  if ((it->kind >= DLG_BUTTON && it->kind <= DLG_ENTRY) || it->kind == DLG_COMBO)
    it->container = take(upright(it->widget));
  for (GtkWidget *w : {it->widget, it->container, it->caption})
    if (w) gtk_widget_show(w);
  return true;
}

plat_dialog *new_dialog() {
  auto *d = new plat_dialog;
  d->window = gtk_dialog_new_with_buttons("Dialog Box", wMain ? GTK_WINDOW(wMain) : nullptr,
                                          GTK_DIALOG_DESTROY_WITH_PARENT, nullptr, nullptr);
  if (!d->window) {
    delete d;
    return nullptr;
  }
  g_object_add_weak_pointer(G_OBJECT(d->window), reinterpret_cast<gpointer *>(&d->window));
  g_signal_connect(d->window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
  d->items = list_new(16);
  live_dialogs = list_add(live_dialogs ? live_dialogs : list_new(16), d);
  return d;
}

void free_item(Item *it) {
  drop_widget(it->caption);
  // The container owns the widget as a child: take the widget out first.
  drop_widget(it->widget);
  drop_widget(it->container);
  g_free(it->selected);
  g_free(it->value_copy);
  delete it;
}

void free_dialog(plat_dialog *d) {
  if (CurrentDialog == d) CurrentDialog = nullptr;
  while (item_count(d) > 0) free_item(static_cast<Item *>(list_pop(d->items)));
  d->items = list_destroy(d->items);
  if (d->window) {
    GtkWidget *w = d->window;
    g_object_remove_weak_pointer(G_OBJECT(w), reinterpret_cast<gpointer *>(&d->window));
    gtk_widget_destroy(w);
  }
  for (uint64_t i = 0; live_dialogs && i < live_dialogs->nused; ++i)
    if (live_dialogs->cells[i] == d) {
      list_del(live_dialogs, i);
      break;
    }
  if (live_dialogs && live_dialogs->nused == 0) live_dialogs = list_destroy(live_dialogs);
  delete d;
}

// Handlers must not see the application setting a value: a toggle emits
// "clicked", a drop-down "changed" and a list "cursor-changed" when set.
struct Muted {
  GtkWidget *w;
  Muted(GtkWidget *widget) : w(widget) {
    g_signal_handlers_block_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, (gpointer)on_dialog_button_clicked,
                                    nullptr);
    g_signal_handlers_block_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, (gpointer)on_dialog_combo_changed,
                                    nullptr);
    g_signal_handlers_block_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                    (gpointer)on_dialog_list_cursor_changed, nullptr);
  }
  ~Muted() {
    g_signal_handlers_unblock_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                      (gpointer)on_dialog_button_clicked, nullptr);
    g_signal_handlers_unblock_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                      (gpointer)on_dialog_combo_changed, nullptr);
    g_signal_handlers_unblock_matched(w, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                      (gpointer)on_dialog_list_cursor_changed, nullptr);
  }
  Muted(const Muted &) = delete;
  Muted &operator=(const Muted &) = delete;
};

// Rows have no children: a flat list store, filled one call per row before
// the view sees it (a tree store appends in time proportional to its rows,
// and a model that the view already shows is measured row by row).
void set_list_rows(Item *it, const char *value) {
  int ncols = it->columns + 1;
  std::vector<GType> types(size_t(ncols), G_TYPE_STRING);
  GtkListStore *store = gtk_list_store_newv(ncols, types.data());
  std::vector<gint> columns(static_cast<size_t>(ncols));
  std::vector<GValue> values(static_cast<size_t>(ncols));  // zeroed, as g_value_init wants
  for (int k = 0; k < ncols; ++k) {
    columns[size_t(k)] = k;
    g_value_init(&values[size_t(k)], G_TYPE_STRING);
  }
  for (const dlgtext::Row &row : dlgtext::parse_list_rows(value, it->columns, piece_as_utf8)) {
    size_t n = std::min(row.size(), size_t(ncols));
    for (size_t k = 0; k < n; ++k) g_value_set_static_string(&values[k], row[k].c_str());
    GtkTreeIter iter;
    gtk_list_store_insert_with_valuesv(store, &iter, -1, columns.data(), values.data(), gint(n));
  }
  for (GValue &v : values) g_value_unset(&v);
  gtk_tree_view_set_model(GTK_TREE_VIEW(it->widget), GTK_TREE_MODEL(store));
  g_object_unref(store);  // the view holds it now
}

void set_combo_lines(Item *it, const char *value) {
  GtkComboBox *combo = GTK_COMBO_BOX(it->widget);
  GtkTreeModel *model = gtk_combo_box_get_model(combo);
  for (int n = model ? gtk_tree_model_iter_n_children(model, nullptr) : 0; n > 0; --n)
    gtk_combo_box_remove_text(combo, n - 1);
  for (const std::string &line : dlgtext::parse_combo_lines(value, false, piece_as_utf8))
    gtk_combo_box_append_text(combo, line.c_str());
}

// The whole text of a text area with its lines separated by "\n" alone:
// "\r\n" and a lone "\r" (pasted or set by the application) become "\n".
gchar *text_area_text(Item *it) {
  GtkTextBuffer *buf = gtk_text_view_get_buffer(GTK_TEXT_VIEW(it->widget));
  GtkTextIter a, b;
  gtk_text_buffer_get_bounds(buf, &a, &b);
  gchar *text = gtk_text_buffer_get_text(buf, &a, &b, TRUE);
  gchar *out = text;
  for (const gchar *p = text; p && *p; ++p) {
    if (*p != '\r') {
      *out++ = *p;
    } else if (p[1] != '\n') {
      *out++ = '\n';
    }
  }
  if (out) *out = '\0';
  return text;
}

// ---- slots ----

struct QuitWatch {
  GtkDialog *dialog;
  guint source;
};

gboolean end_run_when_quitting(gpointer data) {
  auto *watch = static_cast<QuitWatch *>(data);
  if (!__quitting) return TRUE;
  watch->source = 0;
  gtk_dialog_response(watch->dialog, GTK_RESPONSE_DELETE_EVENT);
  return FALSE;
}

}  // namespace

plat_dialog *dlg_add_item(plat_dialog *d, int kind, int id, const char *text) {
  if (!d) d = new_dialog();
  if (!d) return nullptr;
  if (kind < DLG_NEWLINE || kind > DLG_COMBO) return d;
  auto *it = new Item;
  it->kind = kind;
  it->id = id;
  it->owner = d;
  create_widgets(d, it, text);
  d->items = list_add(d->items, it);
  return d;
}

int dlg_destroy(plat_dialog *d) {
  if (!d) return 0;
  if (d->running > 0) {
    // Destroyed from its own callback: end the run, free once it returns.
    d->doomed = true;
    if (d->window) gtk_dialog_response(GTK_DIALOG(d->window), GTK_RESPONSE_NONE);
    return 0;
  }
  free_dialog(d);
  return 0;
}

int dlg_domodal(plat_dialog *d, const char *title, dlg_callback callback) {
  if (!d || d->doomed) return 0;
  plat_dialog *previous = CurrentDialog;
  CurrentDialog = d;
  int result = 0;
  if (d->window) {
    d->response = 0;
    d->callback = callback;
    if (!d->content) build_layout(d, title);
    ++d->running;
    run_modal(GTK_DIALOG(d->window));
    --d->running;
    result = d->response;
  }
  CurrentDialog = previous;
  if (d->doomed && d->running == 0) free_dialog(d);
  return result;
}

void dlg_runtime_draw_dialog(plat_dialog *d, const char *title) {
  if (d && d == CurrentDialog && !d->content) build_layout(d, title);
}

void dlg_set_focus(plat_dialog *d, plat_dialog_item *item) {
  // An item of another dialog is refused, found without reading it: the
  // dialog would keep it beyond its own dialog's end, and focus a widget of
  // another window.
  if (!d || (item && !holds(d, item))) return;
  d->focus = item;
  give_focus(d);
}

void dlg_set_response(plat_dialog *d, int response) {
  if (d) d->response = response;
}

int dlg_item_type(plat_dialog_item *it) { return it ? it->kind : 0; }
int dlg_item_get_id(plat_dialog_item *it) { return it ? it->id : 0; }

void dlg_item_show(plat_dialog_item *it, int show) {
  if (!it || !it->widget) return;
  for (GtkWidget *w : {outer(it), it->caption}) {
    if (!w) continue;
    if (show)
      gtk_widget_show(w);
    else
      gtk_widget_hide(w);
  }
}

int dlg_item_shown(plat_dialog_item *it) {
  return it && it->widget && gtk_widget_get_visible(outer(it)) ? 1 : 0;
}

void dlg_item_enable(plat_dialog_item *it, int enable) {
  if (it && it->widget) gtk_widget_set_sensitive(outer(it), enable ? TRUE : FALSE);
}

int dlg_item_enabled(plat_dialog_item *it) {
  return it && it->widget && gtk_widget_is_sensitive(outer(it)) ? 1 : 0;
}

int dlg_item_set_value(plat_dialog_item *it, const char *value) {
  if (!it || !it->widget || !value) return 0;
  Muted muted(it->widget);
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(it->widget), std::strcmp(value, "1") == 0);
      return 1;
    case DLG_ENTRY:
      gtk_entry_set_text(GTK_ENTRY(it->widget), to_utf8(dlgtext::entry_text(value).c_str()).c_str());
      return 1;
    case DLG_TEXT: {
      std::string utf8 = to_utf8(value);
      gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(it->widget)), utf8.c_str(),
                               int(utf8.size()));
      return 1;
    }
    case DLG_LIST:
      set_list_rows(it, value);
      return 1;
    case DLG_COMBO:
      set_combo_lines(it, value);
      return 1;
    default:
      return 0;
  }
}

const char *dlg_item_get_value(plat_dialog_item *it) {
  if (!it || !it->widget) return nullptr;
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(it->widget)) ? "1" : "0";
    case DLG_ENTRY:
      return gtk_entry_get_text(GTK_ENTRY(it->widget));
    case DLG_TEXT:
      // Kept until the next read of this item, released with the dialog.
      set_owned(it->value_copy, text_area_text(it));
      return it->value_copy;
    case DLG_LIST:
      return it->selected;
    case DLG_COMBO:
      set_owned(it->value_copy, gtk_combo_box_get_active_text(GTK_COMBO_BOX(it->widget)));
      return it->value_copy;
    default:
      return nullptr;
  }
}

int dlg_item_get_value_size(plat_dialog_item *it) {
  if (!it || !it->widget) return 0;
  auto length_of = [](gchar *text) {
    int n = text ? saturate_int(double(std::strlen(text))) : 0;
    g_free(text);
    return n;
  };
  switch (it->kind) {
    case DLG_TOGGLE:
    case DLG_CHECKBOX:
      return 1;
    case DLG_ENTRY:
      return saturate_int(double(std::strlen(gtk_entry_get_text(GTK_ENTRY(it->widget)))));
    case DLG_TEXT:
      return length_of(text_area_text(it));
    case DLG_LIST:
      return it->selected ? saturate_int(double(std::strlen(it->selected))) : 0;
    case DLG_COMBO:
      return length_of(gtk_combo_box_get_active_text(GTK_COMBO_BOX(it->widget)));
    default:
      return 0;
  }
}

plat_dialog_item *dlg_item_find(plat_dialog *d, int id) {
  if (!d || id == 0) return nullptr;
  for (size_t i = 0; i < item_count(d); ++i)
    if (item_at(d, i)->id == id) return item_at(d, i);
  return nullptr;
}

plat_dialog_item *dlg_item_next(plat_dialog *d, plat_dialog_item *after) {
  size_t n = item_count(d);
  if (n == 0) return nullptr;
  if (!after) return item_at(d, 0);
  for (size_t i = 0; i + 1 < n; ++i)
    if (item_at(d, i) == after) return item_at(d, i + 1);
  return nullptr;
}

void *dlg_get_userdata(plat_dialog *d) { return d ? d->userdata : nullptr; }

void *dlg_set_userdata(plat_dialog *d, void *data) {
  if (!d) return nullptr;
  void *previous = d->userdata;
  d->userdata = data;
  return previous;
}

gint run_modal(GtkDialog *dialog) {
  if (!dialog) return GTK_RESPONSE_NONE;
  if (__quitting) return GTK_RESPONSE_DELETE_EVENT;
  g_object_ref(dialog);
  QuitWatch watch{dialog, 0};
  watch.source = g_timeout_add(50, end_run_when_quitting, &watch);
  gint response = gtk_dialog_run(dialog);
  if (watch.source) g_source_remove(watch.source);
  g_object_unref(dialog);
  return response;
}

GtkWidget *dialog_window(const plat_dialog *dialog) { return dialog ? dialog->window : nullptr; }
GtkWidget *dialog_item_widget(const plat_dialog_item *item) { return item ? item->widget : nullptr; }
GtkWidget *dialog_item_caption(const plat_dialog_item *item) { return item ? item->caption : nullptr; }

void dialog_shutdown() {
  // Dialogs the application never destroyed go with the layer.
  while (live_dialogs && live_dialogs->nused > 0)
    free_dialog(static_cast<plat_dialog *>(live_dialogs->cells[live_dialogs->nused - 1]));
  live_dialogs = list_destroy(live_dialogs);
  CurrentDialog = nullptr;
}

}  // namespace gtkplat
