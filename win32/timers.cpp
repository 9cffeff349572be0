// Timed calls on one shared 10 ms timer, the clock, memory, user and home,
// and files and folders.
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <direct.h>

#include "platform.h"
#include "win32_core.h"

namespace win32plat {

// Each registration becomes a heap entry in one shared list, and a single window timer sweeps that
// list and runs whatever is due. A callback stays registered while it returns nonzero; returning 0
// removes and frees its entry. The main window must exist before the first registration, because
// the timer is attached to it. The clock feeds the sweep, while the memory, user and path queries
// stand apart from it.
list *lstTimer = nullptr;
UINT_PTR __timer_handler = 0;
int __sw_in_timer = 0;

namespace {

struct TimerEntry {
  int (*fn)(void *user);
  void *user;
  int start_sec;
  int start_usec;
  float period;
};

}  // namespace

struct timeval __impl_time() {
  struct timeval tv {};
  if (gettimeofday(&tv, nullptr) != 0) tv = timeval{};
  return tv;
}

float __impl_time_delta(struct timeval stamp) { return plat_time_between(__impl_time(), stamp); }

int timed_call(int ms, int (*fn)(void *), void *user) {
  if (!fn) return 0;
  if (!__timer_handler) {
    if (!hwndMain) return 0;
    __timer_handler = SetTimer(hwndMain, 0, 10, __proc_timer);
    if (!__timer_handler) return 0;
  }
  if (!lstTimer) lstTimer = list_new(16);
  if (!lstTimer) return 0;
  auto *e = static_cast<TimerEntry *>(std::malloc(sizeof(TimerEntry)));
  if (!e) return 0;
  struct timeval now = __impl_time();
  *e = TimerEntry{fn, user, static_cast<int>(now.tv_sec), static_cast<int>(now.tv_usec),
                  static_cast<float>(ms) * 0.001f};
  // An unchanged count after list_add means the entry was not stored, so it is still ours to free.
  uint64_t before = lstTimer->nused;
  list_add(lstTimer, e);
  if (lstTimer->nused == before) {
    std::free(e);
    return 0;
  }
  return 1;
}

// In MiB: 8589934592 bytes give 8192. A failed extended query gives 0.
double total_memory() {
  uint64_t total = 0;
  if (dlls.dllGlobalMemoryStatusEx) {
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    if (dlls.dllGlobalMemoryStatusEx(&m)) total = m.ullTotalPhys;
  } else {
    MEMORYSTATUS m{};
    m.dwLength = sizeof m;
    GlobalMemoryStatus(&m);
    total = m.dwTotalPhys;
  }
  return static_cast<double>(total) * (1.0 / 1048576.0);
}

const char *get_user() { return std::getenv("USERNAME"); }
const char *get_home() { return std::getenv("HOMEPATH"); }
int get_path_seperator() { return '\\'; }

// Creates one level only; a folder that already exists also gives -1.
int makedir(const char *path) {
  if (!path) return -1;
  return _mkdir(path) == 0 ? 0 : -1;
}

int ls_exists(const char *path) {
  struct _stat64 st {};
  return path && _stat64(path, &st) == 0 ? 1 : 0;
}

void CALLBACK __proc_timer(HWND, UINT, UINT_PTR, DWORD) {
  // A callback that pumps messages can let the next tick in here; the flag stops it from starting
  // a nested sweep.
  if (__sw_in_timer || !lstTimer) return;
  __sw_in_timer = 1;
  uint64_t i = 0;
  // nused is read on every pass: entries added by callbacks join this sweep.
  while (lstTimer && i < lstTimer->nused) {
    auto *e = static_cast<TimerEntry *>(lstTimer->cells[i]);
    if (!e) {
      ++i;
      continue;
    }
    struct timeval now = __impl_time();
    // Borrowing a second keeps the microsecond part positive: from 5.900000 to 6.100000 is 0 s
    // plus 200000 us, 0.2 s.
    float elapsed = static_cast<float>(now.tv_sec - e->start_sec - 1) +
                    static_cast<float>((now.tv_usec + 1000000 - e->start_usec) * 1e-6);
    if (elapsed < e->period) {
      ++i;
      continue;
    }
    // The period restarts before the callback runs, so the callback's own time counts toward the
    // next one and missed periods are not made up.
    struct timeval fresh = __impl_time();
    e->start_sec = static_cast<int>(fresh.tv_sec);
    e->start_usec = static_cast<int>(fresh.tv_usec);
    if (e->fn(e->user) == 0) {
      // The callback may have changed the list: find the entry again.
      uint64_t at = i < lstTimer->nused && lstTimer->cells[i] == e ? i : lstTimer->nused;
      for (uint64_t k = 0; at == lstTimer->nused && k < lstTimer->nused; ++k)
        if (lstTimer->cells[k] == e) at = k;
      if (at < lstTimer->nused) list_del(lstTimer, at);
      std::free(e);
      if (at > i) ++i;
    } else {
      ++i;
    }
  }
  __sw_in_timer = 0;
}

// Frees the entries but not their user pointers, which stay with whoever registered them.
void __kill_timers() {
  if (__timer_handler) {
    KillTimer(hwndMain, __timer_handler);
    __timer_handler = 0;
  }
  if (lstTimer) {
    while (lstTimer->nused > 0) std::free(list_pop(lstTimer));
    lstTimer = list_destroy(lstTimer);
  }
}

}  // namespace win32plat
