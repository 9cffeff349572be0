// Window chrome, dialogs, message boxes, printing, clipboard and drop: the
// hooks through which the entry connects their signals and releases them. Each concern lives in its own
// chrome_*/dialog* file.
#include "chrome.h"

#include "chrome_parts.h"

namespace gtkplat {

namespace {

// The chrome's widgets die with the main window when the user closes it;
// the slots then find null and do nothing instead of reaching freed memory.
void watch_widgets() {
  Widgets &w = widgets;
  GtkWidget **boxes[] = {&w.main_box,   &w.toolbar,       &w.content_box, &w.notebook, &w.canvas_box,
                         &w.canvas_row, &w.canvas_column, &w.hscroll,     &w.vscroll,  &w.statusbar_box};
  for (GtkWidget **p : boxes)
    if (*p) g_object_add_weak_pointer(G_OBJECT(*p), reinterpret_cast<gpointer *>(p));
  for (GtkAdjustment **p : {&w.hadjust, &w.vadjust})
    if (*p) g_object_add_weak_pointer(G_OBJECT(*p), reinterpret_cast<gpointer *>(p));
}

}  // namespace

namespace {

guint refresh_source = 0;

gboolean refresh_after_pass(gpointer) {
  refresh_source = 0;
  plat_services *t = fwplat;
  if (!t || __quitting) return FALSE;
  if (t->toolbar_refresh) t->toolbar_refresh();
  if (t->statusbar_refresh) t->statusbar_refresh();
  return FALSE;
}

}  // namespace

void chrome_after_pass() {
  // Ahead of the next repaints (GDK_PRIORITY_REDRAW is lower).
  if (!refresh_source)
    refresh_source = g_idle_add_full(G_PRIORITY_HIGH_IDLE, refresh_after_pass, nullptr, nullptr);
}

void chrome_connect_signals() {
  watch_widgets();
  tabs_connect_signals();
  toolbar_connect_signals();
  scrollbars_connect_signals();
  drop_connect_signals();
  grabs_connect_signals();
}

void set_enabled(GtkWidget *w, int enabled) {
  if (!w) return;
  bool sensitive = gtk_widget_get_sensitive(w);
  if (enabled && !sensitive) gtk_widget_set_sensitive(w, TRUE);
  if (!enabled && sensitive) gtk_widget_set_sensitive(w, FALSE);
}

void chrome_shutdown() {
  if (refresh_source) g_source_remove(refresh_source);
  refresh_source = 0;
  grabs_shutdown();
  dialog_shutdown();
  filechooser_shutdown();
  print_shutdown();
}

}  // namespace gtkplat
