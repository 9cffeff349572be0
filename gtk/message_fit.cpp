// Fitting a message box to the screen: the label moves into a scrolled
// window no larger than the room the rest of the box leaves on the screen.
#include "message_fit.h"

#include <algorithm>

namespace gtkfit {

void fit_message_to_screen(GtkWidget *box) {
  GtkRequisition whole{};
  gtk_widget_size_request(box, &whole);
  GdkScreen *screen = gtk_widget_get_screen(box);
  int room_w = gdk_screen_get_width(screen) * 9 / 10, room_h = gdk_screen_get_height(screen) * 8 / 10;
  if (whole.width <= room_w && whole.height <= room_h) return;
  GtkWidget *area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
  GList *kids = gtk_container_get_children(GTK_CONTAINER(area));
  GtkWidget *label = kids && GTK_IS_LABEL(kids->data) ? GTK_WIDGET(kids->data) : nullptr;
  g_list_free(kids);
  if (!label) return;
  GtkRequisition text{};
  gtk_widget_size_request(label, &text);
  GtkWidget *sw = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sw), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(sw), GTK_SHADOW_NONE);
  g_object_ref(label);
  gtk_container_remove(GTK_CONTAINER(area), label);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(sw), label);
  g_object_unref(label);
  if (GtkWidget *viewport = gtk_bin_get_child(GTK_BIN(sw)))
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
  // The rest of the box (icon, buttons, borders) keeps its size.
  int other_w = whole.width - text.width, other_h = whole.height - text.height;
  gtk_widget_set_size_request(sw, std::min(text.width + 24, room_w - other_w),
                              std::min(text.height, room_h - other_h));
  gtk_box_pack_start(GTK_BOX(area), sw, TRUE, TRUE, 0);
  gtk_widget_show_all(sw);
}

}  // namespace gtkfit
