// Start-up of the minimal layer: the record it fills, the window size and
// title, exit statuses, the end of the loop and the blink setting.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "harness.h"

using namespace harness;

namespace {

TEST(Entry, FillsTheRecordAndSizesTheWindowFromTheScreen) {
  Outcome o = run_layer([] {
    hooks.begin = [](sys_services *r) {
      EXPECT_EQ(r->colormax, 65535);
      // The window is up; the layout only comes with the first expose.
      EXPECT_NE(liteplat::wMain, nullptr);
      EXPECT_EQ(r->sys_fontwdt(), 0);
      EXPECT_EQ(r->sys_fontmetric("", 20, 0), 0);
      int w = 0, h = 0;
      EXPECT_EQ(r->lenpixels(&w, &h, "x"), 0);
    };
    hooks.script = [] {
      sys_services *r = record;
      for (void *slot : {(void *)r->clrscr,
                         (void *)r->DoEvents,
                         (void *)r->caret_set,
                         (void *)r->set_fcolor,
                         (void *)r->set_bcolor,
                         (void *)r->putpixel,
                         (void *)r->line,
                         (void *)r->dashline,
                         (void *)r->textmode,
                         (void *)r->lenpixels,
                         (void *)r->textout,
                         (void *)r->textoutva,
                         (void *)r->lenpixelsva,
                         (void *)r->sys_maxx,
                         (void *)r->sys_maxy,
                         (void *)r->sys_resolutionx,
                         (void *)r->sys_resolutiony,
                         (void *)r->sys_fontmetric,
                         (void *)r->sys_fontwdt,
                         (void *)r->sys_fonthgt,
                         (void *)r->sys_redraw,
                         (void *)r->sys_timer_redraw,
                         (void *)r->sys_exit,
                         (void *)r->sys_error_msg,
                         (void *)r->screencopy,
                         (void *)r->screenput,
                         (void *)r->screendelete})
        EXPECT_NE(slot, nullptr);
      EXPECT_EQ((void *)r->textout2, (void *)r->textout);
      EXPECT_EQ((void *)r->lenpixels2, (void *)r->lenpixels);

      int sw = r->sys_resolutionx(), sh = r->sys_resolutiony();
      EXPECT_EQ(sw, gdk_screen_width());
      EXPECT_EQ(sh, gdk_screen_height());
      EXPECT_EQ(r->sys_maxx(), 4 * sw / 10);
      EXPECT_EQ(r->sys_maxy(), sh / 2);
      if (sw == 1920 && sh == 1080) {
        EXPECT_EQ(r->sys_maxx(), 768);
        EXPECT_EQ(r->sys_maxy(), 540);
      }
      EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(liteplat::wMain)), "lite-test");
      // The theme colours reach the record at every expose.
      EXPECT_EQ(r->col_back.red, liteplat::wMain->style->base[GTK_STATE_NORMAL].red);
      EXPECT_EQ(r->col_text.blue, liteplat::wMain->style->fg[GTK_STATE_NORMAL].blue);
      EXPECT_EQ(r->col_select_back.green, liteplat::wMain->style->base[GTK_STATE_SELECTED].green);
    };
  });
  expect_clean(o);
}

TEST(Entry, TitleFallsBackWithoutAName) {
  Outcome o = run_layer([] {
    hooks.title = nullptr;
    hooks.script = [] { EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(liteplat::wMain)), "GtkApp"); };
  });
  expect_clean(o);
}

TEST(Entry, ExitStatuses) {
  // sys_exit's code, after onexit; -1 (255 as a process status) without a
  // record.
  Outcome o = run_layer([&] {
    hooks.exit = [] { EXPECT_EQ(liteplat::__exit_code, 7); };
    hooks.script = [] {
      record->sys_exit(7);
      EXPECT_EQ(liteplat::__exit_code, 7);
    };
  });
  expect_clean(o, 7);

  o = run_layer([] { hooks.no_record = true; });
  EXPECT_EQ(o.status, -1) << o.message;
  EXPECT_EQ(static_cast<unsigned char>(o.status), 255);
}

// Leaving before the main loop has started: sys_exit or closing the window
// from ongui_begin ends the program at once with the status given.
TEST(Entry, EndsWhenToldToFromGuiBegin) {
  struct Case {
    const char *what;
    std::function<void(sys_services *)> begin;
    int status;
  } cases[] = {
      {"sys_exit", [](sys_services *r) { r->sys_exit(3); }, 3},
      {"sys_exit after events",
       [](sys_services *r) {
         r->DoEvents();
         r->sys_exit(4);
         r->DoEvents();
       },
       4},
      {"window closed", [](sys_services *) { gtk_widget_destroy(liteplat::wMain); }, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Outcome o = run_layer(
        [&] {
          g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
          hooks.begin = c.begin;
          hooks.script = [] { ADD_FAILURE() << "the main loop ran"; };
        },
        20);
    expect_clean(o, c.status);
  }
}

TEST(Entry, RunsWithoutGuiBegin) {
  Outcome o = run_layer([] {
    hooks.no_begin = true;
    g_timeout_add(
        200,
        [](gpointer) -> gboolean {
          if (record) record->sys_exit(5);
          return FALSE;
        },
        nullptr);
  });
  expect_clean(o, 5);
}

TEST(Entry, ClosingTheWindowEndsTheLoop) {
  int exits = 0;
  Outcome o = run_layer([&] {
    hooks.exit = [&] {
      ++exits;
      // The window is gone: no repaint can be asked for any more.
      EXPECT_EQ(record->sys_redraw(), 0);
      EXPECT_EQ(exits, 1);
    };
    hooks.script = [] {
      EXPECT_EQ(record->sys_redraw(), 1);
      gtk_widget_destroy(liteplat::wMain);
      EXPECT_EQ(liteplat::wMain, nullptr);
      EXPECT_EQ(record->sys_redraw(), 0);
    };
  });
  expect_clean(o, 0);
}

// The blink timer follows "gtk-cursor-blink-time" at half its period (the
// toolkit keeps the setting at 100 ms or more, so it always runs).
TEST(Entry, BlinkTimerFollowsTheDesktopSetting) {
  struct Case {
    int blink_ms;
    bool timer;
  } cases[] = {{800, true}, {3000, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.blink_ms);
    std::string rc =
        std::string(std::getenv("ORBELUNE_BINARY_DIR") ? std::getenv("ORBELUNE_BINARY_DIR") : ".") +
        "/tests/lite/blink" + std::to_string(c.blink_ms) + ".gtkrc";
    FILE *f = std::fopen(rc.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "gtk-cursor-blink-time = %d\n", c.blink_ms);
    std::fclose(f);
    Outcome o = run_layer([&] {
      setenv("GTK2_RC_FILES", rc.c_str(), 1);
      // ongui_begin follows right after the timer was started: it is due in
      // about half the blink time.
      hooks.begin = [&](sys_services *) {
        ASSERT_EQ(liteplat::__gcaret != 0, c.timer);
        GSource *s = g_main_context_find_source_by_id(nullptr, liteplat::__gcaret);
        ASSERT_NE(s, nullptr);
        gint64 left = g_source_get_ready_time(s) - g_get_monotonic_time();
        EXPECT_LE(left, c.blink_ms / 2 * 1000);
        EXPECT_GT(left, c.blink_ms / 2 * 1000 / 2);
      };
      hooks.script = [&] {
        // Periodic: still the same timer after a few periods.
        guint id = liteplat::__gcaret;
        pump(c.blink_ms * 1.6 / 1000);
        EXPECT_EQ(liteplat::__gcaret, id);
        EXPECT_NE(g_main_context_find_source_by_id(nullptr, id), nullptr);
      };
    });
    expect_clean(o);
  }
}

}  // namespace
