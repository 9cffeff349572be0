// The three message boxes: error, yes/no question and information, modal
// over the main window, with printf-style messages.
#include <algorithm>
#include <cstdarg>

#include "chrome_parts.h"
#include "format.h"
#include "gtk_core.h"

namespace gtkplat {

namespace {

constexpr size_t kMessageSize = 16384;
char message[kMessageSize];

// A message taller or wider than the screen scrolls inside the box, which
// then fits the screen with its buttons on it.
void fit_to_screen(GtkWidget *box) {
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

// Shows one box; MSG_YES when it was answered with Yes, else MSG_NO.
int show_box(GtkMessageType type, GtkButtonsType buttons, const char *title, const char *fallback,
             const char *fmt, va_list ap) {
  message[0] = '\0';
  plat_vformat(message, sizeof message, fmt, ap);
  if (!message[0]) return MSG_NO;
  std::string text = to_utf8(message);
  GtkWidget *box = gtk_message_dialog_new(wMain ? GTK_WINDOW(wMain) : nullptr, GTK_DIALOG_MODAL, type,
                                          buttons, "%s", text.c_str());
  if (!box) return MSG_NO;
  gtk_window_set_title(GTK_WINDOW(box), title ? to_utf8(title).c_str() : fallback);
  fit_to_screen(box);
  gint response = run_modal(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  return response == GTK_RESPONSE_YES ? MSG_YES : MSG_NO;
}

int error_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = show_box(GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, title, "Error", fmt, ap);
  va_end(ap);
  return r;
}

int yesno_msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = show_box(GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, title, "Please confirm", fmt, ap);
  va_end(ap);
  return r;
}

int msgbox(const char *title, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = show_box(GTK_MESSAGE_INFO, GTK_BUTTONS_OK, title, "Info", fmt, ap);
  va_end(ap);
  return r;
}

}  // namespace

void msgbox_fill_slots(plat_services *t) {
  t->error_msgbox = error_msgbox;
  t->yesno_msgbox = yesno_msgbox;
  t->msgbox = msgbox;
}

}  // namespace gtkplat
