// The repaint timer of the minimal layer: 25 ms at least, negative periods
// taken as positive, 0 stops it, and each call replaces the running one.
#include <gtest/gtest.h>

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

}  // namespace
