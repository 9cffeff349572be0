// What a canvas does when its layer offers nothing better.
#include "canvas.h"

#include "text.h"

namespace unitcircle {

void Canvas::polyline(int n, const double *xs, const double *ys) {
  for (int i = 1; i < n; ++i) line_d(*this, xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

void Canvas::trace_segment(int, Ink ink, int x1, int y1, int x2, int y2) {
  set_color(ink);
  line(x1, y1, x2, y2);
}

}  // namespace unitcircle
