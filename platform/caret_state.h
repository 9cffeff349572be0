// The state of a text caret that a layer paints itself: what the
// application last asked for (caret_set), the blink phase and the focus,
// and the rule of when the caret is on the screen.
#ifndef ORBELUNE_PLATFORM_CARET_STATE_H
#define ORBELUNE_PLATFORM_CARET_STATE_H

#include "plat_services.h"

namespace plat {

struct CaretRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const CaretRect &) const = default;
};

struct CaretState {
  CaretRect pos;           // CaretPos
  int mode = CARET_HIDE;   // __caret_mode
  int shape = CARET_LINE;  // __caret_shape
  int show = 0;            // __sw_showCaret: the caret is switched on
  int on = 0;              // __sw_caret_on: the blink phase is visible
  int got_focus = 1;       // __got_focus

  // caret_set with the caret's size already measured: a negative x or y
  // becomes 0, and each new position starts in the visible phase.
  void set(int new_mode, int new_shape, int x, int y, int w, int h) {
    pos = {x < 0 ? 0 : x, y < 0 ? 0 : y, w, h};
    shape = new_shape;
    show = new_mode == CARET_SHOW;
    mode = new_mode;
    on = 1;
  }
  // Painted exactly while switched on, shown, focused and in the visible
  // phase.
  bool shown() const { return show && mode == CARET_SHOW && got_focus && on; }
  // Columns painted: the cell for a block caret, one for a line.
  int painted_width() const { return shape == CARET_BLOCK ? pos.w : 1; }
};

}  // namespace plat

#endif
