// The text caret of the web layer: a rectangle of inverted pixels painted
// over the picture after a pass, blinking as on the desktop (visible five
// eighths of the period), hidden while the page does not have the focus.
// The clean picture under it is kept as a screen copy and put back to hide
// it.
#include "js_canvas.h"
#include "web_core.h"

namespace webplat {

namespace {

struct CaretRect {
  int x = 0, y = 0, w = 0, h = 0;
};

CaretRect CaretPos;
int __caret_mode = CARET_HIDE;
int __caret_shape = CARET_LINE;
int __sw_showCaret = 0;
int __sw_caret_on = 0;
int __got_focus = 1;
int imgCaret = 0;  // page copy of the picture under the painted caret; 0: not painted
CaretRect imgCaretAt;
int blink_half = 600;

bool can_show() {
  return !__quitting && __sw_showCaret && __caret_mode == CARET_SHOW && __got_focus && __sw_caret_on;
}

// Puts the clean picture back where the caret was painted.
void take_off() {
  if (!imgCaret) return;
  if (!__quitting) orb_js_put(imgCaret, imgCaretAt.x, imgCaretAt.y, 0, 0, imgCaretAt.w, imgCaretAt.h);
  orb_js_delete_copy(imgCaret);
  imgCaret = 0;
}

// Paints the caret: one column for a line caret, the cell for a block.
void put_on() {
  if (imgCaret || !can_show()) return;
  CaretRect r = CaretPos;
  if (__caret_shape != CARET_BLOCK) r.w = 1;
  if (r.w <= 0 || r.h <= 0) return;
  imgCaret = orb_js_copy(r.x, r.y, r.w, r.h);
  if (!imgCaret) return;
  imgCaretAt = r;
  orb_js_invert(r.x, r.y, r.w, r.h);
}

int blink(void *) {
  if (__quitting) return 0;
  __sw_caret_on = !__sw_caret_on;
  // A pass paints the caret at its end in whichever phase it finds.
  if (!__is_drawing) {
    if (__sw_caret_on)
      put_on();
    else
      take_off();
  }
  int next = __sw_caret_on ? blink_half + blink_half / 4 : 3 * blink_half / 4;
  timed_call(next > 0 ? next : 1, blink, nullptr);
  return 0;
}

}  // namespace

void caret_set(int mode, int shape, int x, int y, int ch) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  // Inside a pass the picture is being redrawn: the caret follows at its end.
  if (!__is_drawing) take_off();
  if (ch != 0) {
    char one[2] = {static_cast<char>(ch & 0xFF), 0};
    lenpixels(&CaretPos.w, &CaretPos.h, "%s", one);
  } else {
    CaretPos.w = fontwdt();
    CaretPos.h = fonthgt();
  }
  CaretPos.x = x;
  CaretPos.y = y;
  __caret_shape = shape;
  __sw_showCaret = mode == CARET_SHOW;
  __caret_mode = mode;
  __sw_caret_on = 1;
  if (!__is_drawing) put_on();
}

// A pass redraws what the caret covered; the saved picture is out of date.
void caret_before_pass() { take_off(); }

void caret_after_pass() { put_on(); }

void caret_picture_lost() {
  if (imgCaret) orb_js_delete_copy(imgCaret);
  imgCaret = 0;
}

void caret_focus(bool in) {
  __got_focus = in;
  __sw_showCaret = in;
  if (in)
    put_on();
  else
    take_off();
}

void caret_start_blink(int half_period_ms) {
  blink_half = half_period_ms > 0 ? half_period_ms : 500;
  timed_call(blink_half, blink, nullptr);
}

void caret_fill_slots(plat_services *t) { t->caret_set = caret_set; }

}  // namespace webplat
