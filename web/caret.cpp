// The text caret of the web layer: a rectangle that inverts what lies under
// it, blinking as on the desktop (visible five eighths of the period),
// hidden while the page does not have the focus. The page shows it as an
// element over the canvas, cut to the view, so that neither a blink nor a
// repaint touches the canvas's pixels for it; it is handed over only when
// it changes.
#include <algorithm>

#include "caret_blink.h"
#include "caret_state.h"
#include "js_canvas.h"
#include "web_core.h"

namespace webplat {

namespace {

using plat::CaretRect;

plat::CaretState caret;  // CaretPos, __caret_mode, __caret_shape, __sw_showCaret, __sw_caret_on, __got_focus
plat::CaretBlink blink_time;
bool caret_shown = false;  // what the page shows: caret_shown_at, or nothing
CaretRect caret_shown_at;

bool can_show() { return !__quitting && caret.shown(); }

// The caret's rectangle (one column for a line caret, the cell for a
// block), cut to the view; empty when nothing of it is in view.
CaretRect in_view() {
  CaretRect r = caret.pos;
  r.w = caret.painted_width();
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
  caret.on = !caret.on;
  update();
  timed_call(blink_time.phase_ms(caret.on), blink, nullptr);
  return 0;
}

}  // namespace

void caret_set(int mode, int shape, int x, int y, int ch) {
  int w = caret.pos.w, h = caret.pos.h;
  if (ch != 0) {
    char one[2] = {static_cast<char>(ch & 0xFF), 0};
    lenpixels(&w, &h, "%s", one);
  } else {
    w = fontwdt();
    h = fonthgt();
  }
  caret.set(mode, shape, x, y, w, h);
  update();
}

// The view may have changed size: the caret is cut to it again.
void caret_view_changed() { update(); }

void caret_focus(bool in) {
  caret.got_focus = in;
  caret.show = in;
  update();
}

void caret_start_blink(int period_ms) {
  blink_time = plat::CaretBlink(period_ms);
  timed_call(blink_time.first_ms(), blink, nullptr);
}

}  // namespace webplat
