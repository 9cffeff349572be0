// A drawing area for blitra's tests: a child window in a top-level window
// at the screen's corner, frames drawn on it, and its pixels read back from
// the screen (under Wine: from the X server) once the frame has arrived.
#ifndef ORBELUNE_TESTS_BLITRA_SCREEN_H
#define ORBELUNE_TESTS_BLITRA_SCREEN_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "blitra.h"

namespace blitra_test {

constexpr int kWidth = 320, kHeight = 240;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool close_to(Rgb o, int tol) const {
    return abs(r - o.r) <= tol && abs(g - o.g) <= tol && abs(b - o.b) <= tol;
  }
};

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0x00RRGGBB, rows top down
  Rgb at(int x, int y) const {
    uint32_t v = px[size_t(y) * size_t(w) + size_t(x)];
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
  }
  // Pixels of the rectangle [x0, x1) x [y0, y1) for which pred holds.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)> &pred) const;
};

// Pen and brush from 0..255 channels.
void pen(int r, int g, int b, float alpha = 1);
void brush(int r, int g, int b, float alpha = 1);

// The drawing area of kWidth x kHeight, or of w x h, made on first use;
// blitra is started for the tests.
HWND area();
HWND area(int w, int h);

// Draws one frame on the area: white first, then draw(); returns the
// picture the screen shows afterwards.
Picture frame(const std::function<void()> &draw);
// The same on the area of w x h.
Picture frame(int w, int h, const std::function<void()> &draw);

// Writes the picture as NAME.ppm into the current folder (the build tree):
// the tests keep the pictures they judged wrong.
void save(const Picture &p, const char *name);

// Pumps the window messages for about ms milliseconds.
void pump(int ms);

}  // namespace blitra_test

#endif
