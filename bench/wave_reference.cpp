// The reference of the frame benchmark: a bare GTK window of the same size
// that repaints as fast as the application does (a 1 ms timeout asking for
// a repaint) and draws only the six wave traces of a full sample buffer,
// each with one cairo stroke. The samples and the walk over them are the
// application's own (draw_waves), so the geometry is the same; P turns by
// the application's default step per frame.
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "canvas.h"
#include "frame_stats.h"
#include "inks.h"
#include "unitcircle.h"

namespace {

using unitcircle::Ink;

// Collects the traces and strokes each as one path; draws nothing else.
class ReferenceCanvas final : public unitcircle::Canvas {
 public:
  cairo_t *cr = nullptr;
  int w = 0, h = 0;

  int width() override { return w; }
  int height() override { return h; }
  void cell_size(int &fw, int &fh) override { fw = 10, fh = 14; }
  void set_color(Ink) override {}
  void set_background(Ink) override {}
  void clear() override {}
  void line(int, int, int, int) override {}
  void dashline(int, int, int, int) override {}
  void putpixel(int, int) override {}
  void circle(int, int, double) override {}
  void arc(int, int, double, double, double) override {}
  void text(int, int, const char *) override {}
  int text_width(const char *) override { return 0; }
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
  struct Seg {
    int x1, y1, x2, y2;
  };
  std::vector<Seg> traces_[6];
  Ink inks_[6] = {};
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
  cairo_set_source_rgb(canvas.cr, 1, 1, 1);
  cairo_paint(canvas.cr);
  rotate_and_sample();
  unitcircle::draw_waves(canvas);
  cairo_destroy(canvas.cr);
  canvas.cr = nullptr;
  double busy = bench::now() - start;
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
