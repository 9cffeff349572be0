// The application's state, its start of the GUI and the periodic repaint.
#include <cmath>

#include "unitcircle.h"

namespace unitcircle {

namespace {

const char HELP_WAVE[] = "waves: [c]lear, [*]all, [0]none, [1]cos, [2]sin, [3]tan, [4]cot, [5]sec, [6]csc";
const char HELP_MOTION[] =
    "motion: [r]otation, [+]faster, [-] slower, [d]irection, [space] mouse movement waves";

State the_state;

}  // namespace

State::State() : helpWave(HELP_WAVE), helpMotion(HELP_MOTION) {}

State &state() { return the_state; }

void reset_state() { the_state = State(); }

void begin_fonts(Canvas &c) { c.cell_size(the_state.FONTW, the_state.FONTH); }

void begin_caret_and_radius(Canvas &c) {
  State &st = the_state;
  st.sw_caret_on = 1;
  st.utCaret = c.now();
  // Half the window diagonal; the figure limits what it draws.
  long long w = c.width(), h = c.height();
  st.fix_rad = 0.5 * std::sqrt(static_cast<double>(w * w + h * h));
}

int periodic_tick(Canvas &c) {
  c.request_redraw();
  return the_state.swDoWave;
}

}  // namespace unitcircle
