// The six constructions with their labels, and what is drawn when ratios
// are infinite at the axes or not numbers at the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "figure_support.h"
#include "geometry.h"
#include "plat_canvas.h"
#include "unitcircle.h"

using namespace unitcircle;
using namespace fig;

namespace {

class Constructions : public ::testing::Test {
 protected:
  void SetUp() override { t = rec::reset(); }
  void draw(double px, double py) {
    PlatCanvas c(t);
    draw_constructions(c, 400, 300, px, py);
  }
  void switches(int cos, int sin, int tan, int cot, int sec, int csc) {
    State &s = state();
    s.swWaveCos = cos, s.swWaveSin = sin, s.swWaveTan = tan;
    s.swWaveCot = cot, s.swWaveSec = sec, s.swWaveCsc = csc;
  }
  plat_services *t = nullptr;
};

TEST_F(Constructions, EachSwitchDrawsItsOwn) {
  struct Case {
    std::vector<int> sw;
    std::vector<rec::Color> colors;
  } cases[] = {
      {{1, 1, 1, 0, 0, 0}, {DARK_RED, DARK_GREEN, BLUE}},
      {{0, 0, 0, 0, 1, 0}, {OLIVE, GREEN, RED}},
      {{0, 0, 0, 0, 0, 1}, {OLIVE, GREEN, RED}},
      {{0, 0, 0, 1, 0, 0}, {LIGHT_BLUE}},
      {{0, 0, 0, 0, 0, 0}, {}},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    switches(c.sw[0], c.sw[1], c.sw[2], c.sw[3], c.sw[4], c.sw[5]);
    draw(100, 80);
    std::vector<rec::Color> used;
    for (const rec::Call &k : rec::calls)
      if ((k.slot == "line" || k.slot == "dashline" || k.slot == "textout") &&
          (used.empty() || !(used.back() == k.fg)))
        used.push_back(k.fg);
    EXPECT_EQ(used, c.colors);
  }
  // With sec or csc both labels are drawn.
  t = rec::reset();
  switches(0, 0, 0, 0, 1, 0);
  draw(100, 80);
  EXPECT_NE(rec::text_containing("CSCθ"), nullptr);
  EXPECT_NE(rec::text_containing("SECθ"), nullptr);
}

TEST_F(Constructions, CosineAndSineLegsAndLabelsByQuadrant) {
  switches(1, 1, 0, 0, 0, 0);
  draw(120, 90);
  auto red = in("line", DARK_RED);
  EXPECT_EQ(at(red[0]), (std::vector<long long>{400, 300, 520, 300}));
  EXPECT_EQ(at(red[1]), (std::vector<long long>{401, 301, 521, 301}));
  auto dashes = in("dashline", DARK_RED);
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(at(dashes[0]), (std::vector<long long>{520, 300, 520, 210}));
  EXPECT_EQ(at(dashes[1]), (std::vector<long long>{521, 301, 521, 211}));
  // Right of the centre the COS label ends at P's column ("COSθ 0.80" is
  // 9 characters of 8 pixels), the SIN label ends left of the vertical axis.
  auto cos = rec::texts_equal("COS");
  ASSERT_EQ(cos.size(), 1u);
  EXPECT_EQ(at(cos[0]), (std::vector<long long>{520 - 72, 304}));
  EXPECT_NE(rec::texts_equal(" 120.00").size(), 0u);
  auto sin = rec::texts_equal("SIN");
  ASSERT_EQ(sin.size(), 1u);
  EXPECT_EQ(at(sin[0]), (std::vector<long long>{400 - (10 + 72), 210}));
  auto green_dash = in("dashline", DARK_GREEN);
  EXPECT_EQ(at(green_dash[0]), (std::vector<long long>{400, 210, 520, 210}));

  // Second quadrant: the COS label starts at P's column, SIN at the axis.
  t = rec::reset();
  switches(1, 1, 0, 0, 0, 0);
  draw(-120, 90);
  EXPECT_EQ(at(rec::texts_equal("COS")[0]), (std::vector<long long>{280, 304}));
  EXPECT_EQ(at(rec::texts_equal("SIN")[0]), (std::vector<long long>{400, 210}));
  EXPECT_NE(rec::texts_equal(" -120.00").size(), 0u);
}

TEST_F(Constructions, TangentAndCotangentAt45Degrees) {
  switches(0, 0, 1, 1, 0, 0);
  double p = 200 / std::sqrt(2.0);
  draw(p, p);
  auto blue = in("line", BLUE);
  ASSERT_EQ(blue.size(), 2u);
  EXPECT_EQ(blue[0].i[0], 600);
  EXPECT_EQ(blue[0].i[1], 300);
  EXPECT_NEAR(blue[0].i[3], 100, 1);
  auto tan = rec::text_containing("TANθ 1.00");
  ASSERT_NE(tan, nullptr);
  EXPECT_EQ(tan->i[0], 610);
  EXPECT_NEAR(tan->i[1], 100, 1);
  auto cot = in("line", LIGHT_BLUE);
  ASSERT_EQ(cot.size(), 2u);
  EXPECT_EQ(cot[0].i[0], 400);
  EXPECT_EQ(cot[0].i[1], 100);
  EXPECT_NEAR(cot[0].i[2], 600, 1);
  EXPECT_EQ(cot[1].i[1], 101) << "second copy shifted down only";
  EXPECT_EQ(cot[1].i[0], 400);
}

TEST_F(Constructions, LabelsArePushedBackIntoTheWindow) {
  struct Case {
    double angle;
    const char *prefix;
    long long x, y;  // -1: not checked
  } cases[] = {
      // Just above the positive x axis: cot is huge, its label sits at maxx - w.
      {1e-4, "COTθ", 800 - 8 * static_cast<long long>(std::string("COTθ 10000.00").size() - 1), -1},
      // Near 90 degrees tan runs off the top: row 0.
      {PI / 2 - 1e-4, "TANθ", -1, 0},
      // Near 270 degrees tan runs off the bottom: maxy - FONTH.
      {1.5 * PI + 1e-4, "TANθ", -1, 590},
      // Near 90 degrees the secant intercept is far right: maxx - w.
      {PI / 2 - 1e-4, "SECθ", 800 - 8 * 13, 290},
      // Near 0 the cosecant intercept is far above: row 0.
      {1e-4, "CSCθ", -1, 0},
      // Near 180 from below the cosecant intercept is far below: maxy - FONTH.
      {PI + 1e-4, "CSCθ", -1, 590},
      // Near 180 the secant intercept is far left of the window: column 0.
      {PI / 2 + 1e-4, "SECθ", 0, 290},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    switches(0, 0, 1, 1, 1, 1);
    draw(200 * std::cos(c.angle), 200 * std::sin(c.angle));
    const rec::Call *label = rec::text_containing(c.prefix);
    ASSERT_NE(label, nullptr) << c.prefix << " at " << c.angle;
    if (c.x >= 0) {
      EXPECT_EQ(label->i[0], c.x) << label->text << " at " << c.angle;
    }
    if (c.y >= 0) {
      EXPECT_EQ(label->i[1], c.y) << label->text << " at " << c.angle;
    }
  }
}

// Points along the part of a segment inside the window; none when it misses.
std::vector<std::pair<double, double>> visible_points(const rec::Call &l, int w, int h) {
  std::vector<std::pair<double, double>> out;
  double x1 = l.i[0], y1 = l.i[1], x2 = l.i[2], y2 = l.i[3];
  double len = std::hypot(x2 - x1, y2 - y1);
  if (len == 0) return out;
  // Walk the segment through the window in pixel steps.
  double tx0 = 0, tx1 = 1;
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > tx1) return false;
      tx0 = std::max(tx0, r);
    } else {
      if (r < tx0) return false;
      tx1 = std::min(tx1, r);
    }
    return true;
  };
  if (!clip(-(x2 - x1), x1) || !clip(x2 - x1, w - x1) || !clip(-(y2 - y1), y1) || !clip(y2 - y1, h - y1))
    return out;
  for (double k = tx0; k <= tx1; k += (tx1 - tx0) / 64)
    out.push_back({x1 + k * (x2 - x1), y1 + k * (y2 - y1)});
  return out;
}

TEST_F(Constructions, AtAndNearTheAxesVisibleSegmentsStayOnTheirLines) {
  // At the axes tan, cot, sec or csc are infinite; nearby they are huge.
  const double angles[] = {0, 1e-300, 1e-12, 1e-6, PI / 2, PI / 2 + 1e-13, PI, PI + 1e-9, 1.5 * PI, -1e-15};
  for (double a : angles) {
    t = rec::reset();
    switches(1, 1, 1, 1, 1, 1);
    double px = 200 * std::cos(a), py = 200 * std::sin(a);
    if (a == PI / 2 || a == 1.5 * PI) px = 0;
    if (a == 0 || a == PI) py = 0;
    draw(px, py);
    double hyp = std::hypot(px, py);
    for (const rec::Call &l : rec::calls) {
      if (l.slot != "line" && l.slot != "dashline") continue;
      for (long long v : l.i) {
        EXPECT_GE(v, INT_MIN);
        EXPECT_LE(v, INT_MAX);
      }
      if (!(l.fg == OLIVE)) continue;
      // The olive line is the tangent at P: (x - cx) px + (cy - y) py = hyp^2
      // (the second copy one pixel further).
      for (auto [x, y] : visible_points(l, 800, 600)) {
        double d = ((x - 400) * px + (300 - y) * py - hyp * hyp) / hyp;
        EXPECT_LT(std::fabs(d), 2.0) << "angle " << a << " at " << x << "," << y;
      }
    }
    // Texts never come from a position that is not a number.
    for (const rec::Call &k : rec::of("textout")) {
      EXPECT_GT(k.i[0], -1000000) << k.text << " at angle " << a;
      EXPECT_LT(k.i[1], 1000000) << k.text << " at angle " << a;
    }
  }
}

TEST_F(Constructions, PAtTheCentreDrawsNothingFromNaN) {
  switches(1, 1, 1, 1, 1, 1);
  draw(0, 0);
  // Cosine and sine legs of zero length are fine; nothing comes from the
  // NaN ratios: no tangent, cotangent or secant geometry, no labels at NaN.
  EXPECT_TRUE(in("line", BLUE).empty());
  EXPECT_TRUE(in("line", LIGHT_BLUE).empty());
  EXPECT_TRUE(in("line", OLIVE).empty());
  EXPECT_EQ(rec::text_containing("TANθ"), nullptr);
  // The whole repaint with P at the centre stays drawable.
  t = rec::reset();
  switches(1, 1, 1, 1, 1, 1);
  state().fix_rad = 0;
  onredraw(t, nullptr);
  EXPECT_FALSE(rec::of("textout").empty());
  for (const rec::Call &k : rec::calls)
    if (k.slot == "line") {
      EXPECT_TRUE(std::abs(k.i[0]) < 100000 && std::abs(k.i[1]) < 100000) << k.slot;
    }
}

}  // namespace
