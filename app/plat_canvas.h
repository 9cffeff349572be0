// The drawing adapter over the full layer's services table.
#ifndef ORBELUNE_APP_PLAT_CANVAS_H
#define ORBELUNE_APP_PLAT_CANVAS_H

#include <vector>

#include "canvas.h"
#include "plat_services.h"

namespace unitcircle {

// The table handed to platform_app_init; the periodic repaint reaches the
// layer through it.
extern plat_services *plat;

class PlatCanvas final : public Canvas {
 public:
  // `area` is the rectangle the repaint covers ({left, top, right, bottom}),
  // null outside repaints or when it covers everything.
  explicit PlatCanvas(plat_services *t, const int *area = nullptr) : t_(t), area_(area) {}

  int width() override;
  int height() override;
  void cell_size(int &fontw, int &fonth) override;
  void set_color(Ink ink) override;
  void set_background(Ink ink) override;
  void clear() override;
  void line(int x1, int y1, int x2, int y2) override;
  void dashline(int x1, int y1, int x2, int y2) override;
  void putpixel(int x, int y) override;
  void polyline(int n, const double *xs, const double *ys) override;
  void circle(int cx, int cy, double r) override;
  void arc(int cx, int cy, double r, double a0, double a1) override;
  void begin_traces() override;
  void trace_segment(int trace, Ink ink, int x1, int y1, int x2, int y2) override;
  void end_traces() override;
  void text(int x, int y, const char *utf8) override;
  int text_width(const char *utf8) override;
  void *copy_area(int x, int y, int w, int h) override;
  void put_copy(void *copy, int x, int y, int w, int h) override;
  void drop_copy(void *copy) override;
  bool surface_changed() override;
  void caret(bool show, int x, int y) override;
  void request_redraw() override;
  void periodic_repaint(bool on) override;
  void quit(int code) override;
  Stamp now() override;
  double seconds_since(Stamp stamp) override;

 private:
  plat_services *t_;
  const int *area_;
};

// The periodic callback handed to timed_call: asks for a repaint and keeps
// running while recording.
int timed_draw(void *data);
// What a mode switched off schedules: a call that ends when it fires.
int timed_stop(void *data);
// A new table has no periodic call running.
void forget_periodic();

}  // namespace unitcircle

#endif
