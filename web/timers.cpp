// Timed calls, the clock, memory, and the system queries of the web layer.
// A call whose interval is shorter than a frame runs once per animation
// frame, just before the repaint it may ask for: any faster, its repaints
// would only pile up between frames. A page has no user name, home folder
// or file system of its own: those queries answer "none".
#include <emscripten.h>
#include <emscripten/heap.h>

#include <cmath>
#include <vector>

#include "js_canvas.h"
#include "platform.h"
#include "small_map.h"
#include "web_core.h"
#include "web_exports.h"

namespace webplat {

namespace {

// Below this interval (ms) a call is paced by the animation frame.
constexpr int kFrameMs = 16;

struct TimedCall {
  int ms;
  int (*fn)(void *);
  void *user;
  bool paced;
};

SmallMap<int, TimedCall> timers;
int next_timer = 1;
// The paced calls in the order they were made, run at the next frame.
std::vector<int> paced_ids;

}  // namespace

struct timeval time_slot() {
  // The page's monotonic clock, in milliseconds with a fraction.
  double ms = emscripten_get_now();
  struct timeval tv {};
  double sec = std::floor(ms / 1000.0);
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(sec);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>(std::floor((ms - sec * 1000.0) * 1000.0));
  if (tv.tv_usec > 999999) tv.tv_usec = 999999;
  return tv;
}

float time_delta(struct timeval stamp) { return plat_time_between(time_slot(), stamp); }

double total_memory() { return double(emscripten_get_heap_max()) / (1024.0 * 1024.0); }

const char *get_user() { return nullptr; }
const char *get_home() { return nullptr; }
int get_path_seperator() { return '/'; }
int makedir(const char *) { return -1; }
int ls_exists(const char *) { return 0; }

int timed_call(int ms, int (*fn)(void *), void *user) {
  if (ms <= 0 || !fn || __quitting) return 0;
  int id = next_timer;
  next_timer = next_timer == INT32_MAX ? 1 : next_timer + 1;
  bool paced = ms < kFrameMs;
  *timers.try_emplace(id).first = {ms, fn, user, paced};
  if (paced) {
    paced_ids.push_back(id);
    orb_js_request_frame();
  } else {
    orb_js_set_timeout(id, ms);
  }
  return id;
}

void stop_timers() {
  timers.clear();
  paced_ids.clear();
}

bool run_paced_timers() {
  // Calls made by these calls wait for the next frame.
  std::vector<int> due;
  due.swap(paced_ids);
  for (size_t i = 0; i < due.size(); ++i) {
    TimedCall *found = timers.find(due[i]);
    if (!found) continue;
    TimedCall call = *found;
    int keep = __quitting ? 0 : call.fn(call.user);
    if (!timers.find(due[i])) continue;  // the call may have stopped every timer
    if (keep && !__quitting)
      paced_ids.push_back(due[i]);
    else
      timers.erase(due[i]);
  }
  return !paced_ids.empty();
}

}  // namespace webplat

// The page's timeout for a timed call ran out: the call runs, and is
// scheduled again one period later while it answers non-zero.
extern "C" void web_timer_fire(int id) {
  using namespace webplat;
  TimedCall *found = timers.find(id);
  if (!found || found->paced) return;
  TimedCall call = *found;
  if (__quitting) {
    timers.erase(id);
    return;
  }
  int keep = call.fn(call.user);
  if (!timers.find(id)) return;  // the call may have stopped every timer
  if (keep && !__quitting)
    orb_js_set_timeout(id, call.ms);
  else
    timers.erase(id);
}
