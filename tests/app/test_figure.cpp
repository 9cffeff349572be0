// Grid and axes, the rings, quadrant names, P limited to the figure, the
// read-outs, arcs, radius, line through P and the reference angle.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_support.h"
#include "geometry.h"
#include "plat_canvas.h"
#include "unitcircle.h"

using namespace unitcircle;
using namespace fig;

namespace {

// Each test starts from a fresh 800 x 600 table, so the centre is 400, 300. gonio() takes P
// relative to the centre with y upwards, while recorded y grows downwards: P at 100, 50 lands on
// pixel 500, 250.
class Figure : public ::testing::Test {
 protected:
  void SetUp() override { t = rec::reset(); }
  void gonio(double px, double py) {
    PlatCanvas c(t);
    drawGonio(c, rec::config.width / 2, rec::config.height / 2, px, py);
  }
  plat_services *t = nullptr;
};

// Rows stop inside the height, but one column more than the width needs is expected: 101 pixels
// give columns up to 120. A grid shifted left by up to 19 pixels thus still reaches the right
// edge.
TEST_F(Figure, GridLinesCoverTheArea) {
  struct Case {
    int w, h;
    std::vector<long long> rows, columns;
  } cases[] = {
      {101, 100, {0, 20, 40, 60, 80}, {0, 20, 40, 60, 80, 100, 120}},
      {60, 41, {0, 20, 40}, {0, 20, 40, 60}},
      {20, 20, {0}, {0, 20}},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    // The size is set after reset(), which would put it back to 800 x 600.
    rec::config.width = c.w;
    rec::config.height = c.h;
    PlatCanvas canvas(t);
    drawFrame(canvas, c.w / 2, c.h / 2);
    std::vector<long long> rows, columns;
    // The direction counts as well: rows run from left to right, columns from the bottom up. A
    // line drawn the other way round is reported as unexpected.
    for (const rec::Call &l : in("line", GRID)) {
      if (l.i[1] == l.i[3] && l.i[0] == 0 && l.i[2] == c.w)
        rows.push_back(l.i[1]);
      else if (l.i[0] == l.i[2] && l.i[1] == c.h && l.i[3] == 0)
        columns.push_back(l.i[0]);
      else
        ADD_FAILURE() << "unexpected grid line";
    }
    EXPECT_EQ(rows, c.rows) << c.w << "x" << c.h;
    EXPECT_EQ(columns, c.columns) << c.w << "x" << c.h;
    // The axes through the centre, in grey.
    auto axes = in("line", GREY);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(at(axes[0]), (std::vector<long long>{c.w / 2, 0, c.w / 2, c.h}));
    EXPECT_EQ(at(axes[1]), (std::vector<long long>{0, c.h / 2, c.w, c.h / 2}));
  }
}

// The expected shift is the fraction of the last sample's second times the 20 pixel cell, cut to
// whole pixels: 3.17 s gives 0.17 * 20 = 3.4, so 3, and 3.999 s gives 19. A full second brings the
// first column back to 0.
TEST_F(Figure, VerticalGridScrollsWhileRecordingAndKeepsItsOffset) {
  PlatCanvas c(t);
  auto first_column = [&] {
    rec::calls.clear();
    drawFrame(c, 400, 300);
    return in("line", GRID)[30].i[0];  // 30 rows, then the columns
  };
  state().swDoWave = 1;
  EXPECT_EQ(first_column(), 0) << "no sample yet";
  // With three samples the last one is index 2, the entry changed below.
  state().ln = 3;
  state().ltime[2] = 3.17;
  EXPECT_EQ(first_column(), -3);
  EXPECT_EQ(state().druit, 3);
  EXPECT_EQ(in("line", GRID)[31].i[0], 17);
  state().ltime[2] = 3.999;
  EXPECT_EQ(first_column(), -19);
  state().ltime[2] = 4.0;
  EXPECT_EQ(first_column(), 0);
  state().ltime[2] = 2.33;
  // Called for its effect alone: it leaves the offset at 6 (0.33 * 20 = 6.6). The 9.5 set
  // afterwards would give 10, so finding -6 shows that the time is no longer read.
  first_column();
  // Recording stopped: the offset stays until recording runs again.
  state().swDoWave = 0;
  state().ltime[2] = 9.5;
  EXPECT_EQ(first_column(), -6);
}

// The font cell is set by hand because drawFrame is called directly. The vertical axis label sits
// one cell right of the axis (400 + 10), the horizontal one three cells from the right edge (800 -
// 30) and one cell below the axis (300 + 12). Recording changes the names, not their order.
TEST_F(Figure, AxisLabelsFollowTheMode) {
  PlatCanvas c(t);
  state().FONTW = 10;
  state().FONTH = 12;
  drawFrame(c, 400, 300);
  auto texts = rec::of("textout");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Y+");
  EXPECT_EQ(at(texts[0]), (std::vector<long long>{410, 0}));
  EXPECT_EQ(texts[1].text, "X+");
  EXPECT_EQ(at(texts[1]), (std::vector<long long>{770, 312}));
  rec::calls.clear();
  state().swDoWave = 1;
  drawFrame(c, 400, 300);
  texts = rec::of("textout");
  EXPECT_EQ(texts[0].text, "X+");
  EXPECT_EQ(texts[1].text, "T+");
}

TEST_F(Figure, DegreeTicksAndRadianLabels) {
  gonio(100, 100);
  // 800 x 600: R = 280, ticks from 112 to 140 pixels, labels at the inner end.
  std::vector<rec::Call> ticks;
  for (const rec::Call &l : in("line", GREY)) ticks.push_back(l);
  // Other grey lines, such as the radius, follow the ticks, so only the first 24 are read.
  ASSERT_GE(ticks.size(), 24u);
  for (int k = 0; k < 24; ++k) {
    double a = k * 0.2617993941384611;
    const rec::Call &l = ticks[k];
    EXPECT_NEAR(std::hypot(l.i[0] - 400.0, l.i[1] - 300.0), 112, 1.5) << k;
    EXPECT_NEAR(std::hypot(l.i[2] - 400.0, l.i[3] - 300.0), 140, 1.5) << k;
    // atan2 answers between -π and π while `a` runs up to nearly 2π; remainder removes the full
    // turn. At k = 18 the difference -π/2 - 3π/2 becomes 0.
    EXPECT_NEAR(std::remainder(std::atan2(300.0 - l.i[3], l.i[2] - 400.0) - a, TWO_PI), 0, 0.02) << k;
    auto label = rec::texts_equal(std::to_string(15 * k));
    ASSERT_EQ(label.size(), 1u) << 15 * k;
    EXPECT_EQ(label[0].i[0], l.i[0]);
    EXPECT_EQ(label[0].i[1], l.i[1]);
  }
  EXPECT_EQ(at(ticks[0]), (std::vector<long long>{512, 300, 540, 300}));

  struct Label {
    int degrees;
    const char *text;
  } labels[] = {{0, "2π"},     {30, "π/6"},   {45, "π/4"},   {60, "π/3"},   {90, "π/2"},   {120, "2π/3"},
                {135, "3π/4"}, {150, "5π/6"}, {180, "π"},    {210, "7π/6"}, {225, "5π/4"}, {240, "4π/3"},
                {270, "3π/2"}, {300, "5π/3"}, {315, "7π/4"}, {330, "11π/6"}};
  // About 147 pixels, just beyond the outer end of the ticks at 140.
  double rho = 280 * 0.5263157960780771;
  for (const Label &l : labels) {
    auto found = rec::texts_equal(l.text);
    ASSERT_EQ(found.size(), 1u) << l.text;
    double a = l.degrees * PI / 180;
    EXPECT_NEAR(found[0].i[0], 400 + std::cos(a) * rho, 1.01) << l.text;
    EXPECT_NEAR(found[0].i[1], 300 - std::sin(a) * rho, 1.01) << l.text;
    EXPECT_EQ(found[0].fg, GREY);
  }
}

// The cases include the borders: P on the negative x axis counts as Q2 and on the negative y axis
// as Q3, while half a pixel left of the positive y axis is still Q1. The names stand a quarter of
// the window's width and height from the centre.
TEST_F(Figure, QuadrantNameOfPInBlack) {
  struct Case {
    double px, py;
    const char *black;
  } cases[] = {{100, 50, "Q1"},   {-0.5, 250, "Q1"}, {-100, 50, "Q2"}, {-100, 0, "Q2"},
               {-100, -50, "Q3"}, {0, -50, "Q3"},    {100, -50, "Q4"}};
  for (const Case &c : cases) {
    t = rec::reset();
    gonio(c.px, c.py);
    const struct {
      const char *name;
      long long x, y;
    } names[] = {{"Q1", 600, 150}, {"Q2", 200, 150}, {"Q3", 200, 450}, {"Q4", 600, 450}};
    for (const auto &n : names) {
      auto q = rec::texts_equal(n.name);
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(at(q[0]), (std::vector<long long>{n.x, n.y}));
      EXPECT_EQ(q[0].fg, std::string(n.name) == c.black ? BLACK : GREY)
          << n.name << " for " << c.px << "," << c.py;
    }
  }
}

TEST_F(Figure, PIsLimitedToTheFigure) {
  gonio(500, 0);
  // 0.7 in single precision times 300.
  double L = 300 * static_cast<double>(0.7f);
  ASSERT_LT(L, 210);
  ASSERT_EQ(rec::of("circle").size(), 1u);
  EXPECT_EQ(at(rec::of("circle")[0]), (std::vector<long long>{0, 400, 300, 209}));
  ASSERT_NE(rec::text_containing("hyp = "), nullptr);
  EXPECT_EQ(rec::text_containing("hyp = ")->text, "hyp = √ (cos² + sin²) = 210");
  EXPECT_EQ(state().fix_rad, 50.0) << "the limit is not written back";
  // The radius ends at the limited P.
  auto radius = in("line", GREY);
  bool found = false;
  for (const rec::Call &l : radius) found = found || at(l) == std::vector<long long>{400, 300, 609, 300};
  EXPECT_TRUE(found);
}

TEST_F(Figure, ReadOutsInTheirColours) {
  // A hyp of 200 stays below the limit of 210, so the read-outs show P as given.
  gonio(100, 100 * std::sqrt(3.0));  // 60 degrees, hyp 200
  struct Row {
    int k;
    std::string text;
    rec::Color color;
  } rows[] = {
      {1, "point P is in quadrant 1", GREY},        {2, "hyp = √ (cos² + sin²) = 200", GREY},
      {3, "cosθ = cos / hyp = 0.500000", DARK_RED}, {4, "θ = arccos(cosθ) => 60.00°", DARK_RED},
      {5, "secθ = 1 / cosθ = 2.000000", RED},       {6, "sinθ = sin / hyp = 0.866025", DARK_GREEN},
      {7, "φ = arcsin(sinθ) = 60.00°", DARK_GREEN}, {8, "cscθ = 1 / sinθ = 1.154701", GREEN},
      {9, "tanθ = sin / cos = 1.732051", BLUE},     {10, "cotθ = 1 / tanθ = 0.577350", LIGHT_BLUE},
  };
  for (const Row &r : rows) {
    auto found = rec::texts_equal(r.text);
    ASSERT_EQ(found.size(), 1u) << r.text;
    EXPECT_EQ(at(found[0]), (std::vector<long long>{560, 10 * r.k})) << r.text;
    EXPECT_EQ(found[0].fg, r.color) << r.text;
  }
}

TEST_F(Figure, AngleArcsAndLabelsInTheLowerHalf) {
  gonio(-100, -100);  // 225 degrees
  auto arcs = in("linepath", DIM);
  ASSERT_EQ(arcs.size(), 2u);
  // 700 is cx + cy, which makes the outer radius about 127.3; the second arc is 2 pixels smaller.
  double ra = 700 * 0.18181818181818182;
  for (int k = 0; k < 2; ++k) {
    int n = static_cast<int>(arcs[k].i[0]);
    const auto &d = arcs[k].d;
    EXPECT_NEAR(d[0], 400 + ra - 2 * k, 1e-9);
    // atan2 gives -3π/4 for 225 degrees, so a full turn is added before comparing. The arc may end
    // up to one step away from P.
    EXPECT_NEAR(std::atan2(300 - d[2 * n - 1], d[n - 1] - 400) + TWO_PI, 1.25 * PI, 0.13);
  }
  auto label = rec::texts_equal("∠θ 225.00°");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(at(label[0]), (std::vector<long long>{410, 290}));
  // The reference angle: 45 degrees between the negative x half-axis and P.
  auto phi_arcs = in("linepath", DARK_GREEN);
  ASSERT_EQ(phi_arcs.size(), 2u);
  const auto &d = phi_arcs[0].d;
  int n = static_cast<int>(phi_arcs[0].i[0]);
  EXPECT_NEAR(std::hypot(d[0] - 400, d[n] - 300), 0.2 * std::hypot(100, 100), 1e-9);
  // From the half-axis at pi to P at 5pi/4, within one step.
  EXPECT_NEAR(std::atan2(300 - d[n], d[0] - 400), PI, 1e-9);
  EXPECT_NEAR(std::atan2(300 - d[2 * n - 1], d[n - 1] - 400), -0.75 * PI, 0.6);
  // Past the negative x half-axis the angle jumps to -π and then rises towards -3π/4, so staying
  // below that value means the arc does not run beyond P.
  EXPECT_LT(std::atan2(300 - d[2 * n - 1], d[n - 1] - 400), -0.75 * PI + 1e-9);
  ASSERT_EQ(rec::texts_equal("φ").size(), 1u);
  ASSERT_EQ(rec::texts_equal("P").size(), 1u);
  EXPECT_EQ(rec::texts_equal("P")[0].fg, DARK_RED);
}

TEST_F(Figure, LineThroughPCrossesTheWindow) {
  gonio(100, 50);
  auto lines = in("line", DIM);
  ASSERT_EQ(lines.size(), 2u);
  double D = 500;  // half the diagonal of 800 x 600
  double c = 100 / std::hypot(100, 50), s = 50 / std::hypot(100, 50);
  // P is at 500, 250. Going D further out from it surely leaves the window, as no point is more
  // than D from the centre: 500 + 447.2 and 250 - 223.6 are cut to 947, 26.
  EXPECT_EQ(at(lines[0]), (std::vector<long long>{500, 250, static_cast<long long>(500 + D * c),
                                                  static_cast<long long>(250 - D * s)}));
  // The other half starts at the centre, but its far end is measured from P, hence 2 * D: it ends
  // at -394, 697.
  EXPECT_EQ(at(lines[1]), (std::vector<long long>{400, 300, static_cast<long long>(500 - 2 * D * c),
                                                  static_cast<long long>(250 + 2 * D * s)}));
}

TEST_F(Figure, EmptyDrawingAreaDrawsOnlyRingsAndNames) {
  rec::config.width = 0;
  // Recording is on so that the check of `ln` means something: an area without width must not add
  // a sample.
  state().swDoWave = 1;
  gonio(100, 100);
  EXPECT_TRUE(rec::of("circle").empty());
  EXPECT_EQ(state().ln, 0) << "no sample";
  EXPECT_EQ(rec::text_containing("point P"), nullptr);
  EXPECT_EQ(rec::texts_equal("Q1").size(), 1u);
}

// The proof is that each repaint returns. At size 9 the centre is 4, 4 and the inner radius 8 *
// 2/11 - 2, about -0.5; at size 12 it is just above zero.
TEST_F(Figure, TinyDrawingAreaStillEnds) {
  // cx + cy below 11 gives the inner angle arc a negative radius.
  for (int size : {1, 2, 4, 9, 12}) {
    t = rec::reset();
    rec::config.width = rec::config.height = size;
    onredraw(t, nullptr);
    EXPECT_FALSE(rec::calls.empty());
  }
}

}  // namespace
