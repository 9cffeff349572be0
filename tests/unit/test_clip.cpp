// Guard-box clipping of segments, polygons and circles, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

TEST(Clip, FarEndsDoNotMoveTheVisiblePart) {
  // Lines whose far ends are exact doubles: the crossings are known exactly.
  const GuardBox box{0, 0, 1000, 1000};
  const double k = std::ldexp(1.0, 58), inf = INFINITY, nan = NAN;
  struct Case {
    const char *what;
    Point a, b;
    bool kept;
    Point ca, cb;
  } cases[] = {
      // Through (512, 256) with slope 1/3, ends 8.6e17 away.
      {"one end far", {512 - 3 * k, 256 - k}, {512, 256}, true, {0, 256 - 512 / 3.0}, {512, 256}},
      {"both ends far",
       {512 - 3 * k, 256 - k},
       {512 + 3 * k, 256 + k},
       true,
       {0, 256 - 512 / 3.0},
       {1000, 256 + 488 / 3.0}},
      {"both ends far, reversed",
       {512 + 3 * k, 256 + k},
       {512 - 3 * k, 256 - k},
       true,
       {1000, 256 + 488 / 3.0},
       {0, 256 - 512 / 3.0}},
      // Ends whose difference overflows a double.
      {"1e300 diagonal", {-1e300, -1e300}, {1e300, 1e300}, true, {0, 0}, {1000, 1000}},
      {"largest doubles", {-1.7e308, 500}, {1.7e308, 500}, true, {0, 500}, {1000, 500}},
      {"along an edge", {-1e300, 0}, {1e300, 0}, true, {0, 0}, {1000, 0}},
      {"parallel, just outside", {-1e300, -1e-300}, {1e300, -1e-300}, false, {}, {}},
      {"far, beside the box", {-1e300, 2000}, {1e300, 1e300}, false, {}, {}},
      // Not a line that can be cut.
      {"infinite end", {500, 500}, {inf, 500}, false, {}, {}},
      {"both ends infinite", {-inf, -inf}, {inf, inf}, false, {}, {}},
      {"not a number", {nan, 500}, {500, 500}, false, {}, {}},
  };
  for (const Case &c : cases) {
    Point a = c.a, b = c.b;
    ASSERT_EQ(plat::clip_segment(box, a, b), c.kept) << c.what;
    if (!c.kept) continue;
    EXPECT_NEAR(a.x, c.ca.x, 1e-6) << c.what;
    EXPECT_NEAR(a.y, c.ca.y, 1e-6) << c.what;
    EXPECT_NEAR(b.x, c.cb.x, 1e-6) << c.what;
    EXPECT_NEAR(b.y, c.cb.y, 1e-6) << c.what;
  }
}

TEST(Clip, PolygonsKeepTheirInsideWithinTheBox) {
  // Triangles far larger than the box with one edge crossing it.
  for (double far : {1e9, 1e18, 1e300, 1.7e308}) {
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

TEST(Clip, RectanglesGetOrderedCornersAndEdgesOnTheBox) {
  struct Case {
    int x, y, w, h;
    bool kept;
    plat::Box box;
  } cases[] = {
      {10, 20, 30, 40, true, {10, 20, 40, 60}},
      {40, 60, -30, -40, true, {10, 20, 40, 60}},  // negative sizes: the corner is on the other side
      {10, 20, 0, 0, true, {10, 20, 10, 20}},      // a point is kept: the layers draw it as a pixel
      {-50, 50, 300, 10, true, {0, 50, 100, 60}},  // far edges onto the box
      {2147483647, 0, -2147483647, 100, true, {0, 0, 100, 100}},
      {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, false, {}},  // ends at -1: no overflow
      {101, 10, 10, 10, false, {}},                                           // beside the box
      {10, -30, 10, 29, false, {}},                                           // above it
      {10, 100, 10, 5, true, {10, 100, 20, 100}},                             // touches the edge
  };
  for (const Case &c : cases) {
    plat::Box b{-1, -1, -1, -1};
    ASSERT_EQ(plat::clamp_rect(kBox, c.x, c.y, c.w, c.h, &b), c.kept)
        << c.x << "," << c.y << " " << c.w << "x" << c.h;
    if (!c.kept) continue;
    EXPECT_EQ(b, c.box) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

// What a polyline gives a path: "M x y" for a move, "L x y" for a line.
std::string trace(plat::ClippedPath &path, const std::vector<Point> &pts) {
  std::string out;
  char buf[64];
  for (size_t i = 1; i < pts.size(); ++i) {
    if (std::isnan(pts[i].x) || std::isnan(pts[i - 1].x)) {
      path.lift();
      continue;
    }
    plat::PathStep s = path.segment(pts[i - 1], pts[i]);
    if (!s.draw) continue;
    if (s.move) {
      std::snprintf(buf, sizeof buf, "M%g,%g ", s.from.x, s.from.y);
      out += buf;
    }
    std::snprintf(buf, sizeof buf, "L%g,%g ", s.to.x, s.to.y);
    out += buf;
  }
  return out;
}

TEST(Clip, ClippedPathsLiftThePenWhereASegmentWasCut) {
  const double nan = NAN;
  struct Case {
    const char *what;
    std::vector<Point> pts;
    const char *path;
  } cases[] = {
      {"inside: one stroke", {{10, 10}, {20, 10}, {20, 20}}, "M10,10 L20,10 L20,20 "},
      {"out and back: no edge along the box",
       {{10, 50}, {200, 50}, {200, 60}, {10, 60}},
       "M10,50 L100,50 M100,60 L10,60 "},
      {"left out in the middle",
       {{10, 10}, {150, 150}, {160, 150}, {20, 20}, {30, 20}},
       "M10,10 L100,100 M100,94.2857 L20,20 L30,20 "},
      {"a point that is not a number breaks the line",
       {{10, 10}, {20, 10}, {nan, 0}, {30, 10}, {40, 10}},
       "M10,10 L20,10 M30,10 L40,10 "},
      {"wholly outside", {{200, 200}, {300, 200}}, ""},
  };
  for (const Case &c : cases) {
    plat::ClippedPath path(kBox);
    EXPECT_EQ(trace(path, c.pts), c.path) << c.what;
  }
}

}  // namespace
