// List benchmark: a dialog list of 100 000 rows set through the services
// table, on the real GTK layer, against a reference that fills the same
// rows straight into a GtkListStore and attaches it to an equal tree view.
// Each timing covers what the user waits for: setting the value and the
// dialog showing the list afterwards (the view measures its rows).
//   list-rows [ROWS]   prints key=value lines, times in seconds
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gtk_entry.h"
#include "plat_services.h"

namespace {

plat_services *plat = nullptr;
int rows = 100000;
double set_only = -1;  // the slot's own time, before the view shows the rows

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Lets the shown window lay itself out and paint, as the user would see it.
void settle() {
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration();
}

std::string list_value() {
  std::string v;
  v.reserve(size_t(rows) * 24);
  for (int i = 1; i <= rows; ++i)
    v += std::to_string(i) + ";Row " + std::to_string(i) + "\n" + std::to_string(i * 7 % 1000) + "\n";
  return v;
}

GtkWidget *shown_window() {
  GList *tops = gtk_window_list_toplevels();
  GtkWidget *found = nullptr;
  for (GList *l = tops; l; l = l->next)
    if (GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  g_list_free(tops);
  return found;
}

int keep_running(plat_dialog *, plat_dialog_item *, int) { return DLG_CONTINUE; }

// The layer's list: the value set while the dialog runs, then shown.
double time_layer(const std::string &value) {
  plat_dialog *d = plat->dlg_add_item(nullptr, DLG_LIST, 1, "30;10;Name;Size;");
  static double elapsed;
  static const std::string *v;
  static plat_dialog *dialog;
  v = &value, dialog = d, elapsed = -1;
  g_idle_add(
      [](gpointer) -> gboolean {
        if (!shown_window()) return TRUE;
        settle();
        double t0 = now();
        plat->dlg_item_set_value(plat->dlg_item_find(dialog, 1), v->c_str());
        set_only = now() - t0;
        settle();
        elapsed = now() - t0;
        gtk_dialog_response(GTK_DIALOG(shown_window()), GTK_RESPONSE_ACCEPT);
        return FALSE;
      },
      nullptr);
  plat->dlg_domodal(d, "List benchmark", keep_running);
  plat->dlg_destroy(d);
  return elapsed;
}

// The same rows, already split, straight into a list store on an equal view.
double time_reference() {
  GtkWidget *win = gtk_dialog_new();
  GtkWidget *sw = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget *view = gtk_tree_view_new();
  gtk_container_add(GTK_CONTAINER(sw), view);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(win))), sw, TRUE, TRUE, 0);
  const char *titles[] = {"Name", "Size"};
  for (int k = 0; k < 2; ++k) {
    GtkTreeViewColumn *col = gtk_tree_view_column_new_with_attributes(titles[k], gtk_cell_renderer_text_new(),
                                                                      "text", k + 1, nullptr);
    gtk_tree_view_column_set_sizing(col, GTK_TREE_VIEW_COLUMN_AUTOSIZE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(view), col);
  }
  gtk_widget_set_size_request(sw, 300, 200);
  gtk_widget_show_all(win);
  settle();
  std::vector<std::string> cells;
  cells.reserve(size_t(rows) * 3);
  for (int i = 1; i <= rows; ++i) {
    cells.push_back(std::to_string(i));
    cells.push_back("Row " + std::to_string(i));
    cells.push_back(std::to_string(i * 7 % 1000));
  }
  double t0 = now();
  GtkListStore *store = gtk_list_store_new(3, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
  for (int i = 0; i < rows; ++i) {
    GtkTreeIter it;
    gtk_list_store_insert_with_values(store, &it, -1, 0, cells[size_t(i) * 3].c_str(), 1,
                                      cells[size_t(i) * 3 + 1].c_str(), 2, cells[size_t(i) * 3 + 2].c_str(),
                                      -1);
  }
  gtk_tree_view_set_model(GTK_TREE_VIEW(view), GTK_TREE_MODEL(store));
  g_object_unref(store);
  settle();
  double elapsed = now() - t0;
  gtk_widget_destroy(win);
  return elapsed;
}

gboolean run_bench(gpointer) {
  std::string value = list_value();
  double ref = time_reference();
  double layer = time_layer(value);
  std::printf("rows=%d\nvalue_bytes=%zu\nreference_s=%.4f\nlayer_s=%.4f\nlayer_set_s=%.4f\nratio=%.2f\n",
              rows, value.size(), ref, layer, set_only, ref > 0 ? layer / ref : 0.0);
  std::fflush(stdout);
  plat->exit(layer >= 0 ? 0 : 1);
  return FALSE;
}

}  // namespace

extern "C" {
void platform_app_init(plat_services *t) { plat = t; }
void ongui_begin(plat_services *) { g_timeout_add(200, run_bench, nullptr); }
}

int main(int argc, char **argv) {
  if (argc > 1) rows = std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : rows;
  char *args[] = {argv[0], nullptr};
  return gtkplat::run(1, args);
}
