// Guard-box clipping of segments, polygons and circles, without a display.
#include <gtest/gtest.h>

#include <cmath>

#include "clip.h"

using plat::GuardBox;
using plat::Point;

namespace {

const GuardBox kBox{0, 0, 100, 100};

TEST(Clip, SegmentsEndOnTheBoxAndKeepTheirLine) {
  struct Case {
    Point a, b;
    bool kept;
    Point ca, cb;
    double t0;
  } cases[] = {
      {{10, 10}, {90, 90}, true, {10, 10}, {90, 90}, 0},           // inside: untouched
      {{-100, 50}, {200, 50}, true, {0, 50}, {100, 50}, 1 / 3.0},  // through
      {{-1e18, -1e18}, {1e18, 1e18}, true, {0, 0}, {100, 100}, 0.5},
      {{-10, 150}, {150, 150}, false, {}, {}, 0},         // parallel, outside
      {{150, -10}, {300, 90}, false, {}, {}, 0},          // beside the box
      {{50, 50}, {50, 50}, true, {50, 50}, {50, 50}, 0},  // a point inside
  };
  for (const Case &c : cases) {
    Point a = c.a, b = c.b;
    double t0 = -1;
    ASSERT_EQ(plat::clip_segment(kBox, a, b, &t0), c.kept) << c.a.x << "," << c.a.y;
    if (!c.kept) continue;
    // Within a tenth of a pixel, even for end points 1e18 away.
    EXPECT_NEAR(a.x, c.ca.x, 0.1);
    EXPECT_NEAR(a.y, c.ca.y, 0.1);
    EXPECT_NEAR(b.x, c.cb.x, 0.1);
    EXPECT_NEAR(b.y, c.cb.y, 0.1);
    EXPECT_NEAR(t0, c.t0, 1e-9);
  }
}

TEST(Clip, PolygonsKeepTheirInsideWithinTheBox) {
  // Triangles far larger than the box with one edge crossing it.
  for (double far : {1e9, 1e18}) {
    std::vector<Point> tri{{-far, 50}, {far, 50}, {0, far}};
    auto out = plat::clip_polygon(kBox, tri);
    ASSERT_GE(out.size(), 3u);
    double area = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const Point &p = out[i], &q = out[(i + 1) % out.size()];
      EXPECT_TRUE(kBox.contains(p));
      area += p.x * q.y - q.x * p.y;
    }
    EXPECT_NEAR(std::fabs(area) / 2, 100 * 50, 10) << far;  // the lower half of the box
  }
  std::vector<Point> away{{200, 200}, {300, 200}, {250, 300}};
  EXPECT_TRUE(plat::clip_polygon(kBox, away).empty());
  std::vector<Point> inside{{10, 10}, {20, 10}, {15, 20}};
  EXPECT_EQ(plat::clip_polygon(kBox, inside).size(), 3u);
}

TEST(Clip, HugeCirclesTraceOnlyTheArcNearTheBox) {
  bool closed = true;
  // The box lies inside the ring: no outline to see.
  EXPECT_TRUE(plat::circle_points(kBox, 50, 50, 1e6, &closed).empty());
  // The box lies beyond the ring.
  EXPECT_TRUE(plat::circle_points(kBox, 5000, 5000, 10, &closed).empty());
  EXPECT_TRUE(plat::circle_points(kBox, 50, NAN, 10, &closed).empty());
  // Top of a ring of radius 1e8 just touches y = 50 at x = 50.
  double r = 1e8;
  auto pts = plat::circle_points(kBox, 50, 50 + r, r, &closed);
  ASSERT_FALSE(pts.empty());
  EXPECT_FALSE(closed);
  EXPECT_LT(pts.size(), 100000u);
  for (const Point &p : pts) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50 - r), r, 1e-3);
  // Consecutive points stay within a tenth of a pixel of the true arc.
  double sag = 0;
  for (size_t i = 1; i < pts.size(); ++i) {
    double mx = (pts[i].x + pts[i - 1].x) / 2, my = (pts[i].y + pts[i - 1].y) / 2;
    sag = std::max(sag, r - std::hypot(mx - 50, my - 50 - r));
  }
  EXPECT_LT(sag, 0.11);
  bool reaches = false;
  for (const Point &p : pts) reaches |= kBox.contains(p);
  EXPECT_TRUE(reaches);
}

}  // namespace
