// Shapes, colours, clipping and the line batching, read back from the screen.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cmath>
#include <numbers>

#include "screen.h"

namespace blitra_test {
namespace {

// Draws shapes through the library and judges them by the pixels that reach the screen: position,
// colour, opacity, clipping, refused input, restart and line batching. Most checks go through is()
// and around(), which allow for blended edges and for a line landing one pixel to either side.
// Counts over the whole picture stop one short of the last column and row, because frame() puts
// its marker in the bottom-right pixel. Tests share one library and one window, so each leaves the
// library started.
const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 160, 0};

// A distance of 40 per channel accepts a slightly blended pixel and still keeps the four colours
// above apart.
bool is(Rgb c, Rgb want) { return c.close_to(want, 40); }

// Pixels of colour c in the 3 x 3 square around (x, y): lines one pixel wide
// land on either side of the integer coordinate.
int around(const Picture &p, int x, int y, Rgb c) {
  return p.count(x - 1, y - 1, x + 2, y + 2, [&](Rgb v) { return is(v, c); });
}

TEST(BlitraShapes, EachPrimitiveDrawsWhereAndInTheColourAsked) {
  // Static arrays can be used in the lambda below without a capture.
  static const double tri_x[3] = {200, 260, 230}, tri_y[3] = {150, 150, 200};
  static const double path_x[3] = {20, 80, 80}, path_y[3] = {200, 200, 230};
  Picture p = frame([] {
    pen(255, 0, 0);
    blitra_line(10, 20, 150, 20);
    brush(0, 0, 255);
    blitra_rectangle(1, 40, 40, 40, 30);  // filled: the brush
    pen(0, 160, 0);
    blitra_rectangle(0, 100, 40, 40, 30);  // outlined: the pen
    pen(0, 0, 255);
    blitra_circle(0, 250, 70, 30);
    pen(255, 0, 0);
    blitra_polygon(1, 3, tri_x, tri_y);
    pen(0, 160, 0);
    blitra_linepath(3, path_x, path_y);
    pen(0, 0, 255);
    blitra_rectangle(0, 300, 200, 1, 1);  // one pixel
  });
  EXPECT_GT(around(p, 80, 20, kRed), 0) << "line";
  EXPECT_EQ(around(p, 80, 30, kRed), 0);
  EXPECT_TRUE(is(p.at(60, 55), kBlue)) << "filled rectangle";
  EXPECT_TRUE(is(p.at(60, 75), kWhite));
  EXPECT_GT(around(p, 120, 40, kGreen), 0) << "outline, top edge";
  EXPECT_GT(around(p, 100, 55, kGreen), 0) << "outline, left edge";
  EXPECT_TRUE(is(p.at(120, 55), kWhite)) << "outline, inside";
  EXPECT_GT(around(p, 280, 70, kBlue), 0) << "circle, right";
  EXPECT_GT(around(p, 250, 40, kBlue), 0) << "circle, top";
  EXPECT_TRUE(is(p.at(250, 70), kWhite)) << "circle, centre";
  // At y = 165 the triangle spans x = 209 to 251, so this point lies well inside.
  EXPECT_TRUE(is(p.at(230, 165), kRed)) << "filled polygon";
  EXPECT_GT(around(p, 50, 200, kGreen), 0) << "polyline, first segment";
  EXPECT_GT(around(p, 80, 215, kGreen), 0) << "polyline, second segment";
  // A closing segment from (80, 230) back to (20, 200) would pass exactly through (50, 215).
  EXPECT_EQ(around(p, 50, 215, kGreen), 0) << "polyline stays open";
  EXPECT_TRUE(is(p.at(300, 200), kBlue)) << "pixel";
  EXPECT_EQ(p.count(299, 199, 302, 202, [](Rgb c) { return is(c, kBlue); }), 1) << "exactly one pixel";
}

TEST(BlitraShapes, ChannelsScaleWithTheMaximumAndOpacityBlends) {
  struct Case {
    const char *what;
    float max, r, g, b, alpha;
    Rgb under, want;
  } cases[] = {
      {"full red of 255", 255, 255, 0, 0, 1, {255, 255, 255}, {255, 0, 0}},
      {"channels of 65535", 65535, 0, 65535, 32767, 1, {255, 255, 255}, {0, 255, 127}},
      {"half brightness of white", 255, 127.5f, 127.5f, 127.5f, 1, {255, 255, 255}, {127, 127, 127}},
      {"half opacity over white", 255, 255, 0, 0, 0.5f, {255, 255, 255}, {255, 127, 127}},
      {"half opacity over black", 255, 255, 255, 255, 0.5f, {0, 0, 0}, {127, 127, 127}},
      {"above the maximum is full", 255, 1000, 0, -5, 1, {255, 255, 255}, {255, 0, 0}},
      {"not a number is none", 255, NAN, NAN, 255, 1, {255, 255, 255}, {0, 0, 255}},
      {"zero opacity leaves what is there", 255, 255, 0, 0, 0, {0, 0, 255}, {0, 0, 255}},
  };
  // Each case is drawn twice over its own background, once filled by the brush and once by the
  // pen. For half-opaque red over white, red stays 255 while green and blue become 0.5 * 0 + 0.5 *
  // 255, about 127.
  for (const Case &c : cases) {
    Picture p = frame([&] {
      brush(c.under.r, c.under.g, c.under.b);
      blitra_rectangle(1, 20, 20, 100, 100);
      blitra_color_brush(c.max, c.r, c.g, c.b, c.alpha);
      blitra_rectangle(1, 40, 40, 60, 60);  // through the brush
      blitra_color_pen(c.max, c.r, c.g, c.b, c.alpha);
      static const double xs[4] = {150, 210, 210, 150}, ys[4] = {40, 40, 100, 100};
      // The brush still holds the colour under test, so the background colour has to be set again.
      brush(c.under.r, c.under.g, c.under.b);
      blitra_rectangle(1, 130, 20, 100, 100);
      blitra_color_pen(c.max, c.r, c.g, c.b, c.alpha);
      blitra_polygon(1, 4, xs, ys);  // through the pen
    });
    // The tolerance of 3 takes up rounding, such as 127.5 shown as 127 or 128.
    EXPECT_TRUE(p.at(70, 70).close_to(c.want, 3))
        << c.what << " (brush): " << p.at(70, 70).r << "," << p.at(70, 70).g << "," << p.at(70, 70).b;
    EXPECT_TRUE(p.at(180, 70).close_to(c.want, 3))
        << c.what << " (pen): " << p.at(180, 70).r << "," << p.at(180, 70).g << "," << p.at(180, 70).b;
  }
}

TEST(BlitraShapes, ClearFillsWithTheBrushAndDashesAlternate) {
  Picture p = frame([] {
    brush(0, 160, 0);
    blitra_cls();
    pen(255, 0, 0);
    blitra_dashline(0, 100, 320, 100);
  });
  EXPECT_TRUE(is(p.at(5, 5), kGreen));
  EXPECT_TRUE(is(p.at(300, 220), kGreen));
  // Ten pixels on, ten off along the dashed line.
  int on = 0, runs = 0;
  bool was = false;
  for (int x = 0; x < 300; ++x) {
    // around() also sees the neighbouring columns and would widen each dash, so the second count
    // demands red in column x itself.
    bool red =
        around(p, x, 100, kRed) > 0 && p.count(x, 98, x + 1, 102, [](Rgb c) { return is(c, kRed); }) > 0;
    on += red;
    // A run is counted where red begins. With a period of 20 pixels, 300 columns hold 15 runs and
    // 150 red pixels.
    runs += red && !was;
    was = red;
  }
  EXPECT_NEAR(on, 150, 20);
  EXPECT_NEAR(runs, 15, 2);
  if (HasFailure()) save(p, "dashes");
}

// The whole segment from far off: the visible part lies on the true line.
TEST(BlitraShapes, FarOffCoordinatesStayOnTheTrueLine) {
  Picture p = frame([] {
    pen(255, 0, 0);
    blitra_line(-2000000000, 80, 2000000000, 120);  // y = 100 + x / 1e8 near the area
    pen(0, 0, 255);
    blitra_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the diagonal y = x
    pen(0, 160, 0);
    blitra_circle(0, 160, 200 + 100000000, 100000000);  // its top at (160, 200)
    static const double xs[3] = {-1e12, 1e12, 160}, ys[3] = {150, 150, 1e12};
    pen(255, 0, 0);
    blitra_polygon(1, 3, xs, ys);  // covers everything below y = 150
  });
  EXPECT_GT(around(p, 40, 100, kRed), 0);
  EXPECT_GT(around(p, 280, 100, kRed), 0);
  EXPECT_GT(around(p, 50, 50, kBlue), 0);
  EXPECT_GT(around(p, 90, 90, kBlue), 0);
  EXPECT_GT(around(p, 160, 200, kRed), 0) << "the polygon's fill below";
  EXPECT_TRUE(is(p.at(100, 160), kRed));
  EXPECT_TRUE(is(p.at(100, 140), kWhite));
  // The polygon above was drawn last and hides the circle's top, so the circle gets a frame of its
  // own.
  Picture q = frame([] {
    pen(0, 160, 0);
    blitra_circle(0, 160, 200 + 100000000, 100000000);
  });
  // With a radius of 1e8 the arc drops by only about 0.0001 pixel over 160 columns. It looks like
  // a level line at y = 200, and ten pixels above or below must stay white.
  EXPECT_GT(around(q, 160, 200, kGreen), 0) << "huge circle, top";
  EXPECT_EQ(around(q, 160, 190, kGreen), 0);
  EXPECT_EQ(around(q, 160, 210, kGreen), 0);
}

TEST(BlitraShapes, BadInputDrawsNothingAndNeverCrashes) {
  // Outside a frame every call is accepted and draws nothing.
  pen(255, 0, 0);
  brush(255, 0, 0);
  blitra_cls();
  blitra_line(0, 0, 100, 100);
  blitra_rectangle(1, 0, 0, 100, 100);
  EXPECT_EQ(blitra_copy_area(0, 0, 10, 10), nullptr);
  EXPECT_EQ(blitra_render_end(), 0);
  // If this test runs first in its process, this area() call is what starts the library, and the
  // calls above reached it before blitra_init.
  EXPECT_LT(blitra_render_start(0, 0, area()), 0) << "zero size";
  EXPECT_LT(blitra_render_start(100, -5, area()), 0) << "negative size";
  EXPECT_LT(blitra_render_start(100, 100, nullptr), 0) << "no window";
  // The refused starts must not have left a frame open, so this line has nowhere to go.
  blitra_line(0, 0, 100, 100);
  static const double nan_x[3] = {10, NAN, 100}, nan_y[3] = {10, 50, 100};
  static const double inf_x[2] = {10, INFINITY}, inf_y[2] = {10, 10};
  Picture p = frame([] {
    pen(255, 0, 0);
    blitra_polygon(1, 0, nullptr, nullptr);
    blitra_polygon(1, -3, nan_x, nan_y);
    blitra_polygon(1, 3, nan_x, nan_y);  // a non-finite corner: nothing
    blitra_linepath(2, inf_x, inf_y);
    blitra_linepath(1, nan_x, nan_y);
    blitra_linepath(5, nullptr, nan_y);
    blitra_lentextw(nullptr, 5, nullptr, nullptr);
    blitra_outtextw(10, 10, nullptr, 3);
    blitra_outtextw(10, 10, L"abc", -1);
    blitra_put_copy(nullptr, 0, 0, 0, 0, 10, 10);
    // The address is readable memory but was never handed out as a copy.
    blitra_put_copy(reinterpret_cast<const blitra_copy *>(&nan_x), 0, 0, 0, 0, 10, 10);  // not a copy
    blitra_delete_copy(nullptr);
    blitra_rectangle(1, 10, 10, 0, 0);
    blitra_circle(0, 100, 100, 0);
  });
  EXPECT_EQ(p.count(0, 0, kWidth - 1, kHeight - 1, [](Rgb c) { return !is(c, kWhite); }), 0);
  // The lines of a polyline around a non-finite point still draw.
  static const double lift_x[4] = {20, 120, NAN, 220}, lift_y[4] = {50, 50, 0, 50};
  // Only the segment from 20 to 120 has two finite ends. Both segments that touch the third point
  // drop out, so (170, 50) stays white.
  Picture q = frame([] {
    pen(255, 0, 0);
    blitra_linepath(4, lift_x, lift_y);
  });
  EXPECT_GT(around(q, 70, 50, kRed), 0);
  EXPECT_EQ(around(q, 170, 50, kRed), 0);
}

TEST(BlitraShapes, TheLibraryStartsAgainAfterItsEnd) {
  // Starts the library if no earlier test has. Otherwise the area() call after blitra_exit would
  // do it, and the refusal expected there would not come.
  area();
  blitra_exit();
  EXPECT_LT(blitra_render_start(kWidth, kHeight, area()), 0) << "ended: no frames";
  blitra_iface iface{};
  // area() calls blitra_init only once per process, so the restart has to be made here, and later
  // tests rely on it too.
  ASSERT_EQ(blitra_init(&iface, 0), 0);
  Picture p = frame([] {
    pen(255, 0, 0);
    blitra_line(10, 50, 200, 50);
  });
  EXPECT_GT(around(p, 100, 50, kRed), 0);
}

// A picture like the visualiser's full waves: a grid and six traces of 2048
// segments drawn with one line call each, in six colours.
void wave_picture() {
  pen(230, 230, 255);
  for (int x = 0; x < kWidth; x += 10) blitra_line(x, 0, x, kHeight);
  for (int y = 0; y < kHeight; y += 10) blitra_line(0, y, kWidth, y);
  static const Rgb colours[6] = {{128, 0, 0},     {0, 128, 0}, {0, 0, 255},
                                 {180, 180, 255}, {255, 0, 0}, {0, 200, 0}};
  for (int k = 0; k < 6; ++k) {
    pen(colours[k].r, colours[k].g, colours[k].b);
    int px = 0, py = 0;
    // 2048 segments over 320 columns make about six per column, so many are very short or have no
    // length at all.
    for (int i = 0; i <= 2048; ++i) {
      double t = i / 2048.0;
      int x = int(t * kWidth);
      // The traces are a sixth of a turn apart, and v within -1..1 maps to y = 210..30.
      double v = std::sin(2 * std::numbers::pi * (3 * t + k / 6.0));
      // Next to a pole of tan, y lands more than ten thousand pixels outside the area and changes
      // sign within one segment, so the batch also has to cope with clipping.
      if (k == 2) v = std::tan(2 * std::numbers::pi * t + 0.3) / 4;  // steep jumps as for tan
      int y = int(kHeight / 2 - v * 90);
      if (i > 0) blitra_line(px, py, x, y);
      px = x;
      py = y;
    }
  }
  pen(0, 0, 0);
  blitra_rectangle(0, 5, 5, 50, 20);  // anything else ends the batch
  pen(128, 0, 0);
  blitra_line(60, 5, 200, 25);
}

TEST(BlitraShapes, BatchedLinesDrawThePictureOfSingleLines) {
  Picture batched = frame([] { wave_picture(); });
  Picture single = frame([] {
    // frame() turns batching on before it calls this function, so it has to be turned off in here;
    // frame() turns it on again afterwards.
    blitra_set_batching(0);
    wave_picture();
  });
  int inked = batched.count(0, 0, kWidth - 1, kHeight - 1, [](Rgb c) { return !c.close_to(kWhite, 0); });
  int differ = 0;
  for (int y = 0; y < kHeight - 1; ++y)
    for (int x = 0; x < kWidth - 1; ++x) differ += !batched.at(x, y).close_to(single.at(x, y), 48);
  // Two blank pictures would agree perfectly, so the comparison counts only if more than 7680
  // pixels are inked. At 8000 inked pixels, 40 may differ.
  EXPECT_GT(inked, kWidth * kHeight / 10) << "the picture was drawn";
  std::printf("batched against single lines: %d of %d inked pixels differ\n", differ, inked);
  // Joins of one figure are bevelled, single lines end flat: a few pixels at
  // the corners may differ, nothing else.
  EXPECT_LE(differ, inked / 200) << differ << " of " << inked << " inked pixels differ";
  if (HasFailure()) {
    save(batched, "batched");
    save(single, "single");
  }
}

}  // namespace
}  // namespace blitra_test
