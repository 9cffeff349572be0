// The error box of the minimal layer: modal, titled "Error", its text
// formatted and cut to the buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "harness.h"
#include "screen_place.h"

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

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

GtkWidget *open_box() {
  GtkWidget *found = nullptr;
  GList *all = gtk_window_list_toplevels();
  for (GList *l = all; l && !found; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && GTK_WIDGET_VISIBLE(GTK_WIDGET(l->data)))
      found = GTK_WIDGET(l->data);
  g_list_free(all);
  return found;
}

// sys_exit from a timer while the box waits: the box goes at once and the
// program ends with the status; a box asked for afterwards is not shown.
TEST(ErrorBox, ExitWhileItIsOpenClosesItAndEndsTheProgram) {
  Outcome o = run_layer(
      [] {
        hooks.exit = [] { EXPECT_EQ(liteplat::__exit_code, 7); };
        hooks.script = [] {
          static bool box_seen;
          box_seen = false;
          g_timeout_add(
              50,
              [](gpointer) -> gboolean {
                if (!open_box()) return TRUE;
                box_seen = true;
                record->sys_exit(7);
                return FALSE;
              },
              nullptr);
          // Should the box stay, it is closed after 10 s and the case fails.
          guint fallback = g_timeout_add(10000, close_box, nullptr);
          auto t0 = std::chrono::steady_clock::now();
          record->sys_error_msg("waiting for %s", "sys_exit");
          EXPECT_TRUE(box_seen);
          EXPECT_LT(seconds_since(t0), 5.0);
          EXPECT_EQ(open_box(), nullptr);

          shown_text.clear();
          t0 = std::chrono::steady_clock::now();
          record->sys_error_msg("after sys_exit");
          EXPECT_LT(seconds_since(t0), 1.0);
          EXPECT_EQ(shown_text, "");
          g_source_remove(fallback);
        };
      },
      40);
  expect_clean(o, 7);
}

// Long messages, in lines or as one word without spaces: the box fits the
// screen and its button is on it and closes it when clicked.
TEST(ErrorBox, LongMessagesFitTheScreen) {
  std::string lines;
  for (int i = 0; lines.size() < 20000; ++i) lines += "Line " + std::to_string(i) + " of a long message.\n";
  const std::string texts[] = {lines, std::string(16383, 'w')};
  for (const std::string &text : texts) {
    static const std::string *message;
    message = &text;
    Outcome o = run_layer([] {
      hooks.script = [] {
        static gint answer;
        answer = GTK_RESPONSE_NONE;
        g_timeout_add(
            50,
            [](gpointer) -> gboolean {
              GtkWidget *box = open_box();
              if (!box || !GTK_WIDGET_MAPPED(box)) return TRUE;
              pump(0.3);  // placed and sized
              support::ScreenPlace whole = support::screen_place(box);
              EXPECT_TRUE(whole.on_screen) << whole;
              GtkWidget *button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_CLOSE);
              support::ScreenPlace place = support::screen_place(button);
              EXPECT_TRUE(place.on_screen) << place;
              g_signal_connect(box, "response",
                               G_CALLBACK(+[](GtkDialog *, gint id, gpointer) { answer = id; }), nullptr);
              EXPECT_TRUE(xdotool("mousemove --sync " + std::to_string(place.x + place.w / 2) + " " +
                                  std::to_string(place.y + place.h / 2) + " click 1"));
              // A click that misses leaves the box open: it goes otherwise.
              g_timeout_add_seconds(
                  10,
                  [](gpointer) -> gboolean {
                    if (GtkWidget *left = open_box())
                      gtk_dialog_response(GTK_DIALOG(left), GTK_RESPONSE_DELETE_EVENT);
                    return FALSE;
                  },
                  nullptr);
              return FALSE;
            },
            nullptr);
        record->sys_error_msg("%s", message->c_str());
        EXPECT_EQ(answer, GTK_RESPONSE_CLOSE) << "the click on the button did not close the box";
      };
    });
    expect_clean(o);
  }
}

}  // namespace
