/*
 * Checks small platform helpers that need no window: UTF-8 counting, rectangle union, the colour
 * palette, time differences and the saturating conversions to int. Each test stands alone and
 * mostly runs a table of inputs against expected results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform.h"
#include "saturate.h"

namespace {

// A result of 0 stands for rejected text as well as for empty or null text, so callers cannot tell
// these apart by the count.
TEST(Utf8Valid, CountsCharactersOrRejects) {
  struct Case {
    const char *text;
    int expect;
  } cases[] = {
      {"abc", 3},      {"\xC3\xA9", 1}, {"a\xC3\xA9z", 3}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 1},
      {"ab\xC3", 0},                                  // lead byte at the end
      {"\xE2\x82", 0},                                // short group
      {"", 0},         {"ok\xFF", 0},   {"\x80", 0},  // lone continuation
      {"\xC3\x41", 0},                                // follower without the top bit
      {"\xC0\x80", 1},                                // overlong forms are not rejected
  };
  for (const auto &c : cases) EXPECT_EQ(plat_utf8_valid(c.text), c.expect) << c.text;
  EXPECT_EQ(plat_utf8_valid(nullptr), 0);
}

TEST(RectGrow, TakesExtremesOfAllCorners) {
  // Rectangle a runs backwards, so its right edge supplies the smallest x: of 10, 0, 5 and 6 the
  // extremes are 0 and 10, and of 10, 0, 20 and 21 they are 0 and 21.
  plat_rect a{10, 10, 0, 0}, b{5, 20, 6, 21}, out{};
  EXPECT_EQ(plat_rect_grow(&out, &a, &b), &out);
  EXPECT_EQ(out.left, 0);
  EXPECT_EQ(out.top, 0);
  EXPECT_EQ(out.right, 10);
  EXPECT_EQ(out.bottom, 21);
  // out may alias an input
  plat_rect c{-3, 4, 2, 9};
  plat_rect_grow(&c, &c, &b);
  EXPECT_EQ(c.left, -3);
  EXPECT_EQ(c.bottom, 21);
}

TEST(Palette, EntriesAndFallback) {
  double r, g, b, a;
  plat_normal_color(9, &r, &g, &b, &a);
  EXPECT_EQ(r + g + b, 0.0);
  EXPECT_EQ(a, 1.0);
  plat_normal_color(14, &r, &g, &b, &a);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 0.25);
  EXPECT_EQ(b, 0.25);
  plat_normal_color(18, &r, &g, &b, &a);
  EXPECT_EQ(r, 0.7);
  EXPECT_EQ(b, 1.0);
  for (int id : {8, 25, 0, -4}) {
    // Preset to a value no colour has, so a component left unwritten shows up.
    r = g = b = a = -1;
    plat_normal_color(id, &r, &g, &b, &a);
    EXPECT_EQ(r, 0.0) << id;
    EXPECT_EQ(g, 1.0) << id;
    EXPECT_EQ(b, 1.0) << id;
    EXPECT_EQ(a, 1.0) << id;
  }
}

TEST(TimeBetween, WholeAndFractionalSeconds) {
  struct Case {
    long now_s, now_us, then_s, then_us;
    float expect;
  } cases[] = {
      {101, 500000, 100, 250000, 1.25f},  // microseconds grow
      {102, 100000, 100, 850000, 1.25f},  // microseconds of now are smaller
      {100, 0, 100, 0, 0.0f},
      {100, 0, 101, 0, -1.0f},  // a stamp in the future
      {1000000, 999999, 0, 0, 1000000.999999f},
  };
  for (const auto &c : cases) {
    timeval now{}, then{};
    now.tv_sec = c.now_s;
    now.tv_usec = c.now_us;
    then.tv_sec = c.then_s;
    then.tv_usec = c.then_us;
    // The tolerance grows with the result because a float near 1000000 moves in steps of 1/16
    // second.
    EXPECT_NEAR(plat_time_between(now, then), c.expect, 1e-6 * (1 + std::fabs(c.expect))) << c.now_s;
  }
}

// Converting a double outside int's range is undefined in C++, so these limits must be applied
// before the cast. saturate_int drops the fraction towards zero, while saturate_round goes to the
// nearest integer.
TEST(Saturate, HugeInfiniteAndNaN) {
  EXPECT_EQ(saturate_int(NAN), 0);
  EXPECT_EQ(saturate_int(INFINITY), INT_MAX);
  EXPECT_EQ(saturate_int(-INFINITY), INT_MIN);
  EXPECT_EQ(saturate_int(1e300), INT_MAX);
  EXPECT_EQ(saturate_int(-2.9), -2);
  EXPECT_EQ(saturate_int(2.9), 2);
  EXPECT_EQ(saturate_round(2.5), 2);  // to even
  EXPECT_EQ(saturate_round(-2.6), -3);
}

}  // namespace
