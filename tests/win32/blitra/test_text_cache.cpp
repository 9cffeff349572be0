// The text cache: texts drawn again in the next frame come from bitmaps,
// within a few levels per channel of the same texts drawn straight; texts
// that change every frame stay out; the cache is bounded and forgets its
// bitmaps when the font, the target or the library changes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "geometry.h"
#include "inks.h"
#include "screen.h"
#include "unitcircle.h"

namespace blitra_test {
namespace {

// The largest difference of any channel of any pixel, and how many pixels
// differ at all; the frame's mark in the last pixel does not count.
struct Difference {
  int max = 0;
  int pixels = 0;
};

Difference compare(const Picture &a, const Picture &b) {
  Difference d;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      if (x == a.w - 1 && y == a.h - 1) continue;
      Rgb p = a.at(x, y), q = b.at(x, y);
      int m = std::max({abs(p.r - q.r), abs(p.g - q.g), abs(p.b - q.b)});
      d.max = std::max(d.max, m);
      d.pixels += m > 0;
    }
  return d;
}

int cached_texts() {
  int n = -1;
  blitra_text_cache_size(&n, nullptr);
  return n;
}

// The bar for a text from a bitmap against the same text drawn straight.
constexpr int kMaxLevels = 32;

// Texts of every kind the visualiser draws: colours, the opaque box,
// bold and italic, Greek letters and symbols, texts cut by the frame's
// edges, the same text twice. A text that starts left of or above the
// frame is drawn straight.
struct Sample {
  int x, y;
  const wchar_t *text;
  int r, g, b;
  bool opaque, bold, italic;
};
const Sample kSamples[] = {
    {4, 4, L"cos \u03b8 = 0.866", 139, 0, 0, false, false, false},
    {4, 28, L"sin \u03b8 = 0.500", 0, 100, 0, false, false, false},
    {4, 52, L"\u2220 \u03c6 = 30\u00b0  \u03c0/6", 0, 0, 255, false, true, false},
    {4, 76, L"\u221a3/2  \u2206  \u03c9\u2080", 128, 128, 128, false, false, true},
    {4, 100, L"Q1", 0, 0, 0, true, false, false},
    {60, 100, L"opaque italic", 255, 255, 0, true, false, true},
    {200, 130, L"Q2", 0, 0, 0, false, false, false},
    {200, 160, L"Q2", 0, 0, 0, false, false, false},
    {290, 200, L"cut at the edge", 65, 105, 225, false, false, false},
    {150, 0, L"at the top", 0, 0, 0, false, false, false},
    {150, 232, L"at the bottom", 0, 0, 0, false, false, false},
    {-20, 214, L"left of the frame", 0, 0, 0, false, false, false},
    {100, -5, L"above the frame", 0, 0, 0, false, false, false},
};

void draw_samples() {
  for (const Sample &s : kSamples) {
    blitra_set_text(s.bold, s.italic, s.opaque);
    pen(s.r, s.g, s.b);
    brush(0, 0, 160);
    blitra_outtextw(s.x, s.y, s.text, int(wcslen(s.text)));
  }
  blitra_set_text(0, 0, 0);
  brush(255, 255, 255);
}

constexpr int kDistinctSamples = 10;  // "Q2" twice, two begin outside

TEST(BlitraTextCache, RepeatedTextsComeFromBitmapsCloseToDrawText) {
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  blitra_set_text_cache(0);
  Picture straight = frame(draw_samples);
  blitra_set_text_cache(1);
  Picture first = frame(draw_samples);
  EXPECT_EQ(cached_texts(), 0) << "a text seen once is drawn straight";
  Picture second = frame(draw_samples);
  EXPECT_EQ(cached_texts(), kDistinctSamples) << "seen in two frames running: cached";
  Picture third = frame(draw_samples);
  EXPECT_EQ(cached_texts(), kDistinctSamples);

  EXPECT_EQ(compare(straight, first).max, 0) << "the first frame is drawn as without the cache";
  for (const Picture *p : {&second, &third}) {
    Difference d = compare(straight, *p);
    std::printf("texts from bitmaps: %d pixels differ, by at most %d/255\n", d.pixels, d.max);
    EXPECT_LE(d.max, kMaxLevels);
    if (d.max > kMaxLevels) save(*p, "cached-texts");
  }
  EXPECT_EQ(compare(second, third).max, 0) << "a bitmap gives the same pixels every time";
  if (HasFailure()) save(straight, "straight-texts");
}

TEST(BlitraTextCache, TextsThatChangeEveryFrameStayOut) {
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  blitra_set_text_cache(0);
  blitra_set_text_cache(1);
  for (int k = 0; k < 6; ++k) {
    frame([k] {
      std::wstring changing = L"\u03b8 = " + std::to_wstring(k * 7) + L"\u00b0";
      blitra_outtextw(10, 10, changing.c_str(), int(changing.size()));
      if (k % 2) blitra_outtextw(10, 40, L"every other frame", 17);
      // The same characters in another colour each frame.
      pen(k * 40, 0, 0);
      blitra_outtextw(10, 70, L"recoloured", 10);
      pen(0, 0, 0);
    });
    EXPECT_EQ(cached_texts(), 0) << "frame " << k;
  }
  // Opaque text on a brush that changes is a new text each time, too.
  for (int k = 0; k < 3; ++k) {
    frame([k] {
      blitra_set_text(0, 0, 1);
      brush(0, 0, 100 + 50 * k);
      blitra_outtextw(10, 10, L"boxed", 5);
      blitra_set_text(0, 0, 0);
    });
  }
  EXPECT_EQ(cached_texts(), 0);
}

TEST(BlitraTextCache, EmptiedOnFontTargetAndEnd) {
  auto twice = [] {
    for (int k = 0; k < 2; ++k) frame([] { blitra_outtextw(10, 10, L"kept", 4); });
  };
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  blitra_set_text_cache(1);
  twice();
  ASSERT_EQ(cached_texts(), 1);
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  EXPECT_EQ(cached_texts(), 1) << "the same font again is no change";
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 14, 0, 0), 0);
  EXPECT_EQ(cached_texts(), 0) << "another size";
  twice();
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 14, 1, 0), 0);
  EXPECT_EQ(cached_texts(), 0) << "bold";
  twice();
  ASSERT_EQ(cached_texts(), 1);
  // A frame on another window.
  Picture other = frame(100, 60, [] {});
  EXPECT_EQ(cached_texts(), 0) << "another target";
  twice();
  ASSERT_EQ(cached_texts(), 1);
  blitra_set_text_cache(0);
  EXPECT_EQ(cached_texts(), 0) << "switched off";
  blitra_set_text_cache(1);
  twice();
  ASSERT_EQ(cached_texts(), 1);
  blitra_exit();
  EXPECT_EQ(cached_texts(), 0) << "the library's end";
  blitra_iface iface{};
  ASSERT_EQ(blitra_init(&iface, 1), 0);
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  // Drawn again from scratch after the restart.
  for (int k = 0; k < 3; ++k) {
    Picture p = frame([] { blitra_outtextw(10, 10, L"kept", 4); });
    EXPECT_GT(p.count(10, 10, 60, 40, [](Rgb c) { return c.r < 128; }), 10) << "frame " << k;
  }
  EXPECT_EQ(cached_texts(), 1);
  // BLITRA_TEXT_CACHE=0 in the environment at the start: every text straight.
  blitra_exit();
  SetEnvironmentVariableA("BLITRA_TEXT_CACHE", "0");
  ASSERT_EQ(blitra_init(&iface, 1), 0);
  SetEnvironmentVariableA("BLITRA_TEXT_CACHE", nullptr);
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  twice();
  twice();
  EXPECT_EQ(cached_texts(), 0) << "switched off from the environment";
  blitra_set_text_cache(1);
  twice();
  EXPECT_EQ(cached_texts(), 1);
}

TEST(BlitraTextCache, BoundedInEntriesAndBytes) {
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  blitra_set_text_cache(0);
  blitra_set_text_cache(1);
  // Many texts, each in two frames running.
  for (int k = 0; k < 2; ++k)
    frame([] {
      for (int i = 0; i < 400; ++i) {
        std::wstring s = L"t" + std::to_wstring(i);
        blitra_outtextw(i % 20 * 16, i / 20 * 12, s.c_str(), int(s.size()));
      }
    });
  int entries = 0, bytes = 0;
  blitra_text_cache_size(&entries, &bytes);
  EXPECT_GT(entries, 100);
  EXPECT_LE(entries, 256);
  EXPECT_LE(bytes, 8 << 20);
  // Bitmaps too large for it, and texts too long, are drawn straight.
  blitra_set_text_cache(0);
  blitra_set_text_cache(1);
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 400, 0, 0), 0);
  std::wstring long_text(300, L'x');
  for (int k = 0; k < 3; ++k) {
    Picture p = frame([&] {
      blitra_outtextw(0, 0, L"WW", 2);
      ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
      blitra_outtextw(0, 200, long_text.c_str(), int(long_text.size()));
      ASSERT_EQ(blitra_usefont("DejaVu Sans", 400, 0, 0), 0);
    });
    EXPECT_GT(p.count(0, 0, kWidth, 190, [](Rgb c) { return c.r < 128; }), 1000) << "the huge text is drawn";
    EXPECT_GT(p.count(0, 200, kWidth, 220, [](Rgb c) { return c.r < 128; }), 100) << "the long one too";
  }
  blitra_text_cache_size(&entries, &bytes);
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(bytes, 0);
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
}

// The visualiser's whole picture drawn straight through the library's
// exports, as the Windows layer draws it: all six ratios with full wave
// buffers, standing still so that every frame is the same.
class BlitraCanvas final : public unitcircle::Canvas {
 public:
  BlitraCanvas(int w, int h) : w_(w), h_(h) {}
  int width() override { return w_; }
  int height() override { return h_; }
  void cell_size(int &fw, int &fh) override {
    fw = blitra_fontw();
    fh = blitra_fonth();
  }
  void set_color(unitcircle::Ink ink) override {
    unitcircle::InkFraction f = unitcircle::ink_fraction(ink);
    blitra_color_pen(1, float(f.r), float(f.g), float(f.b), 1);
  }
  void set_background(unitcircle::Ink ink) override {
    unitcircle::InkFraction f = unitcircle::ink_fraction(ink);
    blitra_color_brush(1, float(f.r), float(f.g), float(f.b), 1);
  }
  void clear() override { blitra_cls(); }
  void line(int x1, int y1, int x2, int y2) override { blitra_line(x1, y1, x2, y2); }
  void dashline(int x1, int y1, int x2, int y2) override { blitra_dashline(x1, y1, x2, y2); }
  void putpixel(int x, int y) override { blitra_rectangle(0, x, y, 1, 1); }
  void polyline(int n, const double *xs, const double *ys) override { blitra_linepath(n, xs, ys); }
  void circle(int cx, int cy, double r) override { blitra_circle(0, cx, cy, int(std::lround(r))); }
  void arc(int cx, int cy, double r, double a0, double a1) override {
    unitcircle::drawArc(*this, 15, cx, cy, r, a0, a1);
  }
  void text(int x, int y, const char *utf8) override {
    std::wstring s = wide(utf8);
    if (!s.empty()) blitra_outtextw(x, y, s.c_str(), int(s.size()));
  }
  int text_width(const char *utf8) override {
    std::wstring s = wide(utf8);
    int w = 0;
    if (!s.empty()) blitra_lentextw(s.c_str(), int(s.size()), &w, nullptr);
    return w;
  }
  void caret(bool, int, int) override {}
  void request_redraw() override {}
  void periodic_repaint(bool) override {}
  void quit(int) override {}
  unitcircle::Stamp now() override { return {1000000, 0}; }  // time stands still
  double seconds_since(unitcircle::Stamp s) override { return double(now().sec - s.sec); }

 private:
  static std::wstring wide(const char *utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 1) return {};
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
    w.resize(size_t(n - 1));
    return w;
  }
  int w_, h_;
};

TEST(BlitraTextCache, TheWholePictureFromTheCacheStaysWithinTheBar) {
  constexpr int W = 960, H = 540;
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  BlitraCanvas canvas(W, H);
  unitcircle::reset_state();
  unitcircle::State &s = unitcircle::state();
  s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 1;
  s.fix_angle = 0.6;
  double L = std::min(W / 2, H / 2) * 0.7;
  for (int k = 0; k < unitcircle::SAMPLES; ++k) {
    double a = 0.6 - (unitcircle::SAMPLES - 1 - k) * s.angle_interval;
    s.lcos[k] = L * std::cos(a);
    s.lsin[k] = L * std::sin(a);
    s.ltime[k] = k / 60.0;
  }
  s.ln = unitcircle::SAMPLES;
  unitcircle::begin_caret_and_radius(canvas);
  auto picture = [&] { unitcircle::redraw(canvas); };

  blitra_set_text_cache(0);
  Picture straight = frame(W, H, picture);
  Picture straight_again = frame(W, H, picture);
  ASSERT_EQ(compare(straight, straight_again).max, 0) << "the picture stands still";
  blitra_set_text_cache(1);
  frame(W, H, picture);
  Picture cached = frame(W, H, picture);
  EXPECT_GT(cached_texts(), 20);
  Difference d = compare(straight, cached);
  std::printf("the whole picture, %d texts from bitmaps: %d pixels differ, by at most %d/255\n",
              cached_texts(), d.pixels, d.max);
  EXPECT_LE(d.max, kMaxLevels);
  if (HasFailure()) {
    save(straight, "picture-straight");
    save(cached, "picture-cached");
  }
}

}  // namespace
}  // namespace blitra_test
