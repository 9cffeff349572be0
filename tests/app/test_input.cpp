// Keys, speed steps, modes and the periodic repaint, and the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry.h"
#include "plat_canvas.h"
#include "recording_table.h"
#include "unitcircle.h"

using unitcircle::state;

namespace {

constexpr double STEP = static_cast<double>(0.0025f);

class Input : public ::testing::Test {
 protected:
  void SetUp() override { t = rec::reset(); }
  void press(const char *keys) {
    for (const char *k = keys; *k; ++k) onkey(t, static_cast<unsigned char>(*k));
  }
  size_t count(const std::string &slot) { return rec::of(slot).size(); }
  // Runs the scheduled periodic calls the way the layer would, until each
  // returns 0; returns how many calls it made.
  int run_periodic() {
    int fired = 0;
    for (size_t k = 0; k < rec::timed.size(); ++k) {
      if (rec::timed[k].ms <= 0) continue;
      while (rec::timed[k].fn(rec::timed[k].user)) ++fired;
      ++fired;
    }
    return fired;
  }
  plat_services *t = nullptr;
};

TEST_F(Input, SpeedStepsStopAtTheirLimits) {
  struct Case {
    double start;
    const char *keys;
    double expected;
  } cases[] = {
      {0.0250099990516901, "----------", 0.0250099990516901 - 10 * STEP},
      {0.0250099990516901, "-----------", 0.0},
      {0.0, "-", 0.0},
      {0.248, "+", 0.25},
      {0.25, "+++", 0.25},
      {0.2475, "+", 0.2475 + STEP},
      {0.1, "+-", 0.1},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    state().angle_interval = c.start;
    press(c.keys);
    EXPECT_DOUBLE_EQ(state().angle_interval, c.expected) << c.start << " " << c.keys;
    EXPECT_GE(state().angle_interval, 0.0);
    EXPECT_LE(state().angle_interval, 0.25);
    EXPECT_EQ(count("redraw"), strlen(c.keys)) << "idle: every speed key repaints";
  }
  // Ten steps down from the initial speed leave about 0.00001.
  t = rec::reset();
  press("----------");
  EXPECT_NEAR(state().angle_interval, 0.00001, 1e-7);
}

TEST_F(Input, QuitKeysInAnyCaseOtherLettersAreCaseSensitive) {
  for (char k : {'q', 'Q', 'x', 'X'}) {
    t = rec::reset();
    onkey(t, k);
    ASSERT_EQ(count("exit"), 1u) << k;
    EXPECT_EQ(rec::of("exit")[0].i[0], 0);
  }
  t = rec::reset();
  press("CRDA");
  EXPECT_EQ(count("exit"), 0u);
  EXPECT_EQ(count("timed_call"), 0u);
  EXPECT_EQ(state().rot_dir, 1.0);
  EXPECT_EQ(state().swDoRotate, 0);
}

// Letters of other alphabets are no keys, although their low eight bits
// are: ő would quit, а switch every construction off, ı toggle the cosine.
TEST_F(Input, CharactersBeyondLatin1DoNothing) {
  struct Case {
    int ch;
    const char *what;  // the key its low eight bits are
  } cases[] = {
      {0x151, "Q (o with double acute)"},
      {0x171, "q (u with double acute)"},
      {0x451, "Q (Cyrillic io)"},
      {0x158, "X (R with caron)"},
      {0x178, "x (Y with diaeresis)"},
      {0x430, "0 (Cyrillic a)"},
      {0x12a, "* (I with macron)"},
      {0x131, "1 (dotless i)"},
      {0x432, "2 (Cyrillic ve)"},
      {0x172, "r (U with ogonek)"},
      {0x120, "space (G with dot)"},
      {0x163, "c (t with cedilla)"},
      {0x164, "d (T with caron)"},
      {0x12b, "+ (i with macron)"},
      {0x12d, "- (i with breve)"},
      {0x2071, "q (superscript i)"},
      {0x10071, "q (beyond the first plane)"},
      {-0x10000 + 'q', "q (a negative code)"},
      {static_cast<int>(0x80000000u | 'q'), "q (the lowest int's bits)"},
  };
  auto effects = [&] { return count("exit") + count("timed_call") + count("redraw"); };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    t = rec::reset();
    state().ln = 5;
    onkey(t, c.ch);
    EXPECT_EQ(effects(), 0u);
    const auto &s = state();
    EXPECT_EQ(
        (std::vector<int>{s.swWaveCos, s.swWaveSin, s.swWaveTan, s.swWaveCot, s.swWaveSec, s.swWaveCsc}),
        (std::vector<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(s.swDoRotate + s.swDoWave, 0);
    EXPECT_EQ(s.rot_dir, 1.0);
    EXPECT_EQ(s.angle_interval, 0.0250099990516901);
    EXPECT_EQ(s.ln, 5);
    // The same low eight bits alone are a key.
    t = rec::reset();
    onkey(t, c.ch & 0xff);
    EXPECT_GT(effects(), 0u);
  }
}

TEST_F(Input, DirectionAndClear) {
  press("d");
  EXPECT_EQ(state().rot_dir, -1.0);
  press("d");
  EXPECT_EQ(state().rot_dir, 1.0);
  state().ln = 17;
  state().ltime[16] = 3.0;
  press("c");
  EXPECT_EQ(state().ln, 0);
  EXPECT_EQ(count("redraw"), 3u);
}

// Speed and direction show in the read-outs: idle, each key repaints at
// once; while recording or rotating the periodic repaint shows them.
TEST_F(Input, SpeedAndDirectionRepaintUnlessRecording) {
  struct Case {
    const char *mode;  // keys that set the mode first
    const char *keys;
    size_t repaints;
  } cases[] = {
      {"", "+", 1}, {"", "-", 1}, {"", "d", 1}, {"", "+-d+", 4}, {" ", "+-d", 0}, {"r", "+-d", 0},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    press(c.mode);
    size_t before = count("redraw");
    press(c.keys);
    EXPECT_EQ(count("redraw") - before, c.repaints) << "'" << c.mode << "' then '" << c.keys << "'";
    for (const rec::Call &r : rec::of("redraw")) EXPECT_TRUE(r.i.empty()) << "a whole-area repaint";
  }
  // The read-out of the set speed is current in the repaint asked for.
  t = rec::reset();
  state().ln = 3;
  press("++++");
  onredraw(t, nullptr);
  EXPECT_NE(rec::text_containing(" = 14%"), nullptr);
}

TEST_F(Input, RatioSwitches) {
  struct Case {
    const char *keys;
    int cos, sin, tan, cot, sec, csc;
  } cases[] = {
      {"", 1, 1, 1, 0, 0, 0},   {"0", 0, 0, 0, 0, 0, 0},   {"*", 1, 1, 1, 1, 1, 1},
      {"1", 0, 1, 1, 0, 0, 0},  {"2", 1, 0, 1, 0, 0, 0},   {"3", 1, 1, 0, 0, 0, 0},
      {"4", 1, 1, 1, 1, 0, 0},  {"5", 1, 1, 1, 0, 1, 0},   {"6", 1, 1, 1, 0, 0, 1},
      {"44", 1, 1, 1, 0, 0, 0}, {"0*0", 0, 0, 0, 0, 0, 0}, {"0246", 0, 1, 0, 1, 0, 1},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    press(c.keys);
    auto &s = state();
    EXPECT_EQ(
        (std::vector<int>{s.swWaveCos, s.swWaveSin, s.swWaveTan, s.swWaveCot, s.swWaveSec, s.swWaveCsc}),
        (std::vector<int>{c.cos, c.sin, c.tan, c.cot, c.sec, c.csc}))
        << c.keys;
    EXPECT_EQ(count("redraw"), strlen(c.keys)) << "idle: every switch repaints";
  }
  // While recording the periodic repaint shows the change: no extra request.
  t = rec::reset();
  press(" ");
  size_t before = count("redraw");
  press("123456*0");
  EXPECT_EQ(count("redraw"), before);
  EXPECT_EQ(state().swWaveCos, 0);
}

TEST_F(Input, RotationKeyEntersAndLeavesRotation) {
  state().ln = 40;
  rec::config.now = 1234.5;
  press("r");
  EXPECT_EQ(state().swDoRotate, 1);
  EXPECT_EQ(state().swDoWave, 1);
  EXPECT_EQ(state().ln, 0);
  ASSERT_EQ(rec::timed.size(), 1u);
  EXPECT_EQ(rec::timed[0].ms, 1);
  EXPECT_EQ(rec::timed[0].user, nullptr);
  // The periodic call asks for a whole-area repaint and keeps going.
  size_t before = count("redraw");
  EXPECT_NE(rec::timed[0].fn(nullptr), 0);
  ASSERT_EQ(count("redraw"), before + 1);
  EXPECT_TRUE(rec::of("redraw").back().i.empty());

  state().ln = 5;
  press("r");
  EXPECT_EQ(state().swDoRotate, 0);
  EXPECT_EQ(state().swDoWave, 0);
  EXPECT_EQ(state().ln, 5) << "samples stay frozen";
  ASSERT_EQ(rec::timed.size(), 2u);
  EXPECT_EQ(rec::timed[1].ms, 0);
  // One last repaint, then the running call ends.
  before = count("redraw");
  EXPECT_EQ(rec::timed[0].fn(nullptr), 0);
  EXPECT_EQ(count("redraw"), before + 1);
}

TEST_F(Input, RotationStartsAtThePointerAngle) {
  // Before any pointer event P starts towards the top-left corner.
  press("r");
  EXPECT_NEAR(state().fix_angle, std::atan2(300.0, -400.0), 1e-12);
  press("r");
  onmouse(t, 400, 500, MOUSE_MOVE);  // straight down: 270 degrees
  press("r");
  EXPECT_NEAR(state().fix_angle, 1.5 * unitcircle::PI, 1e-12);
}

TEST_F(Input, SpaceRecordsOnlyWhenNotRotating) {
  press(" ");
  EXPECT_EQ(state().swDoWave, 1);
  EXPECT_EQ(state().swDoRotate, 0);
  ASSERT_EQ(rec::timed.size(), 1u);
  EXPECT_EQ(rec::timed[0].ms, 1);
  press(" ");
  EXPECT_EQ(state().swDoWave, 0);
  EXPECT_EQ(rec::timed.back().ms, 0);

  t = rec::reset();
  press("r");
  state().ln = 9;
  size_t calls = rec::calls.size();
  press(" ");
  EXPECT_EQ(state().swDoWave, 1);
  EXPECT_EQ(state().swDoRotate, 1);
  EXPECT_EQ(state().ln, 9);
  EXPECT_EQ(rec::calls.size(), calls) << "space while rotating changes nothing";
}

TEST_F(Input, OnePeriodicCallAtATime) {
  // Mouse-wave recording, then rotation: the running call carries on.
  press(" r");
  EXPECT_EQ(rec::timed.size(), 1u);
  EXPECT_EQ(state().swDoRotate, 1);

  // Off and on again before the call has seen recording off: no second call.
  t = rec::reset();
  press("r");
  press("r");
  press("r");
  press("  ");  // space off: nothing runs twice either
  int started = 0;
  for (const rec::Timed &c : rec::timed) started += c.ms > 0;
  EXPECT_EQ(started, 1);

  // Once the call has ended, the next start schedules a new one.
  t = rec::reset();
  press("r");
  press("r");
  EXPECT_EQ(rec::timed[0].fn(nullptr), 0);
  press("r");
  started = 0;
  for (const rec::Timed &c : rec::timed) started += c.ms > 0;
  EXPECT_EQ(started, 2);
}

TEST_F(Input, PointerSetsAngleAndWithTheLeftButtonTheRadius) {
  struct Case {
    int x, y, event;
    double angle, rad;
  } cases[] = {
      {500, 300, MOUSE_MOVE, 0.0, 50.0},
      {400, 200, MOUSE_MOVE, unitcircle::PI / 2, 50.0},
      {300, 300, MOUSE_LEFT_DOWN, unitcircle::PI, 100.0},
      {400, 450, MOUSE_LEFT_DOWN, 1.5 * unitcircle::PI, 150.0},
      {500, 400, MOUSE_WHEEL_UP, 1.75 * unitcircle::PI, 50.0},
      {300, 200, MOUSE_WHEEL_DOWN, 0.75 * unitcircle::PI, 50.0},
      {500, 200, MOUSE_OTHER_DOWN, 0.25 * unitcircle::PI, 50.0},
      {500, 200, MOUSE_LEFT_UP, 0.25 * unitcircle::PI, 50.0},
  };
  for (const Case &c : cases) {
    t = rec::reset();
    onmouse(t, c.x, c.y, c.event);
    EXPECT_NEAR(state().fix_angle, c.angle, 1e-12) << c.x << "," << c.y << " " << c.event;
    EXPECT_NEAR(state().fix_rad, c.rad, 1e-9) << c.x << "," << c.y << " " << c.event;
    EXPECT_EQ(state().mX, c.x);
    EXPECT_EQ(state().mY, c.y);
    ASSERT_EQ(count("redraw"), 1u);
    EXPECT_TRUE(rec::of("redraw")[0].i.empty()) << "a whole-area repaint";
  }
}

TEST_F(Input, PointerHalfAPixelBelowTheCentreCountsAsUpperHalf) {
  rec::config.height = 601;  // centre at 300.5
  onmouse(t, 500, 301, MOUSE_MOVE);
  EXPECT_NEAR(state().fix_angle, std::acos(100 / std::hypot(100, 0.5)), 1e-12);
}

TEST_F(Input, PointerAtTheCentreKeepsTheAngle) {
  onmouse(t, 500, 200, MOUSE_MOVE);
  double before = state().fix_angle;
  onmouse(t, 400, 300, MOUSE_LEFT_DOWN);
  EXPECT_EQ(state().fix_angle, before);
  EXPECT_EQ(state().fix_rad, 0.0);
  // Rotation entered with the pointer at the centre keeps the angle too.
  press("r");
  EXPECT_EQ(state().fix_angle, before);
  // And the picture drawn from it holds no NaN anywhere.
  onredraw(t, nullptr);
  for (const rec::Call &c : rec::calls)
    for (double d : c.d) EXPECT_FALSE(std::isnan(d)) << c.slot;
}

TEST_F(Input, PointerWhileRecordingOrRotating) {
  press(" ");
  size_t before = count("redraw");
  onmouse(t, 500, 300, MOUSE_LEFT_DOWN);
  EXPECT_EQ(state().fix_angle, 0.0);
  EXPECT_EQ(state().fix_rad, 100.0);
  EXPECT_EQ(count("redraw"), before) << "the periodic repaint shows it";

  t = rec::reset();
  onmouse(t, 500, 200, MOUSE_MOVE);
  press("r");
  double angle = state().fix_angle;
  before = count("redraw");
  onmouse(t, 400, 100, MOUSE_LEFT_DOWN);
  EXPECT_EQ(state().fix_angle, angle) << "the rotation owns the angle";
  EXPECT_EQ(state().fix_rad, 200.0);
  onmouse(t, 400, 500, MOUSE_MOVE);
  EXPECT_EQ(state().fix_rad, 200.0);
  EXPECT_EQ(count("redraw"), before);
}

TEST_F(Input, NullTableIsIgnored) {
  onkey(nullptr, 'q');
  onkey(nullptr, 'r');
  onmouse(nullptr, 1, 2, MOUSE_LEFT_DOWN);
  onredraw(nullptr, nullptr);
  onskey(nullptr, KEY_UP, 1);
  ongui_begin(nullptr);
  EXPECT_TRUE(rec::calls.empty());
  EXPECT_EQ(state().swDoRotate, 0);
  EXPECT_EQ(state().mX, 0.0);
  EXPECT_EQ(ongui_exit(t), 1);
  EXPECT_EQ(ontabclose(t, nullptr), 1);
  EXPECT_EQ(onprint_setup(t, nullptr), 0);
  EXPECT_EQ(onprint_page(t, nullptr, 0), 0);
}

TEST_F(Input, GuiBeginStartsAtHalfTheDiagonal) {
  platform_app_init(t);
  EXPECT_EQ(t->dbuffer, 1);
  rec::config.fontw = 7;
  rec::config.fonth = 13;
  ongui_begin(t);
  EXPECT_EQ(state().fix_rad, 500.0);
  EXPECT_EQ(state().FONTW, 7);
  EXPECT_EQ(state().FONTH, 13);
  EXPECT_EQ(state().sw_caret_on, 1);
  ASSERT_EQ(count("set_icon"), 1u);
  EXPECT_EQ(rec::of("set_icon")[0].text, "./art/Orbelune.ico");
  ASSERT_EQ(count("set_title"), 1u);
  EXPECT_EQ(rec::of("set_title")[0].text, "Orbelune: Unit Circle");
}

}  // namespace
