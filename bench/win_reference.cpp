// The Windows reference of the frame benchmark: a window of the program's
// size with a child drawing area, where the application draws its whole
// picture (redraw) straight onto Direct2D, without the platform layer or
// blitra.dll: a DC render target bound to the child (a window target on a
// child shows nothing under Wine), every run of same-colour lines as one
// path geometry whose figures continue where a segment starts at the last
// one's end, each wave trace as one path geometry, text with DirectWrite in
// DejaVu Sans. It repaints as fast as it can, with full sample buffers.
//
//   win-reference.exe            the reference
//   win-reference.exe --per-line every segment with a DrawLine of its own
#include <d2d1.h>
#include <dwrite.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <chrono>
#include <numbers>
#include <string>
#include <vector>

#include "canvas.h"
#include "frame_stats.h"
#include "geometry.h"
#include "inks.h"
#include "samples.h"
#include "unitcircle.h"

namespace {

using unitcircle::Ink;

// Takes the pointer by reference so it is null afterwards; flush and segment rely on that, as they
// read a null sink_ as no run pending.
template <class T>
void release(T *&p) {
  if (p) p->Release();
  p = nullptr;
}

// With length -1 the count includes the closing zero: "abc" gives n = 4 and the result is cut back
// to 3. A count of 1 (empty text) or 0 (failed conversion) gives an empty string.
std::wstring wide(const char *utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 1) return {};
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
  w.resize(size_t(n - 1));
  return w;
}

// Call init once, then draw between a successful begin and its end. Lines are held back in an open
// geometry, so every method that draws something else must call flush first, or the lines would
// land on top of things drawn after them.
class D2DCanvas final : public unitcircle::Canvas {
 public:
  ID2D1Factory *factory = nullptr;
  IDWriteFactory *dwrite = nullptr;
  ID2D1DCRenderTarget *rt = nullptr;
  ID2D1SolidColorBrush *brush = nullptr;
  IDWriteTextFormat *format = nullptr;
  int w = 0, h = 0;
  bool per_line = false;
  // Font measures in pixels, filled once by init and shared by cell_size and text.
  float ascent = 0, descent = 0, gap = 0;

  bool init() {
    if (FAILED(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, &factory))) return false;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                   reinterpret_cast<IUnknown **>(&dwrite))))
      return false;
    // At 96 dots per inch one Direct2D unit is one pixel, so the integer coordinates can be passed
    // on unscaled.
    D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96, 96);
    if (FAILED(factory->CreateDCRenderTarget(&props, &rt))) return false;
    const float size = 16;  // 12 points, the layer's default
    if (FAILED(dwrite->CreateTextFormat(L"DejaVu Sans", nullptr, DWRITE_FONT_WEIGHT_NORMAL,
                                        DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, size, L"",
                                        &format)))
      return false;
    format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    // CreateTextFormat also succeeds for a family that is not installed, so the font is looked up
    // here, both to prove it exists and to read its metrics.
    IDWriteFontCollection *fonts = nullptr;
    dwrite->GetSystemFontCollection(&fonts, FALSE);
    UINT32 index = 0;
    BOOL exists = FALSE;
    IDWriteFontFamily *family = nullptr;
    IDWriteFont *font = nullptr;
    if (fonts && SUCCEEDED(fonts->FindFamilyName(L"DejaVu Sans", &index, &exists)) && exists &&
        SUCCEEDED(fonts->GetFontFamily(index, &family)) &&
        SUCCEEDED(family->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                               DWRITE_FONT_STYLE_NORMAL, &font))) {
      DWRITE_FONT_METRICS m{};
      font->GetMetrics(&m);
      // Metrics come in design units. With 2048 units per em the factor is 16 / 2048 = 1/128, so
      // an ascent of 1920 units becomes 15 pixels.
      float em = size / float(m.designUnitsPerEm);
      ascent = m.ascent * em, descent = m.descent * em, gap = m.lineGap * em;
    }
    release(font);
    release(family);
    release(fonts);
    // ascent is still 0 if any step of the lookup failed, which makes init fail.
    return ascent > 0;
  }

  // Binds anew for each frame because the main loop fetches a fresh device context each time. The
  // brush belongs to the render target and is kept. On false no drawing has been opened, so end
  // must not be called.
  bool begin(HDC dc) {
    RECT r{0, 0, w, h};
    if (FAILED(rt->BindDC(dc, &r))) return false;
    if (!brush && FAILED(rt->CreateSolidColorBrush(D2D1::ColorF(0, 0, 0), &brush))) return false;
    rt->BeginDraw();
    return true;
  }
  void end() {
    flush();
    rt->EndDraw();
  }

  int width() override { return w; }
  int height() override { return h; }
  // With ascent 15, descent 4 and gap 0 a cell is 11 wide and 21 high. text repeats the height
  // formula, so change both together.
  void cell_size(int &fw, int &fh) override {
    fw = int(ascent - descent);
    fh = int(ascent + descent + gap) + 2;
  }
  void set_color(Ink ink) override {
    unitcircle::InkFraction f = unitcircle::ink_fraction(ink);
    D2D1_COLOR_F c{float(f.r), float(f.g), float(f.b), 1};
    // flush paints with fg_, so the pending run must go out before fg_ changes. Setting the same
    // colour again leaves the run open.
    if (c.r != fg_.r || c.g != fg_.g || c.b != fg_.b) flush();
    fg_ = c;
  }
  void set_background(Ink ink) override {
    unitcircle::InkFraction f = unitcircle::ink_fraction(ink);
    bg_ = {float(f.r), float(f.g), float(f.b), 1};
  }
  void clear() override {
    // Empties the pending run first; otherwise lines from before the clear would be drawn over the
    // fresh background.
    flush();
    rt->Clear(bg_);
  }
  void line(int x1, int y1, int x2, int y2) override { segment(float(x1), float(y1), float(x2), float(y2)); }
  void dashline(int x1, int y1, int x2, int y2) override {
    // Ten on, ten off, cut here as Wine ignores stroke styles.
    double len = std::hypot(double(x2 - x1), double(y2 - y1));
    // Also keeps the divisions below from dividing by zero.
    if (len <= 0) return;
    double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    // The pattern starts with a gap: a line of length 35 gets dashes from 10 to 20 and from 30 to
    // 35, the last one cut at the end, and one of length 10 or less gets none.
    for (double d = 10; d < len; d += 20) {
      double e = std::min(len, d + 10);
      segment(float(x1 + ux * d), float(y1 + uy * d), float(x1 + ux * e), float(y1 + uy * e));
    }
  }
  void putpixel(int x, int y) override {
    flush();
    paint(fg_);
    rt->FillRectangle(D2D1::RectF(float(x), float(y), float(x + 1), float(y + 1)), brush);
  }
  void polyline(int n, const double *xs, const double *ys) override {
    // Neighbouring segments share a point, so segment carries them on as one figure. Fewer than
    // two points draw nothing.
    for (int i = 1; i < n; ++i) segment(float(xs[i - 1]), float(ys[i - 1]), float(xs[i]), float(ys[i]));
  }
  void circle(int cx, int cy, double r) override {
    flush();
    paint(fg_);
    float rr = float(std::fabs(r));
    rt->DrawEllipse(D2D1::Ellipse(D2D1::Point2F(float(cx), float(cy)), rr, rr), brush, 1.0f);
  }
  void arc(int cx, int cy, double r, double a0, double a1) override {
    unitcircle::drawArc(*this, 15, cx, cy, r, a0, a1);  // as the full layer's adapter
  }
  void text(int x, int y, const char *utf8) override {
    flush();
    std::wstring s = wide(utf8);
    if (s.empty()) return;
    paint(fg_);
    // Puts the bottom of the ascent and descent box on the bottom of the cell. With 15, 4 and 0
    // the cell is 21 high and top is y + 2.
    float top = float(y) + float(int(ascent + descent + gap) + 2) - descent - ascent;
    rt->DrawText(s.c_str(), UINT32(s.size()), format, D2D1::RectF(float(x), top, float(x) + 1e5f, top + 1e3f),
                 brush);
  }
  int text_width(const char *utf8) override {
    std::wstring s = wide(utf8);
    IDWriteTextLayout *l = nullptr;
    if (s.empty() || FAILED(dwrite->CreateTextLayout(s.c_str(), UINT32(s.size()), format, 1e6f, 1e6f, &l)))
      return 0;
    DWRITE_TEXT_METRICS m{};
    l->GetMetrics(&m);
    l->Release();
    // Trailing spaces count towards the width, and the fraction is cut off. Empty text or a failed
    // layout gives 0.
    return int(m.widthIncludingTrailingWhitespace);
  }
  // The main loop repaints without pause, so requests for a repaint have nothing to do here.
  void caret(bool, int, int) override {}
  void request_redraw() override {}
  void periodic_repaint(bool) override {}
  void quit(int) override {}
  unitcircle::Stamp now() override {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return {us / 1000000, us % 1000000};
  }
  double seconds_since(unitcircle::Stamp s) override {
    unitcircle::Stamp n = now();
    // The microsecond part may be negative: from {1, 900000} to {2, 100000} is 1 - 0.8 = 0.2
    // seconds.
    return double(n.sec - s.sec) + double(n.usec - s.usec) * 1e-6;
  }

  // Each trace as one path geometry, its figures continuing end to start.
  void begin_traces() override {
    flush();
    for (auto &t : traces_) t.clear();
  }
  // Segments are only stored here, so traces may arrive interleaved and still be drawn one by one.
  // A trace has a single colour, the last ink given for it; numbers outside 0 to 5 are ignored.
  void trace_segment(int trace, Ink ink, int x1, int y1, int x2, int y2) override {
    if (trace < 0 || trace >= 6) return;
    inks_[trace] = ink;
    traces_[trace].push_back({float(x1), float(y1), float(x2), float(y2)});
  }
  void end_traces() override {
    for (int k = 0; k < 6; ++k) {
      if (traces_[k].empty()) continue;
      set_color(inks_[k]);
      for (const Seg &s : traces_[k]) segment(s.x1, s.y1, s.x2, s.y2);
      // Without this, two neighbouring traces of the same ink would merge into one geometry, as
      // set_color flushes only on a change. The current colour stays that of the last trace drawn.
      flush();
    }
  }

 private:
  struct Seg {
    float x1, y1, x2, y2;
  };

  void paint(const D2D1_COLOR_F &c) { brush->SetColor(c); }

  // A segment of the current run of same-colour lines.
  void segment(float x1, float y1, float x2, float y2) {
    // Nothing is ever pending in this mode, so flush returns at once.
    if (per_line) {
      paint(fg_);
      rt->DrawLine(D2D1::Point2F(x1, y1), D2D1::Point2F(x2, y2), brush, 1.0f);
      return;
    }
    if (!sink_) {
      if (FAILED(factory->CreatePathGeometry(&path_)) || FAILED(path_->Open(&sink_))) {
        release(path_);
        return;
      }
      open_ = false;
    }
    // Exact comparison is enough, as a continuing segment repeats the same coordinates:
    // (0,0)-(5,5) and (5,5)-(9,2) share a figure, while a start at (20,0) opens a new one.
    if (!open_ || x1 != lx_ || y1 != ly_) {
      if (open_) sink_->EndFigure(D2D1_FIGURE_END_OPEN);
      sink_->BeginFigure(D2D1::Point2F(x1, y1), D2D1_FIGURE_BEGIN_HOLLOW);
      open_ = true;
    }
    sink_->AddLine(D2D1::Point2F(x2, y2));
    lx_ = x2, ly_ = y2;
  }
  // The order is fixed: the figure ends before the sink closes, and the sink closes before the
  // geometry can be drawn. The brush is set here because other calls may have recoloured it since
  // the run began.
  void flush() {
    if (!sink_) return;
    if (open_) sink_->EndFigure(D2D1_FIGURE_END_OPEN);
    sink_->Close();
    release(sink_);
    paint(fg_);
    rt->DrawGeometry(path_, brush, 1.0f);
    release(path_);
    open_ = false;
  }

  ID2D1PathGeometry *path_ = nullptr;
  ID2D1GeometrySink *sink_ = nullptr;
  bool open_ = false;
  // End of the last segment, meaningful only while open_ is true.
  float lx_ = 0, ly_ = 0;
  std::vector<Seg> traces_[6];
  Ink inks_[6] = {};
  D2D1_COLOR_F fg_{0, 0, 0, 1}, bg_{1, 1, 1, 1};
};

D2DCanvas canvas;
bool quitting = false;

// Serves both the top window and its child.
LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      // The loop does the drawing, but the area must still be marked valid: Windows would
      // otherwise report WM_PAINT again and again and the message loop would not run dry.
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      quitting = true;
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char **argv) {
  canvas.per_line = argc > 1 && std::string(argv[1]) == "--per-line";
  if (!canvas.init()) {
    std::printf("error=Direct2D or DejaVu Sans unavailable\n");
    return 1;
  }
  unitcircle::reset_state();
  unitcircle::State &s = unitcircle::state();
  s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 1;
  s.swDoRotate = s.swDoWave = 1;

  // The program's window: three quarters of the screen.
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // A 1920 x 1080 screen gives 1440 x 810.
  canvas.w = sw * 3 / 4, canvas.h = sh * 3 / 4;
  WNDCLASSW wc{};
  wc.lpfnWndProc = window_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"orbelune_reference";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, wc.lpszClassName, L"Orbelune reference", WS_POPUP | WS_VISIBLE, 0, 0,
                             canvas.w, canvas.h, nullptr, nullptr, wc.hInstance, nullptr);
  HWND area = CreateWindowExW(0, wc.lpszClassName, L"area", WS_CHILD | WS_VISIBLE, 0, 0, canvas.w, canvas.h,
                              top, nullptr, wc.hInstance, nullptr);

  // A full buffer, as if sampled at 60 frames per second.
  s.utStart = canvas.now();
  // The extra second makes up for the integer division, so the start lies further back than the
  // last sample time, (SAMPLES - 1) / 60.
  s.utStart.sec -= unitcircle::SAMPLES / 60 + 1;
  // The factor is the float 0.7 widened to double, which differs slightly from the double 0.7. A
  // 1440 x 810 canvas gives about 283.5.
  double L = std::min(canvas.w / 2, canvas.h / 2) * static_cast<double>(0.7f);
  for (int k = 0; k < unitcircle::SAMPLES; ++k) {
    s.fix_angle += s.angle_interval;
    if (s.fix_angle >= 2 * std::numbers::pi) s.fix_angle = 0;
    s.lcos[k] = L * std::cos(s.fix_angle);
    s.lsin[k] = L * std::sin(s.fix_angle);
    s.ltime[k] = k / 60.0;
  }
  s.ln = unitcircle::SAMPLES;
  unitcircle::begin_caret_and_radius(canvas);

  bench::FrameStats stats;
  // Frames that start within this time are drawn but not counted.
  const double warm_up = canvas.per_line ? 0.0 : 1.0;
  double started = bench::now();
  bool first_done = false;
  while (!quitting) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    double start = bench::now();
    HDC dc = GetDC(area);
    if (canvas.begin(dc)) {
      unitcircle::redraw(canvas);  // the application turns P and samples itself
      canvas.end();
    }
    ReleaseDC(area, dc);
    // Covers fetching the context, drawing and releasing it; the sample spacing below stays
    // outside the measured time.
    double busy = bench::now() - start;
    bench::space_samples(unitcircle::state());
    if (!first_done) {
      first_done = true;
      std::printf("first_frame_s=%.3f\n", bench::since_start());
    }
    if (start - started >= warm_up) stats.frame(start, busy);
    // Slow runs go on past the measuring time until three frames are counted.
    if (start - started >= warm_up + bench::measure_seconds() && stats.frames() >= 3) break;
  }
  stats.report(stdout, "");
  std::printf("samples=%d\n", unitcircle::state().ln);
  std::printf("peak_rss_kb=%ld\n", bench::peak_rss_kb());
  std::fflush(stdout);
  DestroyWindow(top);
  return 0;
}
