// The repaint timer of the minimal layer: 25 ms at least, negative periods
// taken as positive, 0 stops it, and each call replaces the running one.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "harness.h"

using namespace harness;

namespace {

// When the repaint timer is next due (monotonic microseconds), -1 without one.
gint64 due_at() {
  GSource *s = liteplat::__gsource ? g_main_context_find_source_by_id(nullptr, liteplat::__gsource) : nullptr;
  return s ? g_source_get_ready_time(s) : -1;
}

TEST(Timers, PeriodsOfTheRepaintTimer) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      sys_services *r = record;
      struct Case {
        int ms;
        gint64 period_ms;  // 0: no timer
      } cases[] = {{10, 25}, {1, 25},   {25, 25}, {-40, 40},
                   {40, 40}, {-10, 25}, {0, 0},   {INT_MIN, 2147483648}};
      for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        gint64 before = g_get_monotonic_time();
        r->sys_timer_redraw(c.ms);
        gint64 after = g_get_monotonic_time();
        if (!c.period_ms) {
          EXPECT_EQ(liteplat::__gsource, 0u);
          continue;
        }
        // Started between the two readings of the clock, one period ahead.
        gint64 due = due_at();
        EXPECT_GE(due - before, c.period_ms * 1000);
        EXPECT_LE(due - after, c.period_ms * 1000);
      }
      r->sys_timer_redraw(0);
    };
  });
  expect_clean(o);
}

TEST(Timers, RepaintsUntilStoppedAndNeverDoubles) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      sys_services *r = record;
      // Started twice in a row: one timer, the first one gone.
      r->sys_timer_redraw(25);
      guint first = liteplat::__gsource;
      r->sys_timer_redraw(25);
      EXPECT_NE(liteplat::__gsource, first);
      EXPECT_EQ(g_main_context_find_source_by_id(nullptr, first), nullptr);
      int before = passes;
      pump(1.0);
      int in_a_second = passes - before;
      EXPECT_GE(in_a_second, 3);   // it repaints (a loaded machine may be slow)
      EXPECT_LE(in_a_second, 42);  // but never faster than every 25 ms
      // Stopped: no more repaints.
      r->sys_timer_redraw(0);
      EXPECT_EQ(liteplat::__gsource, 0u);
      pump(0.1);
      before = passes;
      pump(0.4);
      EXPECT_EQ(passes, before);
    };
  });
  expect_clean(o);
}

// The timer dispatches the pending events before it repaints. An event
// handled there that restarts the timer (the keys that switch the mode do)
// makes a new timer, which can fire inside that dispatch: it must not
// dispatch again from there, or a stream of input that keeps restarting it
// nests one main loop deeper each time, until the stack runs out. Here an
// always-ready source stands for the stream: its runs restart the timer
// and take longer than its period.
TEST(Timers, RestartsFromInsideItsOwnDispatchDoNotNest) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      struct Stream {
        int runs = 0, base_depth = 0, max_depth = 0;
      } stream;
      stream.base_depth = g_main_depth();
      record->sys_timer_redraw(25);
      guint source = g_idle_add_full(
          G_PRIORITY_DEFAULT,
          [](gpointer data) -> gboolean {
            auto *st = static_cast<Stream *>(data);
            st->max_depth = std::max(st->max_depth, g_main_depth());
            // Every other run, so that the new timer fires before the
            // next restart replaces it.
            if (st->runs % 2 == 0) record->sys_timer_redraw(25);
            g_usleep(30 * 1000);
            return ++st->runs < 60;
          },
          &stream, nullptr);
      bool done = wait_until([&] { return stream.runs >= 60; }, 60);
      if (!done) g_source_remove(source);  // it ends itself after its last run
      record->sys_timer_redraw(0);
      ASSERT_TRUE(done);
      // From the script's loop, or from one timer's dispatch inside it.
      EXPECT_LE(stream.max_depth - stream.base_depth, 2) << "nested main loops";
    };
  });
  expect_clean(o);
}

// The same restart with pictures slower than the period: the new timer is
// due again after every picture, so the old one's dispatch must end at the
// restart, or neither it nor the program would end on the quit key.
TEST(Timers, QuitsWhenRestartedInsideItsOwnDispatchWithSlowPictures) {
  Outcome o = run_layer(
      [] {
        hooks.redraw = [](sys_services *) { g_usleep(30 * 1000); };
        hooks.script = [] {
          struct Input {
            int base_depth = 0, runs_inside = 0;
            bool quit = false;
          } in;
          in.base_depth = g_main_depth();
          record->sys_timer_redraw(25);
          g_idle_add_full(
              G_PRIORITY_DEFAULT,
              [](gpointer data) -> gboolean {
                auto *st = static_cast<Input *>(data);
                g_usleep(30 * 1000);
                if (g_main_depth() < st->base_depth + 2) return TRUE;  // not yet inside the timer
                // Inside the timer's dispatch: the mode key, later the quit key.
                if (st->runs_inside++ == 0) record->sys_timer_redraw(25);
                if (st->runs_inside < 5) return TRUE;
                record->sys_exit(0);
                st->quit = true;
                return FALSE;
              },
              &in, nullptr);
          EXPECT_TRUE(wait_until([&] { return in.quit; }, 20));
        };
      },
      30);
  expect_clean(o);
}

}  // namespace
