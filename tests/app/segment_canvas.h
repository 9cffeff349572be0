// The full-layer adapter with the canvas's default for the wave traces:
// every segment drawn at once with its own line, in the walk's order.
#ifndef ORBELUNE_TESTS_APP_SEGMENT_CANVAS_H
#define ORBELUNE_TESTS_APP_SEGMENT_CANVAS_H

#include "forwarding_canvas.h"
#include "geometry.h"
#include "plat_canvas.h"

class SegmentBySegment final : public Forwarding<unitcircle::PlatCanvas> {
 public:
  explicit SegmentBySegment(plat_services *t) : Forwarding(t) {}
  void arc(int cx, int cy, double r, double a0, double a1) override {
    unitcircle::drawArc(*this, 15, cx, cy, r, a0, a1);
  }
  void begin_traces() override {}
  void trace_segment(int k, Ink ink, int x1, int y1, int x2, int y2) override {
    Canvas::trace_segment(k, ink, x1, y1, x2, y2);
  }
  void end_traces() override {}
};

#endif
