// The references of the frame benchmark: a bare GTK window of the same size
// that repaints as fast as the application does (a 1 ms timeout asking for
// a repaint) and draws the six wave traces of a full sample buffer, each
// with one cairo stroke. The samples and the walk over them are the
// application's own (draw_waves), and they are kept 1/60 s apart as the
// program's are (samples.h), so the geometry is the same; P turns by the
// application's default step per frame.
//
// By default only the traces are drawn. With --frame the application draws
// its whole picture (redraw) straight onto cairo, without the platform
// layer, and only the traces differ from the shipped program: one stroke
// each.
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "canvas.h"
#include "geometry.h"
#include "frame_stats.h"
#include "inks.h"
#include "samples.h"
#include "unitcircle.h"

namespace {

using unitcircle::Ink;

// Collects the traces and strokes each as one path. Everything else is
// drawn with plain cairo calls when `whole_frame` is set, else left out.
class ReferenceCanvas final : public unitcircle::Canvas {
 public:
  cairo_t *cr = nullptr;
  int w = 0, h = 0;
  bool whole_frame = false;

  int width() override { return w; }
  int height() override { return h; }
  void cell_size(int &fw, int &fh) override {
    fw = 10, fh = 14;
    if (!whole_frame || !cr) return;
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13.0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    descent_ = fe.descent;
    fw = static_cast<int>(fe.max_x_advance / 2 + 0.5);
    fh = static_cast<int>(fe.height + 0.5);
    cell_h_ = fh;
  }
  void set_color(Ink ink) override { fg_ = unitcircle::ink_fraction(ink); }
  void set_background(Ink ink) override { bg_ = unitcircle::ink_fraction(ink); }
  void clear() override {
    if (!whole_frame) return;
    cairo_set_source_rgb(cr, bg_.r, bg_.g, bg_.b);
    cairo_paint(cr);
  }
  void line(int x1, int y1, int x2, int y2) override {
    if (!whole_frame) return;
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_rel_line_to(cr, x2 - x1, y2 - y1);
    stroke();
  }
  void dashline(int x1, int y1, int x2, int y2) override {
    if (!whole_frame) return;
    static const double dashes[4] = {10, 10, 10, 10};
    cairo_set_dash(cr, dashes, 4, 0);
    line(x1, y1, x2, y2);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  void putpixel(int x, int y) override {
    if (!whole_frame) return;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_set_source_rgb(cr, fg_.r, fg_.g, fg_.b);
    cairo_fill(cr);
  }
  void polyline(int n, const double *xs, const double *ys) override {
    if (!whole_frame || n < 2) return;
    cairo_new_path(cr);
    cairo_move_to(cr, xs[0], ys[0]);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, xs[i], ys[i]);
    stroke();
  }
  void circle(int cx, int cy, double r) override {
    if (!whole_frame) return;
    cairo_new_path(cr);
    cairo_arc_negative(cr, cx, cy, std::fabs(r), 2 * M_PI, 0);
    stroke();
  }
  void arc(int cx, int cy, double r, double a0, double a1) override {
    if (whole_frame) unitcircle::drawArc(*this, 15, cx, cy, r, a0, a1);  // as the full layer's adapter
  }
  void text(int x, int y, const char *utf8) override {
    if (!whole_frame) return;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + cell_h_ - descent_);
    cairo_set_source_rgb(cr, fg_.r, fg_.g, fg_.b);
    cairo_show_text(cr, utf8);
  }
  int text_width(const char *utf8) override {
    if (!whole_frame) return 0;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8, &ext);
    return static_cast<int>(ext.x_advance + 0.5);
  }
  void caret(bool, int, int) override {}
  void request_redraw() override {}
  void periodic_repaint(bool) override {}
  void quit(int) override {}
  unitcircle::Stamp now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return {ts.tv_sec, ts.tv_nsec / 1000};
  }
  double seconds_since(unitcircle::Stamp s) override {
    unitcircle::Stamp n = now();
    return (n.sec - s.sec) + (n.usec - s.usec) * 1e-6;
  }

  void begin_traces() override {
    for (auto &t : traces_) t.clear();
  }
  void trace_segment(int trace, Ink ink, int x1, int y1, int x2, int y2) override {
    if (trace < 0 || trace >= 6) return;
    inks_[trace] = ink;
    traces_[trace].push_back({x1, y1, x2, y2});
  }
  void end_traces() override {
    cairo_set_line_width(cr, 1.0);
    for (int k = 0; k < 6; ++k) {
      if (traces_[k].empty()) continue;
      unitcircle::InkFraction f = unitcircle::ink_fraction(inks_[k]);
      cairo_set_source_rgb(cr, f.r, f.g, f.b);
      cairo_new_path(cr);
      bool open = false;
      int lx = 0, ly = 0;
      for (const Seg &s : traces_[k]) {
        if (!open || s.x1 != lx || s.y1 != ly) cairo_move_to(cr, s.x1, s.y1);
        cairo_line_to(cr, s.x2, s.y2);
        open = true, lx = s.x2, ly = s.y2;
      }
      cairo_stroke(cr);
    }
  }

 private:
  void stroke() {
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, fg_.r, fg_.g, fg_.b);
    cairo_stroke(cr);
  }

  struct Seg {
    int x1, y1, x2, y2;
  };
  std::vector<Seg> traces_[6];
  Ink inks_[6] = {};
  unitcircle::InkFraction fg_{}, bg_{};
  double descent_ = 3;
  int cell_h_ = 14;
};

ReferenceCanvas canvas;
GtkWidget *area = nullptr;
bench::FrameStats stats;
double started = 0;
bool first_done = false;
bool done = false;
constexpr double WARM_UP = 1.0;

void rotate_and_sample() {
  unitcircle::State &s = unitcircle::state();
  s.fix_angle += s.angle_interval;
  if (s.fix_angle >= 2 * M_PI) s.fix_angle = 0;
  int cx = canvas.w / 2, cy = canvas.h / 2;
  double L = std::min(cx, cy) * static_cast<double>(0.7f);
  unitcircle::append_sample(canvas, L * std::cos(s.fix_angle), L * std::sin(s.fix_angle));
}

gboolean on_expose(GtkWidget *w, GdkEventExpose *, gpointer) {
  double start = bench::now();
  canvas.cr = gdk_cairo_create(w->window);
  canvas.w = w->allocation.width;
  canvas.h = w->allocation.height;
  cairo_set_antialias(canvas.cr, CAIRO_ANTIALIAS_SUBPIXEL);
  if (canvas.whole_frame) {
    unitcircle::redraw(canvas);  // the application turns P and samples itself
  } else {
    cairo_set_source_rgb(canvas.cr, 1, 1, 1);
    cairo_paint(canvas.cr);
    rotate_and_sample();
    unitcircle::draw_waves(canvas);
  }
  cairo_destroy(canvas.cr);
  canvas.cr = nullptr;
  double busy = bench::now() - start;
  bench::space_samples(unitcircle::state());
  if (!first_done) {
    first_done = true;
    std::printf("first_frame_s=%.3f\n", bench::since_start());
  }
  if (done) return TRUE;
  if (start - started >= WARM_UP) stats.frame(start, busy);
  if (start - started >= WARM_UP + bench::measure_seconds()) {
    done = true;
    stats.report(stdout, "");
    std::printf("samples=%d\n", unitcircle::state().ln);
    std::printf("peak_rss_kb=%ld\n", bench::peak_rss_kb());
    std::fflush(stdout);
    gtk_main_quit();
  }
  return TRUE;
}

gboolean tick(gpointer) {
  if (area) gtk_widget_queue_draw(area);
  return !done;
}

}  // namespace

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  canvas.whole_frame = argc > 1 && std::string(argv[1]) == "--frame";
  unitcircle::reset_state();
  unitcircle::State &s = unitcircle::state();
  s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 1;
  s.swDoRotate = s.swDoWave = 1;

  // The application's window size: three quarters of the screen.
  int w = gdk_screen_width() * 3 / 4, h = gdk_screen_height() * 3 / 4;
  canvas.w = w, canvas.h = h;
  // A full buffer, as if sampled at 60 frames per second.
  s.utStart = canvas.now();
  s.utStart.sec -= unitcircle::SAMPLES / 60 + 1;
  for (int k = 0; k < unitcircle::SAMPLES; ++k) {
    s.fix_angle += s.angle_interval;
    if (s.fix_angle >= 2 * M_PI) s.fix_angle = 0;
    double L = std::min(w / 2, h / 2) * static_cast<double>(0.7f);
    s.lcos[k] = L * std::cos(s.fix_angle);
    s.lsin[k] = L * std::sin(s.fix_angle);
    s.ltime[k] = k / 60.0;
  }
  s.ln = unitcircle::SAMPLES;
  // The program's start: P as far out as the figure allows.
  if (canvas.whole_frame) unitcircle::begin_caret_and_radius(canvas);

  GtkWidget *win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(win), w, h);
  area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(win), area);
  g_signal_connect(area, "expose_event", G_CALLBACK(on_expose), nullptr);
  g_signal_connect(win, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(win);
  started = bench::now();
  g_timeout_add(1, tick, nullptr);
  gtk_main();
  return 0;
}
