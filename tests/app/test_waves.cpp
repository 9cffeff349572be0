// Samples, the rate read-outs and the six wave traces with their clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_support.h"
#include "geometry.h"
#include "plat_canvas.h"
#include "segment_canvas.h"
#include "unitcircle.h"

using namespace unitcircle;
using namespace fig;

namespace {

class Waves : public ::testing::Test {
 protected:
  void SetUp() override { t = rec::reset(); }
  // A sample of P at `deg` degrees on a circle of radius r, taken at time s.
  void sample(double deg, double s, double r = 100) {
    State &st = state();
    st.lcos[st.ln] = r * std::cos(deg * PI / 180);
    st.lsin[st.ln] = r * std::sin(deg * PI / 180);
    st.ltime[st.ln] = s;
    st.ln++;
  }
  // The walk's segments, each recorded as a line of its own.
  void draw() {
    SegmentBySegment c(t);
    draw_waves(c);
  }
  void only(int State::*sw) {
    State &s = state();
    s.swWaveCos = s.swWaveSin = s.swWaveTan = s.swWaveCot = s.swWaveSec = s.swWaveCsc = 0;
    s.*sw = 1;
  }
  plat_services *t = nullptr;
};

TEST_F(Waves, AppendingKeepsTheNewest2048) {
  PlatCanvas c(t);
  state().utStart = c.now();
  for (int k = 0; k < SAMPLES + 1; ++k) {
    rec::advance(0.01);
    append_sample(c, k, -k);
  }
  EXPECT_EQ(state().ln, SAMPLES);
  EXPECT_EQ(state().lcos[0], 1.0) << "the first sample was dropped";
  EXPECT_EQ(state().lsin[0], -1.0);
  EXPECT_EQ(state().lcos[SAMPLES - 1], SAMPLES);
  EXPECT_NEAR(state().ltime[SAMPLES - 1], 0.01 * (SAMPLES + 1), 1e-3);
  EXPECT_NEAR(state().ltime[0], 0.02, 1e-4);
  append_sample(c, 7, 7);
  EXPECT_EQ(state().ln, SAMPLES);
}

TEST_F(Waves, ReadOutsOfTheMotion) {
  state().angle_interval = 0.125;
  sample(10, 1.0);
  sample(20, 1.5);
  sample(30, 2.0);
  draw();
  // 10 degrees in 0.5 s: 1/72 turn per half second.
  const char *expected[] = {"ωθ(t) = 3.33 RPM (0.06Hz)", "∆θ = 10.000000°", "∆tₓ = 0.500000 sec",
                            "∆t₀ = 2.000000 sec", "vωθ = 50%"};
  for (int k = 0; k < 5; ++k) {
    auto found = rec::texts_equal(expected[k]);
    ASSERT_EQ(found.size(), 1u) << expected[k];
    EXPECT_EQ(found[0].i[0], 580);  // 0.725 of 800
    EXPECT_EQ(found[0].i[1], static_cast<long long>((k + 1) * 10 + 600 * 4.0 / 7)) << expected[k];
    EXPECT_EQ(found[0].fg, GREY);
  }
}

TEST_F(Waves, ReadOutsWithOneSampleAndAcrossTheSeam) {
  sample(359, 0.25);
  draw();
  EXPECT_NE(rec::text_containing("∆tₓ = 0.250000 sec"), nullptr);
  ASSERT_NE(rec::text_containing("∆θ = "), nullptr);
  EXPECT_NE(rec::text_containing("∆θ = ")->text.find("nan"), std::string::npos);
  EXPECT_NE(rec::text_containing("RPM")->text.find("nan"), std::string::npos);

  // 359 to 1 degrees is a step of 2 degrees, not 358; and 1 back to 359 too.
  for (auto [from, to] : {std::pair{359.0, 1.0}, std::pair{1.0, 359.0}}) {
    t = rec::reset();
    sample(from - 1, 0);
    sample(from, 0.5);
    sample(to, 1.0);
    draw();
    EXPECT_NE(rec::text_containing("∆θ = 2.000000°"), nullptr) << from << " to " << to;
  }
}

TEST_F(Waves, NoSwitchNoTraceButReadOuts) {
  for (int k = 0; k < 10; ++k) sample(k, k * 0.1);
  state().swWaveCos = state().swWaveSin = state().swWaveTan = 0;
  draw();
  EXPECT_TRUE(rec::of("line").empty());
  EXPECT_EQ(rec::of("textout").size(), 5u);
  // Nothing at all without samples.
  t = rec::reset();
  draw();
  EXPECT_TRUE(rec::calls.empty());
}

TEST_F(Waves, TimeRunsLeftAtTwentyPixelsPerSecond) {
  only(&State::swWaveCos);
  sample(90, 2.0);
  sample(0, 12.0);
  draw();
  auto lines = in("line", DARK_RED);
  ASSERT_EQ(lines.size(), 2u);
  // First a vertical step on the axis from the middle to the newest value.
  EXPECT_EQ(at(lines[0]), (std::vector<long long>{400, 300, 400, 200}));
  // The older sample 10 s earlier lies 200 pixels left.
  EXPECT_EQ(at(lines[1]), (std::vector<long long>{400, 200, 200, 300}));
}

TEST_F(Waves, TheWalkStopsAtTheLeftEdge) {
  only(&State::swWaveSin);
  for (int k = 0; k <= 30; ++k) sample(k * 12, k * 1.0);  // newest at 30 s
  draw();
  auto lines = in("line", DARK_GREEN);
  // Samples 0 .. 20 s older than the newest lie at x >= 0; the first at or
  // beyond the edge (20 s older, x = 0) is still drawn, none after it.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines.back().i[2], 0);
  for (const rec::Call &l : lines) EXPECT_GE(l.i[2], 0);
}

TEST_F(Waves, QuarterTurnsAreMarkedOnceAboveTheAxis) {
  only(&State::swWaveCos);
  for (int k = 0; k < 8; ++k) sample(k * 45, k * 0.5);
  sample(359.6, 4.0, 1000);  // rounds to 360: not marked
  draw();
  std::vector<std::string> marks;
  for (const rec::Call &k : rec::of("textout"))
    if (k.text.find("°") != std::string::npos && k.text.find('=') == std::string::npos)
      marks.push_back(k.text);
  // Newest first: 360 is not marked, the others once each.
  EXPECT_EQ(marks, (std::vector<std::string>{"270°", "180°", "90°", "0°"}));
  EXPECT_EQ(rec::texts_equal("270°")[0].i[1], 290);
}

TEST_F(Waves, OffWindowValuesBreakATraceThatResumesLevel) {
  only(&State::swWaveTan);
  // Oldest to newest: 45, 89.99 (tan far beyond the window), 60 degrees.
  sample(45, 0.0);
  sample(89.99, 1.0);
  sample(60, 2.0);
  draw();
  auto lines = in("line", BLUE);
  double tan60 = 100 * std::tan(PI / 3), tan45 = 100.0;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(at(lines[0]), (std::vector<long long>{400, 300, 400, static_cast<long long>(300 - tan60)}));
  // The 89.99 sample breaks the trace; the 45 one resumes it with a level step.
  EXPECT_EQ(at(lines[1]), (std::vector<long long>{380, static_cast<long long>(300 - tan45), 360,
                                                  static_cast<long long>(300 - tan45)}));
}

TEST_F(Waves, EachTraceHasItsColourAndValue) {
  struct Case {
    int State::*sw;
    rec::Color color;
    double value;  // pixels above the middle for P at 30 degrees, r = 100
  } cases[] = {
      {&State::swWaveCos, DARK_RED, 100 * std::cos(PI / 6)},
      {&State::swWaveSin, DARK_GREEN, 50},
      {&State::swWaveTan, BLUE, 100 * std::tan(PI / 6)},
      {&State::swWaveCot, LIGHT_BLUE, 100 / std::tan(PI / 6)},
      {&State::swWaveSec, RED, 100 / std::cos(PI / 6)},
      {&State::swWaveCsc, GREEN, 100 / std::sin(PI / 6)},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    only(c.sw);
    sample(30, 1.0);
    draw();
    auto lines = rec::of("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fg, c.color);
    EXPECT_EQ(at(lines[0]).size(), 4u);
    EXPECT_EQ(lines[0].i[0], 400);
    EXPECT_EQ(lines[0].i[1], 300);
    EXPECT_EQ(lines[0].i[2], 400);
    EXPECT_NEAR(lines[0].i[3], 300 - c.value, 1);
  }
}

TEST_F(Waves, ASampleAtTheCentreIsSkipped) {
  state().swWaveCot = state().swWaveSec = state().swWaveCsc = 1;
  sample(30, 0.0);
  sample(0, 0.5, 0);  // at the centre
  sample(60, 1.0);
  draw();
  for (const rec::Call &l : rec::of("line"))
    for (long long v : l.i) EXPECT_LT(std::llabs(v), 10000);
  // The cosine trace joins the samples on either side.
  auto cos = in("line", DARK_RED);
  ASSERT_EQ(cos.size(), 2u);
  EXPECT_EQ(cos[1].i[2], 380);
}

TEST_F(Waves, FrozenAfterRecordingStops) {
  onmouse(t, 500, 200, MOUSE_MOVE);
  onkey(t, ' ');
  for (int k = 0; k < 5; ++k) {
    rec::advance(0.05);
    onredraw(t, nullptr);
  }
  EXPECT_EQ(state().ln, 5);
  onkey(t, ' ');
  EXPECT_EQ(state().ln, 5) << "stopping keeps the samples";
  rec::calls.clear();
  rec::advance(3);
  onredraw(t, nullptr);
  EXPECT_EQ(state().ln, 5) << "no sample when not recording";
  EXPECT_NE(rec::text_containing("∆t₀ = 0.250000 sec"), nullptr);
  EXPECT_FALSE(in("linepath", DARK_RED).empty()) << "the cosine trace is still drawn";
}

TEST_F(Waves, TheFullLayerDrawsEachRunOfATraceAsOnePolyline) {
  only(&State::swWaveTan);
  // Oldest to newest: 30, 45, 89.99 (off the window: a break), 50, 60.
  sample(30, 0.0);
  sample(45, 1.0);
  sample(89.99, 2.0);
  sample(50, 3.0);
  sample(60, 4.0);
  PlatCanvas c(t);
  draw_waves(c);
  EXPECT_TRUE(in("line", BLUE).empty());
  auto runs = in("linepath", BLUE);
  ASSERT_EQ(runs.size(), 2u);
  auto y = [](double deg) {
    return static_cast<double>(static_cast<int>(300 - 100 * std::tan(deg * PI / 180)));
  };
  // Newest first: the step on the axis, then 60 to 50 degrees.
  EXPECT_EQ(runs[0].d, (std::vector<double>{400, 400, 380, 300, y(60), y(50)}));
  // After the break the 45 degree sample resumes level, then 30 degrees.
  EXPECT_EQ(runs[1].d, (std::vector<double>{360, 340, 320, y(45), y(45), y(30)}));
}

}  // namespace
