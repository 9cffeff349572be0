// The application's drawing adapter on a full layer: colours as fractions,
// one current font, arcs as 15-pixel polylines, the layer's circle, the
// block caret sized by 'P', and timed_call for the periodic repaint.
#include "plat_canvas.h"

#include "geometry.h"
#include "inks.h"
#include "saturate.h"
#include "unitcircle.h"

namespace unitcircle {

plat_services *plat = nullptr;

namespace {

constexpr int ARC_SEGMENT = 15;  // pixels per segment of a full circle

// One periodic call at a time: set while a timed_draw call is scheduled,
// cleared when it returns 0, so a mode switched off and on again before
// the call has noticed finds it still running instead of adding another.
bool periodic_alive = false;

}  // namespace

int timed_draw(void *) {
  if (!plat) {
    periodic_alive = false;
    return 0;
  }
  PlatCanvas c(plat);
  int keep = periodic_tick(c);
  if (!keep) periodic_alive = false;
  return keep;
}

void forget_periodic() { periodic_alive = false; }

// The call scheduled when a mode goes off. The Win32 layer fires a 0 ms
// call at its next tick, GTK schedules none; either way it ends at once, so
// a mode switched on again before that tick keeps exactly the one periodic
// call that is still running.
int timed_stop(void *) { return 0; }

int PlatCanvas::width() { return t_->maxx ? t_->maxx() : 0; }
int PlatCanvas::height() { return t_->maxy ? t_->maxy() : 0; }

void PlatCanvas::cell_size(int &fontw, int &fonth) {
  if (t_->fontwdt) fontw = t_->fontwdt();
  if (t_->fonthgt) fonth = t_->fonthgt();
}

void PlatCanvas::set_color(Ink ink) {
  InkFraction f = ink_fraction(ink);
  if (t_->set_fcolorn) t_->set_fcolorn(f.r, f.g, f.b);
}

void PlatCanvas::set_background(Ink ink) {
  InkFraction f = ink_fraction(ink);
  if (t_->set_bcolorn) t_->set_bcolorn(f.r, f.g, f.b);
}

void PlatCanvas::clear() {
  if (t_->clrscr) t_->clrscr();
}

void PlatCanvas::line(int x1, int y1, int x2, int y2) {
  if (t_->line) t_->line(x1, y1, x2, y2);
}

void PlatCanvas::dashline(int x1, int y1, int x2, int y2) {
  if (t_->dashline) t_->dashline(x1, y1, x2, y2);
}

void PlatCanvas::putpixel(int x, int y) {
  if (t_->putpixel) t_->putpixel(x, y);
}

void PlatCanvas::polyline(int n, const double *xs, const double *ys) {
  if (t_->linepath) t_->linepath(n, xs, ys);
}

void PlatCanvas::circle(int cx, int cy, double r) {
  if (t_->circle) t_->circle(0, cx, cy, saturate_int(r));
}

void PlatCanvas::arc(int cx, int cy, double r, double a0, double a1) {
  drawArc(*this, ARC_SEGMENT, cx, cy, r, a0, a1);
}

namespace {

// A trace collected as polylines: its points, and where each run starts.
struct TracePath {
  Ink ink = Ink::Black;
  std::vector<double> xs, ys;
  std::vector<size_t> runs;
  void clear() { xs.clear(), ys.clear(), runs.clear(); }
};

// Kept between repaints so their storage is reused.
TracePath traces[6];

}  // namespace

// A stroke per segment costs more than the whole rest of a frame once the
// buffers are full, so each trace is drawn as a few polylines: one per run
// of segments that join end to start.
void PlatCanvas::begin_traces() {
  for (TracePath &t : traces) t.clear();
}

void PlatCanvas::trace_segment(int trace, Ink ink, int x1, int y1, int x2, int y2) {
  if (trace < 0 || trace >= 6) return;
  TracePath &t = traces[trace];
  t.ink = ink;
  bool joins = !t.xs.empty() && t.xs.back() == x1 && t.ys.back() == y1;
  if (!joins) {
    t.runs.push_back(t.xs.size());
    t.xs.push_back(x1);
    t.ys.push_back(y1);
  }
  // A segment of no length adds nothing to a polyline, and one that goes
  // on in the same direction as the last only lengthens it: the outline of
  // the stroke stays the same, with fewer points to stroke.
  if (x2 == x1 && y2 == y1) return;
  size_t n = t.xs.size();
  if (joins && n - t.runs.back() >= 2) {
    double px = t.xs[n - 2], py = t.ys[n - 2];
    double ux = x1 - px, uy = y1 - py, vx = x2 - x1, vy = y2 - y1;
    if (ux * vy == uy * vx && ux * vx + uy * vy > 0) {
      t.xs[n - 1] = x2;
      t.ys[n - 1] = y2;
      return;
    }
  }
  t.xs.push_back(x2);
  t.ys.push_back(y2);
}

void PlatCanvas::end_traces() {
  for (TracePath &t : traces) {
    if (t.xs.empty()) continue;
    set_color(t.ink);
    for (size_t k = 0; k < t.runs.size(); ++k) {
      size_t from = t.runs[k], to = k + 1 < t.runs.size() ? t.runs[k + 1] : t.xs.size();
      polyline(static_cast<int>(to - from), t.xs.data() + from, t.ys.data() + from);
    }
    t.clear();
  }
}

void PlatCanvas::text(int x, int y, const char *utf8) {
  if (t_->textout) t_->textout(x, y, "%s", utf8);
}

int PlatCanvas::text_width(const char *utf8) {
  int w = 0;
  if (t_->lenpixels) t_->lenpixels(&w, nullptr, "%s", utf8);
  return w;
}

// A repaint of part of the area leaves the rest as it was, not as this
// repaint would draw it: only what the repaint covers is copied.
void *PlatCanvas::copy_area(int x, int y, int w, int h) {
  if (!t_->screencopy) return nullptr;
  if (area_ && (area_[0] > x || area_[1] > y || area_[2] < 0LL + x + w || area_[3] < 0LL + y + h))
    return nullptr;
  return t_->screencopy(x, y, w, h);
}

void PlatCanvas::put_copy(void *copy, int x, int y, int w, int h) {
  if (t_->screenput) t_->screenput(copy, x, y, 0, 0, w, h);
}

void PlatCanvas::drop_copy(void *copy) {
  if (t_->screendelete) t_->screendelete(copy);
}

bool PlatCanvas::surface_changed() { return t_->event == EV_RESIZE; }

void PlatCanvas::caret(bool show, int x, int y) {
  if (t_->caret_set) t_->caret_set(show ? CARET_SHOW : CARET_HIDE, CARET_BLOCK, x, y, 'P');
}

void PlatCanvas::request_redraw() {
  if (t_->redraw) t_->redraw(nullptr);
}

void PlatCanvas::periodic_repaint(bool on) {
  if (!t_->timed_call) return;
  if (!on) {
    // The running call ends when it sees recording off.
    t_->timed_call(0, timed_stop, nullptr);
    return;
  }
  if (periodic_alive) return;
  periodic_alive = t_->timed_call(1, timed_draw, nullptr) != 0;
}

void PlatCanvas::quit(int code) {
  if (t_->exit) t_->exit(code);
}

Stamp PlatCanvas::now() {
  if (!t_->time) return {};
  struct timeval tv = t_->time();
  return {static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int64_t>(tv.tv_usec)};
}

double PlatCanvas::seconds_since(Stamp stamp) {
  if (!t_->time_delta) return 0;
  struct timeval tv {};
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(stamp.sec);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>(stamp.usec);
  return t_->time_delta(tv);  // single precision, widened
}

}  // namespace unitcircle
