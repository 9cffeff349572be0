// Clock and log of the minimal layer: times as seconds and microseconds
// since the Unix epoch, and appending a line to a file the caller names.
#include <sys/time.h>

#include <cstdio>

#include "sys_services.h"
#include "ut_time.h"

extern "C" {

sys_utime utnow(void) {
  struct timeval tv {};
  if (gettimeofday(&tv, nullptr) != 0) return {0, 0};
  return {std::int64_t(tv.tv_sec), std::int64_t(tv.tv_usec)};
}

sys_utime utdelta(sys_utime t0) { return liteplat::ut_difference(utnow(), t0); }

double utsec(sys_utime t) { return double(t.sec) + double(t.usec) * 1e-6; }

void __do_log(const char *path, const char *text) {
  if (!path || !text) return;
  std::FILE *f = std::fopen(path, "a");
  if (!f) return;
  std::fprintf(f, "%s\n", text);
  std::fclose(f);
}

}  // extern "C"
