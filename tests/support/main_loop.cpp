#include "main_loop.h"

#include <gdk/gdk.h>

#include "child_process.h"

namespace support {

bool wait_until(const std::function<bool()> &pred, double seconds) {
  double end = now_seconds() + seconds;
  while (!pred()) {
    if (now_seconds() > end) return false;
    // Dispatch everything that is ready, down to the repaint idles, before
    // looking again: a check between single dispatches can starve them.
    bool any = false;
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) any = true;
    if (!any) g_usleep(1000);
  }
  return true;
}

void pump(double seconds) {
  wait_until([] { return false; }, seconds);
}

void drain() {
  gdk_display_sync(gdk_display_get_default());
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  gdk_display_sync(gdk_display_get_default());
}

}  // namespace support
