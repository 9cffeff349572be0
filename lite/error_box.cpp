// The error box of the minimal layer: a modal message box on the main
// window, titled "Error", with the formatted text cut to its buffer.
#include "format.h"
#include "lite_state.h"
#include "message_fit.h"

namespace liteplat {

namespace {
char msgbuf[SYS_TEXT_BUFFER];
}

void sys_error_msg(const char *format, ...) {
  DoEvents();
  va_list ap;
  va_start(ap, format);
  // A longer message is cut (at a character boundary, at most 16383 bytes)
  // and the part that fits is shown.
  plat_vformat(msgbuf, sizeof msgbuf, format, ap);
  va_end(ap);
  std::string text = to_utf8(msgbuf);
  GtkWidget *box = gtk_message_dialog_new(is_widget(wMain) ? GTK_WINDOW(wMain) : nullptr, GTK_DIALOG_MODAL,
                                          GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", text.c_str());
  if (!box) return;
  gtk_window_set_title(GTK_WINDOW(box), "Error");
  gtkfit::fit_message_to_screen(box);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

}  // namespace liteplat
