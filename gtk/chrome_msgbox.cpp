// The three message boxes: error, yes/no question and information, modal
// over the main window, with printf-style messages.
#include <cstdarg>

#include "chrome_parts.h"
#include "format.h"
#include "gtk_core.h"
#include "message_fit.h"

namespace gtkplat {

namespace {

constexpr size_t kMessageSize = 16384;
// One buffer for all three boxes, overwritten by each call. show_box copies it into a string
// before the modal loop runs, so a box opened meanwhile cannot change the text of this one.
char message[kMessageSize];

// Shows one box; MSG_YES when it was answered with Yes, else MSG_NO.
int show_box(GtkMessageType type, GtkButtonsType buttons, const char *title, const char *fallback,
             const char *fmt, va_list ap) {
  // Cleared first so that a format that writes nothing reads as empty, not as the previous
  // message. An empty message shows no box and answers MSG_NO.
  message[0] = '\0';
  plat_vformat(message, sizeof message, fmt, ap);
  if (!message[0]) return MSG_NO;
  std::string text = to_utf8(message);
  // The text goes through "%s" so that a percent sign in the finished message is not taken as a
  // format again.
  GtkWidget *box = gtk_message_dialog_new(wMain ? GTK_WINDOW(wMain) : nullptr, GTK_DIALOG_MODAL, type,
                                          buttons, "%s", text.c_str());
  if (!box) return MSG_NO;
  // The fallback replaces only a null title; an empty one stays empty.
  gtk_window_set_title(GTK_WINDOW(box), title ? to_utf8(title).c_str() : fallback);
  gtkfit::fit_message_to_screen(box);
  gint response = run_modal(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  return response == GTK_RESPONSE_YES ? MSG_YES : MSG_NO;
}

}  // namespace

// There is no Yes button here, so the answer is MSG_NO.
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

}  // namespace gtkplat
