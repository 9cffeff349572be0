// The application on the minimal layer, run against a recording record:
// its record and entry, integer colours, the order of font selections,
// arcs and the circle traced pixel by pixel, the one repaint timer, the
// caret with the layer's codes and the double-precision clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "lite_canvas.h"
#include "recording.h"
#include "unitcircle.h"

using recording::Call;
using recording::rec;
using unitcircle::Ink;
using unitcircle::LiteColor;

namespace {

constexpr double PI = 3.14159265358979323846;

class App : public ::testing::Test {
 protected:
  void SetUp() override {
    unitcircle::reset_state();
    rec = recording::Recorder{};
    r = recording::make_record();
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override { EXPECT_EQ(platform_app_destroy(r), 0); }

  void key(int ch) { r->onkey(r, ch); }
  void repaint() {
    rec.calls.clear();
    r->onredraw(r);
  }
  unitcircle::State &st() { return unitcircle::state(); }

  sys_services *r = nullptr;
};

TEST_F(App, RecordCarriesTitleAndCallbacksOnly) {
  sys_services *fresh = platform_app_init();
  ASSERT_NE(fresh, nullptr);
  EXPECT_STREQ(fresh->name, "Orbelune: Unit Circle");
  for (void *cb : {(void *)fresh->onkey, (void *)fresh->onskey, (void *)fresh->ongui_begin,
                   (void *)fresh->onexit, (void *)fresh->onredraw, (void *)fresh->onmouse})
    EXPECT_NE(cb, nullptr);
  // Everything the layer fills is still zero.
  sys_services zero{};
  EXPECT_EQ(std::memcmp(fresh, &zero, offsetof(sys_services, name)), 0);
  EXPECT_EQ(platform_app_destroy(fresh), 0);
  EXPECT_EQ(platform_app_destroy(nullptr), 0);
}

TEST_F(App, GuiBeginWithoutARecordEndsWithStatusOne) {
  EXPECT_EXIT(r->ongui_begin(nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(App, GuiBeginStartsTheCaretAndRadiusWithoutFonts) {
  r->ongui_begin(r);
  EXPECT_DOUBLE_EQ(st().fix_rad, 500.0);  // half the diagonal of 800 x 600
  EXPECT_EQ(st().sw_caret_on, 1);
  EXPECT_TRUE(rec.of("sys_fontmetric").empty());
  EXPECT_TRUE(rec.of("sys_fontwdt").empty());
  EXPECT_TRUE(rec.of("sys_fonthgt").empty());
  // The other callbacks accept a null record.
  r->onredraw(nullptr);
  r->onkey(nullptr, 'q');
  r->onmouse(nullptr, 1, 2, 3);
  r->onskey(r, SYS_KEY_UP);
  r->onexit(r);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(App, ColoursAreWholeNumbersOfTheRange) {
  struct Case {
    Ink ink;
    LiteColor at_65535;
  } cases[] = {
      {Ink::White, {65535, 65535, 65535}},
      {Ink::Black, {0, 0, 0}},
      {Ink::GridBlue, {57343, 57343, 65535}},
      {Ink::Grey, {45874, 45874, 45874}},
      {Ink::DimGrey, {40959, 40959, 40959}},
      {Ink::DarkRed, {32767, 0, 0}},
      {Ink::Red, {65535, 0, 0}},
      {Ink::DarkGreen, {0, 32767, 0}},
      {Ink::Green, {0, 49151, 0}},
      {Ink::Blue, {0, 0, 65535}},
      {Ink::LightBlue, {49151, 49151, 65535}},
      {Ink::Olive, {32767, 32767, 0}},
      {Ink::HelpBlue, {32767, 32767, 65535}},
  };
  for (const Case &c : cases) EXPECT_EQ(unitcircle::lite_color(c.ink, 65535), c.at_65535) << int(c.ink);
  EXPECT_EQ(unitcircle::lite_color(Ink::Grey, 255), (LiteColor{178, 178, 178}));

  // A repaint sets them through set_fcolor and set_bcolor.
  repaint();
  auto has_fg = [&](int v0, int v1, int v2) {
    for (const Call &c : rec.of("set_fcolor"))
      if (c.args == std::vector<int>{v0, v1, v2}) return true;
    return false;
  };
  EXPECT_TRUE(has_fg(45874, 45874, 45874));
  EXPECT_TRUE(has_fg(40959, 40959, 40959));
  EXPECT_TRUE(has_fg(32767, 32767, 65535));
  ASSERT_FALSE(rec.of("set_bcolor").empty());
  EXPECT_EQ(rec.of("set_bcolor")[0].args, (std::vector<int>{65535, 65535, 65535}));
}

TEST_F(App, FontSelectionsOfARepaint) {
  repaint();
  std::vector<std::tuple<std::string, int, int>> got;
  for (const Call &c : rec.of("sys_fontmetric")) got.emplace_back(c.text, c.args[0], c.args[1]);
  // Text cell from 14 + 14; degree ring, radian ring, quadrant names a
  // quarter larger than the cell (fonth 17, fontw 8), then the text font
  // after limiting P, before the circle and before the help lines.
  std::vector<std::tuple<std::string, int, int>> want = {
      {"", 14, 14}, {"", 10, 6}, {"", 10, 10}, {"", 21, 10}, {"", 17, 8}, {"", 17, 8}, {"", 17, 8}};
  EXPECT_EQ(got, want);
  // The cell is read right after the first selection.
  ASSERT_GE(rec.calls.size(), 3u);
  size_t first = 0;
  while (rec.calls[first].slot != "sys_fontmetric") ++first;
  EXPECT_EQ(rec.calls[first + 1].slot, "sys_fontwdt");
  EXPECT_EQ(rec.calls[first + 2].slot, "sys_fonthgt");
  EXPECT_EQ(st().FONTW, 8);
  EXPECT_EQ(st().FONTH, 17);
  // The help lines sit on the cell just measured.
  std::vector<Call> texts = rec.of("textout");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().args, (std::vector<int>{8, 600 - 17}));
}

// Pixels drawn in one colour, as distances and angles from the centre.
struct Polar {
  double d, a;
};
std::vector<Polar> pixels_in(const std::vector<Call> &calls, LiteColor color, double cx, double cy) {
  std::vector<Polar> out;
  for (const Call &c : calls) {
    if (c.slot != "putpixel" || c.color[0] != color.r || c.color[1] != color.g || c.color[2] != color.b)
      continue;
    double dx = c.args[0] - cx, dy = cy - c.args[1];
    double a = std::atan2(dy, dx);
    out.push_back({std::hypot(dx, dy), a < 0 ? a + 2 * PI : a});
  }
  return out;
}

TEST_F(App, ArcsAndTheCircleArePixels) {
  // P at 45 degrees, 150 pixels out: inside the limit of 210.
  st().fix_rad = 150;
  st().fix_angle = PI / 4;
  repaint();
  EXPECT_TRUE(rec.of("linepath").empty());

  // The circle: grey pixels on radius 150, a point and its mirror for each
  // step of 1 / (2 pi r) over half a turn.
  std::vector<Polar> grey = pixels_in(rec.calls, unitcircle::lite_color(Ink::Grey, 65535), 400, 300);
  double steps = PI * 2 * PI * 150;
  EXPECT_NEAR(double(grey.size()), 2 * steps, 4);
  for (const Polar &p : grey) EXPECT_NEAR(p.d, 150, 1.5);

  // The angle arcs: dim grey at 2/11 of cx + cy and 2 pixels less, from 0
  // to 45 degrees, about 2 pi r pixels each whatever the extent.
  double ra = 700 * 0.18181818181818182;
  std::vector<Polar> dim = pixels_in(rec.calls, unitcircle::lite_color(Ink::DimGrey, 65535), 400, 300);
  for (const Polar &p : dim) {
    EXPECT_GT(p.d, ra - 2 - 1.5);
    EXPECT_LT(p.d, ra + 1.0);
    EXPECT_LE(p.a, PI / 4 + 0.02);
  }
  EXPECT_NEAR(double(dim.size()), (2 * PI * ra + 1) + (2 * PI * (ra - 2) + 1), 3);

  // The reference angle: dark green at 0.2 hyp and 2 pixels more.
  std::vector<Polar> phi = pixels_in(rec.calls, unitcircle::lite_color(Ink::DarkGreen, 65535), 400, 300);
  ASSERT_FALSE(phi.empty());
  for (const Polar &p : phi) EXPECT_TRUE(std::fabs(p.d - 30) < 1.5 || std::fabs(p.d - 32) < 1.5) << p.d;
}

TEST_F(App, OneRepaintTimerDrivenByTheModeKeys) {
  struct Case {
    const char *keys;
    std::vector<int> calls;
    int timer_after;
  } cases[] = {
      {"r", {1}, 1},         {"rr", {1, 0}, 0},  // twice within one interval: stopped, not doubled
      {" ", {1}, 1},         {"  ", {1, 0}, 0},
      {" r", {1, 1}, 1},                      // rotation from mouse-wave recording restarts the one timer
      {" rr", {1, 1, 0}, 0}, {"r ", {1}, 1},  // space does nothing while rotating
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("keys '") + c.keys + "'");
    unitcircle::reset_state();
    rec = recording::Recorder{};
    for (const char *k = c.keys; *k; ++k) key(*k);
    std::vector<int> got;
    for (const Call &call : rec.of("sys_timer_redraw")) got.push_back(call.args[0]);
    EXPECT_EQ(got, c.calls);
    EXPECT_EQ(rec.timer_ms, c.timer_after);
  }
}

// The layer's timer stops at once and repaints no more: leaving a mode asks
// for the one last repaint, which shows the idle picture.
TEST_F(App, LeavingAModeAsksForTheLastRepaint) {
  struct Case {
    const char *keys;
    bool last_repaint;
  } cases[] = {{"r", false}, {"rr", true}, {" ", false}, {"  ", true}, {" rr", true}, {" r", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("keys '") + c.keys + "'");
    unitcircle::reset_state();
    rec = recording::Recorder{};
    for (const char *k = c.keys; *k; ++k) key(*k);
    std::vector<std::string> slots;
    for (const Call &call : rec.calls)
      if (call.slot == "sys_timer_redraw" || call.slot == "sys_redraw")
        slots.push_back(call.slot + (call.args.empty() ? "" : " " + std::to_string(call.args[0])));
    ASSERT_FALSE(slots.empty());
    if (c.last_repaint) {
      ASSERT_GE(slots.size(), 2u);
      EXPECT_EQ(slots[slots.size() - 2], "sys_timer_redraw 0");
      EXPECT_EQ(slots.back(), "sys_redraw");
    } else {
      EXPECT_EQ(slots.back(), "sys_timer_redraw 1");
    }
  }
  // That repaint labels the axes for the idle picture again.
  unitcircle::reset_state();
  key('r');
  repaint();
  EXPECT_EQ(st().swDoWave, 1);
  EXPECT_EQ(rec.of("textout")[0].text, "X+");
  key('r');
  repaint();
  bool y_label = false;
  for (const Call &call : rec.of("textout")) {
    EXPECT_NE(call.text, "T+");
    y_label = y_label || call.text == "Y+";
  }
  EXPECT_TRUE(y_label);
}

TEST_F(App, KeysAndPointer) {
  for (int ch : {'q', 'x', 'Q', 'X'}) {
    rec.calls.clear();
    key(ch);
    ASSERT_EQ(rec.of("sys_exit").size(), 1u) << char(ch);
    EXPECT_EQ(rec.of("sys_exit")[0].args[0], 0);
  }
  // Code 3, the left button held, sets the radius; 0 only the angle.
  rec.calls.clear();
  r->onmouse(r, 500, 200, SYS_MOUSE_LEFT_HELD);
  EXPECT_DOUBLE_EQ(st().fix_rad, std::hypot(100, 100));
  EXPECT_DOUBLE_EQ(st().fix_angle, PI / 4);
  EXPECT_EQ(rec.of("sys_redraw").size(), 1u);
  r->onmouse(r, 400, 100, SYS_MOUSE_MOVE);
  EXPECT_DOUBLE_EQ(st().fix_rad, std::hypot(100, 100));
  EXPECT_DOUBLE_EQ(st().fix_angle, PI / 2);
  // Any other code counts as no button.
  r->onmouse(r, 600, 300, 32);
  EXPECT_DOUBLE_EQ(st().fix_rad, std::hypot(100, 100));
}

TEST_F(App, CaretWithTheLayersCodesForTenSeconds) {
  r->ongui_begin(r);
  repaint();
  std::vector<Call> carets = rec.of("caret_set");
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].args, (std::vector<int>{SYS_CARET_SHOW, SYS_CARET_BLOCK, 8, 600 - 4 * 17}));
  // Ten seconds on, the caret is removed once and never set again.
  st().utCaret.sec -= 11;
  repaint();
  carets = rec.of("caret_set");
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].args, (std::vector<int>{SYS_CARET_HIDE, SYS_CARET_BLOCK, 8, 600 - 4 * 17}));
  repaint();
  EXPECT_TRUE(rec.of("caret_set").empty());
}

TEST_F(App, TimesAreDoublePrecision) {
  // 10^8 seconds ago plus half a second: single precision could only say
  // 10^8 or 10^8 + 8.
  unitcircle::LiteCanvas c(r);
  unitcircle::Stamp now = c.now();
  unitcircle::Stamp then{now.sec - 100000000, now.usec - 500000};
  EXPECT_NEAR(c.seconds_since(then), 100000000.5, 0.25);

  // Samples carry the seconds since the recording started.
  key(' ');
  st().utStart.sec -= 100000000;
  repaint();
  ASSERT_EQ(st().ln, 1);
  EXPECT_GT(st().ltime[0], 100000000.0);
  EXPECT_LT(st().ltime[0], 100000001.0);
}

}  // namespace
