// Start-up, the window size, the arguments, the hidden chrome, exit
// statuses and the close veto of the real GTK layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtk_state.h"
#include "harness.h"

using namespace harness;

namespace {

// A close request as the window manager sends it, through GTK's dispatch.
void request_close() {
  GdkEvent *ev = gdk_event_new(GDK_DELETE);
  ev->any.window = GDK_WINDOW(g_object_ref(gtkplat::wMain->window));
  ev->any.send_event = TRUE;
  gdk_event_put(ev);
  gdk_event_free(ev);
}

void expect_clean(const Outcome &o, int status) {
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, status) << o.message;
}

TEST(Entry, WindowIsThreeQuartersOfTheScreen) {
  struct Case {
    int square;
  } cases[] = {{0}, {1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.square);
    Outcome o = run_layer([&] {
      hooks.init = [&](plat_services *t) { t->square = c.square; };
      hooks.script = [] {
        int sw = table->resolutionx(), sh = table->resolutiony();
        EXPECT_EQ(sw, gdk_screen_width());
        EXPECT_EQ(sh, gdk_screen_height());
        int w = int(0.75f * float(sw)), h = int(0.75f * float(sh));
        if (table->square) w = h = int(0.75f * float(std::min(sw, sh)));
        EXPECT_EQ(table->maxx(), w);
        EXPECT_EQ(table->maxy(), h);
        if (sw == 1920 && sh == 1080) {
          EXPECT_EQ(table->maxx(), table->square ? 810 : 1440);
          EXPECT_EQ(table->maxy(), 810);
        }
      };
    });
    expect_clean(o, 0);
  }
}

TEST(Entry, StartsWithHiddenChromeAndFilledHeader) {
  Outcome o = run_layer([] {
    hooks.begin = [](plat_services *t) {
      // Before the loop: the window, the tree and the font exist.
      EXPECT_EQ(t->colormax, 65535);
      EXPECT_NE(t->args, nullptr);
      EXPECT_GT(t->fonthgt(), 0);
      EXPECT_EQ(t->get_mouse_cursor(), CURSOR_ARROW);
      EXPECT_EQ(t->dlg_item_reset, nullptr);
    };
    hooks.script = [] {
      const gtkplat::Widgets &w = gtkplat::widgets;
      EXPECT_TRUE(GTK_WIDGET_VISIBLE(gtkplat::drawing_area));
      EXPECT_FALSE(GTK_WIDGET_VISIBLE(w.toolbar));
      EXPECT_FALSE(GTK_WIDGET_VISIBLE(w.notebook));
      EXPECT_FALSE(GTK_WIDGET_VISIBLE(w.hscroll));
      EXPECT_FALSE(GTK_WIDGET_VISIBLE(w.vscroll));
      EXPECT_FALSE(GTK_WIDGET_VISIBLE(w.statusbar_box));
      EXPECT_EQ(gtk_widget_get_parent(w.canvas_box), w.content_box);
      // Every core slot is filled.
      const plat_services *t = table;
      for (auto slot : {(void *)t->set_title, (void *)t->redraw, (void *)t->caret_set, (void *)t->textout,
                        (void *)t->screenput, (void *)t->doevents, (void *)t->exit, (void *)t->timed_call,
                        (void *)t->ls_exists, (void *)t->time_delta, (void *)t->font_face})
        EXPECT_NE(slot, nullptr);
    };
  });
  expect_clean(o, 0);
}

TEST(Entry, ArgumentsLeaveOutGtkOptions) {
  struct Case {
    std::vector<std::string> argv, expected;
  } cases[] = {
      {{}, {}},
      {{"one", "--sync", "two"}, {"one", "two"}},
      {{"--name", "orb", "a b", "--class=Orb", "x"}, {"a b", "x"}},
  };
  for (const Case &c : cases) {
    std::vector<std::string> seen;
    Outcome o = run_layer(
        [&] {
          hooks.begin = [&](plat_services *t) {
            ASSERT_NE(t->args, nullptr);
            std::vector<std::string> got;
            for (uint64_t i = 0; i < t->args->nused; ++i)
              got.push_back(static_cast<char *>(t->args->cells[i]));
            EXPECT_EQ(got, c.expected);
          };
        },
        c.argv);
    expect_clean(o, 0);
  }
}

TEST(Entry, ExitAgreedEndsWithItsCode) {
  Outcome o = run_layer([] { hooks.script = [] { table->exit(3); }; });
  expect_clean(o, 3);
}

TEST(Entry, ExitAgreedInsideStartHookEnds) {
  // The loop has not started yet: the program must still end, not hang.
  Outcome o = run_layer([] { hooks.begin = [](plat_services *t) { t->exit(4); }; }, {}, 30);
  expect_clean(o, 4);
}

TEST(Entry, ExitAgreedInsideANestedLoopEndsTheProgram) {
  // A modal dialog runs its own loop; exit agreed while it runs must still
  // end the outer loop once the dialog's loop returns.
  Outcome o = run_layer(
      [] {
        hooks.script = [] {
          g_timeout_add(
              50,
              [](gpointer) -> gboolean {
                table->exit(5);
                return FALSE;
              },
              nullptr);
          gtk_main();
          EXPECT_EQ(gtkplat::__quitting, 1);
        };
      },
      {}, 30);
  expect_clean(o, 5);
}

TEST(Entry, VetoedExitKeepsRunningAndItsCodeStays) {
  Outcome o = run_layer([] {
    hooks.gui_exit = [] { return 0; };
    hooks.script = [] {
      table->exit(3);
      EXPECT_EQ(gtkplat::__quitting, 0);
      ASSERT_NE(gtkplat::wMain, nullptr);
      // Still alive: a pass still runs.
      table->redraw(nullptr);
      EXPECT_TRUE(wait_pass());
      // Later the user closes the window and the application agrees.
      hooks.gui_exit = [] { return 1; };
      request_close();
      EXPECT_TRUE(wait_until([] { return gtkplat::__quitting != 0; }));
    };
  });
  expect_clean(o, 3);
}

TEST(Entry, CloseVetoKeepsTheWindowOpen) {
  int asked = 0;
  Outcome o = run_layer([&] {
    hooks.gui_exit = [&] { return ++asked, 0; };
    hooks.script = [&] {
      GtkWidget *win = gtkplat::wMain;
      request_close();
      EXPECT_TRUE(wait_until([&] { return asked == 1; }));
      pump(0.2);
      EXPECT_EQ(gtkplat::wMain, win);
      EXPECT_TRUE(GTK_WIDGET_VISIBLE(win));
      EXPECT_EQ(gtkplat::__quitting, 0);
      // An agreed close ends with status 0: exit was never called.
      hooks.gui_exit = [] { return 1; };
      request_close();
      EXPECT_TRUE(wait_until([] { return gtkplat::__quitting != 0; }));
      EXPECT_EQ(gtkplat::wMain, nullptr);
    };
  });
  expect_clean(o, 0);
}

TEST(Entry, HandlersWithoutATableDoNothing) {
  int calls = 0;
  Outcome o = run_layer([&] {
    hooks.key = [&](int) { ++calls; };
    hooks.skey = [&](int, int) { ++calls; };
    hooks.mouse = [&](int, int, int) { ++calls; };
    hooks.redraw = [&](plat_services *, const int *) { ++calls; };
    hooks.script = [&] {
      plat_services *t = gtkplat::fwplat;
      static int presses = 0;  // seen after the layer's own handler
      g_signal_connect(gtkplat::drawing_area, "button-press-event",
                       G_CALLBACK(+[](GtkWidget *, GdkEventButton *, gpointer) -> gboolean {
                         ++presses;
                         return FALSE;
                       }),
                       nullptr);
      calls = 0;
      gtkplat::fwplat = nullptr;
      // Real events reach the handlers, which must not call the application.
      xdotool("mousemove --window " + std::to_string(main_xid()) + " 50 50 click 1 click 4");
      xdotool("key --window " + std::to_string(main_xid()) + " a Left");
      gtk_widget_queue_draw(gtkplat::drawing_area);
      pump(0.3);
      gtkplat::fwplat = t;
      EXPECT_GT(presses, 0) << "the events reached the window";
      EXPECT_EQ(calls, 0);
      // And with the table back, they do.
      t->redraw(nullptr);
      EXPECT_TRUE(wait_pass());
      EXPECT_GT(calls, 0);
    };
  });
  expect_clean(o, 0);
}

TEST(Entry, FirstExposeDispatchedFromTheStartHookDraws) {
  Outcome o = run_layer(
      [] {
        hooks.redraw = [](plat_services *t, const int *) {
          t->set_bcolorn(1, 0, 0);
          t->clrscr();
        };
        hooks.begin = [](plat_services *t) {
          // The window is shown: its first expose arrives while this runs.
          gint64 end = g_get_monotonic_time() + 3000000;
          while (passes == 0 && g_get_monotonic_time() < end) {
            t->doevents();
            g_usleep(5000);
          }
          EXPECT_GT(passes, 0) << "the first expose did not draw";
          // The start-up context still serves fonts afterwards.
          int w = 0, h = 0;
          EXPECT_EQ(t->lenpixels(&w, &h, "x"), 1);
          EXPECT_GT(w, 0);
        };
        hooks.script = [] {
          Shot s;
          EXPECT_EQ(s.at(10, 10), (Rgb{255, 0, 0}));
        };
      },
      {}, 60);
  expect_clean(o, 0);
}

TEST(Entry, DoeventsReturnsWhenNothingIsPending) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      pump(0.1);
      gint64 t0 = g_get_monotonic_time();
      table->doevents();
      EXPECT_LT(g_get_monotonic_time() - t0, 200000);
    };
  });
  expect_clean(o, 0);
}

}  // namespace
