// Drawing on the web layer: the primitives (drawn only inside a pass), the
// batching of lines into one canvas stroke, repaint requests, screen copies,
// size queries, the page's title, icon and mouse cursor, and the colours.
// Geometry is clipped to a guard box around the view first, so that far-off
// or non-finite coordinates never reach the canvas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "clip.h"
#include "js_canvas.h"
#include "latin1_text.h"
#include "platform.h"
#include "small_map.h"
#include "web_core.h"

namespace webplat {

float __line_factor = 1.0f;

namespace {

using plat::GuardBox;
using plat::Point;

int cursor_type = CURSOR_ARROW;
bool repaint_wanted = false;

// Copies handed out by screencopy and not yet deleted, with their size in
// CSS pixels; anything else given to screenput or screendelete is ignored.
struct CopySize {
  int w = 0, h = 0;
};
SmallMap<int, CopySize> live_copies;

// The canvas takes no more than this a side; larger copies fail at once.
constexpr int kMaxCopySide = 32767;

bool drawing() { return __is_drawing && !__quitting; }

uint32_t fg_rgba() { return pack_color(colors.foreground()); }
uint32_t bg_rgba() { return pack_color(colors.background()); }

GuardBox view_guard() { return plat::guard_around(0, 0, maxx(), maxy()); }

double line_width() { return double(__line_factor); }

// Lines of an odd width drawn through pixel centres cover whole pixels; at
// integer coordinates they would straddle two rows at half intensity.
double pixel_offset(double width) { return std::fmod(width, 2.0) == 1.0 ? 0.5 : 0.0; }

// Lines collected for one stroke: subpaths as a count and that many points,
// all in one pen (colour, width, dashes).
struct LineBatch {
  std::vector<double> buf;
  size_t count_at = 0;
  bool pen_down = false;  // the last subpath ends at (x, y) and may go on
  double x = 0, y = 0;
  uint32_t rgba = 0;
  double width = 1;
  bool dashed = false;
  double dash_offset = 0;
};
LineBatch batch;

void use_pen(uint32_t rgba, double width, bool dashed, double dash_offset) {
  if (!batch.buf.empty() && (batch.rgba != rgba || batch.width != width || batch.dashed != dashed ||
                             batch.dash_offset != dash_offset))
    flush_lines();
  batch.rgba = rgba, batch.width = width, batch.dashed = dashed, batch.dash_offset = dash_offset;
}

void move_to(Point p) {
  double o = pixel_offset(batch.width);
  batch.count_at = batch.buf.size();
  batch.buf.push_back(1.0);
  batch.buf.push_back(p.x + o);
  batch.buf.push_back(p.y + o);
  batch.pen_down = true;
  batch.x = p.x, batch.y = p.y;
}

void line_to(Point p) {
  double o = pixel_offset(batch.width);
  batch.buf[batch.count_at] += 1;
  batch.buf.push_back(p.x + o);
  batch.buf.push_back(p.y + o);
  batch.x = p.x, batch.y = p.y;
}

// Adds one segment of a clipped polyline to the batch; a batch sent to the
// canvas in between (another pen) starts a new subpath.
void add_segment(plat::ClippedPath &path, Point a, Point b) {
  plat::PathStep s = path.segment(a, b);
  if (!s.draw) return;
  if (s.move || !batch.pen_down) move_to(s.from);
  line_to(s.to);
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void clrscr() {
  if (!drawing()) return;
  flush_lines();
  orb_js_fill_rect(0, 0, maxx(), maxy(), bg_rgba());
}

void putpixel(int x, int y) {
  if (!drawing() || x < 0 || y < 0 || x >= maxx() || y >= maxy()) return;
  flush_lines();
  orb_js_fill_rect(x, y, 1, 1, fg_rgba());
}

void dashline(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  Point a{double(x1), double(y1)}, b{double(x2), double(y2)};
  double t0 = 0;
  if (!plat::clip_segment(view_guard(), a, b, &t0)) return;
  // The dash phase of the unclipped line: a gap of 10 first, then 10 on.
  double skipped = t0 > 0 ? t0 * std::hypot(double(x2) - x1, double(y2) - y1) : 0;
  // Each dashed line is a stroke of its own, so that every one starts its
  // pattern at its own phase.
  flush_lines();
  use_pen(fg_rgba(), line_width(), true, std::fmod(-10 + skipped, 40.0));
  move_to(a);
  line_to(b);
  flush_lines();
}

namespace {

void closed_outline(const std::vector<Point> &pts) {
  if (pts.size() < 2) return;
  use_pen(fg_rgba(), line_width(), false, 0);
  move_to(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) line_to(pts[i]);
  // Back to the start and once more along the first edge, so that the
  // starting corner is joined like the others.
  line_to(pts[0]);
  line_to(pts[1]);
  batch.pen_down = false;
}

}  // namespace

void rectangle(int filled, int x, int y, int w, int h) {
  if (!drawing()) return;
  plat::Box b;
  if (!plat::clamp_rect(view_guard(), x, y, w, h, &b)) return;
  if (filled) {
    flush_lines();
    orb_js_fill_rect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, bg_rgba());
  } else {
    closed_outline({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}});
  }
}

// Circles are outlines whatever the first argument says; a radius that is
// not positive draws nothing.
void circle(int, int cx, int cy, int r) {
  if (!drawing() || r <= 0) return;
  GuardBox g = view_guard();
  double rr = r;
  if (cx - rr >= g.x0 && cx + rr <= g.x1 && cy - rr >= g.y0 && cy + rr <= g.y1) {
    flush_lines();
    double o = pixel_offset(line_width());
    orb_js_stroke_circle(cx + o, cy + o, rr, fg_rgba(), line_width());
    return;
  }
  // Too large for the canvas: the part of the outline that can be seen.
  bool closed = false;
  std::vector<Point> pts = plat::circle_points(g, cx, cy, rr, &closed);
  use_pen(fg_rgba(), line_width(), false, 0);
  plat::ClippedPath path(g);
  for (size_t i = 1; i < pts.size(); ++i) add_segment(path, pts[i - 1], pts[i]);
  batch.pen_down = false;
}

void polygon(int filled, int n, const double *xs, const double *ys) {
  if (!drawing() || n <= 0 || !xs || !ys) return;
  std::vector<Point> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[size_t(i)] = {xs[i], ys[i]};
  for (const Point &p : pts)
    if (!finite(p)) return;
  pts = plat::clip_polygon(view_guard(), pts);
  if (pts.empty()) return;
  if (!filled) {
    closed_outline(pts);
    return;
  }
  flush_lines();
  std::vector<double> flat;
  flat.reserve(pts.size() * 2);
  for (const Point &p : pts) {
    flat.push_back(p.x);
    flat.push_back(p.y);
  }
  orb_js_fill_path(flat.data(), int(pts.size()), fg_rgba());
}

namespace {

bool inside(const GuardBox &g, int n, const double *xs, const double *ys) {
  for (int i = 0; i < n; ++i)
    if (!g.contains({xs[i], ys[i]})) return false;  // also false for NaN
  return true;
}

}  // namespace

// Consecutive polylines of one pen (the wave traces) share one stroke.
void linepath(int n, const double *xs, const double *ys) {
  if (!drawing() || n < 2 || !xs || !ys) return;
  use_pen(fg_rgba(), line_width(), false, 0);
  GuardBox g = view_guard();
  if (inside(g, n, xs, ys)) {
    // The usual case, a trace in view: one subpath as it stands, with no
    // clipping segment by segment.
    batch.buf.reserve(batch.buf.size() + 2 * size_t(n) + 1);
    move_to({xs[0], ys[0]});
    for (int i = 1; i < n; ++i) line_to({xs[i], ys[i]});
    batch.pen_down = false;
    return;
  }
  plat::ClippedPath path(g);
  for (int i = 1; i < n; ++i) {
    Point a{xs[i - 1], ys[i - 1]}, b{xs[i], ys[i]};
    if (!finite(a) || !finite(b)) {
      path.lift();
      continue;
    }
    add_segment(path, a, b);
  }
  batch.pen_down = false;
}

int resolutionx() { return orb_js_screen_width(); }
int resolutiony() { return orb_js_screen_height(); }

void set_title(const char *text) {
  if (!text) return;
  orb_js_set_title(plat::utf8_or_latin1(text, std::strlen(text)).c_str());
}

int set_icon(const char *path) {
  if (!path || !*path) return 0;
  orb_js_set_icon(plat::utf8_or_latin1(path, std::strlen(path)).c_str());
  return 1;
}

void set_mouse_cursor(int type) {
  cursor_type = type;
  orb_js_set_cursor(type == CURSOR_TEXT ? "text" : type == CURSOR_WAIT ? "wait" : "default");
}

int get_mouse_cursor() { return cursor_type; }

namespace {

// The part of (x, y, w, h) inside the view, as {x0, y0, x1, y1}.
struct Span {
  long long x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Span view_part(int x, int y, int w, int h) {
  return {std::max<long long>(x, 0), std::max<long long>(y, 0), std::min<long long>(0LL + x + w, maxx()),
          std::min<long long>(0LL + y + h, maxy())};
}

}  // namespace

void *screencopy(int x, int y, int w, int h) {
  if (__quitting || w <= 0 || h <= 0 || w > kMaxCopySide || h > kMaxCopySide) return nullptr;
  flush_lines();  // the copy holds what the pass has drawn so far
  int id = orb_js_copy(x, y, w, h);
  if (id <= 0) return nullptr;
  *live_copies.try_emplace(id).first = {w, h};
  return reinterpret_cast<void *>(intptr_t(id));
}

void screenput(void *copy, int x, int y, int sx, int sy, int w, int h) {
  if (__quitting || !copy) return;
  int id = int(reinterpret_cast<intptr_t>(copy));
  const CopySize *found = live_copies.find(id);
  if (!found) return;
  const CopySize size = *found;
  if (sx < 0 || sy < 0 || sx >= size.w || sy >= size.h) return;
  // Only the part of the copy that exists, and only where it lands in view.
  w = std::min(w, size.w - sx);
  h = std::min(h, size.h - sy);
  if (w <= 0 || h <= 0) return;
  Span part = view_part(x, y, w, h);
  if (part.empty()) return;
  flush_lines();
  orb_js_put(id, double(part.x0), double(part.y0), double(sx + (part.x0 - x)), double(sy + (part.y0 - y)),
             double(part.x1 - part.x0), double(part.y1 - part.y0));
}

int screendelete(void *copy) {
  if (!copy) return 0;
  int id = int(reinterpret_cast<intptr_t>(copy));
  if (!live_copies.find(id)) return 0;
  orb_js_delete_copy(id);
  live_copies.erase(id);
  return 0;
}

uint32_t pack_color(const plat::DrawColor &d) {
  auto channel = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return channel(d.r) << 24 | channel(d.g) << 16 | channel(d.b) << 8 | channel(d.a);
}

void flush_lines() {
  if (batch.buf.empty()) return;
  orb_js_stroke_path(batch.buf.data(), int(batch.buf.size()), batch.rgba, batch.width, batch.dashed ? 1 : 0,
                     batch.dash_offset);
  batch.buf.clear();
  batch.pen_down = false;
}

void line(int x1, int y1, int x2, int y2) {
  if (!drawing()) return;
  Point a{double(x1), double(y1)}, b{double(x2), double(y2)};
  if (!plat::clip_segment(view_guard(), a, b)) return;
  use_pen(fg_rgba(), line_width(), false, 0);
  // Each line a subpath of its own: lines that meet are not joined.
  move_to(a);
  line_to(b);
  batch.pen_down = false;
}

int redraw(const int *) {
  if (__quitting || !fwplat) return 0;
  // Every request, with a rectangle or without, is one repaint of the
  // whole view at the next animation frame.
  repaint_wanted = true;
  orb_js_request_frame();
  return 1;
}

bool take_repaint_request() {
  bool wanted = repaint_wanted;
  repaint_wanted = false;
  return wanted;
}

int maxx() { return orb_js_view_width(); }
int maxy() { return orb_js_view_height(); }

void set_sys_color(int fg, int bg) { colors.set_sys_color(fg, bg); }

// A page has no desktop theme to read: the usual light scheme.
void load_system_colors() {
  colors.colormax = col_maxval;
  auto rec = [](int r, int g, int b) {
    return plat::ColorRecord{r * col_maxval / 255, g * col_maxval / 255, b * col_maxval / 255, 0};
  };
  auto &sys = colors.system;
  sys[SYSCOLOR_WINDOW_TEXT] = rec(0, 0, 0);
  sys[SYSCOLOR_WINDOW] = rec(255, 255, 255);
  sys[SYSCOLOR_HIGHLIGHT_TEXT] = rec(255, 255, 255);
  sys[SYSCOLOR_HIGHLIGHT] = rec(51, 102, 204);
  sys[SYSCOLOR_INFO_TEXT] = rec(0, 0, 0);
  sys[SYSCOLOR_INFO] = rec(255, 255, 225);
  sys[SYSCOLOR_BUTTON_TEXT] = rec(0, 0, 0);
  sys[SYSCOLOR_BUTTON_FACE] = rec(239, 239, 239);
}

void release_copies() {
  for (auto &c : live_copies) orb_js_delete_copy(c.first);
  live_copies.clear();
}

}  // namespace webplat
