// Notebook tabs: pages with a close button on their tab, the one drawing
// area shown under the current page, and the lock of the tab strip.
#include "chrome_parts.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

GtkNotebook *notebook() { return widgets.notebook ? GTK_NOTEBOOK(widgets.notebook) : nullptr; }

// The page that a tab handle names, or null. The handle comes from the
// application and may be anything: it is compared as a plain pointer with
// the notebook's pages and only a match is used as a widget.
GtkWidget *page_of(plat_tab tab) {
  GtkNotebook *nb = notebook();
  if (!nb || !tab) return nullptr;
  for (gint i = 0, n = gtk_notebook_get_n_pages(nb); i < n; ++i) {
    GtkWidget *page = gtk_notebook_get_nth_page(nb, i);
    if (static_cast<void *>(page) == tab) return page;
  }
  return nullptr;
}

void on_tab_switch_page(GtkNotebook *nb, GtkNotebookPage *, guint index, gpointer) {
  GtkWidget *page = gtk_notebook_get_nth_page(nb, gint(index));
  if (page) put_canvas_box(page);
  if (fwplat && !__quitting) ontabactive(fwplat, page);
}

void on_tab_close_clicked(GtkButton *, gpointer data) {
  GtkNotebook *nb = notebook();
  auto *page = static_cast<GtkWidget *>(data);
  if (!nb) return;
  if (fwplat && !__quitting && ontabclose(fwplat, page)) {
    // The button's own page goes, whether or not it is the current one.
    gint index = gtk_notebook_page_num(nb, page);
    if (index >= 0) {
      if (gtk_widget_is_ancestor(widgets.canvas_box, page)) put_canvas_box(widgets.content_box);
      gtk_notebook_remove_page(nb, index);
    }
  }
  if (gtk_notebook_get_n_pages(nb) == 0) {
    put_canvas_box(widgets.content_box);
    gtk_widget_hide(widgets.notebook);
  }
}

}  // namespace

plat_tab tabwnd_create(const char *title) {
  GtkNotebook *nb = notebook();
  if (!nb) return nullptr;
  if (gtk_notebook_get_n_pages(nb) == 0) gtk_widget_show(widgets.notebook);
  GtkWidget *page = gtk_hbox_new(FALSE, 0);
  put_canvas_box(page);

  GtkWidget *label_box = gtk_hbox_new(FALSE, 0);
  GtkWidget *label = gtk_label_new(title ? to_utf8(title).c_str() : "");
  GtkWidget *close = gtk_button_new();
  GtkWidget *image = gtk_image_new_from_stock(GTK_STOCK_CLOSE, GTK_ICON_SIZE_MENU);
  gtk_button_set_image(GTK_BUTTON(close), image);
  gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
  gtk_button_set_focus_on_click(GTK_BUTTON(close), FALSE);
  g_signal_connect(close, "clicked", G_CALLBACK(on_tab_close_clicked), page);
  gtk_box_pack_start(GTK_BOX(label_box), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(label_box), close, FALSE, FALSE, 0);
  for (GtkWidget *w : {label, close, image, label_box, page}) gtk_widget_show(w);

  gint index = gtk_notebook_append_page(nb, page, label_box);
  gtk_notebook_set_current_page(nb, index);
  gtk_notebook_set_tab_reorderable(nb, page, TRUE);
  return page;
}

// The tab handle, or null when it names no page (also once the window is
// gone): a title for nothing is a failure, not a success.
void *tabwnd_set_title(plat_tab tab, const char *title) {
  GtkWidget *page = page_of(tab);
  if (!page) return nullptr;
  if (!title || !*title) return tab;
  GtkNotebook *nb = notebook();
  GtkWidget *label_box = gtk_notebook_get_tab_label(nb, page);
  if (!label_box || !GTK_IS_CONTAINER(label_box)) return tab;
  GList *children = gtk_container_get_children(GTK_CONTAINER(label_box));
  for (GList *c = children; c; c = c->next)
    if (GTK_IS_LABEL(c->data)) {
      gtk_label_set_text(GTK_LABEL(c->data), to_utf8(title).c_str());
      break;
    }
  g_list_free(children);
  return tab;
}

void tabwnd_lock(int lock) {
  if (widgets.notebook) gtk_widget_set_sensitive(widgets.notebook, lock ? FALSE : TRUE);
}

void tabs_connect_signals() {
  if (widgets.notebook)
    g_signal_connect(widgets.notebook, "switch-page", G_CALLBACK(on_tab_switch_page), nullptr);
}

}  // namespace gtkplat
