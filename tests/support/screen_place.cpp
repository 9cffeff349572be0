#include "screen_place.h"

namespace support {

ScreenPlace screen_place(GtkWidget *widget) {
  ScreenPlace p;
  if (!widget || !widget->window) return p;
  gdk_window_get_origin(widget->window, &p.x, &p.y);
  // A widget without a window of its own is placed inside its parent's.
  if (GTK_WIDGET_NO_WINDOW(widget)) p.x += widget->allocation.x, p.y += widget->allocation.y;
  p.w = widget->allocation.width;
  p.h = widget->allocation.height;
  GdkScreen *screen = gtk_widget_get_screen(widget);
  p.on_screen = p.x >= 0 && p.y >= 0 && p.x + p.w <= gdk_screen_get_width(screen) &&
                p.y + p.h <= gdk_screen_get_height(screen);
  return p;
}

}  // namespace support
