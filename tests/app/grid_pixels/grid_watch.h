// What the grid pixel tests share: an adapter that can deny screen copies
// (so the grid is stroked as if the layer had none) and counts what the
// grid's copy does, and the exact comparison of two pictures.
#ifndef ORBELUNE_TESTS_APP_GRID_WATCH_H
#define ORBELUNE_TESTS_APP_GRID_WATCH_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forwarding_canvas.h"
#include "main_loop.h"
#include "pixels.h"
#include "unitcircle.h"

struct GridWatch {
  bool copies = true;  // false: no copies, every kept one dropped
  int alive = 0;       // copies made and not dropped
  int made = 0;
  int puts = 0;
  int lines = 0;
};
inline GridWatch watch;

template <class Inner>
class Watched final : public Forwarding<Inner> {
 public:
  using Forwarding<Inner>::Forwarding;
  void line(int a, int b, int c, int d) override {
    ++watch.lines;
    this->in_.line(a, b, c, d);
  }
  void *copy_area(int x, int y, int w, int h) override {
    if (!watch.copies) return nullptr;
    void *copy = this->in_.copy_area(x, y, w, h);
    if (copy) ++watch.alive, ++watch.made;
    EXPECT_LE(watch.alive, 1) << "more than one copy of the grid alive";
    return copy;
  }
  void put_copy(void *copy, int x, int y, int w, int h) override {
    ++watch.puts;
    this->in_.put_copy(copy, x, y, w, h);
  }
  void drop_copy(void *copy) override {
    --watch.alive;
    this->in_.drop_copy(copy);
  }
  bool surface_changed() override { return !watch.copies || this->in_.surface_changed(); }
};

// The state of a picture that holds still: all six ratios, P at a slant,
// part of a buffer of samples, no rotation, recording or caret.
inline void still_picture() {
  unitcircle::reset_state();
  unitcircle::State &s = unitcircle::state();
  s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 1;
  s.sw_caret_on = 0;
  s.fix_angle = 0.7;
  s.fix_rad = 150;
  for (int k = 0; k < 400; ++k) {
    double a = 0.7 - (399 - k) * s.angle_interval;
    s.lcos[k] = 150 * std::cos(a);
    s.lsin[k] = 150 * std::sin(a);
    s.ltime[k] = k / 60.0;
  }
  s.ln = 400;
}

// Pixels that differ at all between two pictures of the same size; the
// first of them is named in `where`.
inline long differing(const support::Pixels &a, const support::Pixels &b, std::string &where) {
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.at(x, y) == b.at(x, y)) && n++ == 0) where = std::to_string(x) + "," + std::to_string(y);
  return n;
}

// One check of a layer: the picture at grid offset `offset` drawn with the
// kept copy (the one the check before left at another offset, or one made
// now when something changed since) and drawn again without copies must be
// the same pixels. Each check ends by making one copy at its offset.
// `draw` repaints and waits until it shows; `Shot` reads the area back.
template <class Shot, class Draw>
void check_grid(const std::string &name, int offset, Draw draw) {
  unitcircle::State &s = unitcircle::state();
  s.druit = offset;
  int made = watch.made, puts = watch.puts;
  watch.copies = true;
  watch.lines = 0;
  ASSERT_TRUE(draw()) << name;
  Shot cached;
  int cached_lines = watch.lines;
  bool rebuilt = watch.made > made;
  if (!rebuilt) {
    EXPECT_GT(watch.puts, puts) << name << ": the copy was not used";
  }
  EXPECT_EQ(watch.alive, 1) << name;
  watch.copies = false;
  watch.lines = 0;
  ASSERT_TRUE(draw()) << name;
  Shot plain;
  EXPECT_EQ(watch.alive, 0) << name;
  ASSERT_EQ(cached.width(), plain.width());
  ASSERT_EQ(cached.height(), plain.height());
  ASSERT_GT(plain.width(), 0);
  // From the copy, the picture strokes none of the grid's lines.
  int W = plain.width(), H = plain.height();
  if (!rebuilt) {
    EXPECT_EQ(watch.lines - cached_lines, (H + 19) / 20 + (W + 19) / 20 + 1) << name;
  }
  std::string where;
  long n = differing(cached, plain, where);
  EXPECT_EQ(n, 0) << name << ": " << n << " pixels differ, the first at " << where;
  if (n) {
    cached.save(name + "-kept");
    plain.save(name + "-stroked");
  }
  // A copy again, at this offset, for the next check to move.
  watch.copies = true;
  ASSERT_TRUE(draw()) << name;
  EXPECT_EQ(watch.alive, 1) << name;
}

// Runs `change`, then a check, which must find the copy made anew: its own
// copy at the end and at least one more.
template <class Shot, class Draw, class Change>
void check_grid_after(const std::string &name, int offset, Draw draw, Change change) {
  int made = watch.made;
  ASSERT_TRUE(change()) << name;
  check_grid<Shot>(name, offset, draw);
  EXPECT_GE(watch.made, made + 2) << name << ": the copy was not made anew";
}

// The whole sequence on one layer. `Layer` gives draw() (repaint and wait
// until it shows), area_size(w, h), resize_by(dw, dh) (the window, then
// waits until the area has the new size and a pass has shown it) and
// change_font().
template <class Shot, class Layer>
void check_grid_everywhere() {
  auto draw = [] { return Layer::draw(); };
  auto check = [&](const std::string &name, int offset) { check_grid<Shot>(name, offset, draw); };
  still_picture();
  ASSERT_TRUE(draw());
  // Each check moves the copy the one before left at its offset.
  check("offset-0", 0);
  for (int offset : {7, 19, 1, 12, 0}) check("offset-" + std::to_string(offset), offset);
  check_grid_after<Shot>("grown", 5, draw, [] { return Layer::resize_by(37, 23); });
  check("grown-moved", 16);
  check_grid_after<Shot>("shrunk", 11, draw, [] { return Layer::resize_by(-171, -89); });
  check("shrunk-moved", 3);
  int fontw = unitcircle::state().FONTW, fonth = unitcircle::state().FONTH;
  check_grid_after<Shot>("font", 9, draw, [] { return Layer::change_font(); });
  EXPECT_TRUE(unitcircle::state().FONTW != fontw || unitcircle::state().FONTH != fonth)
      << "the font cell is the same";
  check("font-moved", 18);
}

// Resizes a main window by dw x dh through xdotool and waits until the
// drawing area has grown or shrunk by as much, then repaints.
template <class Xdotool, class AreaSize, class Draw>
bool resize_window(GdkWindow *main, unsigned long xid, int dw, int dh, Xdotool xdotool, AreaSize area_size,
                   Draw draw) {
  int w0 = 0, h0 = 0;
  area_size(w0, h0);
  gint ww = 0, wh = 0;
  gdk_drawable_get_size(main, &ww, &wh);
  if (!xdotool("windowsize " + std::to_string(xid) + " " + std::to_string(ww + dw) + " " +
               std::to_string(wh + dh)))
    return false;
  bool sized = support::wait_until(
      [&] {
        int w = 0, h = 0;
        area_size(w, h);
        return w == w0 + dw && h == h0 + dh;
      },
      10);
  return sized && draw();
}

#endif
