// Back-buffer drawing of the minimal layer: every slot draws with GDK into a
// pixmap the size of the drawing area, at any time; the expose handler has
// the application redraw it and copies the exposed part to the window.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lite_state.h"

namespace liteplat {

bool fits_x_protocol(int x, int y) {
  return x >= -X_COORD_LIMIT && x <= X_COORD_LIMIT && y >= -X_COORD_LIMIT && y <= X_COORD_LIMIT;
}

// Liang-Barsky against the square of X_COORD_LIMIT; the new end points are
// the true line's points rounded, so what shows stays within a pixel of it.
bool clip_to_x_protocol(int &x1, int &y1, int &x2, int &y2) {
  if (fits_x_protocol(x1, y1) && fits_x_protocol(x2, y2)) return true;
  const double lim = X_COORD_LIMIT;
  double ax = x1, ay = y1, dx = double(x2) - ax, dy = double(y2) - ay;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax + lim, lim - ax, ay + lim, lim - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  auto snap = [&](double v) { return int(std::clamp(std::nearbyint(v), -lim, lim)); };
  x1 = snap(ax + t0 * dx), y1 = snap(ay + t0 * dy);
  x2 = snap(ax + t1 * dx), y2 = snap(ay + t1 * dy);
  return true;
}

GdkPixmap *pixmap = nullptr;
int __is_drawing = 0;
GdkColor colf{}, colb{};

namespace {

GdkGC *black_gc() { return is_widget(drawing_area) ? drawing_area->style->black_gc : nullptr; }
GdkGC *white_gc() { return is_widget(drawing_area) ? drawing_area->style->white_gc : nullptr; }

GdkColor gdk_color(int r, int g, int b) {
  auto channel = [](int v) { return guint16(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v); };
  GdkColor c{};
  c.red = channel(r);
  c.green = channel(g);
  c.blue = channel(b);
  return c;
}

// A block of w x h pixels from (sx, sy) of one drawable to (dx, dy) of
// another.
struct BlockCopy {
  std::int64_t sx, sy, dx, dy, w, h;
};

// Cuts the block to what lies inside both drawables, so that every
// coordinate fits the 16 bits X carries them in (farther ones would wrap
// and copy from or to the wrong place); false when nothing is left.
bool clip_block(BlockCopy &b, GdkDrawable *src, GdkDrawable *dst) {
  gint sw = 0, sh = 0, dw = 0, dh = 0;
  gdk_drawable_get_size(src, &sw, &sh);
  gdk_drawable_get_size(dst, &dw, &dh);
  auto axis = [](std::int64_t &s, std::int64_t &d, std::int64_t &len, std::int64_t slim, std::int64_t dlim) {
    std::int64_t cut = std::max({std::int64_t(0), -s, -d});
    s += cut, d += cut, len -= cut;
    len = std::min({len, slim - s, dlim - d});
    return len > 0;
  };
  return axis(b.sx, b.dx, b.w, sw, dw) && axis(b.sy, b.dy, b.h, sh, dh);
}

void theme_color(sys_color &out, const GdkColor &c) {
  out.red = c.red;
  out.green = c.green;
  out.blue = c.blue;
}

gboolean on_configure(GtkWidget *widget, GdkEventConfigure *, gpointer) {
  if (widget != drawing_area || !widget->window) return TRUE;
  GdkVisual *visual = gtk_widget_get_visual(widget);
  if (!visual) return TRUE;
  if (pixmap) g_object_unref(pixmap);
  pixmap = gdk_pixmap_new(widget->window, widget->allocation.width, widget->allocation.height, visual->depth);
  return TRUE;
}

gboolean on_draw(GtkWidget *widget, GdkEventExpose *event, gpointer) {
  if (widget != drawing_area || !event || __is_drawing) return TRUE;
  __is_drawing = 1;
  sys_services *r = fwplat;
  if (pixmap && r) {
    GtkStyle *style = is_widget(wMain) ? wMain->style : widget->style;
    GtkStateType state = GtkStateType(GTK_WIDGET_STATE(widget));
    theme_color(r->col_text, style->fg[state]);
    theme_color(r->col_back, style->base[state]);
    theme_color(r->col_select_back, style->base[GTK_STATE_SELECTED]);
    theme_color(r->col_select_text, style->fg[GTK_STATE_SELECTED]);
    text_new_layout();
    if (layout) {
      if (r->onredraw) r->onredraw(r);
      // The redraw may have closed the window from a nested dispatch.
      if (is_widget(drawing_area) && drawing_area->window) {
        const GdkRectangle &area = event->area;
        gdk_draw_drawable(drawing_area->window, white_gc(), pixmap, area.x, area.y, area.x, area.y,
                          area.width, area.height);
        if (!__caret_is_updating) __caret_update();
      }
    }
  }
  __is_drawing = 0;
  return TRUE;
}

}  // namespace

void set_fcolor(int r, int g, int b) {
  colf = gdk_color(r, g, b);
  if (GdkGC *gc = black_gc()) gdk_gc_set_rgb_fg_color(gc, &colf);
}

void set_bcolor(int r, int g, int b) {
  colb = gdk_color(r, g, b);
  if (GdkGC *gc = white_gc()) gdk_gc_set_rgb_bg_color(gc, &colb);
}

void clrscr() {
  GdkGC *gc = white_gc();
  if (!pixmap || !gc) return;
  gint w = 0, h = 0;
  gdk_drawable_get_size(pixmap, &w, &h);
  gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, w, h);
}

void putpixel(int x, int y) {
  GdkGC *gc = black_gc();
  if (pixmap && gc && fits_x_protocol(x, y)) gdk_draw_point(pixmap, gc, x, y);
}

void line(int x1, int y1, int x2, int y2) {
  GdkGC *gc = black_gc();
  if (pixmap && gc && clip_to_x_protocol(x1, y1, x2, y2)) gdk_draw_line(pixmap, gc, x1, y1, x2, y2);
}

void dashline(int x1, int y1, int x2, int y2) {
  GdkGC *gc = black_gc();
  if (!pixmap || !gc || !clip_to_x_protocol(x1, y1, x2, y2)) return;
  gdk_gc_set_line_attributes(gc, 1, GDK_LINE_ON_OFF_DASH, GDK_CAP_NOT_LAST, GDK_JOIN_BEVEL);
  gdk_draw_line(pixmap, gc, x1, y1, x2, y2);
  gdk_gc_set_line_attributes(gc, 1, GDK_LINE_SOLID, GDK_CAP_NOT_LAST, GDK_JOIN_BEVEL);
}

void *screencopy(int x, int y, int w, int h) {
  if (!is_widget(drawing_area) || !pixmap || w <= 0 || h <= 0) return nullptr;
  // The X server refuses pixmaps wider or taller than this (and the
  // protocol cannot carry 65536 and more); one it cannot find the memory
  // for fails later, asynchronously. Either would end the program through
  // the toolkit's X error handler, so sizes are checked first and the
  // request runs under an error trap.
  if (w > X_PIXMAP_LIMIT || h > X_PIXMAP_LIMIT) return nullptr;
  gdk_error_trap_push();
  GdkPixmap *copy = gdk_pixmap_new(pixmap, w, h, -1);
  gdk_flush();
  if (gdk_error_trap_pop() != 0) {
    if (copy) {
      gdk_error_trap_push();
      g_object_unref(copy);  // frees an id the server never made
      gdk_flush();
      gdk_error_trap_pop();
    }
    return nullptr;
  }
  if (!copy) return nullptr;
  BlockCopy b{x, y, 0, 0, w, h};
  if (clip_block(b, pixmap, copy))
    gdk_draw_drawable(copy, white_gc(), pixmap, int(b.sx), int(b.sy), int(b.dx), int(b.dy), int(b.w),
                      int(b.h));
  return copy;
}

void screenput(void *image, int x, int y, int sx, int sy, int w, int h) {
  if (!image || !is_widget(drawing_area) || !pixmap || !GDK_IS_DRAWABLE(image)) return;
  BlockCopy b{sx, sy, x, y, w, h};
  if (clip_block(b, GDK_DRAWABLE(image), pixmap))
    gdk_draw_drawable(pixmap, white_gc(), GDK_DRAWABLE(image), int(b.sx), int(b.sy), int(b.dx), int(b.dy),
                      int(b.w), int(b.h));
}

void screendelete(void *image) {
  if (image) g_object_unref(image);
}

void draw_connect() {
  g_signal_connect(drawing_area, "expose_event", G_CALLBACK(on_draw), nullptr);
  g_signal_connect(drawing_area, "configure_event", G_CALLBACK(on_configure), nullptr);
}

void draw_release() {
  if (pixmap) g_object_unref(pixmap);
  pixmap = nullptr;
}

}  // namespace liteplat
