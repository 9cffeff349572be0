// Fitting a GTK 2 message box to the screen, shared by both GTK layers
// (the full layer's three boxes and the minimal layer's error box).
#ifndef ORBELUNE_GTK_MESSAGE_FIT_H
#define ORBELUNE_GTK_MESSAGE_FIT_H

#include <gtk/gtk.h>

namespace gtkfit {

// A message taller or wider than the screen (many lines, or one long word
// the label cannot wrap) scrolls inside the box, which then fits the screen
// with its buttons on it. Call before the box is shown.
void fit_message_to_screen(GtkWidget *box);

}  // namespace gtkfit

#endif
