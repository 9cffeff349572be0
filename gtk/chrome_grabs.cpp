// Menus that GTK pops up by itself (the toolbar's overflow menu, for one)
// take GTK's grab, and every event of the program goes to them first. When
// the toolbar's arrow is pressed while another client holds the keyboard
// (or the pointer), the menu's X grab fails and GTK drops the popup, but
// the toolbar then selects the menu's first item anyway, which puts the
// menu, never shown, on GTK's grab stack: from then on GTK refuses every
// event for that unrealized menu and nothing reaches any window, not even
// the quit key. After any grab change the layer therefore checks, before
// the next event is handled, that a menu holding the grab is on screen,
// and closes one that is not.
#include "chrome_parts.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

guint check_source = 0;

gboolean check_menu_grab(gpointer) {
  check_source = 0;
  GtkWidget *grab = gtk_grab_get_current();
  if (!grab || !GTK_IS_MENU(grab) || gtk_widget_get_mapped(grab)) return FALSE;
  // Deactivating pops the menu down (and lets the toolbar raise its arrow
  // again); a menu activated twice holds more than one entry.
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(grab));
  for (int i = 0; i < 8 && gtk_widget_has_grab(grab); ++i) gtk_grab_remove(grab);
  return FALSE;
}

// Emitted on the widgets that a new grab shadows and that an ended grab
// frees. The check waits for the end of the popup that made the grab, but
// runs ahead of the next event (GDK_PRIORITY_EVENTS is lower).
gboolean on_grab_notify(GSignalInvocationHint *, guint, const GValue *, gpointer) {
  if (!check_source) check_source = g_idle_add_full(G_PRIORITY_HIGH, check_menu_grab, nullptr, nullptr);
  return TRUE;  // stay connected
}

bool hooked = false;

}  // namespace

void grabs_connect_signals() {
  if (hooked) return;
  hooked = true;
  if (guint id = g_signal_lookup("grab-notify", GTK_TYPE_WIDGET))
    g_signal_add_emission_hook(id, 0, on_grab_notify, nullptr, nullptr);
}

void grabs_shutdown() {
  if (check_source) g_source_remove(check_source);
  check_source = 0;
}

}  // namespace gtkplat
