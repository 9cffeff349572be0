// The error box of the minimal layer: a modal message box on the main
// window, titled "Error", with the formatted text cut to its buffer. A box
// runs its own loop, so quitting closes the boxes that are open.
#include <algorithm>
#include <vector>

#include "format.h"
#include "lite_state.h"
#include "message_fit.h"

namespace liteplat {

namespace {
char msgbuf[SYS_TEXT_BUFFER];
// The boxes showing now, innermost last (a timer may show one over another).
std::vector<GtkWidget *> open_boxes;
}  // namespace

void sys_error_msg(const char *format, ...) {
  DoEvents();
  // Once the program quits, no box is shown: the main loop is ending.
  if (quitting()) return;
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
  g_object_ref(box);
  open_boxes.push_back(box);
  gtk_dialog_run(GTK_DIALOG(box));
  open_boxes.erase(std::find(open_boxes.begin(), open_boxes.end(), box));
  gtk_widget_destroy(box);
  g_object_unref(box);
}

void error_boxes_close() {
  for (GtkWidget *box : open_boxes) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
}

}  // namespace liteplat
