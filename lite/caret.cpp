// The caret of the minimal layer: a rectangle on the window whose pixels are
// inverted while it shows and inverted back when it hides; it blinks with a
// main-loop timer and shows only while the window has the focus.
#include "lite_state.h"

namespace liteplat {

CaretRect CaretPos;
int __sw_showCaret = 0, __sw_caret_on = 0, __got_focus = 0;
int sw_caret_mem_inv = 0;
int __caret_is_updating = 0;
GdkImage *imgCaret = nullptr;

namespace {

GdkImage *copy_caret_rect(GdkWindow *window) {
  if (CaretPos.w <= 0 || CaretPos.h <= 0) return nullptr;
  return gdk_drawable_copy_to_image(window, nullptr, CaretPos.x, CaretPos.y, 0, 0, CaretPos.w, CaretPos.h);
}

void update_caret_now() {
  GdkWindow *window = drawing_area->window;
  if (!window) return;
  if (imgCaret && (imgCaret->width != CaretPos.w || imgCaret->height != CaretPos.h)) {
    g_object_unref(imgCaret);
    imgCaret = nullptr;
  }
  if (!imgCaret) imgCaret = copy_caret_rect(window);
  if (!imgCaret) return;
  bool show = __sw_showCaret && __sw_caret_on && __got_focus;
  GdkImage *under = copy_caret_rect(window);
  if (!under) return;
  bool invert = show || sw_caret_mem_inv;
  for (int y = 0; y < imgCaret->height; ++y)
    for (int x = 0; x < CaretPos.w; ++x) {
      guint32 p = gdk_image_get_pixel(under, x, y);
      gdk_image_put_pixel(imgCaret, x, y, invert ? 0xFFFFFF - p : p);
    }
  sw_caret_mem_inv = show;
  gdk_draw_image(window, drawing_area->style->white_gc, imgCaret, 0, 0, CaretPos.x, CaretPos.y, CaretPos.w,
                 CaretPos.h);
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
