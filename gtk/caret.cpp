// The text caret of the GTK layer: a rectangle of inverted pixels painted on
// the window between passes, blinking with the desktop's blink time and
// hidden while the window does not have the focus.
#include <algorithm>

#include "gtk_core.h"
#include "saturate.h"

namespace gtkplat {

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
void *imgCaret = nullptr;
int blink_half = 500;
guint blink_source = 0;

void release_saved() {
  if (imgCaret) screendelete(imgCaret);
  imgCaret = nullptr;
}

void restore_saved() {
  if (!__quitting && imgCaret && drawing_area && drawing_area->window)
    screenput(imgCaret, CaretPos.x, CaretPos.y, 0, 0, CaretPos.w, CaretPos.h);
}

// Paints every pixel of the caret rectangle in the inverse of what is below.
void paint_inverted(GdkWindow *win) {
  int cw = __caret_shape == CARET_BLOCK ? CaretPos.w + 2 : 3;
  int cols = cw - 2, rows = CaretPos.h;
  gint ww = 0, wh = 0;
  gdk_drawable_get_size(win, &ww, &wh);
  // Only the part inside the window can be read.
  int x0 = std::max(CaretPos.x, 0), y0 = std::max(CaretPos.y, 0);
  int x1 = std::min(CaretPos.x + cols, ww), y1 = std::min(CaretPos.y + rows, wh);
  if (x1 <= x0 || y1 <= y0) return;
  int w = x1 - x0, h = y1 - y0;
  // The pixels below are those of the saved background: a read of the small
  // copy, where reading the window would fetch the whole drawing surface.
  if (!imgCaret) return;
  cairo_t *saved = gdk_cairo_create(GDK_DRAWABLE(imgCaret));
  cairo_surface_t *img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t *rd = cairo_create(img);
  cairo_set_operator(rd, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(rd, cairo_get_target(saved), CaretPos.x - x0, CaretPos.y - y0);
  cairo_paint(rd);
  cairo_destroy(rd);
  cairo_destroy(saved);
  cairo_surface_flush(img);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  const unsigned char *data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  auto invert = [](int c) {
    double v = 1.0 - 256.0 * c / col_maxval;
    v = std::clamp(v, 0.0, 1.0);
    return saturate_int(v * col_maxval);
  };
  // Each pixel becomes a square of one device pixel in the inverse colour,
  // through the colour rule; they go to the window as one image, not as one
  // fill per pixel.
  cairo_surface_t *caret = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(caret) == CAIRO_STATUS_SUCCESS) {
    unsigned char *out = cairo_image_surface_get_data(caret);
    int out_stride = cairo_image_surface_get_stride(caret);
    auto byte = [](double v) { return uint32_t(saturate_round(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (int i = 0; i < h; ++i) {
      const auto *row = reinterpret_cast<const uint32_t *>(data + i * stride);
      auto *dst = reinterpret_cast<uint32_t *>(out + i * out_stride);
      for (int j = 0; j < w; ++j) {
        uint32_t px = row[j];
        plat::ColorRecord c{invert(int(px >> 16) & 0xff), invert(int(px >> 8) & 0xff), invert(int(px) & 0xff),
                            0};
        plat::DrawColor d = colors.draw_color(c);
        // Premultiplied, as cairo's image surfaces hold it.
        dst[j] = byte(d.a) << 24 | byte(d.r * d.a) << 16 | byte(d.g * d.a) << 8 | byte(d.b * d.a);
      }
    }
    cairo_surface_mark_dirty(caret);
    cairo_save(ctxCairo);
    cairo_set_source_surface(ctxCairo, caret, x0, y0);
    cairo_rectangle(ctxCairo, x0, y0, w, h);
    cairo_fill(ctxCairo);
    cairo_restore(ctxCairo);
  }
  cairo_surface_destroy(caret);
  cairo_surface_destroy(img);
}

void caret_update() {
  if (ctxCairo) return;  // a pass runs: it paints the caret at its end
  if (!drawing_area || __quitting || !__sw_showCaret || __caret_mode == CARET_HIDE || !drawing_area->window)
    return;
  GdkWindow *win = drawing_area->window;
  ctxCairo = gdk_cairo_create(win);
  if (cairo_status(ctxCairo) == CAIRO_STATUS_SUCCESS) {
    if (__sw_caret_on) {
      // Invert the clean picture, not a caret already painted over it.
      if (__got_focus) {
        restore_saved();
        paint_inverted(win);
      }
    } else {
      restore_saved();
    }
  }
  cairo_destroy(ctxCairo);
  ctxCairo = nullptr;
}

gboolean caret_blink(gpointer) {
  __sw_caret_on = !__sw_caret_on;
  caret_update();
  int next = __sw_caret_on ? blink_half + blink_half / 4 : 3 * blink_half / 4;
  blink_source = g_timeout_add(guint(std::max(next, 1)), caret_blink, nullptr);
  return FALSE;  // one-shot: the next phase has its own timer
}

}  // namespace

void caret_set(int mode, int shape, int x, int y, int ch) {
  x = std::max(x, 0);
  y = std::max(y, 0);
  bool moved = x != CaretPos.x || y != CaretPos.y || shape != __caret_shape;
  // Outside a pass the caret is on the screen now: take it off before it
  // moves or hides. Inside a pass the end of the pass does this.
  if (!ctxCairo && (moved || mode != CARET_SHOW)) {
    if (__caret_mode != CARET_HIDE && __got_focus) restore_saved();
    release_saved();
  }
  if (ch != 0) {
    char one[2] = {static_cast<char>(ch & 0xff), 0};
    if (fwplat && fwplat->lenpixels) fwplat->lenpixels(&CaretPos.w, &CaretPos.h, "%s", one);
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
  // What lies under the new place, taken at the caret's new size, so that
  // the hidden phase can put it back.
  if (!ctxCairo && mode == CARET_SHOW && __got_focus && !imgCaret)
    imgCaret = screencopy(CaretPos.x, CaretPos.y, CaretPos.w, CaretPos.h);
  if (mode == CARET_SHOW) caret_update();
}

void caret_after_pass() {
  release_saved();
  if (__caret_mode != CARET_HIDE && __got_focus)
    imgCaret = screencopy(CaretPos.x, CaretPos.y, CaretPos.w, CaretPos.h);
  __sw_caret_on = 1;
  caret_update();
}

void caret_start_blink(int half_period_ms) {
  blink_half = std::max(half_period_ms, 1);
  if (blink_source) g_source_remove(blink_source);
  blink_source = g_timeout_add(guint(blink_half), caret_blink, nullptr);
}

void caret_shutdown() {
  release_saved();
  if (blink_source) g_source_remove(blink_source);
  blink_source = 0;
}

gboolean on_focus_in(GtkWidget *w, GdkEventFocus *, gpointer) {
  if (!w || w != wMain) return FALSE;
  __got_focus = __sw_showCaret = __sw_caret_on = 1;
  if (drawing_area_drawable()) gtk_widget_queue_draw(drawing_area);
  return FALSE;
}

gboolean on_focus_out(GtkWidget *w, GdkEventFocus *, gpointer) {
  if (!w || w != wMain) return FALSE;
  __sw_caret_on = 0;
  caret_update();
  __got_focus = __sw_showCaret = 0;
  return FALSE;
}

void caret_fill_slots(plat_services *t) { t->caret_set = caret_set; }

}  // namespace gtkplat
