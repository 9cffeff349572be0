// Fonts and text: metrics, substitution of missing faces, the characters the
// visualiser's labels use, attributes and the opaque box.
#include <gtest/gtest.h>

#include <string>

#include "screen.h"

namespace blitra_test {
namespace {

bool dark(Rgb c) { return c.r < 128 && c.g < 128 && c.b < 128; }

int width_of(const wchar_t *s) {
  int w = -1, h = -1;
  blitra_lentextw(s, int(wcslen(s)), &w, &h);
  return w;
}

TEST(BlitraText, MetricsGrowWithTheSizeAndMissingFacesAreReplaced) {
  area();
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0) << "a face DirectWrite has";
  int w12 = blitra_fontw(), h12 = blitra_fonth();
  EXPECT_GT(w12, 5);
  EXPECT_GT(h12, w12);
  int tw = -1, th = -1;
  blitra_lentextw(L"Orbelune", 8, &tw, &th);
  EXPECT_EQ(th, h12) << "a text is one line high";
  EXPECT_GT(tw, 8 * 4);
  int zw = -1, zh = -1;
  blitra_lentextw(L"Orbelune", 0, &zw, &zh);
  EXPECT_EQ(zw, 0);
  EXPECT_EQ(zh, 0);
  blitra_lentextw(L"x", 1, nullptr, &zh);  // either output may be null
  EXPECT_EQ(zh, h12);

  EXPECT_EQ(blitra_usefont("DejaVu Sans", 24, 0, 0), 0);
  EXPECT_GT(blitra_fonth(), h12 * 3 / 2);
  EXPECT_GT(width_of(L"Orbelune"), tw * 3 / 2);

  // Faces the system font collection lacks (Tahoma under Wine) still give a
  // font that draws: the library substitutes one and says so.
  for (const char *face : {"Tahoma", "No Such Face", "", static_cast<const char *>(nullptr)}) {
    EXPECT_EQ(blitra_usefont(face, 12, 0, 0), 1) << (face ? face : "(null)");
    EXPECT_EQ(blitra_fonth(), h12);
    Picture p = frame([] { blitra_outtextw(10, 10, L"Orbelune", 8); });
    EXPECT_GT(p.count(10, 10, 10 + tw, 10 + h12, dark), 20) << (face ? face : "(null)");
    if (HasFailure()) save(p, "substituted");
  }
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 0, 0, 0), 0) << "no size: the default";
  EXPECT_EQ(blitra_fonth(), h12);
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 12, 1, 0), 0);
  EXPECT_GT(width_of(L"Orbelune"), tw) << "bold is wider";
  EXPECT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
}

// The labels' characters, each drawn alone: ink inside its measured box,
// none outside, and a glyph of its own (not the missing-glyph box).
TEST(BlitraText, GreekLettersAndSymbolsDrawInsideTheirMeasuredBox) {
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 14, 0, 0), 0);
  const int h = blitra_fonth();
  auto ink = [&](const std::wstring &s, int *width) {
    *width = width_of(s.c_str());
    Picture p = frame([&] {
      pen(0, 0, 0);
      blitra_outtextw(40, 40, s.c_str(), int(s.size()));
    });
    std::vector<bool> mask;
    for (int y = 40; y < 40 + h; ++y)
      for (int x = 40; x < 40 + *width; ++x) mask.push_back(dark(p.at(x, y)));
    int outside = p.count(0, 0, kWidth - 1, kHeight - 1, dark) - p.count(40, 40, 40 + *width, 40 + h, dark);
    EXPECT_EQ(outside, 0) << "ink outside the box of U+" << std::hex << int(s[0]);
    return mask;
  };
  int missing_w = 0;
  std::vector<bool> missing = ink(L"\uE000", &missing_w);  // no glyph in any font here
  const wchar_t *labels[] = {L"\u03b8", L"\u03c6", L"\u03c0", L"\u2206", L"\u2220", L"\u221a",
                             L"\u03c9", L"\u2080", L"\u2081", L"\u00b0", L"\u00b2", L"\u0394"};
  for (const wchar_t *c : labels) {
    int w = 0;
    std::vector<bool> mask = ink(c, &w);
    int n = 0;
    for (bool b : mask) n += b;
    EXPECT_GT(w, 0) << "U+" << std::hex << int(c[0]);
    EXPECT_GE(n, 4) << "no ink for U+" << std::hex << int(c[0]);
    EXPECT_TRUE(w != missing_w || mask != missing)
        << "U+" << std::hex << int(c[0]) << " drew the missing glyph";
  }
  // A whole label measures as the sum of what it is made of, near enough.
  int a = width_of(L"\u03b8 = 90\u00b0"), b = width_of(L"\u03b8") + width_of(L" = 90") + width_of(L"\u00b0");
  EXPECT_NEAR(a, b, 3);
}

TEST(BlitraText, OpaqueTextSitsOnTheBrushAndTheCellKeepsItsLine) {
  ASSERT_EQ(blitra_usefont("DejaVu Sans", 12, 0, 0), 0);
  const int h = blitra_fonth(), w = width_of(L"Wave");
  Picture p = frame([] {
    blitra_set_text(0, 0, 1);
    brush(0, 0, 255);
    pen(255, 255, 0);
    blitra_outtextw(20, 20, L"Wave", 4);
    blitra_set_text(0, 0, 0);
    brush(255, 255, 255);
    pen(0, 0, 0);
    blitra_outtextw(20, 80, L"Wave", 4);
  });
  EXPECT_GT(p.count(20, 20, 20 + w, 20 + h,
                    [](Rgb c) {
                      return c.close_to({0, 0, 255}, 30);
                    }),
            w * h / 2)
      << "the box in the brush colour";
  EXPECT_GT(p.count(20, 20, 20 + w, 20 + h, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; }), 10)
      << "the letters in the pen colour";
  EXPECT_EQ(p.count(0, 20 + h, kWidth - 1, 80,
                    [](Rgb c) {
                      return !c.close_to({255, 255, 255}, 0);
                    }),
            0)
      << "nothing between the box and the next line";
  EXPECT_EQ(p.count(20, 80, 20 + w, 80 + h,
                    [](Rgb c) {
                      return c.close_to({0, 0, 255}, 30);
                    }),
            0)
      << "transparent text has no box";
  // The ink of a line stays within its cell: y .. y + fonth.
  EXPECT_GT(p.count(20, 80, 20 + w, 80 + h, dark), 20);
  EXPECT_EQ(p.count(20, 80 + h, 20 + w, 80 + 2 * h, dark), 0);
  EXPECT_EQ(p.count(20, 60, 20 + w, 80, dark), 0);
}

}  // namespace
}  // namespace blitra_test
