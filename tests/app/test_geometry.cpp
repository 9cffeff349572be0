// Quadrants, angles, arcs as polylines and pixels, labelled values.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry.h"
#include "plat_canvas.h"
#include "recording_table.h"

using namespace unitcircle;

namespace {

// Checks the geometry helpers in two ways: plain functions against tables of offsets, and drawing
// functions by sending them through a PlatCanvas onto a recording table and reading back the
// logged calls. The Arcs fixture resets the recorder before each test, and a test that draws
// repeatedly clears rec::calls in between, so its counts cover the latest drawing. Angles turn
// counter-clockwise while screen y grows downwards, hence the 300 - y in the checks.
TEST(Geometry, Quadrants) {
  struct Case {
    int x, y, q;
  } cases[] = {{0, 0, 1},  {5, 0, 1},  {0, 5, 1},   {3, 4, 1},  {-5, 0, 2},
               {-1, 7, 2}, {0, -5, 3}, {-2, -2, 3}, {5, -5, 4}, {1, -1, 4}};
  // The axes have owners too: the origin and both positive half-axes give 1, the negative x axis 2
  // and the negative y axis 3.
  for (const Case &c : cases) EXPECT_EQ(kwadrant(c.x, c.y), c.q) << c.x << "," << c.y;
}

TEST(Geometry, AngleOfAnOffset) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {1, 0, 0},
      {0, 1, PI / 2},
      {-1, 0, PI},
      {0, -1, 1.5 * PI},
      {1, -1, 1.75 * PI},
      {1, -0.5, std::acos(1 / std::sqrt(1.25))},  // -0.5 truncates to 0: upper half
      {-3, -0.99, std::acos(-3 / std::hypot(3, 0.99))},
  };
  // Angles run from 0 up to a full turn, so (1, -1) gives 1.75 PI, not -0.25 PI.
  for (const Case &c : cases) EXPECT_NEAR(radians_line(c.x, c.y), c.angle, 1e-12) << c.x << "," << c.y;
  EXPECT_TRUE(std::isnan(radians_line(0, 0)));
}

class Arcs : public ::testing::Test {
 protected:
  void SetUp() override { t = rec::reset(); }
  // Returns the point count of the single polyline drawn, or 0 if none was; a second polyline
  // fails the test.
  int points(int n, double r, double a0, double a1) {
    rec::calls.clear();
    PlatCanvas c(t);
    drawArc(c, n, 400, 300, r, a0, a1);
    auto paths = rec::of("linepath");
    if (paths.empty()) return 0;
    EXPECT_EQ(paths.size(), 1u);
    return static_cast<int>(paths[0].i[0]);
  }
  plat_services *t = nullptr;
};

TEST_F(Arcs, PointCountFollowsTheSegmentLength) {
  // n is the spacing along the arc in pixels: 15 / 100 is 0.15 radians, so points fall at 0, 0.15
  // .. 6.15, which makes 42.
  EXPECT_EQ(points(15, 100, 0, TWO_PI), 42);
  // n is clamped to 1 .. 360.
  EXPECT_EQ(points(0, 100, 0, TWO_PI), points(1, 100, 0, TWO_PI));
  EXPECT_EQ(points(-7, 100, 0, TWO_PI), points(1, 100, 0, TWO_PI));
  EXPECT_EQ(points(1000, 100, 0, TWO_PI), points(360, 100, 0, TWO_PI));
  EXPECT_EQ(points(1, 100, 0, TWO_PI), 629);
  EXPECT_EQ(points(360, 100, 0, TWO_PI), 2);
  // Empty and degenerate arcs draw nothing; a negative radius ends at once.
  EXPECT_EQ(points(15, 100, 0, 0), 0);
  EXPECT_EQ(points(15, 0, 0, 1), 0);
  EXPECT_EQ(points(15, -3, 0, 1), 0);
  EXPECT_EQ(points(15, NAN, 0, 1), 0);
  EXPECT_EQ(points(15, 100, 0, NAN), 0);
}

TEST_F(Arcs, PointsLieOnTheCircleAndReversedEndsAreSwapped) {
  PlatCanvas c(t);
  drawArc(c, 15, 400, 300, 100, 1.0, 0.5);
  auto paths = rec::of("linepath");
  ASSERT_EQ(paths.size(), 1u);
  int n = static_cast<int>(paths[0].i[0]);
  ASSERT_GE(n, 2);
  // All n x values come first, then the n y values, so point k is d[k], d[n + k].
  const std::vector<double> &d = paths[0].d;
  EXPECT_NEAR(d[0], 400 + 100 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(d[n], 300 - 100 * std::sin(0.5), 1e-9);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(std::hypot(d[k] - 400, d[n + k] - 300), 100, 1e-9);
    double a = std::atan2(300 - d[n + k], d[k] - 400);
    EXPECT_GE(a, 0.5 - 1e-12);
    EXPECT_LE(a, 1.0 + 1e-12);
  }
}

TEST_F(Arcs, PixelFormsEndAndStayOnTheCircle) {
  PlatCanvas c(t);
  drawCircle(c, 50, 60, 20);
  auto px = rec::of("putpixel");
  // Each angle gives a point and its mirror; half a turn covers the circle.
  EXPECT_NEAR(static_cast<double>(px.size()), 2 * (PI / (1 / (2 * PI * 20))), 4);
  // Going to whole pixels shifts x and y by less than 1 each, at most about 1.41 together, which
  // the 1.5 allows.
  for (const rec::Call &p : px) EXPECT_NEAR(std::hypot(p.i[0] - 50.0, p.i[1] - 60.0), 20, 1.5);

  rec::calls.clear();
  drawArcPixels(c, 50, 60, 20, 0, PI / 2);
  px = rec::of("putpixel");
  // The count follows the radius, not the sweep: this quarter turn still gets about 2 * PI * 20 +
  // 1, or 127 pixels.
  EXPECT_NEAR(static_cast<double>(px.size()), 2 * PI * 20 + 1, 2);
  for (const rec::Call &p : px) {
    EXPECT_GE(p.i[0], 50);
    EXPECT_LE(p.i[1], 60);
  }
  // A step too small to move the angle still ends, after no more pixels
  // than a whole arc of that radius has; negative radii draw nothing.
  rec::calls.clear();
  drawArcPixels(c, 50, 60, 20, PI, std::nextafter(PI, 4.0));
  EXPECT_LE(rec::of("putpixel").size(), static_cast<size_t>(2 * PI * 20 + 3));
  rec::calls.clear();
  drawArcPixels(c, 50, 60, -20, 0, 1);
  drawCircle(c, 50, 60, -20);
  drawCircle(c, 50, 60, 0);
  EXPECT_TRUE(rec::of("putpixel").empty());
}

TEST_F(Arcs, LabelledValue) {
  PlatCanvas c(t);
  EXPECT_EQ(linesegment(c, 100, 50, "HYP", 209.99), 0);
  auto texts = rec::of("textout");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "HYP");
  EXPECT_EQ((std::vector<long long>{100, 50}), texts[0].i);
  EXPECT_EQ(texts[1].text, " 209.99");
  EXPECT_EQ((std::vector<long long>{124, 50}), texts[1].i);  // right after the word, 3 x 8 pixels
  auto lines = rec::of("line");
  ASSERT_EQ(lines.size(), 1u);
  // The line runs under the word's 24 pixels only, not under the value.
  EXPECT_EQ((std::vector<long long>{100, 50, 124, 50}), lines[0].i);
}

}  // namespace
