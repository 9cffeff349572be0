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

namespace {

// Double-double arithmetic for the crossings: far-off end points must not
// move the visible part of a line by their rounding, and a value hi + lo
// carries about 106 bits in every layer's double alike. Products split
// their factors (Veltkamp) rather than call fma, which is a library call
// on some targets.
struct Wide {
  double hi = 0, lo = 0;
};

Wide two_sum(double a, double b) {
  double s = a + b, v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

Wide fast_two_sum(double a, double b) {  // |a| >= |b|, or a == 0
  double s = a + b;
  return {s, b - (s - a)};
}

Wide two_product(double a, double b) {
  auto split = [](double x, double &h, double &l) {
    double c = 134217729.0 * x;  // 2^27 + 1
    h = c - (c - x);
    l = x - h;
  };
  double p = a * b, ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Wide operator-(Wide a) { return {-a.hi, -a.lo}; }

Wide operator+(Wide a, Wide b) {
  Wide s = two_sum(a.hi, b.hi), t = two_sum(a.lo, b.lo);
  s = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(s.hi, s.lo + t.lo);
}

Wide operator*(Wide a, Wide b) {
  Wide p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide operator/(Wide a, Wide b) {
  double q1 = a.hi / b.hi;
  Wide r = a + -(Wide{q1} * b);
  return fast_two_sum(q1, r.hi / b.hi);
}

bool operator<(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

// The factor (a power of two, so exact) that keeps the differences and
// products of values this large, and the splitting of their factors, from
// overflowing.
double scale_for(std::initializer_list<double> values) {
  double m = 0;
  for (double v : values) m = std::max(m, std::fabs(v));
  return m > 0x1p960 ? 0x1p-64 : 1;
}

// q / p for a parameter along a segment. One far outside 0..1 is only ever
// compared with ones inside, so its plain quotient is enough (and it may
// not be finite).
Wide parameter(Wide q, Wide p) {
  double t = q.hi / p.hi;
  return std::fabs(t) <= 2 ? q / p : Wide{t};
}

// a + t (b - a), of end points already scaled, scaled back.
double along(double a, Wide d, Wide t, double unscale) { return ((t * d) + Wide{a}).hi * unscale; }

}  // namespace

bool clip_segment(const GuardBox &g, Point &a, Point &b, double *t0_out) {
  if (g.contains(a) && g.contains(b)) {  // the common case: nothing to cut
    if (t0_out) *t0_out = 0;
    return true;
  }
  // An end that is not a number, or infinitely far, has no line to cut.
  for (double v : {a.x, a.y, b.x, b.y})
    if (!std::isfinite(v)) return false;
  // Both ends beyond the same edge: nothing to work out.
  if ((a.x < g.x0 && b.x < g.x0) || (a.x > g.x1 && b.x > g.x1) || (a.y < g.y0 && b.y < g.y0) ||
      (a.y > g.y1 && b.y > g.y1))
    return false;
  double s = scale_for({a.x, a.y, b.x, b.y, g.x0, g.y0, g.x1, g.y1}), unscale = 1 / s;
  double ax = a.x * s, ay = a.y * s;
  Wide dx = two_sum(b.x * s, -ax), dy = two_sum(b.y * s, -ay);
  Wide t0{0}, t1{1};
  const Wide p[4] = {-dx, dx, -dy, dy};
  const Wide q[4] = {two_sum(ax, -g.x0 * s), two_sum(g.x1 * s, -ax), two_sum(ay, -g.y0 * s),
                     two_sum(g.y1 * s, -ay)};
  for (int i = 0; i < 4; ++i) {
    if (p[i].hi == 0) {
      if (q[i].hi < 0) return false;  // parallel and outside
      continue;
    }
    Wide t = parameter(q[i], p[i]);
    if (p[i].hi < 0) {
      if (t1 < t) return false;
      if (t0 < t) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  Point na{along(ax, dx, t0, unscale), along(ay, dy, t0, unscale)};
  Point nb{along(ax, dx, t1, unscale), along(ay, dy, t1, unscale)};
  if (t0.hi == 0) na = a;
  if (t1.hi == 1 && t1.lo == 0) nb = b;
  a = na;
  b = nb;
  if (t0_out) *t0_out = t0.hi;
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

// Crossings in double-double, as for segments.
Point at_x(const Point &a, const Point &b, double x) {
  double s = scale_for({a.x, a.y, b.x, b.y, x});
  Wide t = parameter(two_sum(x * s, -a.x * s), two_sum(b.x * s, -a.x * s));
  return {x, along(a.y * s, two_sum(b.y * s, -a.y * s), t, 1 / s)};
}

Point at_y(const Point &a, const Point &b, double y) {
  double s = scale_for({a.x, a.y, b.x, b.y, y});
  Wide t = parameter(two_sum(y * s, -a.y * s), two_sum(b.y * s, -a.y * s));
  return {along(a.x * s, two_sum(b.x * s, -a.x * s), t, 1 / s), y};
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
