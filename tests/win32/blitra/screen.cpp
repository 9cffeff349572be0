// The test drawing area and the screen read-back (see screen.h).
#include "screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace blitra_test {

namespace {

// Draws test frames in real windows and reads their pixels back from the screen. frame() takes a
// window from area(), which starts the library once and keeps one window per size, draws through
// the blitra calls, then alternates pump() and read_screen() until a marker pixel shows that the
// new frame has arrived. Frames of one size therefore share a window. A Picture holds its own
// pixels and stays valid after later frames.
LRESULT CALLBACK window_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {  // frames are drawn by the tests, not on demand
    ValidateRect(h, nullptr);
    return 0;
  }
  // A nonzero result says the background is already erased, so nothing is painted over a frame.
  if (m == WM_ERASEBKGND) return 1;
  return DefWindowProcW(h, m, w, l);
}

HWND make_area(int w, int h) {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"blitra_test";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  // Side by side, so that no area hides another from the read-back.
  static int left = 0;
  HWND top = CreateWindowExW(0, L"blitra_test", L"blitra test", WS_POPUP | WS_VISIBLE, left, 0, w + 20,
                             h + 20, nullptr, nullptr, inst, nullptr);
  left += w + 20;
  HWND child = CreateWindowExW(0, L"blitra_test", L"area", WS_CHILD | WS_VISIBLE, 10, 10, w, h, top, nullptr,
                               inst, nullptr);
  pump(300);
  return child;
}

Picture read_screen(HWND w, int width, int height) {
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  Picture p;
  p.w = width;
  p.h = height;
  p.px.assign(size_t(width) * height, 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
  // GDI may queue its calls, so the copy must be flushed to memory before bits is read directly.
  GdiFlush();
  const uint32_t *src = static_cast<const uint32_t *>(bits);
  // The top byte of a 32-bit GDI pixel carries no colour; clearing it keeps px in the 0x00RRGGBB
  // form.
  for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = src[i] & 0xffffffu;
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return p;
}

}  // namespace

int Picture::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)> &pred) const {
  int n = 0;
  // Clipping to the picture lets callers pass squares that reach over its border; an empty or
  // reversed rectangle counts 0.
  for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += pred(at(x, y)) ? 1 : 0;
  return n;
}

void save(const Picture &p, const char *name) {
  std::string path = std::string("blitra-") + name + ".ppm";
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return;
  fprintf(f, "P6\n%d %d\n255\n", p.w, p.h);
  for (uint32_t v : p.px) {
    unsigned char rgb[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                            static_cast<unsigned char>(v)};
    fwrite(rgb, 1, 3, f);
  }
  fclose(f);
}

void pen(int r, int g, int b, float alpha) { blitra_color_pen(255, float(r), float(g), float(b), alpha); }
void brush(int r, int g, int b, float alpha) { blitra_color_brush(255, float(r), float(g), float(b), alpha); }

void pump(int ms) {
  DWORD end = GetTickCount() + DWORD(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The signed difference stays right when the tick counter wraps: with end = 5 and a current
    // count of 0xFFFFFFFB it gives 10, so the loop goes on.
    Sleep(5);
  } while (int(end - GetTickCount()) > 0);
}

HWND area(int w, int h) {
  static bool started = [] {
    blitra_iface iface{};
    EXPECT_EQ(blitra_init(&iface, 1), 0);
    return true;
  }();
  (void)started;
  static std::map<std::pair<int, int>, HWND> areas;
  // A size asked for the first time gets a null entry here, which the next line fills.
  HWND &a = areas[{w, h}];
  if (!a) a = make_area(w, h);
  return a;
}

HWND area() { return area(kWidth, kHeight); }

Picture frame(const std::function<void()> &draw) { return frame(kWidth, kHeight, draw); }

Picture frame(int width, int height, const std::function<void()> &draw) {
  HWND w = area(width, height);
  // The bottom-right pixel tells frames apart: each frame gives it a colour
  // of its own, and the picture counts once the screen shows that colour.
  static int serial = 0;
  ++serial;
  // Frame 1 gets (57, 111, 7) and frame 2 gets (94, 202, 7). Red and green stay within 20..219,
  // and the pair repeats only after 200 frames.
  Rgb mark{serial * 37 % 200 + 20, serial * 91 % 200 + 20, 7};
  EXPECT_EQ(blitra_render_start(width, height, w), 0);
  blitra_set_batching(1);
  pen(0, 0, 0);
  brush(255, 255, 255);
  blitra_cls();
  draw();
  brush(mark.r, mark.g, mark.b);
  // The mark goes on last so that draw() cannot cover it. That pixel is therefore not the test's
  // own, and whole-picture counts must leave it out.
  blitra_rectangle(1, width - 1, height - 1, 1, 1);
  brush(255, 255, 255);
  blitra_set_batching(1);
  EXPECT_EQ(blitra_render_end(), 0);
  Picture p;
  // At 10 ms or more a try, a frame has about two seconds to appear before the test fails.
  for (int i = 0; i < 200; ++i) {
    pump(10);
    p = read_screen(w, width, height);
    if (p.at(width - 1, height - 1).close_to(mark, 0)) return p;
  }
  ADD_FAILURE() << "the frame did not reach the screen";
  return p;
}

}  // namespace blitra_test
