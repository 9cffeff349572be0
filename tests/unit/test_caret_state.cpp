// The caret state that the layers painting their own caret keep.
#include <gtest/gtest.h>

#include "caret_state.h"

namespace {

TEST(CaretState, ShownOnlyWhenSwitchedOnFocusedAndInTheVisiblePhase) {
  plat::CaretState c;
  EXPECT_FALSE(c.shown());  // hidden until asked for
  c.set(CARET_SHOW, CARET_LINE, 10, 20, 7, 15);
  EXPECT_TRUE(c.shown());
  struct Case {
    const char *what;
    void (*change)(plat::CaretState &);
  } cases[] = {
      {"blink phase hidden", [](plat::CaretState &s) { s.on = 0; }},
      {"focus lost", [](plat::CaretState &s) { s.got_focus = 0; }},
      {"switched off", [](plat::CaretState &s) { s.show = 0; }},
      {"hidden by caret_set", [](plat::CaretState &s) { s.set(CARET_HIDE, CARET_LINE, 10, 20, 7, 15); }},
      {"a mode that is no state", [](plat::CaretState &s) { s.mode = CARET_LINE; }},
  };
  for (const Case &k : cases) {
    // Each case starts from a copy of the visible caret, so its one change alone has to hide it
    // and nothing carries over to the next case.
    plat::CaretState s = c;
    k.change(s);
    EXPECT_FALSE(s.shown()) << k.what;
  }
}

TEST(CaretState, SetKeepsThePlaceOnTheWindowAndStartsVisible) {
  plat::CaretState c;
  // Cleared first, so the 1 checked below can only come from set().
  c.on = 0;
  c.set(CARET_SHOW, CARET_BLOCK, -5, -7, 9, 16);
  // A negative corner moves to 0 while the size stays 9 x 16: what lay beyond the edge is not
  // taken off.
  EXPECT_EQ(c.pos, (plat::CaretRect{0, 0, 9, 16}));
  EXPECT_EQ(c.on, 1);
  EXPECT_EQ(c.painted_width(), 9);
  c.set(CARET_SHOW, CARET_LINE, 30, -1, 9, 16);
  EXPECT_EQ(c.pos, (plat::CaretRect{30, 0, 9, 16}));
  // pos keeps the width of 9 it was given; only the painted width is 1 for a line.
  EXPECT_EQ(c.painted_width(), 1);
  EXPECT_EQ(c.show, 1);
  c.set(CARET_HIDE, CARET_LINE, 30, 5, 9, 16);
  EXPECT_EQ(c.show, 0);
  EXPECT_EQ(c.mode, CARET_HIDE);
}

}  // namespace
