// The one conversion from double to int for values that may be huge,
// infinite or not a number: NaN gives 0, everything else is clamped to the
// int range and truncated toward zero. Plain casts of such values are
// undefined behaviour.
#ifndef ORBELUNE_SATURATE_H
#define ORBELUNE_SATURATE_H

#ifdef __cplusplus
#include <climits>
#include <cmath>

constexpr int saturate_int(double v) {
  if (!(v == v)) return 0;  // NaN
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// Same, rounding to the nearest integer first.
inline int saturate_round(double v) { return saturate_int(std::nearbyint(v)); }
#endif

#endif
