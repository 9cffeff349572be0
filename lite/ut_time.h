// The arithmetic of utdelta, apart from the clock so it can be checked.
#ifndef ORBELUNE_LITE_UT_TIME_H
#define ORBELUNE_LITE_UT_TIME_H

#include <cstdint>
#include <limits>

#include "sys_services.h"

namespace liteplat {

// now - t0: d = now.usec - t0.usec; seconds = now.sec + d / 1e6 - t0.sec and
// microseconds = d % 1e6, both truncating toward zero, so the microseconds
// keep the sign of d. Results beyond the 64-bit range saturate.
inline sys_utime ut_difference(sys_utime now, sys_utime t0) {
  auto saturate = [](bool overflow, std::int64_t value, bool negative) {
    if (!overflow) return value;
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  };
  std::int64_t d = 0;
  bool o = __builtin_sub_overflow(now.usec, t0.usec, &d);
  d = saturate(o, d, now.usec < 0);
  std::int64_t s = 0;
  o = __builtin_add_overflow(now.sec, d / 1000000, &s);
  s = saturate(o, s, now.sec < 0);
  std::int64_t sec = 0;
  o = __builtin_sub_overflow(s, t0.sec, &sec);
  sec = saturate(o, sec, s < 0);
  return {sec, d % 1000000};
}

}  // namespace liteplat

#endif
