// Shapes of the open frame: clear, lines, dashed lines, rectangles, circles,
// polygons and polylines. Coordinates pass the guard-box clipping in double
// precision first, so Direct2D only ever sees finite values near the frame,
// and what is visible stays on the true line or outline.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "lines.h"

namespace blitra {

namespace {

constexpr double kDashPeriod = 20;

bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// A path geometry of one figure through pts.
bool figure(const std::vector<plat::Point> &pts, bool closed, bool filled, Com<ID2D1PathGeometry> &out) {
  Com<ID2D1GeometrySink> sink;
  if (FAILED(state().factory->CreatePathGeometry(out.out())) || FAILED(out->Open(sink.out()))) return false;
  sink->BeginFigure(to_d2d(pts[0]), filled ? D2D1_FIGURE_BEGIN_FILLED : D2D1_FIGURE_BEGIN_HOLLOW);
  for (size_t i = 1; i < pts.size(); ++i) sink->AddLine(to_d2d(pts[i]));
  sink->EndFigure(closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
  return SUCCEEDED(sink->Close());
}

void draw_polygon(const std::vector<plat::Point> &pts, bool filled, ID2D1Brush *paint) {
  if (pts.empty()) return;
  Com<ID2D1PathGeometry> g;
  if (!figure(pts, true, filled, g)) return;
  if (filled)
    state().canvas->FillGeometry(g.get(), paint);
  else
    state().canvas->DrawGeometry(g.get(), paint, 1.0f, state().solid.get());
}

// Clipped segment a-b through the batch.
void segment(const plat::GuardBox &g, plat::Point a, plat::Point b) {
  if (plat::clip_segment(g, a, b)) draw_segment(to_d2d(a), to_d2d(b));
}

}  // namespace

}  // namespace blitra

using namespace blitra;

extern "C" {

void blitra_cls(void) {
  if (!drawing()) return;
  flush_lines();
  State &s = state();
  if (s.brush_color.a >= 1.0f) {
    s.canvas->Clear(s.brush_color);
  } else {  // a translucent brush blends with what is there
    s.canvas->FillRectangle(D2D1::RectF(0, 0, float(s.width), float(s.height)), brush());
  }
}

void blitra_line(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  segment(frame_guard(), {double(x1), double(y1)}, {double(x2), double(y2)});
}

void blitra_dashline(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  plat::Point a{double(x1), double(y1)}, b{double(x2), double(y2)};
  double t0 = 0;
  if (!plat::clip_segment(frame_guard(), a, b, &t0)) return;
  // Ten pixels on, ten off, starting with a gap, as on Linux; a line cut at
  // its start keeps the phase of the whole line. The dashes are cut here
  // rather than by a stroke style, which Wine ignores.
  double skipped = t0 * std::hypot(double(x2) - x1, double(y2) - y1);
  double len = std::hypot(b.x - a.x, b.y - a.y);
  if (!(len > 0)) return;
  double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  double pos = std::fmod(kDashPeriod / 2 + skipped, kDashPeriod);  // where in the pattern the line starts
  for (double d = 0; d < len;) {
    bool on = pos < kDashPeriod / 2;
    double piece = std::min(len - d, (on ? kDashPeriod / 2 : kDashPeriod) - pos);
    if (on)
      draw_segment(to_d2d({a.x + ux * d, a.y + uy * d}),
                   to_d2d({a.x + ux * (d + piece), a.y + uy * (d + piece)}));
    d += piece;
    pos = std::fmod(pos + piece, kDashPeriod);
  }
}

void blitra_rectangle(int filled, int x, int y, int w, int h) {
  if (!drawing()) return;
  flush_lines();
  State &s = state();
  plat::Box b;
  if (!plat::clamp_rect(frame_guard(), x, y, w, h, &b)) return;
  D2D1_RECT_F r = D2D1::RectF(float(b.x0), float(b.y0), float(b.x1), float(b.y1));
  if (filled) {
    s.canvas->FillRectangle(r, brush());
  } else if (b.x1 - b.x0 <= 1 && b.y1 - b.y0 <= 1) {
    s.canvas->FillRectangle(r, pen());  // a 1 x 1 outline is the pixel itself
  } else {
    s.canvas->DrawRectangle(r, pen(), 1.0f, s.solid.get());
  }
}

void blitra_circle(int filled, int cx, int cy, int r) {
  if (!drawing()) return;
  State &s = state();
  plat::GuardBox g = frame_guard();
  double rr = std::fabs(double(r));
  if (cx - rr >= g.x0 && cx + rr <= g.x1 && cy - rr >= g.y0 && cy + rr <= g.y1) {
    flush_lines();
    D2D1_ELLIPSE e = D2D1::Ellipse(D2D1::Point2F(float(cx), float(cy)), float(rr), float(rr));
    if (filled)
      s.canvas->FillEllipse(e, brush());
    else
      s.canvas->DrawEllipse(e, pen(), 1.0f, s.solid.get());
    return;
  }
  // Too large for single precision: the part of the outline that can be seen.
  bool closed = false;
  std::vector<plat::Point> pts = plat::circle_points(g, cx, cy, rr, &closed);
  if (!filled) {
    for (size_t i = 1; i < pts.size(); ++i) segment(g, pts[i - 1], pts[i]);
    return;
  }
  flush_lines();
  bool box_inside = true;  // the disc covers the whole guard box
  for (plat::Point c : {plat::Point{g.x0, g.y0}, {g.x1, g.y0}, {g.x0, g.y1}, {g.x1, g.y1}})
    box_inside = box_inside && std::hypot(c.x - cx, c.y - cy) <= rr;
  if (box_inside) {
    s.canvas->FillRectangle(D2D1::RectF(0, 0, float(s.width), float(s.height)), brush());
    return;
  }
  if (pts.empty()) return;
  // The sector of the arc that faces the box, cut to the box.
  if (!closed) pts.insert(pts.begin(), plat::Point{double(cx), double(cy)});
  draw_polygon(plat::clip_polygon(g, pts), true, brush());
}

void blitra_polygon(int filled, int n, const double *xs, const double *ys) {
  if (!drawing() || n <= 0 || !xs || !ys) return;
  flush_lines();
  std::vector<plat::Point> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (!finite(xs[i], ys[i])) return;
    pts[size_t(i)] = {xs[i], ys[i]};
  }
  draw_polygon(plat::clip_polygon(frame_guard(), pts), filled != 0, pen());
}

void blitra_linepath(int n, const double *xs, const double *ys) {
  if (!drawing() || n < 2 || !xs || !ys) return;
  plat::GuardBox g = frame_guard();
  // Segments join where one ends and the next begins; a cut or a
  // non-finite point lifts the pen.
  for (int i = 1; i < n; ++i) {
    if (!finite(xs[i - 1], ys[i - 1]) || !finite(xs[i], ys[i])) continue;
    segment(g, {xs[i - 1], ys[i - 1]}, {xs[i], ys[i]});
  }
}

}  // extern "C"
