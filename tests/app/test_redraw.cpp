// The repaint driver: order, rotation step, help lines and the caret.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_support.h"
#include "geometry.h"
#include "plat_canvas.h"
#include "unitcircle.h"

using namespace unitcircle;
using namespace fig;

namespace {

// Drives onredraw on a recording table and checks what one repaint, or a series of them, logs and
// leaves in state(). Set-up runs ongui_begin first and then clears the log, so the recorded calls
// belong to the test itself. Angle, samples and caret timing carry over from one repaint to the
// next, so the order of keys, clock advances and repaints within a test matters.
class Redraw : public ::testing::Test {
 protected:
  void SetUp() override {
    t = rec::reset();
    ongui_begin(t);
    rec::calls.clear();
  }
  plat_services *t = nullptr;
};

TEST_F(Redraw, ClearsThenDrawsGridFigureAndHelp) {
  onredraw(t, nullptr);
  ASSERT_GE(rec::calls.size(), 4u);
  EXPECT_EQ(rec::calls[0].slot, "set_fcolorn");
  EXPECT_EQ(rec::calls[0].d, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(rec::calls[1].slot, "set_bcolorn");
  EXPECT_EQ(rec::calls[1].d, (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(rec::calls[2].slot, "clrscr");
  // The grid comes before the figure, the help lines last.
  size_t first_grid = rec::calls.size(), first_circle = rec::calls.size(), first_help = rec::calls.size();
  // The indexes start one past the log and std::min keeps the earliest match, so a missing grid or
  // circle fails the comparisons below.
  for (size_t k = 0; k < rec::calls.size(); ++k) {
    const rec::Call &c = rec::calls[k];
    if (c.slot == "line" && c.fg == GRID) first_grid = std::min(first_grid, k);
    if (c.slot == "circle") first_circle = std::min(first_circle, k);
    if (c.slot == "textout" && c.fg == HELP) first_help = std::min(first_help, k);
  }
  EXPECT_LT(first_grid, first_circle);
  EXPECT_LT(first_circle, first_help);
}

TEST_F(Redraw, HelpLinesAtTheBottom) {
  rec::config.fonth = 16;
  onredraw(t, nullptr);
  const char *lines[] = {
      "Press left mouse button and move the mouse",
      "Options below (press the mentioned key between the brackets)...",
      "motion: [r]otation, [+]faster, [-] slower, [d]irection, [space] mouse movement waves",
      "waves: [c]lear, [*]all, [0]none, [1]cos, [2]sin, [3]tan, [4]cot, [5]sec, [6]csc",
  };
  for (int k = 0; k < 4; ++k) {
    auto found = rec::texts_equal(lines[k]);
    ASSERT_EQ(found.size(), 1u) << lines[k];
    // Rows are counted up from the bottom edge: with height 16 they start at 536, 552, 568 and
    // 584.
    EXPECT_EQ(at(found[0]), (std::vector<long long>{10, 600 - (4 - k) * 16}));
    EXPECT_EQ(found[0].fg, HELP);
  }
}

TEST_F(Redraw, CaretForTheFirstTenSecondsThenRemovedOnce) {
  onredraw(t, nullptr);
  auto caret = rec::of("caret_set");
  ASSERT_EQ(caret.size(), 1u);
  // The caret sits on the first letter of the top help line: 560 is 600 less four rows of the
  // initial font height 10.
  EXPECT_EQ(caret[0].i, (std::vector<long long>{CARET_SHOW, CARET_BLOCK, 10, 560, 'P'}));
  rec::calls.clear();
  rec::advance(9.9);
  onredraw(t, nullptr);
  EXPECT_EQ(rec::of("caret_set")[0].i[0], CARET_SHOW);
  rec::calls.clear();
  // The clock now stands at 10.1 s, just past the limit, so this repaint hides the caret at the
  // same cell; later ones leave it alone.
  rec::advance(0.2);
  onredraw(t, nullptr);
  caret = rec::of("caret_set");
  ASSERT_EQ(caret.size(), 1u);
  EXPECT_EQ(caret[0].i, (std::vector<long long>{CARET_HIDE, CARET_BLOCK, 10, 560, 'P'}));
  rec::calls.clear();
  rec::advance(5);
  onredraw(t, nullptr);
  onredraw(t, nullptr);
  EXPECT_TRUE(rec::of("caret_set").empty());
}

TEST_F(Redraw, RotationStepWrapsToExactlyZeroCounterClockwiseOnly) {
  onkey(t, 'r');
  state().fix_angle = 6.27;
  state().angle_interval = 0.025;
  // Each repaint while rotating takes one step. 6.27 + 0.025 is 6.295, past a full turn of about
  // 6.283, and the angle becomes 0 rather than the remainder 0.012.
  onredraw(t, nullptr);
  EXPECT_EQ(state().fix_angle, 0.0);
  onredraw(t, nullptr);
  EXPECT_DOUBLE_EQ(state().fix_angle, 0.025);

  onkey(t, 'd');
  // Clockwise steps from 0 go negative and stay so: -0.025, -0.05, -0.075.
  state().fix_angle = 0;
  for (int k = 1; k <= 3; ++k) {
    onredraw(t, nullptr);
    EXPECT_NEAR(state().fix_angle, -0.025 * k, 1e-15);
  }
  // Standing still while samples keep coming.
  state().angle_interval = 0;
  // Rotation also records, so each repaint adds a sample even with a zero step.
  int before = state().ln;
  onredraw(t, nullptr);
  onredraw(t, nullptr);
  EXPECT_NEAR(state().fix_angle, -0.075, 1e-15);
  EXPECT_EQ(state().ln, before + 2);
}

TEST_F(Redraw, FontChangesMoveTheRowsAtOnce) {
  onredraw(t, nullptr);
  ASSERT_NE(rec::text_containing("point P"), nullptr);
  EXPECT_EQ(rec::text_containing("point P")->i[1], 10);
  rec::calls.clear();
  rec::config.fonth = 20;
  // The font size is read again on repaint, not just in ongui_begin.
  onredraw(t, nullptr);
  EXPECT_EQ(rec::text_containing("point P")->i[1], 20);
  EXPECT_EQ(rec::text_containing("Press left")->i[1], 600 - 80);
}

// The starting radius of 500 is limited to 0.7 of the half height, 210 pixels. The expected value
// uses 0.7f because the double 0.7 would differ by about 4e-6, more than the 1e-9 tolerance.
TEST_F(Redraw, SamplesOnlyWhileRecording) {
  onredraw(t, nullptr);
  EXPECT_EQ(state().ln, 0);
  onkey(t, ' ');
  rec::advance(0.5);
  onredraw(t, nullptr);
  ASSERT_EQ(state().ln, 1);
  EXPECT_NEAR(state().ltime[0], 0.5, 1e-6);
  // The limited offsets of P are what is stored.
  EXPECT_NEAR(std::hypot(state().lcos[0], state().lsin[0]), 300 * static_cast<double>(0.7f), 1e-9);
}

}  // namespace
