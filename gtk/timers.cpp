// Timed calls, the clock, memory, user and home, and two file-system
// queries of the GTK layer.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>

#include "gtk_core.h"
#include "platform.h"

namespace gtkplat {

namespace {

// One is allocated for each timer and handed to GLib, which calls free_call when the timer ends or
// is removed.
struct TimedCall {
  int (*fn)(void *);
  void *user;
};

gboolean fire(gpointer data) {
  auto *call = static_cast<TimedCall *>(data);
  // A nonzero result from fn keeps the timer running; zero ends it.
  return call->fn(call->user) != 0;
}

void free_call(gpointer data) { delete static_cast<TimedCall *>(data); }

struct timeval now_or_fail() {
  struct timeval tv {};
  // Without a clock no timing can be trusted; end as a failure.
  if (gettimeofday(&tv, nullptr) != 0) std::exit(EXIT_FAILURE);
  return tv;
}

}  // namespace

int timed_call(int ms, int (*fn)(void *), void *user) {
  if (ms <= 0 || !fn) return 0;
  auto *call = new TimedCall{fn, user};
  return static_cast<int>(g_timeout_add_full(G_PRIORITY_DEFAULT, guint(ms), fire, call, free_call));
}

struct timeval time_slot() {
  return now_or_fail();
}

float time_delta(struct timeval stamp) { return plat_time_between(now_or_fail(), stamp); }

// The soft limit on the process's address space in MiB, not the installed memory: a limit of
// 4294967296 bytes gives 4096. With no limit set the result is huge; a failed query gives 0.
double total_memory() {
  struct rlimit rl {};
  if (getrlimit(RLIMIT_AS, &rl) != 0) return 0.0;
  return static_cast<double>(static_cast<uint64_t>(rl.rlim_cur)) / (1024.0 * 1024.0);
}

// The pointer leads into the environment, so the caller must not free it; it is null when the
// variable is unset.
const char *get_user() { return std::getenv("USER"); }
const char *get_home() { return std::getenv("HOME"); }
int get_path_seperator() { return '/'; }

int makedir(const char *path) {
  if (!path) return -1;
  // Parent folders are not created, and a folder that already exists gives -1. The umask can
  // narrow the mode.
  return mkdir(path, 01775) == 0 ? 0 : -1;
}

int ls_exists(const char *path) {
  struct stat st {};
  // stat follows links, so a dangling link counts as absent.
  return path && stat(path, &st) == 0 ? 1 : 0;
}

}  // namespace gtkplat
