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

// True while a run of the timer dispatches the pending events.
bool dispatching = false;

gboolean __thread_timer(gpointer) {
  // The pending events first, but only while this is still the running
  // timer. A key handled here that switches the mode restarts the timer: the
  // new one would fire inside this dispatch, every period, and with pictures
  // slower than the period something would always be pending, so this
  // dispatch would never end, and with it neither the main loop nor the
  // program on its quit key. Nor does a run that fires inside another's
  // dispatch (from the DoEvents slot) dispatch again: that would nest one
  // main loop deeper each time.
  guint self = g_source_get_id(g_main_current_source());
  if (!dispatching) {
    dispatching = true;
    while (__gsource == self && dispatch_pending()) {
    }
    dispatching = false;
  }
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
