// The error box of the minimal layer: modal, titled "Error", its text
// formatted and cut to the buffer.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace harness;

namespace {

std::string shown_text;
std::string shown_title;
bool shown_modal = false;

// Finds the message box from the main loop while sys_error_msg waits on
// it, notes what it shows and closes it.
gboolean close_box(gpointer) {
  GList *all = gtk_window_list_toplevels();
  for (GList *l = all; l; l = l->next) {
    if (!GTK_IS_MESSAGE_DIALOG(l->data) || !GTK_WIDGET_VISIBLE(GTK_WIDGET(l->data))) continue;
    GtkWidget *box = GTK_WIDGET(l->data);
    gchar *text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    shown_text = text ? text : "";
    g_free(text);
    shown_title = gtk_window_get_title(GTK_WINDOW(box)) ? gtk_window_get_title(GTK_WINDOW(box)) : "";
    shown_modal = gtk_window_get_modal(GTK_WINDOW(box));
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(box)), GTK_WINDOW(liteplat::wMain));
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CLOSE);
    g_list_free(all);
    return FALSE;
  }
  g_list_free(all);
  return TRUE;
}

TEST(ErrorBox, ShowsTheFormattedTextAndWaits) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      struct Case {
        std::string arg;
        std::string expect;
      } cases[] = {
          {"disk", "cannot open disk: 3 tries"},
          // Longer than the buffer: cut at 16383 bytes, the rest shown.
          {std::string(20000, 'x'), "cannot open " + std::string(SYS_TEXT_BUFFER - 1 - 12, 'x')},
      };
      for (const Case &c : cases) {
        shown_text.clear();
        g_timeout_add(20, close_box, nullptr);
        record->sys_error_msg("cannot open %s: %d tries", c.arg.c_str(), 3);
        EXPECT_EQ(shown_text.size(), c.expect.size());
        EXPECT_EQ(shown_text, c.expect);
        EXPECT_EQ(shown_title, "Error");
        EXPECT_TRUE(shown_modal);
      }
    };
  });
  expect_clean(o);
}

}  // namespace
