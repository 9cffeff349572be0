// The text caret of the web layer: a rectangle that inverts what lies under
// it, blinking as on the desktop (visible five eighths of the period),
// hidden while the page does not have the focus. The page shows it as an
// element over the canvas, cut to the view, so that neither a blink nor a
// repaint touches the canvas's pixels for it; it is handed over only when
// it changes.
#include <algorithm>

#include "js_canvas.h"
#include "web_core.h"

namespace webplat {

namespace {

struct CaretRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const CaretRect &) const = default;
};

CaretRect CaretPos;
int __caret_mode = CARET_HIDE;
int __caret_shape = CARET_LINE;
int __sw_showCaret = 0;
int __sw_caret_on = 0;
int __got_focus = 1;
bool caret_shown = false;  // what the page shows: caret_shown_at, or nothing
CaretRect caret_shown_at;
int blink_half = 600;

bool can_show() {
  return !__quitting && __sw_showCaret && __caret_mode == CARET_SHOW && __got_focus && __sw_caret_on;
}

// The caret's rectangle (one column for a line caret, the cell for a
// block), cut to the view; empty when nothing of it is in view.
CaretRect in_view() {
  CaretRect r = CaretPos;
  if (__caret_shape != CARET_BLOCK) r.w = 1;
  long long x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  long long x1 = std::min(0LL + r.x + r.w, 0LL + maxx()), y1 = std::min(0LL + r.y + r.h, 0LL + maxy());
  if (r.w <= 0 || r.h <= 0 || x1 <= x0 || y1 <= y0) return {};
  return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

// Tells the page what it must show now, if that changed.
void update() {
  CaretRect r = can_show() ? in_view() : CaretRect{};
  bool show = r.w > 0;
  if (show == caret_shown && (!show || r == caret_shown_at)) return;
  if (show)
    orb_js_caret(r.x, r.y, r.w, r.h);
  else if (!__quitting)
    orb_js_caret_hide();
  caret_shown = show;
  caret_shown_at = r;
}

int blink(void *) {
  if (__quitting) return 0;
  __sw_caret_on = !__sw_caret_on;
  update();
  int next = __sw_caret_on ? blink_half + blink_half / 4 : 3 * blink_half / 4;
  timed_call(next > 0 ? next : 1, blink, nullptr);
  return 0;
}

}  // namespace

void caret_set(int mode, int shape, int x, int y, int ch) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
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
  update();
}

// The view may have changed size: the caret is cut to it again.
void caret_view_changed() { update(); }

void caret_focus(bool in) {
  __got_focus = in;
  __sw_showCaret = in;
  update();
}

void caret_start_blink(int half_period_ms) {
  blink_half = half_period_ms > 0 ? half_period_ms : 500;
  timed_call(blink_half, blink, nullptr);
}

void caret_fill_slots(plat_services *t) { t->caret_set = caret_set; }

}  // namespace webplat
