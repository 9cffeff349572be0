// The font chooser behind the toolbar's Fonts: its choice is the font that
// FONT_USER selects from then on.
#include "chrome_parts.h"
#include "gtk_core.h"
#include "utf8_text.h"

namespace gtkplat {

char *run_font_chooser() {
  GtkWidget *dialog = gtk_font_selection_dialog_new("Use Font");
  if (!dialog) return nullptr;
  auto *fsd = GTK_FONT_SELECTION_DIALOG(dialog);
  if (wMain) gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(wMain));
  const char *preset = __font_user[0] ? __font_user : __font_name;
  if (preset[0]) gtk_font_selection_dialog_set_font_name(fsd, preset);
  char *result = nullptr;
  gint response = run_modal(GTK_DIALOG(dialog));
  if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT) {
    if (gchar *name = gtk_font_selection_dialog_get_font_name(fsd)) {
      // Cut between characters: the name goes on to Pango and cairo.
      g_strlcpy(__font_user, dlgtext::cut_text(name, sizeof __font_user - 1).c_str(), sizeof __font_user);
      g_free(name);
      result = __font_user;
    }
  }
  gtk_widget_destroy(dialog);
  return result;
}

}  // namespace gtkplat
