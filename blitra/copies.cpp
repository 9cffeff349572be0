// Screen copies of what the open frame has drawn: a bitmap filled from the
// frame's target (read through GDI) after the pending lines are drawn, and
// painted back replacing the pixels it covers. A copy serves as long as its
// target lives (the same window, the device not lost); only copies this
// library handed out are accepted.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "lines.h"

struct blitra_copy {
  blitra::Com<ID2D1Bitmap> bitmap;
  int w = 0, h = 0;
  unsigned generation = 0;
};

namespace blitra {

namespace {

std::unordered_set<blitra_copy *> &live() {
  static auto &copies = *new std::unordered_set<blitra_copy *>;  // see state()
  return copies;
}

// Copies beyond this side are refused (their bitmaps could not be made).
constexpr int kMaxSide = 16384;

}  // namespace

void copies_reset() {
  for (blitra_copy *c : live()) delete c;
  live().clear();
}

}  // namespace blitra

using namespace blitra;

extern "C" {

blitra_copy *blitra_copy_area(int x, int y, int w, int h) {
  if (!drawing() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  State &s = state();
  flush_lines();
  // The part of the area inside the frame; the rest of the copy is black.
  long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
  long long x1 = std::min<long long>((long long)x + w, s.width),
            y1 = std::min<long long>((long long)y + h, s.height);
  // The frame's pixels so far, through GDI: Wine cannot copy from a render
  // target into a bitmap, but hands out the target's surface as a device
  // context holding what has been drawn.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top down, as Direct2D bitmaps
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP dib = mem ? CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  bool read = dib != nullptr;
  if (read) {
    HGDIOBJ old = SelectObject(mem, dib);
    std::fill_n(static_cast<UINT32 *>(bits), size_t(w) * size_t(h), 0xff000000u);
    Com<ID2D1GdiInteropRenderTarget> gdi;
    HDC frame = nullptr;
    if (x1 > x0 && y1 > y0) {
      read = SUCCEEDED(s.canvas->QueryInterface(__uuidof(ID2D1GdiInteropRenderTarget),
                                                reinterpret_cast<void **>(gdi.out()))) &&
             SUCCEEDED(gdi->GetDC(D2D1_DC_INITIALIZE_MODE_COPY, &frame));
      if (read) {
        read = BitBlt(mem, int(x0 - x), int(y0 - y), int(x1 - x0), int(y1 - y0), frame, int(x0), int(y0),
                      SRCCOPY);
        gdi->ReleaseDC(nullptr);
      }
    }
    GdiFlush();
    SelectObject(mem, old);
  }
  auto *copy = new blitra_copy;
  D2D1_BITMAP_PROPERTIES props =
      D2D1::BitmapProperties(D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96, 96);
  if (!read || FAILED(s.canvas->CreateBitmap(D2D1::SizeU(UINT32(w), UINT32(h)), bits, UINT32(w) * 4, props,
                                             copy->bitmap.out()))) {
    delete copy;
    copy = nullptr;
  }
  if (dib) DeleteObject(dib);
  if (mem) DeleteDC(mem);
  if (!copy) return nullptr;
  copy->w = w;
  copy->h = h;
  copy->generation = s.generation;
  live().insert(copy);
  return copy;
}

void blitra_put_copy(const blitra_copy *copy, int x, int y, int sx, int sy, int w, int h) {
  if (!drawing() || !copy || w <= 0 || h <= 0) return;
  auto *c = const_cast<blitra_copy *>(copy);
  State &s = state();
  if (!live().count(c) || c->generation != s.generation) return;
  // The w x h part at (sx, sy) of the copy, as far as the copy reaches.
  long long sx0 = std::max<long long>(sx, 0), sy0 = std::max<long long>(sy, 0);
  long long sx1 = std::min<long long>((long long)sx + w, c->w),
            sy1 = std::min<long long>((long long)sy + h, c->h);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  double dx = double(x) + double(sx0 - sx), dy = double(y) + double(sy0 - sy);
  plat::GuardBox g = frame_guard();
  if (dx > g.x1 || dy > g.y1 || dx + double(sx1 - sx0) < g.x0 || dy + double(sy1 - sy0) < g.y0) return;
  flush_lines();
  D2D1_RECT_F to =
      D2D1::RectF(float(dx), float(dy), float(dx + double(sx1 - sx0)), float(dy + double(sy1 - sy0)));
  D2D1_RECT_F from = D2D1::RectF(float(sx0), float(sy0), float(sx1), float(sy1));
  s.canvas->DrawBitmap(c->bitmap.get(), to, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, &from);
}

void blitra_delete_copy(blitra_copy *copy) {
  if (!copy || !live().erase(copy)) return;
  delete copy;
}

}  // extern "C"
