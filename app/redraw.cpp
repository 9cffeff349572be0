// One complete repaint: clear and grid, rotation step, figure, help lines and
// the caret of the first ten seconds.
#include <cmath>

#include "geometry.h"
#include "saturate.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

constexpr double CARET_SECONDS = 10.0;

}  // namespace

void draw_help(Canvas &c) {
  State &st = state();
  c.set_color(Ink::HelpBlue);
  c.select_font(FontRole::Text, st.FONTW, st.FONTH);
  c.text(st.FONTW, c.height() - 4 * st.FONTH, "Press left mouse button and move the mouse");
  c.text(st.FONTW, c.height() - 3 * st.FONTH,
         "Options below (press the mentioned key between the brackets)...");
  c.text(st.FONTW, c.height() - 2 * st.FONTH, st.helpMotion);
  c.text(st.FONTW, c.height() - st.FONTH, st.helpWave);

  // Shown from the start, removed once after ten seconds, never again.
  if (!st.sw_caret_on) return;
  if (c.seconds_since(st.utCaret) > CARET_SECONDS) st.sw_caret_on = 0;
  c.caret(st.sw_caret_on != 0, st.FONTW, c.height() - 4 * st.FONTH);
}

void redraw(Canvas &c) {
  State &st = state();
  c.set_color(Ink::Black);
  c.set_background(Ink::White);
  int W = c.width(), H = c.height();
  c.cell_size(st.FONTW, st.FONTH);
  int cy = saturate_int(0.5 * H), cx = saturate_int(0.5 * W);
  drawFrame(c, cx, cy);  // clears first
  if (st.swDoRotate) {
    // Back to exactly 0 after a full turn; clockwise turning is not wrapped.
    double a = st.fix_angle + st.angle_interval * st.rot_dir;
    st.fix_angle = a >= TWO_PI ? 0 : a;
  }
  drawGonio(c, cx, cy, st.fix_rad * std::cos(st.fix_angle), st.fix_rad * std::sin(st.fix_angle));
  draw_help(c);
}

}  // namespace unitcircle
