// Status panes along the bottom of the main window, showing the text that
// the application keeps in its pane records.
#include "chrome_parts.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

constexpr guint kContext = 1;

size_t pane_count() { return statusbar_items ? size_t(statusbar_items->nused) : 0; }

}  // namespace

void statusbar_add(plat_statusbar_item *pane) {
  if (!pane || !widgets.statusbar_box) return;
  GtkWidget *bar = gtk_statusbar_new();
  gtk_widget_show(bar);
  gtk_box_pack_start(GTK_BOX(widgets.statusbar_box), bar, TRUE, TRUE, 0);
  pane->handle = bar;
  gtk_statusbar_push(GTK_STATUSBAR(bar), kContext, to_utf8(pane->text).c_str());
  statusbar_items = list_add(statusbar_items, pane);
  if (!gtk_widget_get_visible(widgets.statusbar_box)) gtk_widget_show(widgets.statusbar_box);
}

void statusbar_refresh() {
  // Without the box the panes' handles name destroyed widgets.
  if (!widgets.statusbar_box) return;
  size_t n = pane_count();
  for (size_t i = 0; i < n && !__quitting; ++i) {
    auto *pane = static_cast<plat_statusbar_item *>(statusbar_items->cells[i]);
    if (!pane || !pane->handle) continue;
    GtkStatusbar *bar = GTK_STATUSBAR(pane->handle);
    gtk_statusbar_pop(bar, kContext);
    gtk_statusbar_push(bar, kContext, to_utf8(pane->text).c_str());
    gtk_statusbar_set_has_resize_grip(bar, i + 1 == n);
    GtkWidget *w = GTK_WIDGET(bar);
    set_enabled(w, pane->enabled);
  }
}

}  // namespace gtkplat
