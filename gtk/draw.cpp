// Drawing on the GTK layer: the expose pass, the primitives (drawn only on
// an active context), repaint requests, resizes, screen copies, size
// queries, window title, mouse cursors and the theme colours (the icon is
// in icon.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "chrome.h"
#include "clip.h"
#include "gtk_core.h"
#include "icon.h"
#include "platform.h"
#include "saturate.h"

namespace gtkplat {

float __pixel_size = 1.0f;
float __line_factor = 1.0f;

namespace {

int cursor_type = CURSOR_ARROW;
GdkCursor *cursor_text = nullptr;
GdkCursor *cursor_wait = nullptr;
// Copies handed out by screencopy and not yet deleted; anything else given
// to screenput or screendelete is ignored.
std::unordered_set<void *> live_copies;

bool drawing() { return ctxCairo && !__quitting; }

// Colours used by the colour rule: channels * intensity / colormax, alpha.
void source_fg(cairo_t *cr) { set_source(cr, colors.fg); }
void source_bg(cairo_t *cr) { set_source(cr, colors.bg); }

}  // namespace

GuardBox guard(cairo_t *cr) {
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  return guard_around(x0, y0, x1, y1);
}

namespace {

void stroke_width() { cairo_set_line_width(ctxCairo, __pixel_size * __line_factor); }

// Line from a to b, clipped to the guard box; returns how far along the
// line (in user units) the drawn part starts, or -1 when nothing is drawn.
double line_path(Point a, Point b) {
  const Point from = a, to = b;
  double t0 = 0;
  if (!clip_segment(guard(ctxCairo), a, b, &t0)) return -1;
  cairo_new_path(ctxCairo);
  cairo_move_to(ctxCairo, a.x, a.y);
  cairo_rel_line_to(ctxCairo, b.x - a.x, b.y - a.y);
  return t0 > 0 ? t0 * std::hypot(to.x - from.x, to.y - from.y) : 0;
}

// Adds one segment of a clipped polyline to the current path.
void add_segment(ClippedPath &path, Point a, Point b) {
  PathStep s = path.segment(a, b);
  if (!s.draw) return;
  if (s.move) cairo_move_to(ctxCairo, s.from.x, s.from.y);
  cairo_line_to(ctxCairo, s.to.x, s.to.y);
}

GdkWindow *root_window() {
  GtkWidget *w = wMain ? wMain : drawing_area;
  if (w) return gtk_widget_get_root_window(w);
  return gdk_get_default_root_window();
}

plat::ColorRecord from_gdk(const GdkColor &c) { return {c.red, c.green, c.blue, 0}; }

void style_of_popup(const char *name, plat::ColorRecord *fg, plat::ColorRecord *bg) {
  GtkWidget *w = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_widget_set_name(w, name);
  gtk_widget_ensure_style(w);
  GtkStyle *st = gtk_widget_get_style(w);
  if (st) {
    *fg = from_gdk(st->fg[GTK_STATE_NORMAL]);
    *bg = from_gdk(st->bg[GTK_STATE_NORMAL]);
  }
  gtk_widget_destroy(w);
}

}  // namespace

void set_source(cairo_t *cr, const plat::ColorRecord &c) {
  plat::DrawColor d = colors.draw_color(c);
  cairo_set_source_rgba(cr, d.r, d.g, d.b, d.a);
}

void set_sys_color(int fg, int bg) { colors.set_sys_color(fg, bg); }

void line(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  stroke_width();
  if (line_path({double(x1), double(y1)}, {double(x2), double(y2)}) < 0) return;
  source_fg(ctxCairo);
  cairo_stroke(ctxCairo);
}

bool drawing_area_drawable() {
  return drawing_area && GTK_IS_WIDGET(drawing_area) && GTK_WIDGET_DRAWABLE(drawing_area) &&
         drawing_area->window;
}

void load_theme_colors() {
  GdkColor white{};
  gdk_color_parse("White", &white);
  col_maxval = white.red;
  colors.colormax = col_maxval;
  if (fwplat) fwplat->colormax = col_maxval;
  if (!drawing_area) return;
  gtk_widget_ensure_style(drawing_area);
  GtkStyle *st = gtk_widget_get_style(drawing_area);
  auto &sys = colors.system;
  if (st) {
    sys[SYSCOLOR_WINDOW_TEXT] = from_gdk(st->fg[GTK_STATE_NORMAL]);
    sys[SYSCOLOR_WINDOW] = from_gdk(st->base[GTK_STATE_NORMAL]);
    sys[SYSCOLOR_HIGHLIGHT_TEXT] = from_gdk(st->fg[GTK_STATE_SELECTED]);
    sys[SYSCOLOR_HIGHLIGHT] = from_gdk(st->base[GTK_STATE_SELECTED]);
  }
  style_of_popup("gtk-tooltip", &sys[SYSCOLOR_INFO_TEXT], &sys[SYSCOLOR_INFO]);
  style_of_popup("gtk-button", &sys[SYSCOLOR_BUTTON_TEXT], &sys[SYSCOLOR_BUTTON_FACE]);
}

gboolean on_draw(GtkWidget *, GdkEventExpose *ev, gpointer) {
  plat_services *t = fwplat;
  // The start-up context only serves fonts: an expose dispatched from
  // ongui_begin (through doevents) is a pass like any other.
  cairo_t *parked = ctxCairo && ctxCairo == startup_context ? ctxCairo : nullptr;
  if (parked) ctxCairo = nullptr;
  // A pass or a caret update is running (a nested expose): only reset.
  if (t && !ctxCairo && !__quitting && drawing_area_drawable() && ev) {
    ctxCairo = gdk_cairo_create(drawing_area->window);
    if (cairo_status(ctxCairo) != CAIRO_STATUS_SUCCESS) {
      cairo_destroy(ctxCairo);
      ctxCairo = nullptr;
    }
    if (ctxCairo) {
      // The pass draws into the exposed area only, double-buffered or not.
      if (ev->region) {
        gdk_cairo_region(ctxCairo, ev->region);
        cairo_clip(ctxCairo);
      }
      cairo_set_antialias(ctxCairo, CAIRO_ANTIALIAS_SUBPIXEL);
      font_apply();
      const GdkRectangle &a = ev->area;
      int rect[4] = {a.x, a.y, a.x + a.width, a.y + a.height};
      onredraw(t, rect);
      if (ctxCairo) cairo_destroy(ctxCairo);
      ctxCairo = nullptr;
      // The toolbar and panes follow their records once the pass is over.
      chrome_after_pass();
    }
    ctxCairo = nullptr;
    GdkRegion *area = ev->region ? nullptr : gdk_region_rectangle(&ev->area);
    caret_after_pass(ev->region ? ev->region : area);
    if (area) gdk_region_destroy(area);
  }
  if (parked) {
    ctxCairo = parked;
    font_apply();  // the pass may have chosen another font
  }
  if (t) t->event = 0;
  return TRUE;
}

gboolean on_configure(GtkWidget *w, GdkEventConfigure *ev, gpointer) {
  if (!ev || !drawing_area || w != drawing_area) return FALSE;
  if (fwplat) fwplat->event = EV_RESIZE;
  int width = drawing_area->allocation.width, height = drawing_area->allocation.height;
  if (widgets.vscroll && widgets.vadjust) {
    GtkAdjustment *adj = widgets.vadjust;
    adj->upper = height;
    adj->step_increment = 0.5;
    adj->page_increment = height / 100;
    gtk_adjustment_changed(adj);
  }
  if (widgets.hscroll && widgets.hadjust) {
    GtkAdjustment *adj = widgets.hadjust;
    adj->upper = width;
    adj->step_increment = 0.5;
    adj->page_increment = width / 100;
    gtk_adjustment_changed(adj);
  }
  load_theme_colors();
  return FALSE;
}

void on_state_changed(GtkWidget *, GtkStateType, gpointer) {
  load_theme_colors();
  if (drawing_area_drawable()) gtk_widget_queue_draw(drawing_area);
}

void create_cursors() {
  GdkDisplay *d = wMain ? gtk_widget_get_display(wMain) : gdk_display_get_default();
  if (!d) return;
  cursor_text = gdk_cursor_new_for_display(d, GDK_XTERM);
  cursor_wait = gdk_cursor_new_for_display(d, GDK_WATCH);
  cursor_type = CURSOR_ARROW;
}

void release_cursors() {
  if (cursor_text) gdk_cursor_unref(cursor_text);
  if (cursor_wait) gdk_cursor_unref(cursor_wait);
  cursor_text = cursor_wait = nullptr;
  for (void *c : live_copies) g_object_unref(G_OBJECT(c));
  live_copies.clear();
}

namespace {

// X holds drawables of at most 32767 pixels a side; larger requests would
// only come back as X errors.
constexpr int kMaxDrawableSide = 32767;

// Copies the window's pixels at (x, y) into `pix`; what lies outside the
// window comes out black.
bool copy_from_window(GdkWindow *win, GdkPixmap *pix, int x, int y, int w, int h) {
  // Read through the window's cairo surface, which inside an expose pass is
  // the pass's back buffer, so the copy holds what the pass has drawn.
  cairo_t *src = gdk_cairo_create(win);
  cairo_t *dst = gdk_cairo_create(pix);
  bool ok = cairo_status(src) == CAIRO_STATUS_SUCCESS && cairo_status(dst) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_set_operator(dst, CAIRO_OPERATOR_SOURCE);
    // Only a copy that meets the window has an offset that cairo can take
    // (it is then within a pixmap's size of the window).
    if (window_part(win, x, y, w, h).empty())
      cairo_set_source_rgba(dst, 0, 0, 0, 0);
    else
      cairo_set_source_surface(dst, cairo_get_target(src), -double(x), -double(y));
    cairo_paint(dst);
  }
  cairo_destroy(dst);
  cairo_destroy(src);
  return ok;
}

}  // namespace

void clrscr() {
  if (!drawing()) return;
  source_bg(ctxCairo);
  cairo_paint(ctxCairo);
}

void putpixel(int x, int y) {
  if (!drawing() || !guard(ctxCairo).contains({double(x), double(y)})) return;
  cairo_new_path(ctxCairo);
  cairo_rectangle(ctxCairo, x, y, __pixel_size, __pixel_size);
  source_fg(ctxCairo);
  cairo_fill(ctxCairo);
}

void dashline(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  stroke_width();
  double skipped = line_path({double(x1), double(y1)}, {double(x2), double(y2)});
  if (skipped < 0) return;
  // Keep the dash phase of the unclipped line.
  static const double dashes[4] = {10, 10, 10, 10};
  cairo_set_dash(ctxCairo, dashes, 4, std::fmod(-10 + skipped, 40.0));
  source_fg(ctxCairo);
  cairo_stroke(ctxCairo);
  cairo_set_dash(ctxCairo, nullptr, 0, 0);
}

void rectangle(int filled, int x, int y, int w, int h) {
  if (!drawing()) return;
  plat::Box b;
  if (!clamp_rect(guard(ctxCairo), x, y, w, h, &b)) return;
  cairo_new_path(ctxCairo);
  cairo_rectangle(ctxCairo, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  if (filled) {
    source_bg(ctxCairo);
    cairo_fill(ctxCairo);
  } else {
    source_fg(ctxCairo);
    cairo_stroke(ctxCairo);
  }
}

// Circles are outlines whatever the first argument says. A radius that is
// not positive traces no arc (as cairo's own arc of it): nothing is drawn.
void circle(int, int cx, int cy, int r) {
  if (!drawing() || r <= 0) return;
  GuardBox g = guard(ctxCairo);
  double rr = r;
  cairo_new_path(ctxCairo);
  if (cx - rr >= g.x0 && cx + rr <= g.x1 && cy - rr >= g.y0 && cy + rr <= g.y1) {
    cairo_arc_negative(ctxCairo, cx, cy, rr, 2 * M_PI, 0);
  } else {
    // Too large for cairo: trace the part of the outline that can be seen.
    bool closed = false;
    std::vector<Point> pts = circle_points(g, cx, cy, rr, &closed);
    ClippedPath path(g);
    for (size_t i = 1; i < pts.size(); ++i) add_segment(path, pts[i - 1], pts[i]);
    (void)closed;  // the traced ring ends where it starts; no extra edge
  }
  source_fg(ctxCairo);
  cairo_stroke(ctxCairo);
}

void polygon(int filled, int n, const double *xs, const double *ys) {
  if (!drawing() || n <= 0 || !xs || !ys) return;
  std::vector<Point> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[size_t(i)] = {xs[i], ys[i]};
  for (const Point &p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  pts = clip_polygon(guard(ctxCairo), pts);
  if (pts.empty()) return;
  cairo_new_path(ctxCairo);
  cairo_move_to(ctxCairo, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(ctxCairo, pts[i].x, pts[i].y);
  cairo_close_path(ctxCairo);
  source_fg(ctxCairo);
  if (filled)
    cairo_fill(ctxCairo);
  else
    cairo_stroke(ctxCairo);
}

void linepath(int n, const double *xs, const double *ys) {
  if (!drawing() || n < 2 || !xs || !ys) return;
  stroke_width();
  GuardBox g = guard(ctxCairo);
  cairo_new_path(ctxCairo);
  ClippedPath path(g);
  for (int i = 1; i < n; ++i) {
    Point a{xs[i - 1], ys[i - 1]}, b{xs[i], ys[i]};
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
      path.lift();
      continue;
    }
    add_segment(path, a, b);
  }
  source_fg(ctxCairo);
  cairo_stroke(ctxCairo);
}

int redraw(const int *rect) {
  if (!drawing_area_drawable()) return 0;
  if (!rect) {
    gtk_widget_queue_draw(drawing_area);
    return 1;
  }
  // The part inside the drawing area, in 64 bits: corners anywhere in the
  // int range (a right edge at INT_MAX, a left edge below 0) must neither
  // overflow nor lose the repaint.
  std::int64_t left = std::max<std::int64_t>(rect[0], 0), top = std::max<std::int64_t>(rect[1], 0);
  std::int64_t right = std::min<std::int64_t>(rect[2], drawing_area->allocation.width);
  std::int64_t bottom = std::min<std::int64_t>(rect[3], drawing_area->allocation.height);
  if (right <= left || bottom <= top) return 1;  // nothing of it is on the window
  GdkRectangle area{int(left), int(top), int(right - left), int(bottom - top)};
  // Repaint now: the expose pass runs before this returns.
  gdk_window_invalidate_rect(drawing_area->window, &area, FALSE);
  gdk_window_process_updates(drawing_area->window, FALSE);
  caret_settle();  // the caret too, now that the pass is on the window
  return 1;
}

int maxx() { return drawing_area ? drawing_area->allocation.width : 0; }
int maxy() { return drawing_area ? drawing_area->allocation.height : 0; }

int resolutionx() {
  gint w = 0, h = 0;
  if (GdkWindow *root = root_window()) gdk_drawable_get_size(root, &w, &h);
  return w;
}

int resolutiony() {
  gint w = 0, h = 0;
  if (GdkWindow *root = root_window()) gdk_drawable_get_size(root, &w, &h);
  return h;
}

void set_title(const char *text) {
  if (!wMain) return;
  gtk_window_set_title(GTK_WINDOW(wMain), text ? to_utf8(text).c_str() : "GtkApp");
}

void set_mouse_cursor(int type) {
  cursor_type = type;
  GdkCursor *c = nullptr;
  if (type == CURSOR_TEXT) c = cursor_text;
  if (type == CURSOR_WAIT) c = cursor_wait;
  if (drawing_area && drawing_area->window) gdk_window_set_cursor(drawing_area->window, c);
}

int get_mouse_cursor() { return cursor_type; }

WindowSpan window_part(GdkWindow *win, int x, int y, int w, int h) {
  gint ww = 0, wh = 0;
  gdk_drawable_get_size(win, &ww, &wh);
  return {std::max<long long>(x, 0), std::max<long long>(y, 0), std::min<long long>(0LL + x + w, ww),
          std::min<long long>(0LL + y + h, wh)};
}

void *screencopy(int x, int y, int w, int h) {
  if (__quitting || !drawing_area || !drawing_area->window || w <= 0 || h <= 0) return nullptr;
  if (w > kMaxDrawableSide || h > kMaxDrawableSide) return nullptr;
  GdkWindow *win = drawing_area->window;
  // The server may still refuse the pixmap (BadAlloc when it cannot find
  // the memory). Its answer comes asynchronously, and GTK 2 does not wait
  // for it when a trap is popped: the flush (a sync) brings it in first.
  gdk_error_trap_push();
  GdkPixmap *pix = gdk_pixmap_new(win, w, h, -1);
  bool ok = pix && copy_from_window(win, pix, x, y, w, h);
  gdk_flush();
  if (gdk_error_trap_pop() != 0) ok = false;
  if (!ok) {
    if (pix) {
      gdk_error_trap_push();  // the pixmap may not exist on the server
      g_object_unref(pix);
      gdk_flush();
      gdk_error_trap_pop();
    }
    return nullptr;
  }
  live_copies.insert(pix);
  return pix;
}

void screenput(void *copy, int x, int y, int sx, int sy, int w, int h) {
  if (__quitting || !copy || !live_copies.count(copy) || !drawing_area || !drawing_area->window) return;
  GdkPixmap *pix = static_cast<GdkPixmap *>(copy);
  gint pw = 0, ph = 0;
  gdk_drawable_get_size(pix, &pw, &ph);
  if (sx < 0 || sy < 0 || sx >= pw || sy >= ph) return;
  // Only the part of the copy that exists: nothing beyond its edges.
  w = std::min(w, pw - sx);
  h = std::min(h, ph - sy);
  if (w <= 0 || h <= 0) return;
  // Only the part that lands in the window reaches cairo.
  WindowSpan part = window_part(drawing_area->window, x, y, w, h);
  if (part.empty()) return;
  cairo_t *cr = gdk_cairo_create(drawing_area->window);
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    gdk_cairo_set_source_pixmap(cr, pix, double(x) - sx, double(y) - sy);
    cairo_rectangle(cr, double(part.x0), double(part.y0), double(part.x1 - part.x0),
                    double(part.y1 - part.y0));
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}

int screendelete(void *copy) {
  if (copy && live_copies.erase(copy)) g_object_unref(G_OBJECT(copy));
  return 0;
}

}  // namespace gtkplat
