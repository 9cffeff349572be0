// Lines of the open frame: segments already clipped and finite, drawn with
// the pen one pixel wide, gathered into batches (batch.cpp).
#ifndef ORBELUNE_BLITRA_LINES_H
#define ORBELUNE_BLITRA_LINES_H

#include "clip.h"
#include "state.h"

namespace blitra {

// One solid segment of the pen, batched unless batching is off.
void draw_segment(D2D1_POINT_2F a, D2D1_POINT_2F b);

// The guard box around the open frame: nothing beyond it reaches Direct2D.
inline plat::GuardBox frame_guard() {
  return plat::guard_around(0, 0, double(state().width), double(state().height));
}

inline D2D1_POINT_2F to_d2d(const plat::Point &p) { return {float(p.x), float(p.y)}; }

}  // namespace blitra

#endif
