// The one repaint timer of the minimal layer: each sys_timer_redraw call
// replaces it, so two can never run side by side.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "lite_state.h"

namespace liteplat {

guint __gsource = 0;
int __in_timer_thread = 0;
guint __gcaret = 0;

namespace {

// Shortest period: faster repaints would only flood the main loop.
constexpr std::int64_t min_period_ms = 25;

gboolean __thread_timer(gpointer) {
  DoEvents();
  if (!__in_timer_thread) {
    __in_timer_thread = 1;
    __redraw();
    __in_timer_thread = 0;
  }
  return TRUE;
}

}  // namespace

void timers_stop() {
  if (__gsource) g_source_remove(__gsource);
  __gsource = 0;
  __in_timer_thread = 0;
}

void sys_timer_redraw(int ms) {
  timers_stop();
  std::int64_t period = std::llabs(std::int64_t(ms));  // wide enough for INT_MIN
  if (period == 0) return;
  __gsource = g_timeout_add(guint(std::max(period, min_period_ms)), __thread_timer, nullptr);
}

}  // namespace liteplat
