// The set_icon slot of the GTK layer: the window icon from an image file,
// found as icon_file.h says.
#include "icon.h"

#include "gtk_state.h"

namespace gtkplat {

int set_icon(const char *path) {
  if (!path || !*path || !wMain) return 0;
  GdkPixbuf *icon = gtkicon::program_icon(path);
  if (!icon) return 0;
  gtk_window_set_icon(GTK_WINDOW(wMain), icon);
  g_object_unref(icon);
  return 1;
}

}  // namespace gtkplat
