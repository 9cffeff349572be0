// The caret of the minimal layer: a rectangle on the window whose pixels are
// inverted while it shows and inverted back when it hides; it blinks with a
// main-loop timer and shows only while the window has the focus.
#include <algorithm>
#include <cstdint>

#include "lite_state.h"

namespace liteplat {

CaretRect CaretPos;
int __sw_showCaret = 0, __sw_caret_on = 0, __got_focus = 0;
int sw_caret_mem_inv = 0;
int __caret_is_updating = 0;
GdkImage *imgCaret = nullptr;

namespace {

// The part of the caret rectangle inside the drawing area's window; empty
// (w or h 0) when none of it is. A caret set below a tiny window, or one as
// large as a huge font, must not reach past the window's pixels.
CaretRect visible_part(GdkWindow *window) {
  gint ww = 0, wh = 0;
  gdk_drawable_get_size(window, &ww, &wh);
  auto span = [](std::int64_t pos, std::int64_t len, std::int64_t limit, int &start, int &size) {
    std::int64_t a = std::max<std::int64_t>(pos, 0), b = std::min<std::int64_t>(pos + len, limit);
    start = int(a);
    size = b > a ? int(b - a) : 0;
  };
  CaretRect v;
  span(CaretPos.x, CaretPos.w, ww, v.x, v.w);
  span(CaretPos.y, CaretPos.h, wh, v.y, v.h);
  if (v.w == 0 || v.h == 0) v.w = v.h = 0;
  return v;
}

GdkImage *copy_rect(GdkWindow *window, const CaretRect &r) {
  return gdk_drawable_copy_to_image(window, nullptr, r.x, r.y, 0, 0, r.w, r.h);
}

void update_caret_now() {
  GdkWindow *window = drawing_area->window;
  if (!window) return;
  CaretRect v = visible_part(window);
  if (imgCaret && (imgCaret->width != v.w || imgCaret->height != v.h)) {
    g_object_unref(imgCaret);
    imgCaret = nullptr;
  }
  bool show = __sw_showCaret && __sw_caret_on && __got_focus;
  if (v.w == 0) {
    // Nothing of it on the window: nothing is left inverted there.
    sw_caret_mem_inv = 0;
    return;
  }
  if (!imgCaret) imgCaret = copy_rect(window, v);
  if (!imgCaret) return;
  GdkImage *under = copy_rect(window, v);
  if (!under) return;
  bool invert = show || sw_caret_mem_inv;
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x) {
      guint32 p = gdk_image_get_pixel(under, x, y);
      gdk_image_put_pixel(imgCaret, x, y, invert ? 0xFFFFFF - p : p);
    }
  sw_caret_mem_inv = show;
  gdk_draw_image(window, drawing_area->style->white_gc, imgCaret, 0, 0, v.x, v.y, v.w, v.h);
  g_object_unref(under);
}

gboolean on_focus_in(GtkWidget *widget, GdkEventFocus *, gpointer) {
  if (widget != wMain) return FALSE;
  __got_focus = 1;
  __sw_caret_on = 1;
  if (!__caret_is_updating) __caret_update();
  return FALSE;
}

gboolean on_focus_out(GtkWidget *widget, GdkEventFocus *, gpointer) {
  if (widget != wMain) return FALSE;
  __got_focus = 0;
  __sw_caret_on = 0;
  if (!__caret_is_updating) __caret_update();
  return FALSE;
}

}  // namespace

void __caret_update() {
  if (!is_widget(drawing_area)) return;
  __caret_is_updating = 1;
  update_caret_now();
  __caret_is_updating = 0;
}

void caret_set(int type, int shape, int x, int y) {
  if (type == SYS_CARET_SHOW && (x != CaretPos.x || y != CaretPos.y)) __sw_caret_on = 1;
  CaretRect next{x, y, shape == SYS_CARET_BLOCK ? __pango_font_metrix(0) : 2, __pango_font_metrix(1)};
  // Moving or resizing a caret that shows inverted: give the old place its
  // pixels back first, or it stays inverted until the next expose.
  bool moves = next.x != CaretPos.x || next.y != CaretPos.y || next.w != CaretPos.w || next.h != CaretPos.h;
  if (moves && sw_caret_mem_inv && !__caret_is_updating) {
    int shown = __sw_showCaret;
    __sw_showCaret = 0;
    __caret_update();
    __sw_showCaret = shown;
  }
  CaretPos = next;
  if (type == SYS_CARET_HIDE) {
    __sw_showCaret = 0;
  } else if (!__sw_showCaret) {
    __sw_showCaret = 1;
    __sw_caret_on = 1;
  }
  if (!__caret_is_updating) __caret_update();
}

gboolean __caret_blink(gpointer) {
  if (__sw_showCaret) __sw_caret_on = !__sw_caret_on;
  if (!__caret_is_updating) __caret_update();
  return TRUE;
}

void caret_connect() {
  g_signal_connect(wMain, "focus-in-event", G_CALLBACK(on_focus_in), nullptr);
  g_signal_connect(wMain, "focus-out-event", G_CALLBACK(on_focus_out), nullptr);
}

void caret_release() {
  if (imgCaret) g_object_unref(imgCaret);
  imgCaret = nullptr;
}

}  // namespace liteplat
