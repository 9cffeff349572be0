// The text caret of the GTK layer: a rectangle of inverted pixels painted on
// the window between passes, blinking with the desktop's blink time and
// hidden while the window does not have the focus.
//
// The caret keeps `imgCaret`, the clean picture (without the caret) under the
// rectangle `imgCaretAt`, and remembers which pixels it has inverted on the
// window. A pass that repaints all the caret touches settles it at its end:
// the caret takes a fresh copy and paints itself with the pass's picture.
// After any other pass the caret settles once the pass has reached the
// window (puts the clean picture back where the pass did not repaint, takes
// a fresh copy if the old one is out of date, paints itself): inside the
// pass the window reads as the pass's back buffer, which holds nothing
// outside the exposed area.
#include <algorithm>

#include "caret_blink.h"
#include "caret_state.h"
#include "gtk_core.h"
#include "saturate.h"

namespace gtkplat {

namespace {

using plat::CaretRect;

using Span = WindowSpan;

plat::CaretState caret;  // CaretPos, __caret_mode, __caret_shape, __sw_showCaret, __sw_caret_on, __got_focus
void *imgCaret = nullptr;
CaretRect imgCaretAt;
Span painted;                    // the inverted pixels on the window; empty when none
GdkRegion *repainted = nullptr;  // what passes drew since the caret last settled
bool settle_due = false;
guint settle_source = 0;
plat::CaretBlink blink;
guint blink_source = 0;

// The part of the caret's rectangle inside the window: all of it, or only
// the pixels it paints (one column for a line caret).
Span inside_window(GdkWindow *win, bool painted_columns) {
  int cols = painted_columns ? caret.painted_width() : caret.pos.w;
  return window_part(win, caret.pos.x, caret.pos.y, cols, caret.pos.h);
}

Span visible_part(GdkWindow *win) { return inside_window(win, true); }

GdkRectangle to_gdk(const Span &s) {
  return {int(s.x0), int(s.y0), int(s.x1 - s.x0), int(s.y1 - s.y0)};  // inside a window: fits an int
}

bool covers(const GdkRegion *area, const Span &s) {
  if (s.empty()) return true;
  GdkRectangle r = to_gdk(s);
  return area && gdk_region_rect_in(const_cast<GdkRegion *>(area), &r) == GDK_OVERLAP_RECTANGLE_IN;
}

void release_saved() {
  if (imgCaret) screendelete(imgCaret);
  imgCaret = nullptr;
}

// Puts the clean picture back over the inverted pixels, except where a pass
// has drawn since: there the window already shows the new picture.
void take_off(GdkWindow *win) {
  if (painted.empty()) return;
  GdkRectangle r = to_gdk(painted);
  painted = {};
  if (!imgCaret) return;
  GdkRegion *area = gdk_region_rectangle(&r);
  if (repainted) gdk_region_subtract(area, repainted);
  if (!gdk_region_empty(area)) {
    cairo_t *cr = gdk_cairo_create(win);
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
      gdk_cairo_region(cr, area);
      cairo_clip(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      // The copy meets the window here, so its place is near it.
      gdk_cairo_set_source_pixmap(cr, GDK_PIXMAP(imgCaret), imgCaretAt.x, imgCaretAt.y);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
  }
  gdk_region_destroy(area);
}

// Paints every pixel of the caret in the inverse of the clean picture below,
// through the colour rule, as one image.
void paint_inverted(GdkWindow *win) {
  Span part = visible_part(win);
  if (part.empty() || !imgCaret) return;
  int w = int(part.x1 - part.x0), h = int(part.y1 - part.y0);
  // The pixels below come from the saved copy: a read of the small copy,
  // where reading the window would fetch the whole drawing surface.
  cairo_t *saved = gdk_cairo_create(GDK_DRAWABLE(imgCaret));
  cairo_surface_t *img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t *rd = cairo_create(img);
  cairo_set_operator(rd, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(rd, cairo_get_target(saved), double(imgCaretAt.x - part.x0),
                           double(imgCaretAt.y - part.y0));
  cairo_paint(rd);
  cairo_destroy(rd);
  cairo_destroy(saved);
  cairo_surface_flush(img);
  cairo_surface_t *caret = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(caret) == CAIRO_STATUS_SUCCESS) {
    const unsigned char *data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    unsigned char *out = cairo_image_surface_get_data(caret);
    int out_stride = cairo_image_surface_get_stride(caret);
    auto invert = [](int c) {
      double v = 1.0 - 256.0 * c / col_maxval;
      v = std::clamp(v, 0.0, 1.0);
      return saturate_int(v * col_maxval);
    };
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
    cairo_t *cr = gdk_cairo_create(win);
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
      cairo_set_source_surface(cr, caret, double(part.x0), double(part.y0));
      cairo_rectangle(cr, double(part.x0), double(part.y0), w, h);
      cairo_fill(cr);
      painted = part;
    }
    cairo_destroy(cr);
  }
  cairo_surface_destroy(caret);
  cairo_surface_destroy(img);
}

// Brings the window in line with the caret's state: its inverted pixels are
// on the window exactly while it is shown, the window has the focus and the
// blink phase is visible. Nothing while a pass or the start-up context is
// active; the end of the pass settles the caret.
void caret_update() {
  if (ctxCairo || !drawing_area || !drawing_area->window || __quitting) return;
  GdkWindow *win = drawing_area->window;
  settle_due = false;
  take_off(win);
  // A pass that drew over the saved rectangle made the copy out of date.
  if (repainted) {
    GdkRectangle r{imgCaretAt.x, imgCaretAt.y, imgCaretAt.w, imgCaretAt.h};
    if (imgCaret && gdk_region_rect_in(repainted, &r) != GDK_OVERLAP_RECTANGLE_OUT) release_saved();
    gdk_region_destroy(repainted);
    repainted = nullptr;
  }
  if (!caret.shown()) return;
  if (imgCaret && !(imgCaretAt == caret.pos)) release_saved();
  if (!imgCaret && visible_part(win).empty()) return;  // nothing of it can be seen
  if (!imgCaret) {
    imgCaret = screencopy(caret.pos.x, caret.pos.y, caret.pos.w, caret.pos.h);
    imgCaretAt = caret.pos;
  }
  paint_inverted(win);
}

gboolean settle_from_idle(gpointer) {
  settle_source = 0;
  if (settle_due) caret_update();
  return FALSE;
}

gboolean caret_blink(gpointer) {
  caret.on = !caret.on;
  caret_update();
  blink_source = g_timeout_add(guint(blink.phase_ms(caret.on)), caret_blink, nullptr);
  return FALSE;  // one-shot: the next phase has its own timer
}

}  // namespace

void caret_set(int mode, int shape, int x, int y, int ch) {
  int w = caret.pos.w, h = caret.pos.h;
  if (ch != 0) {
    // Measured only on an active context; otherwise the size stays.
    char one[2] = {static_cast<char>(ch & 0xff), 0};
    if (fwplat && fwplat->lenpixels) fwplat->lenpixels(&w, &h, "%s", one);
  } else {
    w = fontwdt();
    h = fonthgt();
  }
  caret.set(mode, shape, x, y, w, h);
  // Outside a pass the window changes at once; inside one the end of the
  // pass settles the caret.
  caret_update();
}

void caret_after_pass(const GdkRegion *area) {
  if (area) {
    if (!repainted) repainted = gdk_region_new();
    gdk_region_union(repainted, area);
  }
  caret.on = 1;
  settle_due = true;
  // When this pass drew all that the caret touches (a full pass, typically),
  // the clean picture is at hand in the pass itself: settle now, so that the
  // caret reaches the window with the picture.
  GdkWindow *win = drawing_area ? drawing_area->window : nullptr;
  if (win && covers(area, painted) && covers(area, inside_window(win, false))) {
    caret_update();
    return;
  }
  // Otherwise once the pass's pixels are on the window, when the expose
  // handling has returned.
  if (!settle_source) settle_source = g_idle_add_full(G_PRIORITY_HIGH, settle_from_idle, nullptr, nullptr);
}

void caret_settle() {
  if (settle_due) caret_update();
}

void caret_start_blink(int period_ms) {
  blink = plat::CaretBlink(period_ms);
  if (blink_source) g_source_remove(blink_source);
  blink_source = g_timeout_add(guint(blink.first_ms()), caret_blink, nullptr);
}

void caret_shutdown() {
  release_saved();
  painted = {};
  if (repainted) gdk_region_destroy(repainted);
  repainted = nullptr;
  if (blink_source) g_source_remove(blink_source);
  if (settle_source) g_source_remove(settle_source);
  blink_source = settle_source = 0;
  settle_due = false;
}

gboolean on_focus_in(GtkWidget *w, GdkEventFocus *, gpointer) {
  if (!w || w != wMain) return FALSE;
  caret.got_focus = caret.show = caret.on = 1;
  if (drawing_area_drawable()) gtk_widget_queue_draw(drawing_area);
  return FALSE;
}

gboolean on_focus_out(GtkWidget *w, GdkEventFocus *, gpointer) {
  if (!w || w != wMain) return FALSE;
  caret.on = 0;
  caret_update();
  caret.got_focus = caret.show = 0;
  return FALSE;
}

}  // namespace gtkplat
