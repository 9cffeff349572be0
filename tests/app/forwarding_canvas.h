// A canvas that hands every call to a layer's adapter it owns, for tests
// that change or watch a few of the calls and keep the rest as shipped.
#ifndef ORBELUNE_TESTS_APP_FORWARDING_CANVAS_H
#define ORBELUNE_TESTS_APP_FORWARDING_CANVAS_H

#include <utility>

#include "canvas.h"

// Passes each canvas call straight to an adapter held by value and hands back its result, so a
// test derives from this and overrides just the calls it wants to alter or observe. An override
// can still reach the adapter through in_. Calls the adapter makes on itself do not come back
// through the wrapper, so an override of line would miss lines drawn that way.
template <class Inner>
class Forwarding : public unitcircle::Canvas {
 protected:
  using Ink = unitcircle::Ink;
  using FontRole = unitcircle::FontRole;
  Inner in_;

 public:
  // Builds the adapter in place from the wrapper's own arguments, so it need not be copyable or
  // movable.
  template <class... Args>
  explicit Forwarding(Args &&...args) : in_(std::forward<Args>(args)...) {}

  int width() override { return in_.width(); }
  int height() override { return in_.height(); }
  void cell_size(int &w, int &h) override { in_.cell_size(w, h); }
  void select_font(FontRole role, int w, int h) override { in_.select_font(role, w, h); }
  void set_color(Ink ink) override { in_.set_color(ink); }
  void set_background(Ink ink) override { in_.set_background(ink); }
  void clear() override { in_.clear(); }
  void line(int a, int b, int c, int d) override { in_.line(a, b, c, d); }
  void dashline(int a, int b, int c, int d) override { in_.dashline(a, b, c, d); }
  void putpixel(int x, int y) override { in_.putpixel(x, y); }
  void polyline(int n, const double *xs, const double *ys) override { in_.polyline(n, xs, ys); }
  void circle(int cx, int cy, double r) override { in_.circle(cx, cy, r); }
  void arc(int cx, int cy, double r, double a0, double a1) override { in_.arc(cx, cy, r, a0, a1); }
  void begin_traces() override { in_.begin_traces(); }
  void trace_segment(int k, Ink ink, int a, int b, int c, int d) override {
    in_.trace_segment(k, ink, a, b, c, d);
  }
  void end_traces() override { in_.end_traces(); }
  void text(int x, int y, const char *s) override { in_.text(x, y, s); }
  int text_width(const char *s) override { return in_.text_width(s); }
  // The handle comes from in_ and is passed on unchanged, so it has to go back to the same adapter
  // in put_copy and drop_copy.
  void *copy_area(int x, int y, int w, int h) override { return in_.copy_area(x, y, w, h); }
  void put_copy(void *copy, int x, int y, int w, int h) override { in_.put_copy(copy, x, y, w, h); }
  void drop_copy(void *copy) override { in_.drop_copy(copy); }
  bool surface_changed() override { return in_.surface_changed(); }
  void caret(bool show, int x, int y) override { in_.caret(show, x, y); }
  void request_redraw() override { in_.request_redraw(); }
  void periodic_repaint(bool on) override { in_.periodic_repaint(on); }
  void quit(int code) override { in_.quit(code); }
  // A subclass that returns stamps of its own here needs its own seconds_since too, or in_ gets
  // stamps it never issued.
  unitcircle::Stamp now() override { return in_.now(); }
  double seconds_since(unitcircle::Stamp s) override { return in_.seconds_since(s); }
};

#endif
