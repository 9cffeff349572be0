// The full-layer adapter with the canvas's default for the wave traces:
// every segment drawn at once with its own line, in the walk's order.
#ifndef ORBELUNE_TESTS_APP_SEGMENT_CANVAS_H
#define ORBELUNE_TESTS_APP_SEGMENT_CANVAS_H

#include "geometry.h"
#include "plat_canvas.h"

class SegmentBySegment final : public unitcircle::Canvas {
  using Ink = unitcircle::Ink;

 public:
  explicit SegmentBySegment(plat_services *t) : p_(t) {}
  int width() override { return p_.width(); }
  int height() override { return p_.height(); }
  void cell_size(int &w, int &h) override { p_.cell_size(w, h); }
  void set_color(Ink ink) override { p_.set_color(ink); }
  void set_background(Ink ink) override { p_.set_background(ink); }
  void clear() override { p_.clear(); }
  void line(int a, int b, int c, int d) override { p_.line(a, b, c, d); }
  void dashline(int a, int b, int c, int d) override { p_.dashline(a, b, c, d); }
  void putpixel(int x, int y) override { p_.putpixel(x, y); }
  void polyline(int n, const double *xs, const double *ys) override { p_.polyline(n, xs, ys); }
  void circle(int cx, int cy, double r) override { p_.circle(cx, cy, r); }
  void arc(int cx, int cy, double r, double a0, double a1) override {
    unitcircle::drawArc(*this, 15, cx, cy, r, a0, a1);
  }
  void text(int x, int y, const char *s) override { p_.text(x, y, s); }
  int text_width(const char *s) override { return p_.text_width(s); }
  void caret(bool show, int x, int y) override { p_.caret(show, x, y); }
  void request_redraw() override { p_.request_redraw(); }
  void periodic_repaint(bool on) override { p_.periodic_repaint(on); }
  void quit(int code) override { p_.quit(code); }
  unitcircle::Stamp now() override { return p_.now(); }
  double seconds_since(unitcircle::Stamp s) override { return p_.seconds_since(s); }

 private:
  unitcircle::PlatCanvas p_;
};

#endif
