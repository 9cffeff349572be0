// Quadrants, angles, arcs traced as polylines or pixels, labelled values.
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "saturate.h"
#include "text.h"

namespace unitcircle {

int kwadrant(int x, int y) {
  if (x >= 0 && y >= 0) return 1;
  if (y >= 0) return 2;
  if (x <= 0) return 3;
  return 4;
}

double radians_line(double x, double y) {
  double a = std::acos(x / std::sqrt(x * x + y * y));
  return saturate_int(y) < 0 ? TWO_PI - a : a;
}

namespace {

// Points an arc walk produces at most; the walk never goes beyond, so it
// ends even when adding the step no longer moves the angle.
int arc_capacity(double a0, double a1, double step) { return saturate_int((a1 - a0) / step + 2.5); }

}  // namespace

void drawArc(Canvas &c, int n, int cx, int cy, double r, double a0, double a1) {
  // A negative radius would walk backwards forever: nothing to draw.
  if (!(r > 0)) return;
  if (a0 > a1) std::swap(a0, a1);
  n = std::clamp(n, 1, 360);
  double step = n * (a1 - a0) / (TWO_PI * r);
  if (!(step > 0)) return;
  int capacity = arc_capacity(a0, a1, step);
  if (capacity <= 0) return;
  std::unique_ptr<double[]> xs(new (std::nothrow) double[capacity]);
  std::unique_ptr<double[]> ys(new (std::nothrow) double[capacity]);
  if (!xs || !ys) return;
  int count = 0;
  for (double a = a0; a <= a1 && count < capacity; a += step) {
    xs[count] = cx + r * std::cos(a);
    ys[count] = cy - r * std::sin(a);
    ++count;
  }
  c.polyline(count, xs.get(), ys.get());
}

void drawArcPixels(Canvas &c, int cx, int cy, double r, double a0, double a1) {
  if (!(r > 0)) return;
  if (a0 > a1) std::swap(a0, a1);
  double step = (a1 - a0) / (TWO_PI * r);
  if (!(step > 0)) return;
  int left = arc_capacity(a0, a1, step);
  for (double a = a0; a <= a1 && left > 0; a += step, --left)
    c.putpixel(saturate_int(cx + r * std::cos(a)), saturate_int(cy - r * std::sin(a)));
}

void drawCircle(Canvas &c, int cx, int cy, double r) {
  if (!(r > 0)) return;
  double step = 1 / (TWO_PI * r);
  if (!(step > 0)) return;
  int left = arc_capacity(0, PI, step);
  for (double a = 0; a < PI && left > 0; a += step, --left) {
    int dx = saturate_int(r * std::cos(a)), dy = saturate_int(r * std::sin(a));
    c.putpixel(cx + dx, cy + dy);
    c.putpixel(cx - dx, cy - dy);
  }
}

int linesegment(Canvas &c, int x, int y, const char *word, double value) {
  int w = c.text_width(word);
  c.text(x, y, word);
  textf(c, x + w, y, " %.2f", value);
  c.line(x, y, x + w, y);
  return 0;
}

}  // namespace unitcircle
