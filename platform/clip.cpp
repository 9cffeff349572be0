// Guard-rectangle clipping for lines, polylines, polygons and circles.
#include "clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

GuardBox guard_around(double vx0, double vy0, double vx1, double vy1) {
  double margin = std::max({1024.0, vx1 - vx0, vy1 - vy0});
  return {vx0 - margin, vy0 - margin, vx1 + margin, vy1 + margin};
}

bool clip_segment(const GuardBox &g, Point &a, Point &b, double *t0_out) {
  if (g.contains(a) && g.contains(b)) {  // the common case: nothing to cut
    if (t0_out) *t0_out = 0;
    return true;
  }
  // Extended precision: far-off end points must not move the visible part
  // of the line by their rounding.
  using real = long double;
  real ax = a.x, ay = a.y, dx = real(b.x) - ax, dy = real(b.y) - ay;
  real t0 = 0, t1 = 1;
  const real p[4] = {-dx, dx, -dy, dy};
  const real q[4] = {ax - g.x0, real(g.x1) - ax, ay - g.y0, real(g.y1) - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;  // parallel and outside
      continue;
    }
    real t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  Point na{double(ax + t0 * dx), double(ay + t0 * dy)}, nb{double(ax + t1 * dx), double(ay + t1 * dy)};
  if (t0 == 0) na = a;
  if (t1 == 1) nb = b;
  a = na;
  b = nb;
  if (t0_out) *t0_out = double(t0);
  return true;
}

bool clamp_rect(const GuardBox &g, int x, int y, int w, int h, Box *out) {
  double x0 = x, y0 = y, x1 = double(x) + w, y1 = double(y) + h;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (x1 < g.x0 || x0 > g.x1 || y1 < g.y0 || y0 > g.y1) return false;
  *out = {std::max(x0, g.x0), std::max(y0, g.y0), std::min(x1, g.x1), std::min(y1, g.y1)};
  return true;
}

PathStep ClippedPath::segment(Point a, Point b) {
  PathStep s;
  s.from = a;
  s.to = b;
  if (!clip_segment(g_, s.from, s.to)) {
    pen_down_ = false;
    return {};
  }
  s.draw = true;
  s.move = !pen_down_ || s.from.x != a.x || s.from.y != a.y;
  pen_down_ = s.to.x == b.x && s.to.y == b.y;
  return s;
}

namespace {

// One Sutherland-Hodgman pass against the half plane where inside(p) holds.
template <class Inside, class Cross>
std::vector<Point> clip_edge(const std::vector<Point> &in, Inside inside, Cross cross) {
  std::vector<Point> out;
  if (in.empty()) return out;
  Point prev = in.back();
  bool prev_in = inside(prev);
  for (const Point &cur : in) {
    bool cur_in = inside(cur);
    if (cur_in != prev_in) out.push_back(cross(prev, cur));
    if (cur_in) out.push_back(cur);
    prev = cur;
    prev_in = cur_in;
  }
  return out;
}

// Crossings in extended precision, as for segments.
Point at_x(const Point &a, const Point &b, double x) {
  using real = long double;
  real t = (real(x) - a.x) / (real(b.x) - a.x);
  return {x, double(a.y + t * (real(b.y) - a.y))};
}

Point at_y(const Point &a, const Point &b, double y) {
  using real = long double;
  real t = (real(y) - a.y) / (real(b.y) - a.y);
  return {double(a.x + t * (real(b.x) - a.x)), y};
}

}  // namespace

std::vector<Point> clip_polygon(const GuardBox &g, const std::vector<Point> &poly) {
  bool all_in = std::all_of(poly.begin(), poly.end(), [&](const Point &p) { return g.contains(p); });
  if (all_in) return poly;
  auto r = clip_edge(
      poly, [&](const Point &p) { return p.x >= g.x0; }, [&](auto a, auto b) { return at_x(a, b, g.x0); });
  r = clip_edge(
      r, [&](const Point &p) { return p.x <= g.x1; }, [&](auto a, auto b) { return at_x(a, b, g.x1); });
  r = clip_edge(
      r, [&](const Point &p) { return p.y >= g.y0; }, [&](auto a, auto b) { return at_y(a, b, g.y0); });
  r = clip_edge(
      r, [&](const Point &p) { return p.y <= g.y1; }, [&](auto a, auto b) { return at_y(a, b, g.y1); });
  return r;
}

std::vector<Point> circle_points(const GuardBox &g, double cx, double cy, double r, bool *closed) {
  *closed = false;
  std::vector<Point> pts;
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return pts;
  // Nearest and farthest points of the box from the centre: the outline can
  // only be visible when the box reaches the ring of radius r.
  double nx = std::clamp(cx, g.x0, g.x1) - cx, ny = std::clamp(cy, g.y0, g.y1) - cy;
  double fx = std::max(std::fabs(g.x0 - cx), std::fabs(g.x1 - cx));
  double fy = std::max(std::fabs(g.y0 - cy), std::fabs(g.y1 - cy));
  double near = std::hypot(nx, ny), far = std::hypot(fx, fy);
  if (r < near || r > far) return pts;

  double bx = (g.x0 + g.x1) / 2 - cx, by = (g.y0 + g.y1) / 2 - cy;
  double dist = std::hypot(bx, by);
  double half_diag = std::hypot(g.x1 - g.x0, g.y1 - g.y0) / 2;
  double mid = std::atan2(by, bx), span = std::numbers::pi;
  // Seen from the centre, the box lies within +-asin(half_diag / dist) of
  // its middle; a point of the ring outside that cone is outside the box.
  if (dist > half_diag) span = std::asin(half_diag / dist);
  // Segments whose sagitta r (1 - cos(step / 2)) stays below 0.1 px.
  double step = 2 * std::acos(std::max(-1.0, 1 - 0.1 / r));
  int n = static_cast<int>(std::ceil(2 * span / std::max(step, 1e-12)));
  n = std::clamp(n, 8, 200000);
  *closed = span >= std::numbers::pi;
  pts.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    double a = mid - span + 2 * span * i / n;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

}  // namespace plat
