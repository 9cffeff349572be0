// The caret's blink phases from the desktop's blink period.
#include <gtest/gtest.h>

#include "caret_blink.h"

namespace {

TEST(CaretBlink, ShowsFiveEighthsAndHidesThreeEighths) {
  struct Case {
    int period, first, visible, hidden;
  } cases[] = {
      {1200, 600, 750, 450},                     // the desktop's usual period
      {0, 500, 625, 375},                        // no setting: one second
      {-400, 500, 625, 375},                     // no setting either
      {1000, 500, 625, 375}, {101, 50, 62, 37},  // integer arithmetic on the half period
      {3, 1, 1, 1},                              // never a timer of 0 ms
      {1, 1, 1, 1},
  };
  for (const Case &c : cases) {
    plat::CaretBlink b(c.period);
    EXPECT_EQ(b.first_ms(), c.first) << c.period;
    EXPECT_EQ(b.phase_ms(true), c.visible) << c.period;
    EXPECT_EQ(b.phase_ms(false), c.hidden) << c.period;
  }
  EXPECT_EQ(plat::CaretBlink().phase_ms(true), 750);
}

}  // namespace
