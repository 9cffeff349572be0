// blitra.dll: start and end, the frame on the drawing area's window, the
// pen and brush colours, and the batching switch.
//
// A frame draws on a DC render target bound to the window's device context
// for the frame; its own surface is the back buffer, copied to the window at
// the end of the frame, so the frame is always double-buffered, whatever the
// double-buffer request says. The target is kept across frames (made again
// when Direct2D reports the device lost). A DC target, not a window target:
// under Wine a window target on a child window, such as the drawing area,
// shows nothing.
#include <cmath>

#include "state.h"
#include "text_cache.h"

namespace blitra {

State &state() {
  // Never destroyed: releasing Direct2D objects while the process unloads
  // its libraries can hang it; blitra_exit releases them in time.
  static State &s = *new State;
  return s;
}

float unit_channel(float max, float v) {
  if (!std::isfinite(max) || !std::isfinite(v) || max <= 0) return 0;
  float c = v / max;
  return c < 0 ? 0 : c > 1 ? 1 : c;
}

namespace {

float unit_alpha(float a) {
  if (!std::isfinite(a)) return 0;
  return a < 0 ? 0 : a > 1 ? 1 : a;
}

bool same(const D2D1_COLOR_F &a, const D2D1_COLOR_F &b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void release_dc() {
  State &s = state();
  if (s.window_dc && !s.dc_borrowed) ReleaseDC(s.target_window, s.window_dc);
  s.window_dc = nullptr;
  s.target_window = nullptr;
  s.dc_borrowed = false;
}

void release_target() {
  State &s = state();
  drop_lines();
  release_dc();
  s.pen.reset();
  s.brush.reset();
  s.window_target.reset();
  text_cache_reset();  // nor are the bitmaps of cached texts
  ++s.generation;      // copies of the old target are of no use any more
}

// Makes the DC target and binds it to the window's device context for this
// frame, or to the caller's context `dc` when given; false when Windows or
// Direct2D refuses.
bool ensure_target(HWND window, HDC dc, int width, int height) {
  State &s = state();
  if (!s.window_target) {
    // 96 dots per inch: one unit is one pixel, whatever the desktop says.
    // GDI-compatible, so that screen copies can read the open frame.
    D2D1_RENDER_TARGET_PROPERTIES props =
        D2D1::RenderTargetProperties(D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                     D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE),
                                     96.0f, 96.0f, D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE);
    if (FAILED(s.factory->CreateDCRenderTarget(&props, s.window_target.out())) || !s.window_target) {
      s.window_target.reset();
      return false;
    }
    ++s.generation;
  }
  s.dc_borrowed = dc != nullptr;
  s.window_dc = dc ? dc : GetDC(window);
  if (!s.window_dc) {
    s.dc_borrowed = false;
    return false;
  }
  s.target_window = window;
  RECT area{0, 0, width, height};
  if (FAILED(s.window_target->BindDC(s.window_dc, &area))) {
    release_dc();
    return false;
  }
  if (!s.pen && (FAILED(s.window_target->CreateSolidColorBrush(s.pen_color, s.pen.out())) ||
                 FAILED(s.window_target->CreateSolidColorBrush(s.brush_color, s.brush.out())))) {
    release_target();
    return false;
  }
  return true;
}

}  // namespace

ID2D1SolidColorBrush *pen() { return state().pen.get(); }
ID2D1SolidColorBrush *brush() { return state().brush.get(); }

}  // namespace blitra

using namespace blitra;

extern "C" {

int blitra_init(blitra_iface *r, int double_buffer) {
  State &s = state();
  if (s.initialised) return 0;
  s.wc = r ? r->wc : nullptr;
  s.double_buffer = double_buffer;
  D2D1_FACTORY_OPTIONS options{};
  if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), &options,
                               reinterpret_cast<void **>(s.factory.out()))) ||
      !s.factory)
    return -1;
  if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                 reinterpret_cast<IUnknown **>(s.dwrite.out()))) ||
      !s.dwrite) {
    s.factory.reset();
    return -2;
  }
  if (FAILED(s.dwrite->GetSystemFontCollection(s.fonts.out(), FALSE))) s.fonts.reset();
  D2D1_STROKE_STYLE_PROPERTIES solid = D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT,
                                                                   D2D1_CAP_STYLE_FLAT, D2D1_LINE_JOIN_BEVEL);
  if (FAILED(s.factory->CreateStrokeStyle(solid, nullptr, 0, s.solid.out()))) {
    s.fonts.reset();
    s.dwrite.reset();
    s.factory.reset();
    return -3;
  }
  text_cache_start();
  s.initialised = true;
  return 0;
}

void blitra_exit(void) {
  State &s = state();
  if (!s.initialised) return;
  if (s.in_frame) blitra_render_end();
  copies_reset();
  text_reset();
  release_target();
  s.solid.reset();
  s.fonts.reset();
  s.dwrite.reset();
  s.factory.reset();
  s.wc = nullptr;
  s.initialised = false;
}

int blitra_render_start(int width, int height, HWND window) {
  State &s = state();
  if (!s.initialised) return -1;
  if (s.in_frame) blitra_render_end();  // frames never nest
  if (!window || !IsWindow(window)) return -2;
  if (width <= 0 || height <= 0) return -3;  // nothing can be seen
  if (!ensure_target(window, nullptr, width, height)) return -4;
  text_cache_next_frame();
  s.width = width;
  s.height = height;
  s.canvas = s.window_target.get();
  s.canvas->BeginDraw();
  s.canvas->SetTransform(D2D1::Matrix3x2F::Identity());
  s.canvas->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  s.canvas->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  s.in_frame = true;
  return 0;
}

int blitra_render_start_dc(int width, int height, HDC dc, float scale) {
  State &s = state();
  if (!s.initialised) return -1;
  if (s.in_frame) blitra_render_end();  // frames never nest
  if (!dc) return -2;
  if (width <= 0 || height <= 0) return -3;
  if (!(scale > 0.0f) || !(scale < 1000.0f)) scale = 1.0f;
  // A target of its own: a page is not the window's frame.
  release_target();
  if (!ensure_target(nullptr, dc, width, height)) return -4;
  s.width = width;
  s.height = height;
  s.canvas = s.window_target.get();
  s.canvas->BeginDraw();
  // A page starts as white paper.
  s.canvas->Clear(D2D1::ColorF(1.0f, 1.0f, 1.0f, 1.0f));
  s.canvas->SetTransform(D2D1::Matrix3x2F::Scale(scale, scale));
  s.canvas->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
  s.canvas->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  s.in_frame = true;
  return 0;
}

int blitra_render_end(void) {
  State &s = state();
  if (!s.in_frame) return 0;
  flush_lines();
  s.in_frame = false;
  HRESULT hr = s.canvas->EndDraw();  // the frame reaches the window's device context
  s.canvas = nullptr;
  bool page = s.dc_borrowed;
  release_dc();
  // A page's target is not kept for the window's frames.
  if (page) release_target();
  if (hr == HRESULT(D2DERR_RECREATE_TARGET)) {
    release_target();  // the next frame makes a new one
    return -1;
  }
  return FAILED(hr) ? -2 : 0;
}

void blitra_color_pen(float max, float r, float g, float b, float alpha) {
  State &s = state();
  D2D1_COLOR_F c{unit_channel(max, r), unit_channel(max, g), unit_channel(max, b), unit_alpha(alpha)};
  if (same(c, s.pen_color)) return;
  flush_lines();  // the pending lines keep the colour they were drawn in
  s.pen_color = c;
  if (s.pen) s.pen->SetColor(c);
}

void blitra_color_brush(float max, float r, float g, float b, float alpha) {
  State &s = state();
  D2D1_COLOR_F c{unit_channel(max, r), unit_channel(max, g), unit_channel(max, b), unit_alpha(alpha)};
  s.brush_color = c;
  if (s.brush) s.brush->SetColor(c);
}

void blitra_set_batching(int on) {
  flush_lines();
  state().batching = on != 0;
}

}  // extern "C"
