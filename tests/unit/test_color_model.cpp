/*
 * Checks how ColorModel turns fractions into integer channels, picks system colours, swaps its two
 * colours and builds the colour to draw with. Each test fills a model of its own through its
 * public fields, so no display is needed. Where channels are converted, colormax is set first
 * because the stored integers depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "color_model.h"

namespace {

using plat::ColorModel;
using plat::ColorRecord;

// Rounding would fail here: 0.9 * 255 is 229.5 and must give 229, and 0.25 * 255 is 63.75 and must
// give 63.
TEST(ColorModel, WorkedConversionsTruncate) {
  struct Case {
    double value;
    int of255, of65535;
  } cases[] = {{0.9, 229, 58981}, {0.25, 63, 16383}, {0.7, 178, 45874}, {0.5, 127, 32767}, {0.6, 153, 39321}};
  for (const auto &c : cases) {
    ColorModel win, gtk;
    win.colormax = 255;
    gtk.colormax = 65535;
    win.set_fcolorn(c.value, c.value, c.value);
    gtk.set_bcolorn(c.value, 0, 0);
    EXPECT_EQ(win.fg.red, c.of255) << c.value;
    EXPECT_EQ(gtk.bg.red, c.of65535) << c.value;
  }
}

TEST(ColorModel, ChannelsClampAndOpacityFieldStays) {
  ColorModel m;
  m.colormax = 255;
  m.fg.opacity = 77;
  // 0.9999 * 255 is about 254.97, so only a full 1 reaches 255.
  m.set_fcolorn(1.5, -1, 0.9999);
  EXPECT_EQ(m.fg, (ColorRecord{255, 0, 254, 77}));
  m.set_fcolorn(NAN, INFINITY, -INFINITY);
  EXPECT_EQ(m.fg, (ColorRecord{0, 255, 0, 77}));
}

// Indices 9, 10 and 18 must give fixed colours with opacity 255, while the table entries carry
// opacity 0, so a mix-up shows. Indices 0, 99 and -3 fall back to entry 1 for the foreground and
// entry 2 for the background.
TEST(ColorModel, SysColorSources) {
  ColorModel m;
  m.colormax = 255;
  m.system[1] = {1, 2, 3, 0};
  m.system[2] = {4, 5, 6, 0};
  m.system[7] = {7, 8, 9, 0};
  m.set_sys_color(9, 10);
  EXPECT_EQ(m.fg, (ColorRecord{0, 0, 0, 255}));
  EXPECT_EQ(m.bg, (ColorRecord{255, 255, 255, 255}));
  m.set_sys_color(0, 0);
  EXPECT_EQ(m.fg, m.system[1]);
  EXPECT_EQ(m.bg, m.system[2]);
  m.set_sys_color(7, 99);
  EXPECT_EQ(m.fg, m.system[7]);
  EXPECT_EQ(m.bg, m.system[2]);
  m.set_sys_color(-3, 18);
  EXPECT_EQ(m.fg, m.system[1]);
  EXPECT_EQ(m.bg, (ColorRecord{178, 178, 255, 255}));
}

TEST(ColorModel, SwapTwiceRestores) {
  ColorModel m;
  m.fg = {1, 2, 3, 4};
  m.bg = {5, 6, 7, 8};
  m.swap_colors();
  EXPECT_EQ(m.fg, (ColorRecord{5, 6, 7, 8}));
  m.swap_colors();
  EXPECT_EQ(m.fg, (ColorRecord{1, 2, 3, 4}));
  EXPECT_EQ(m.bg, (ColorRecord{5, 6, 7, 8}));
}

TEST(ColorModel, IntensityAndAlphaStoreClampedValues) {
  struct Case {
    double in, stored;
  } cases[] = {{-0.5, 0}, {NAN, 0}, {2, 1}, {0.25, 0.25}, {-INFINITY, 0}, {INFINITY, 1}};
  for (const auto &c : cases) {
    ColorModel m;
    m.set_intensity(c.in);
    m.set_alpha(c.in);
    EXPECT_EQ(m.intensity, c.stored) << c.in;
    EXPECT_EQ(m.alpha, c.stored) << c.in;
  }
}

TEST(ColorModel, DrawColorAppliesIntensityAndAlpha) {
  ColorModel m;
  m.colormax = 65535;
  m.set_fcolorn(1, 0.5, 0);
  m.set_intensity(0.5);
  m.set_alpha(0.25);
  plat::DrawColor c = m.foreground();
  EXPECT_DOUBLE_EQ(c.r, 0.5);
  // The stored channel is 32767, not 32767.5, so the result falls just short of 0.25 and needs a
  // tolerance.
  EXPECT_NEAR(c.g, 0.25, 1e-4);
  EXPECT_EQ(c.b, 0.0);
  EXPECT_EQ(c.a, 0.25);
}

}  // namespace
