// Clipping of geometry to a guard rectangle well outside the visible area,
// so that coordinates far off screen never reach the drawing library (cairo's
// fixed-point range, Direct2D's single-precision floats) while everything
// visible stays exactly on the true line or outline. Shared by the layers.
#ifndef ORBELUNE_PLATFORM_CLIP_H
#define ORBELUNE_PLATFORM_CLIP_H

#include <vector>

namespace plat {

struct Point {
  double x = 0, y = 0;
};

struct GuardBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(const Point &p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The visible area [vx0, vx1] x [vy0, vy1] grown on every side by a margin
// of at least the area's larger side.
GuardBox guard_around(double vx0, double vy0, double vx1, double vy1);

// Clips segment a-b to the box (Liang-Barsky). False when nothing is left
// or an end is not finite; otherwise a and b are moved onto the box and *t0
// is the parameter (0..1) of the new start along the original segment.
bool clip_segment(const GuardBox &g, Point &a, Point &b, double *t0 = nullptr);

// Clips a closed polygon to the box (Sutherland-Hodgman); the result's extra
// edges lie on the box, outside what can be seen.
std::vector<Point> clip_polygon(const GuardBox &g, const std::vector<Point> &poly);

// Points of the part of a circle that can reach the box: the whole circle
// for one that is small enough, else a polyline along the arc that faces the
// box, fine enough to stay within a tenth of a pixel of the true circle.
// Empty when the outline cannot be visible. *closed says whether the points
// trace the whole circle.
std::vector<Point> circle_points(const GuardBox &g, double cx, double cy, double r, bool *closed);

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Box &) const = default;
};

// The rectangle at (x, y) of w by h (either may be negative: the corner is
// then on the other side) with its corners in order and its edges beyond
// the box moved onto the box, out of sight. False when none of it reaches
// the box.
bool clamp_rect(const GuardBox &g, int x, int y, int w, int h, Box *out);

// What a polyline adds to a path for one segment, clipped to the box:
// nothing (`draw` false), or a line from `from` to `to`, with a move to
// `from` first when `move` is set.
struct PathStep {
  bool draw = false, move = false;
  Point from, to;
};

// A polyline added segment by segment, each clipped to the box. The pen
// stays down where consecutive segments join and lifts where one was cut or
// left out, so that no edge runs along the box between two cut segments.
class ClippedPath {
 public:
  explicit ClippedPath(const GuardBox &g) : g_(g) {}
  void lift() { pen_down_ = false; }  // a point that is not a number breaks the line
  PathStep segment(Point a, Point b);

 private:
  GuardBox g_;
  bool pen_down_ = false;  // the path ends at the previous segment's end
};

}  // namespace plat

#endif
