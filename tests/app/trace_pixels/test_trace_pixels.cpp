// The wave traces drawn with a few polylines per trace look as they do when
// every segment is drawn on its own, in the walk's order: both pictures
// are drawn by the real GTK layer on Xvfb and compared pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geometry.h"
#include "harness.h"
#include "inks.h"
#include "plat_canvas.h"
#include "segment_canvas.h"
#include "unitcircle.h"

using namespace harness;
using unitcircle::Ink;

namespace {

// A full buffer of a rotation at the default step, sampled every `dt`
// seconds, with all six ratios on; recording is off so the picture holds.
void full_buffer(int w, int h, double dt) {
  unitcircle::reset_state();
  unitcircle::State &s = unitcircle::state();
  s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 1;
  s.sw_caret_on = 0;
  double L = std::min(w / 2, h / 2) * static_cast<double>(0.7f), a = 0;
  for (int k = 0; k < unitcircle::SAMPLES; ++k) {
    a += s.angle_interval;
    if (a >= 2 * unitcircle::PI) a = 0;
    s.lcos[k] = L * std::cos(a);
    s.lsin[k] = L * std::sin(a);
    s.ltime[k] = k * dt;
  }
  s.ln = unitcircle::SAMPLES;
  s.fix_angle = a;
  s.fix_rad = 1e4;
}

// Each pixel as the index of the ink that explains it best as a blend of
// that ink over white, or -1 for background.
struct Labels {
  int w = 0, h = 0;
  std::vector<int> v;
  int at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

Labels label(const Shot &s) {
  static const Ink inks[] = {Ink::Black,   Ink::GridBlue,  Ink::Grey,      Ink::DimGrey,
                             Ink::DarkRed, Ink::Red,       Ink::DarkGreen, Ink::Green,
                             Ink::Blue,    Ink::LightBlue, Ink::Olive,     Ink::HelpBlue};
  Labels out{s.width(), s.height(), {}};
  out.v.resize(static_cast<size_t>(out.w) * out.h, -1);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      Rgb p = s.at(x, y);
      double d[3] = {255.0 - p.r, 255.0 - p.g, 255.0 - p.b};
      if (std::max({d[0], d[1], d[2]}) < 24) continue;  // background
      int best = -1;
      double best_residual = 1e300;
      for (int k = 0; k < static_cast<int>(std::size(inks)); ++k) {
        unitcircle::InkFraction f = unitcircle::ink_fraction(inks[k]);
        double c[3] = {255 * (1 - f.r), 255 * (1 - f.g), 255 * (1 - f.b)};
        double cc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
        double alpha = std::clamp((d[0] * c[0] + d[1] * c[1] + d[2] * c[2]) / cc, 0.0, 1.0);
        double r = 0;
        for (int i = 0; i < 3; ++i) r += (d[i] - alpha * c[i]) * (d[i] - alpha * c[i]);
        if (r < best_residual) best_residual = r, best = k;
      }
      out.v[static_cast<size_t>(y) * out.w + x] = best;
    }
  return out;
}

// Inked pixels of `from` with no pixel of the same ink within one pixel in `in`.
long unmatched(const Labels &from, const Labels &in) {
  long n = 0;
  for (int y = 1; y + 1 < from.h; ++y)
    for (int x = 1; x + 1 < from.w; ++x) {
      int k = from.at(x, y);
      if (k < 0) continue;
      bool found = false;
      for (int j = -1; j <= 1 && !found; ++j)
        for (int i = -1; i <= 1 && !found; ++i) found = in.at(x + i, y + j) == k;
      n += !found;
    }
  return n;
}

// Draws the picture both ways in the layer's child process and checks
// there how far apart they are.
void compare(double dt, const std::string &name) {
  bool batched = false;
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      if (batched) {
        unitcircle::PlatCanvas c(t);
        unitcircle::redraw(c);
      } else {
        SegmentBySegment c(t);
        unitcircle::redraw(c);
      }
    };
    hooks.script = [&] {
      full_buffer(table->maxx(), table->maxy(), dt);
      batched = false;
      table->redraw(nullptr);
      ASSERT_TRUE(wait_pass());
      Shot literal;
      literal.save(name + "-segments");
      full_buffer(table->maxx(), table->maxy(), dt);
      batched = true;
      table->redraw(nullptr);
      ASSERT_TRUE(wait_pass());
      Shot fewer;
      fewer.save(name + "-polylines");
      ASSERT_EQ(literal.width(), fewer.width());
      ASSERT_EQ(literal.height(), fewer.height());
      // Antialiasing where segments meet differs a little (a polyline
      // covers its joins once, separate segments blend there twice), and so
      // does which colour is on top where traces cross. What must not
      // differ is which line is where: each pixel is read as the ink that,
      // blended with the white background, explains it best, and every inked
      // pixel of either picture must have the same ink within one pixel in
      // the other.
      Labels la = label(literal), lb = label(fewer);
      long differing = 0, drawn = 0;
      for (int y = 0; y < literal.height(); ++y)
        for (int x = 0; x < literal.width(); ++x) {
          Rgb a = literal.at(x, y);
          differing += !near(a, fewer.at(x, y), 8);
          drawn += la.at(x, y) >= 0;
        }
      long lost = unmatched(la, lb), added = unmatched(lb, la);
      std::printf(
          "%s: of %ld inked pixels %ld differ by more than 8 in a channel; %ld of the segments' picture "
          "and %ld of the polylines' have no pixel of the same ink within one pixel in the other\n",
          name.c_str(), drawn, differing, lost, added);
      std::fflush(stdout);
      EXPECT_GT(drawn, 100000);
      // Measured: about 1.5 % at 60 and 4 % at 200 samples per second, all
      // where traces cross or run over each other; a lost or moved trace
      // is several times more.
      EXPECT_LT(lost, drawn / 20);
      EXPECT_LT(added, drawn / 20);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

TEST(TracePixels, PolylinesDrawTheSamePictureAsSegments) {
  compare(1 / 60.0, "traces-60fps");
  compare(1 / 200.0, "traces-200fps");
}

}  // namespace
