// A second X client to drag from: a window whose button offers the URIs
// given on the command line as a uri-list, so drops arrive through the real
// drag-and-drop protocol. Usage: chrome_drag_source X Y URI...
#include <gtk/gtk.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<gchar *> uris;

void on_drag_data_get(GtkWidget *, GdkDragContext *, GtkSelectionData *data, guint, guint, gpointer) {
  gtk_selection_data_set_uris(data, uris.data());
}

void on_drag_end(GtkWidget *, GdkDragContext *, gpointer) {
  g_print("drag ended\n");
  gtk_main_quit();
}

}  // namespace

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (argc < 4) return 2;
  for (int i = 3; i < argc; ++i) uris.push_back(argv[i]);
  uris.push_back(nullptr);
  GtkWidget *w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(w), "Drag source");
  gtk_window_move(GTK_WINDOW(w), std::atoi(argv[1]), std::atoi(argv[2]));
  gtk_window_set_default_size(GTK_WINDOW(w), 200, 120);
  GtkWidget *b = gtk_button_new_with_label("Drag me");
  gtk_container_add(GTK_CONTAINER(w), b);
  gtk_drag_source_set(b, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_uri_targets(b);
  g_signal_connect(b, "drag-data-get", G_CALLBACK(on_drag_data_get), nullptr);
  g_signal_connect(b, "drag-end", G_CALLBACK(on_drag_end), nullptr);
  g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(w);
  gtk_main();
  return 0;
}
