// Screen copies of what the open frame has drawn.
#include <gtest/gtest.h>

#include "screen.h"

namespace blitra_test {
namespace {

// Checks copies taken of a frame's pixels: painting parts of one, asking for areas that are empty,
// too large or partly outside, and using one in a later frame. Drawing happens inside the function
// given to frame(), and the returned picture is judged afterwards by single pixels.
const Rgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0}, kBlue{0, 0, 255};

TEST(BlitraCopies, PutCopyPaintsThePartAtTheSourceOffset) {
  Picture p = frame([] {
    brush(255, 0, 0);
    blitra_rectangle(1, 10, 10, 20, 20);  // red square at 10..30
    brush(0, 0, 255);
    blitra_rectangle(1, 30, 10, 10, 20);  // blue band at 30..40
    blitra_copy *c = blitra_copy_area(0, 0, 40, 40);
    // A failed ASSERT leaves only this lambda; frame() still closes the frame and the checks below
    // still run.
    ASSERT_NE(c, nullptr);
    brush(255, 255, 255);
    blitra_cls();                                  // the copy keeps what was there
    blitra_put_copy(c, 100, 100, 10, 10, 20, 20);  // the red square only
    blitra_put_copy(c, 200, 100, 0, 0, 40, 40);    // all of it
    blitra_put_copy(c, 260, 100, 30, 30, 40, 40);  // beyond the copy: its last 10 x 10
    blitra_delete_copy(c);
    blitra_put_copy(c, 0, 0, 0, 0, 40, 40);  // deleted: ignored
  });
  EXPECT_TRUE(p.at(15, 15).close_to(kWhite, 0)) << "cleared after the copy";
  EXPECT_TRUE(p.at(100, 100).close_to(kRed, 0));
  EXPECT_TRUE(p.at(119, 119).close_to(kRed, 0));
  EXPECT_TRUE(p.at(120, 110).close_to(kWhite, 0)) << "only w x h is painted";
  EXPECT_TRUE(p.at(99, 99).close_to(kWhite, 0));
  EXPECT_TRUE(p.at(205, 105).close_to(kWhite, 0));
  // The whole copy was put at (200, 100), so this is its pixel (15, 15), in the red square; (235,
  // 115) is its (35, 15), in the blue band.
  EXPECT_TRUE(p.at(215, 115).close_to(kRed, 0));
  EXPECT_TRUE(p.at(235, 115).close_to(kBlue, 0));
  EXPECT_TRUE(p.at(260, 100).close_to(kWhite, 0)) << "copy's own white below its band";
  EXPECT_TRUE(p.at(271, 100).close_to(kWhite, 0)) << "nothing beyond the copy";
}

TEST(BlitraCopies, AreasBeyondTheFrameCopyBlackAndBadRequestsGiveNothing) {
  Picture p = frame([] {
    brush(255, 0, 0);
    blitra_cls();
    EXPECT_EQ(blitra_copy_area(0, 0, 0, 10), nullptr);
    EXPECT_EQ(blitra_copy_area(0, 0, 10, -1), nullptr);
    // Each side fits an int, but the area is 2^60 pixels.
    EXPECT_EQ(blitra_copy_area(0, 0, 1 << 30, 1 << 30), nullptr);
    // Pixel (10, 10) of this copy is the frame's (0, 0). Put at (100, 100), the picture's (105,
    // 105) shows the frame's (-5, -5), and (115, 115) shows its (5, 5).
    blitra_copy *c = blitra_copy_area(-10, -10, 20, 20);  // a quarter inside
    ASSERT_NE(c, nullptr);
    brush(255, 255, 255);
    blitra_cls();
    blitra_put_copy(c, 100, 100, 0, 0, 20, 20);
    blitra_put_copy(c, 2000000000, 2000000000, 0, 0, 20, 20);  // far off: nothing
    blitra_delete_copy(c);
  });
  EXPECT_TRUE(p.at(105, 105).close_to(kBlack, 0)) << "beyond the frame";
  EXPECT_TRUE(p.at(115, 115).close_to(kRed, 0)) << "inside the frame";
}

TEST(BlitraCopies, ACopyServesLaterFramesOfTheSameLibrary) {
  static blitra_copy *kept = nullptr;
  frame([] {
    brush(0, 0, 255);
    blitra_rectangle(1, 0, 0, 30, 30);
    kept = blitra_copy_area(0, 0, 30, 30);
  });
  ASSERT_NE(kept, nullptr);
  // This frame starts out white, so blue at (60, 60) can only come from the copy.
  Picture p = frame([] { blitra_put_copy(kept, 50, 50, 0, 0, 30, 30); });
  EXPECT_TRUE(p.at(60, 60).close_to(kBlue, 0));
  blitra_delete_copy(kept);
  blitra_delete_copy(kept);  // a second delete is ignored
}

}  // namespace
}  // namespace blitra_test
