// Line batching. Under Wine every Direct2D draw call costs far more than the
// geometry it carries, so consecutive lines of one pen gather into one path
// geometry, drawn when anything else is drawn, the pen changes or the frame
// ends, so the picture keeps the order of the calls. Each segment is a
// figure of its own, even one that starts where the last ended: Wine strokes
// the joins of longer figures far too wide (ribbons along every steep
// wave), while separate figures give the very pixels of separate lines.
// With batching off every line is drawn on its own.
#include "lines.h"

namespace blitra {

namespace {

struct Batch {
  Com<ID2D1PathGeometry> geometry;
  Com<ID2D1GeometrySink> sink;
  int segments = 0;
};

Batch &batch() {
  static Batch &b = *new Batch;  // see state()
  return b;
}

// Large enough that a whole wave trace fits, small enough to bound memory.
constexpr int kMaxSegments = 1 << 16;

bool open_batch() {
  Batch &b = batch();
  if (b.sink) return true;
  State &s = state();
  if (FAILED(s.factory->CreatePathGeometry(b.geometry.out())) || FAILED(b.geometry->Open(b.sink.out()))) {
    b.sink.reset();
    b.geometry.reset();
    return false;
  }
  b.segments = 0;
  return true;
}

}  // namespace

void flush_lines() {
  Batch &b = batch();
  if (!b.sink) return;
  HRESULT hr = b.sink->Close();
  b.sink.reset();
  if (SUCCEEDED(hr) && b.segments > 0 && drawing())
    state().canvas->DrawGeometry(b.geometry.get(), pen(), 1.0f, state().solid.get());
  b.geometry.reset();
  b.segments = 0;
}

void drop_lines() {
  Batch &b = batch();
  b.sink.reset();
  b.geometry.reset();
  b.segments = 0;
}

void draw_segment(D2D1_POINT_2F a, D2D1_POINT_2F b) {
  State &s = state();
  if (!drawing()) return;
  if (!s.batching) {
    s.canvas->DrawLine(a, b, pen(), 1.0f, s.solid.get());
    return;
  }
  Batch &bt = batch();
  if (bt.segments >= kMaxSegments) flush_lines();
  if (!open_batch()) {
    s.canvas->DrawLine(a, b, pen(), 1.0f, s.solid.get());
    return;
  }
  if (a.x == b.x && a.y == b.y) return;  // draws nothing, alone or in a figure
  bt.sink->BeginFigure(a, D2D1_FIGURE_BEGIN_HOLLOW);
  bt.sink->AddLine(b);
  bt.sink->EndFigure(D2D1_FIGURE_END_OPEN);
  ++bt.segments;
}

}  // namespace blitra
