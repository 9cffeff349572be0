// The toolbar: buttons of every kind with stock images, labels, tooltips and
// Control-key accelerators, toggles, and the refresh from the items' fields.
// Open, Save As, Fonts and Print run their dialog before ontoolbar.
#include <algorithm>

#include "chrome_parts.h"
#include "gtk_core.h"
#include "icon.h"

namespace gtkplat {

namespace {

// Set while a shortcut's handler runs. That handler can sit in a dialog's own loop for a long
// time, and further shortcuts arriving meanwhile are dropped instead of starting a second dialog.
bool in_accelerator = false;

size_t item_count() { return toolbar_items ? size_t(toolbar_items->nused) : 0; }
// The list is not checked here, so i must be below item_count(), which is 0 for a null list.
plat_toolbar_item *item_at(size_t i) { return static_cast<plat_toolbar_item *>(toolbar_items->cells[i]); }

bool has_text(const char *s) { return s && *s; }

// The pixbuf no larger than the toolbar's icon size (a 128-pixel icon would
// grow the toolbar to fit it), its sides in their own proportion.
GdkPixbuf *fit_icon_size(GdkPixbuf *pix) {
  // These values stay in force when the size lookup fails.
  gint w = 16, h = 16;
  GtkIconSize size =
      widgets.toolbar ? gtk_toolbar_get_icon_size(GTK_TOOLBAR(widgets.toolbar)) : GTK_ICON_SIZE_MENU;
  gtk_icon_size_lookup(size, &w, &h);
  int pw = gdk_pixbuf_get_width(pix), ph = gdk_pixbuf_get_height(pix);
  if (pw <= w && ph <= h) return pix;
  // The smaller ratio makes both sides fit. With a 16x16 limit, a 128x64 icon gets the scale 0.125
  // and becomes 16x8. A 128x2 icon would round to a height of 0, so each side is held at 1 or
  // more.
  double scale = std::min(double(w) / pw, double(h) / ph);
  GdkPixbuf *fitted = gdk_pixbuf_scale_simple(pix, std::max(1, int(pw * scale + 0.5)),
                                              std::max(1, int(ph * scale + 0.5)), GDK_INTERP_HYPER);
  // The caller's reference is used up here and replaced by one on the scaled copy, which is null
  // if scaling failed; icon_image tests for that after the call.
  g_object_unref(pix);
  return fitted;
}

GtkWidget *icon_image(const char *path) {
  if (!has_text(path)) return nullptr;
  GdkPixbuf *pix = pixbuf_from_regular_file(path);
  if (pix) pix = fit_icon_size(pix);
  if (!pix) return nullptr;  // keep the stock image
  GtkWidget *image = gtk_image_new_from_pixbuf(pix);
  // The image widget holds its own reference to the pixbuf.
  g_object_unref(pix);
  gtk_widget_show(image);
  return image;
}

// Runs for "clicked", or "toggled" on toggles, whether from the mouse, a shortcut or
// toolbar_refresh. The item pointer was bound in toolbar_add, so the item must outlive its button.
// A cancelled dialog does not end the call: ontoolbar still runs, with a null result.
void on_toolbar_item_clicked(GtkWidget *widget, gpointer data) {
  auto *item = static_cast<plat_toolbar_item *>(data);
  if (!item) return;
  item->result = nullptr;
  char *allocated = nullptr;
  switch (item->kind) {
    case TOOL_OPEN:
    case TOOL_SAVE_AS:
      // Kept apart from item->result so that the right block is freed even if ontoolbar changes
      // that field. The font chooser's result is the shared __font_user buffer and must not be
      // freed.
      allocated = run_file_chooser(item->kind, item->filter);
      item->result = allocated;
      break;
    case TOOL_FONTS:
      item->result = run_font_chooser();
      break;
    case TOOL_PRINT:
      run_print_job();
      break;
    case TOOL_TOGGLE:
      item->toggled = gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(widget)) ? 1 : 0;
      break;
    default:
      break;
  }
  // Tested after the dialog, because the program may have started quitting while it was open. The
  // cleanup below runs either way.
  if (fwplat && !__quitting) {
    ontoolbar(fwplat, item);
    fwplat->event = EV_CHROME;
  }
  // The chosen name is valid only during ontoolbar.
  item->result = nullptr;
  g_free(allocated);
}

struct Stock {
  int kind;
  const char *id;
  int key;
};
constexpr Stock kStock[] = {
    {TOOL_OPEN, GTK_STOCK_OPEN, 'o'},       {TOOL_SAVE_AS, GTK_STOCK_SAVE_AS, 'a'},
    {TOOL_SAVE, GTK_STOCK_SAVE, 's'},       {TOOL_NEW, GTK_STOCK_NEW, 'n'},
    {TOOL_SEARCH, GTK_STOCK_FIND, 'f'},     {TOOL_PRINT, GTK_STOCK_PRINT, 0},
    {TOOL_FONTS, GTK_STOCK_SELECT_FONT, 0},
};

GtkToolItem *make_button(plat_toolbar_item *item) {
  for (const Stock &s : kStock) {
    if (s.kind != item->kind) continue;
    GtkToolItem *b = gtk_tool_button_new_from_stock(s.id);
    bool own_label = s.key != 0;  // Print and Fonts keep the stock label
    if (own_label && has_text(item->text))
      gtk_tool_button_set_label(GTK_TOOL_BUTTON(b), to_utf8(item->text).c_str());
    // A key chosen by the application wins. Otherwise the default is written into the item, where
    // on_toolbar_accelerator looks for it: an Open item with key 0 gets 'o' and answers Control+O.
    if (item->key == 0) item->key = s.key;
    return b;
  }
  if (item->kind == TOOL_BUTTON) {
    GtkToolItem *b = gtk_tool_button_new_from_stock(GTK_STOCK_FILE);
    if (GtkWidget *image = icon_image(item->icon)) gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(b), image);
    gtk_tool_button_set_label(GTK_TOOL_BUTTON(b),
                              has_text(item->text) ? to_utf8(item->text).c_str() : nullptr);
    return b;
  }
  if (item->kind == TOOL_TOGGLE) {
    GtkWidget *image = icon_image(item->icon);
    GtkToolItem *b =
        image ? gtk_toggle_tool_button_new() : gtk_toggle_tool_button_new_from_stock(GTK_STOCK_FILE);
    if (image) gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(b), image);
    gtk_tool_button_set_label(GTK_TOOL_BUTTON(b),
                              has_text(item->text) ? to_utf8(item->text).c_str() : nullptr);
    // Set before toolbar_add connects "toggled", so the starting state is not reported to
    // ontoolbar.
    gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(b), item->toggled ? TRUE : FALSE);
    return b;
  }
  return nullptr;
}

// Folds ASCII letters only, so Control+O matches 'o' with Shift or Caps Lock on too.
guint lower(guint key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

void on_toolbar_accelerator(GtkWidget *, GdkEvent *event, gpointer) {
  if (in_accelerator || !event || event->type != GDK_KEY_PRESS) return;
  const GdkEventKey &k = event->key;
  if (!(k.state & GDK_CONTROL_MASK)) return;
  in_accelerator = true;
  for (size_t i = 0; i < item_count(); ++i) {
    plat_toolbar_item *item = item_at(i);
    // A disabled item does not claim its key; a later enabled item with the same key can still
    // answer.
    if (!item || !item->enabled || item->key == 0) continue;
    if (lower(guint(item->key)) != lower(k.keyval)) continue;
    if (item->handle) {
      if (item->kind == TOOL_TOGGLE) {
        auto *b = GTK_TOGGLE_TOOL_BUTTON(item->handle);
        // Flipping the state emits "toggled", and the click handler then reads the new state from
        // the button.
        gtk_toggle_tool_button_set_active(b, !gtk_toggle_tool_button_get_active(b));
      } else {
        g_signal_emit_by_name(item->handle, "clicked");
      }
    }
    // The first match ends the search, so the list is not read again after application code has
    // run.
    break;
  }
  in_accelerator = false;
}

}  // namespace

// 0 without a toolbar (before the window exists, or once the user closed
// it): the item is then not listed either.
int toolbar_add(plat_toolbar_item *item) {
  if (!item || !widgets.toolbar) return 0;
  toolbar_items = list_add(toolbar_items, item);
  GtkToolbar *bar = GTK_TOOLBAR(widgets.toolbar);
  int made = 0;
  if (item->kind == TOOL_SEPARATOR) {
    GtkToolItem *sep = gtk_separator_tool_item_new();
    if (item->visible) gtk_widget_show(GTK_WIDGET(sep));
    gtk_toolbar_insert(bar, sep, -1);
    made = 1;
  } else if (GtkToolItem *b = make_button(item)) {
    gtk_tool_item_set_homogeneous(b, FALSE);
    if (item->tooltip && item->kind != TOOL_PRINT && item->kind != TOOL_FONTS)
      gtk_tool_item_set_tooltip_text(b, to_utf8(item->tooltip).c_str());
    g_signal_connect(b, item->kind == TOOL_TOGGLE ? "toggled" : "clicked",
                     G_CALLBACK(on_toolbar_item_clicked), item);
    item->handle = b;
    if (item->visible) gtk_widget_show(GTK_WIDGET(b));
    if (!item->enabled) set_enabled(GTK_WIDGET(b), 0);
    gtk_toolbar_insert(bar, b, -1);
    made = 1;
  }
  if (item_count() > 0 && !gtk_widget_get_visible(widgets.toolbar)) gtk_widget_show(widgets.toolbar);
  return made;
}

void toolbar_refresh() {
  // Without the toolbar the items' handles name destroyed buttons.
  if (__quitting || !widgets.toolbar) return;
  // Setting a toggle below can run application code through ontoolbar, so the count and the
  // quitting flag are read afresh on each turn.
  for (size_t i = 0; i < item_count() && !__quitting; ++i) {
    plat_toolbar_item *item = item_at(i);
    if (!item || !item->handle) continue;
    GtkWidget *w = GTK_WIDGET(item->handle);
    bool shown = gtk_widget_get_visible(w);
    if (!item->visible && shown) gtk_widget_hide(w);
    if (item->visible && !shown) gtk_widget_show(w);
    set_enabled(w, item->enabled);
    // A changed state emits "toggled", which reaches ontoolbar.
    if (item->kind == TOOL_TOGGLE)
      gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(w), item->toggled ? TRUE : FALSE);
  }
}

void toolbar_connect_signals() {
  // Needs wMain to exist, and should run once: with a second connection one key press would flip a
  // toggle twice.
  if (wMain) g_signal_connect(wMain, "event-after", G_CALLBACK(on_toolbar_accelerator), nullptr);
}

}  // namespace gtkplat
