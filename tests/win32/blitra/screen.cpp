// The test drawing area and the screen read-back (see screen.h).
#include "screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace blitra_test {

namespace {

LRESULT CALLBACK window_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {  // frames are drawn by the tests, not on demand
    ValidateRect(h, nullptr);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  return DefWindowProcW(h, m, w, l);
}

HWND make_area() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"blitra_test";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, L"blitra_test", L"blitra test", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20,
                             kHeight + 20, nullptr, nullptr, wc.hInstance, nullptr);
  HWND child = CreateWindowExW(0, L"blitra_test", L"area", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight,
                               top, nullptr, wc.hInstance, nullptr);
  pump(300);
  return child;
}

Picture read_screen(HWND w) {
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  Picture p;
  p.w = kWidth;
  p.h = kHeight;
  p.px.assign(size_t(kWidth) * kHeight, 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = kWidth;
  bi.bmiHeader.biHeight = -kHeight;  // top down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, kWidth, kHeight, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const uint32_t *src = static_cast<const uint32_t *>(bits);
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
    Sleep(5);
  } while (int(end - GetTickCount()) > 0);
}

HWND area() {
  static HWND w = [] {
    blitra_iface iface{};
    EXPECT_EQ(blitra_init(&iface, 1), 0);
    return make_area();
  }();
  return w;
}

Picture frame(const std::function<void()> &draw) {
  HWND w = area();
  // The bottom-right pixel tells frames apart: each frame gives it a colour
  // of its own, and the picture counts once the screen shows that colour.
  static int serial = 0;
  ++serial;
  Rgb mark{serial * 37 % 200 + 20, serial * 91 % 200 + 20, 7};
  EXPECT_EQ(blitra_render_start(kWidth, kHeight, w), 0);
  blitra_set_batching(1);
  pen(0, 0, 0);
  brush(255, 255, 255);
  blitra_cls();
  draw();
  brush(mark.r, mark.g, mark.b);
  blitra_rectangle(1, kWidth - 1, kHeight - 1, 1, 1);
  brush(255, 255, 255);
  blitra_set_batching(1);
  EXPECT_EQ(blitra_render_end(), 0);
  Picture p;
  for (int i = 0; i < 200; ++i) {
    pump(10);
    p = read_screen(w);
    if (p.at(kWidth - 1, kHeight - 1).close_to(mark, 0)) return p;
  }
  ADD_FAILURE() << "the frame did not reach the screen";
  return p;
}

}  // namespace blitra_test
