// The web layer against a recording page: what reaches the canvas (strokes,
// text, copies) and what reaches the application (keys, pointer, timers).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fake_page.h"
#include "utf8_check.h"
#include "utf8_decode.h"
#include "web_core.h"
#include "web_entry.h"
#include "web_exports.h"

namespace {

using fakepage::Call;

// The program is started once; each test starts from a clean record.
class WebLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(webplat::run(), 0);
    // The only timeout right after start is the caret's blink.
    ASSERT_EQ(fakepage::timeouts.size(), 1u);
    blink_id = fakepage::timeouts.begin()->first;
  }
  static inline int blink_id = 0;
  void SetUp() override {
    fakepage::on_redraw = nullptr;
    pass([](plat_services *) {});  // settles the first picture and the caret
    fakepage::clear();
  }
  plat_services *t() { return fakepage::table; }
  // One pass drawing `draw`; returns the calls it made to the page.
  std::vector<Call> pass(std::function<void(plat_services *)> draw) {
    fakepage::calls.clear();
    fakepage::on_redraw = std::move(draw);
    t()->redraw(nullptr);
    web_frame();
    fakepage::on_redraw = nullptr;
    return fakepage::calls;
  }
  static bool valid_utf8(const std::string &s) {
    plat::Utf8Check check;
    check.feed(s.data(), s.size());
    return check.complete();
  }
};

TEST_F(WebLayer, SamePenLinesAreOneStrokeThroughPixelCentres) {
  auto calls = pass([](plat_services *t) {
    t->set_fcolorn(1, 0, 0);
    t->line(10, 10, 100, 10);
    t->line(100, 10, 100, 50);  // meets the first, still a subpath of its own
    t->line(0, 0, 5, 5);
    t->set_fcolorn(0, 0, 1);
    t->line(1, 2, 3, 4);
  });
  auto strokes = fakepage::named("stroke_path");
  ASSERT_EQ(strokes.size(), 2u);
  auto red = fakepage::subpaths(strokes[0]);
  ASSERT_EQ(red.size(), 3u);
  EXPECT_EQ(red[0], (std::vector<std::pair<double, double>>{{10.5, 10.5}, {100.5, 10.5}}));
  EXPECT_EQ(red[1], (std::vector<std::pair<double, double>>{{100.5, 10.5}, {100.5, 50.5}}));
  EXPECT_EQ(uint32_t(strokes[0].args[strokes[0].args.size() - 4]), 0xFF0000FFu);
  EXPECT_EQ(uint32_t(strokes[1].args[strokes[1].args.size() - 4]), 0x0000FFFFu);
}

TEST_F(WebLayer, WaveTracesOfOneColourShareAStrokeAndBreakAtNonFinitePoints) {
  pass([](plat_services *t) {
    t->set_fcolorn(0, 0.5, 0);
    const double xs1[] = {0, 10, 20, NAN, 40, 50};
    const double ys1[] = {0, 10, 0, 0, 0, 10};
    t->linepath(6, xs1, ys1);
    const double xs2[] = {60, 70};
    const double ys2[] = {5, 5};
    t->linepath(2, xs2, ys2);
  });
  auto strokes = fakepage::named("stroke_path");
  ASSERT_EQ(strokes.size(), 1u);
  auto paths = fakepage::subpaths(strokes[0]);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].size(), 3u);  // 0..20, then the pen lifts at NaN
  EXPECT_EQ(paths[1].size(), 2u);  // 40..50
  EXPECT_EQ(paths[2].size(), 2u);  // the second trace
}

TEST_F(WebLayer, FarAndNonFiniteGeometryReachesTheCanvasClipped) {
  pass([](plat_services *t) {
    t->line(-2000000000, 240, 2000000000, 240);
    t->line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    t->line(5000000, 5000000, 6000000, 6000000);  // nowhere near: nothing
    t->circle(0, 320, 240, 2000000000);
    const double xs[] = {0, 1e300, INFINITY, 10};
    const double ys[] = {0, 1e300, 5, 10};
    t->linepath(4, xs, ys);
    t->polygon(1, 4, xs, ys);  // a non-finite corner: nothing
    t->rectangle(1, -2000000000, -2000000000, 2100000000, 2100000000);
  });
  double limit = 10 * 640;  // the guard box is a view's size around the view
  for (const Call &c : fakepage::calls) {
    if (c.name != "stroke_path" && c.name != "fill_rect") continue;
    size_t n = c.name == "stroke_path" ? c.args.size() - 4 : 4;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_TRUE(std::isfinite(c.args[i])) << c.name << " argument " << i;
      EXPECT_LT(std::fabs(c.args[i]), limit) << c.name << " argument " << i;
    }
  }
  EXPECT_TRUE(fakepage::named("fill_path").empty());
  EXPECT_FALSE(fakepage::named("stroke_path").empty());
}

TEST_F(WebLayer, NothingIsDrawnOutsideAPass) {
  t()->line(0, 0, 10, 10);
  t()->clrscr();
  t()->textout(0, 0, "%s", "x");
  EXPECT_TRUE(fakepage::named("stroke_path").empty());
  EXPECT_TRUE(fakepage::named("fill_rect").empty());
  EXPECT_TRUE(fakepage::named("fill_text").empty());
}

TEST_F(WebLayer, TextReachesThePageOnlyAsValidUtf8) {
  struct Case {
    const char *in;
    const char *out;
  } cases[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9"},                // UTF-8 stays
      {"caf\xE9", "caf\xC3\xA9"},                    // Latin-1 is read as such
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // an overlong form is no UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // nor is a surrogate
      {"\xF0\x9F\x98", "\xC3\xB0\xC2\x9F\xC2\x98"},  // nor a cut character
  };
  for (const Case &c : cases) {
    pass([&](plat_services *t) { t->textout(10, 20, "%s", c.in); });
    auto texts = fakepage::named("fill_text");
    ASSERT_EQ(texts.size(), 1u) << c.in;
    EXPECT_EQ(texts[0].text, c.out);
    EXPECT_TRUE(valid_utf8(texts[0].text));
  }
  pass([](plat_services *t) { t->textout(0, 0, "%lc%lc", 0x3B8, 0xB0); });  // θ°
  EXPECT_EQ(fakepage::named("fill_text").at(0).text, "\xCE\xB8\xC2\xB0");
}

TEST_F(WebLayer, FontMetricsAreMeasuredOncePerFontAndCharactersOncePerFont) {
  EXPECT_EQ(t()->fonthgt(), 18);  // the height, rounded, + 2
  EXPECT_EQ(t()->fontwdt(), 9);   // ascent - descent, each rounded up
  // Characters no earlier test has used: each is measured once per font.
  const char *text = "\xC3\xA6\xC3\xB8\xC3\xA5";  // three characters
  int w = -1, h = -1;
  ASSERT_EQ(t()->lenpixels(&w, &h, "%s", text), 1);
  EXPECT_EQ(w, 21);
  EXPECT_EQ(h, 18);
  for (int i = 0; i < 3; ++i) t()->lenpixels(&w, nullptr, "%s%s", text, text);
  EXPECT_EQ(w, 42);
  EXPECT_EQ(fakepage::named("char_width").size(), 3u);
  // Bold is another font: measured once, and once only.
  for (int i = 0; i < 3; ++i) t()->textmode(TEXT_BOLD);
  t()->lenpixels(&w, nullptr, "%s", text);
  t()->textmode(TEXT_PLAIN);
  t()->lenpixels(&w, nullptr, "%s", text);
  EXPECT_EQ(fakepage::named("font_metrics").size(), 1u);  // plain was measured at start
  EXPECT_EQ(fakepage::named("char_width").size(), 6u);
  w = h = 5;
  EXPECT_EQ(t()->lenpixels(&w, &h, "%s", ""), 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// The page's string table is emptied now and then; the text and the font a
// call names must both still be on the page.
TEST_F(WebLayer, TextAndFontStayKnownToThePageAcrossTheTablesEmptying) {
  char buf[32];
  for (int i = 0; i < 10000; ++i) {
    std::snprintf(buf, sizeof buf, "%d", i);
    pass([&](plat_services *t) {
      t->textmode(i % 2 ? TEXT_BOLD : TEXT_PLAIN);  // a font new to the page now and then
      t->textout(10, 20, "%s", buf);
    });
    auto texts = fakepage::named("fill_text");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].text, buf);
    int font = int(texts[0].args[0]);
    ASSERT_TRUE(fakepage::strings.count(font)) << "at text " << i;
    ASSERT_NE(fakepage::strings[font].find("DejaVu Sans"), std::string::npos) << "at text " << i;
  }
  t()->textmode(TEXT_PLAIN);
}

// A text drawn again is named by the number it was given, not handed over
// again, whatever order the texts come in.
TEST_F(WebLayer, TextsDrawnAgainKeepTheirNumbers) {
  std::vector<std::string> labels;
  for (int i = 0; i < 1000; ++i) labels.push_back(std::to_string((i * 7919) % 1000) + "\xC2\xB0");
  auto draw_all = [&](bool reversed) {
    return pass([&](plat_services *t) {
      for (size_t i = 0; i < labels.size(); ++i)
        t->textout(10, 20, "%s", labels[reversed ? labels.size() - 1 - i : i].c_str());
    });
  };
  draw_all(false);
  auto first = fakepage::named("fill_text");
  size_t known = fakepage::strings.size();
  draw_all(true);
  auto again = fakepage::named("fill_text");
  ASSERT_EQ(first.size(), labels.size());
  ASSERT_EQ(again.size(), labels.size());
  EXPECT_EQ(fakepage::strings.size(), known);  // nothing handed over twice
  for (size_t i = 0; i < labels.size(); ++i) {
    const Call &a = first[i], &b = again[labels.size() - 1 - i];
    ASSERT_EQ(a.text, labels[i]);
    ASSERT_EQ(b.text, labels[i]);
    EXPECT_EQ(a.args[0], b.args[0]);  // the same font
  }
}

TEST_F(WebLayer, TextSitsOnItsBaselineAndBoldUnderlineIsThreeWide) {
  pass([](plat_services *t) {
    t->textmode(TEXT_BOLD);
    t->textmode(TEXT_UNDERLINE);
    t->textout(10, 20, "%s", "ab");
    t->line(0, 0, 1, 1);
    t->textmode(TEXT_PLAIN);
  });
  auto text = fakepage::named("fill_text").at(0);
  EXPECT_DOUBLE_EQ(text.args[2], 20 + 18 - 4);  // on the baseline: the cell less the descent
  auto strokes = fakepage::named("stroke_path");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].args[strokes[0].args.size() - 3], 3.0);  // the underline
  EXPECT_EQ(strokes[1].args[strokes[1].args.size() - 3], 1.0);  // the next line
}

TEST_F(WebLayer, FontFaceTakesAFamilyAndQuotesIt) {
  EXPECT_EQ(t()->font_face(nullptr, 10), 0);
  EXPECT_EQ(t()->font_face("  12", 10), 0);  // a size without a family
  ASSERT_EQ(t()->font_face("Evil\", monospace; x 14", 0), 1);
  auto m = fakepage::named("font_metrics");
  ASSERT_FALSE(m.empty());
  // The quote cannot end the family's name.
  EXPECT_NE(m.back().text.find("1000px \"Evil\\\", monospace; x\", sans-serif"), std::string::npos)
      << m.back().text;
  // font_use keeps the 13 points; font_face sets the size back.
  t()->font_use(FONT_SANS);
  EXPECT_EQ(t()->fonthgt(), 22);
  ASSERT_EQ(t()->font_face("Sans", 10), 1);
  EXPECT_EQ(t()->fonthgt(), 18);
}

TEST(WebFontName, TheLastWordIsTheSizeOnlyWhenItIsAPositiveNumber) {
  struct Case {
    const char *name, *family;
    double points;
  } cases[] = {
      {"Sans 12", "Sans", 12},
      {"Serif 10.5", "Serif", 10.5},
      {"DejaVu Sans Mono 9", "DejaVu Sans Mono", 9},
      {"  Sans   12  ", "Sans", 12},
      {"Sans .5", "Sans", 0.5},
      {"Sans 12.", "Sans", 12},
      {"Sans 0012.250", "Sans", 12.25},
      {"Sans 0.1", "Sans", 0.1},
      {"Sans 1.00000000000000000000000001", "Sans", 1},
      {"Sans 123456789012345678901234", "Sans", 123456789012345678901234.0},
      {"Sans", "Sans", 0},
      {"12", "", 12},
      {"", "", 0},
      // Not a positive finite number: part of the family.
      {"Sans 0", "Sans 0", 0},
      {"Sans 0.000", "Sans 0.000", 0},
      {"Sans -3", "Sans -3", 0},
      {"Sans 1.2.3", "Sans 1.2.3", 0},
      {"Sans .", "Sans .", 0},
      {"Sans 12pt", "Sans 12pt", 0},
      {"Sans x12", "Sans x12", 0},
      {"Sans inf", "Sans inf", 0},
      {"Sans nan", "Sans nan", 0},
      {"Font 1e400", "Font 1e400", 0},
  };
  for (const Case &c : cases) {
    std::string family = "unset";
    double points = -1;
    webplat::split_font_name(c.name, &family, &points);
    EXPECT_EQ(family, c.family) << c.name;
    EXPECT_DOUBLE_EQ(points, c.points) << c.name;
  }
  // Beyond the largest double, or too small for one: not a size.
  for (std::string digits : {std::string(400, '9'), "0." + std::string(400, '0') + "1"}) {
    std::string family;
    double points = -1;
    webplat::split_font_name("Sans " + digits, &family, &points);
    EXPECT_EQ(points, 0) << digits.size();
    EXPECT_EQ(family, "Sans " + digits);
  }
}

TEST_F(WebLayer, TimedCallsFollowTheContract) {
  static int fired;
  fired = 0;
  auto count_to_three = [](void *) { return ++fired < 3 ? 1 : 0; };
  EXPECT_EQ(t()->timed_call(0, count_to_three, nullptr), 0);
  EXPECT_EQ(t()->timed_call(-5, count_to_three, nullptr), 0);
  EXPECT_EQ(t()->timed_call(10, nullptr, nullptr), 0);
  int id = t()->timed_call(25, count_to_three, nullptr);
  ASSERT_NE(id, 0);
  EXPECT_EQ(fakepage::timeouts.at(id), 25);
  for (int i = 0; i < 5 && fakepage::timeouts.count(id); ++i) {
    fakepage::timeouts.erase(id);
    web_timer_fire(id);
  }
  EXPECT_EQ(fired, 3);  // called until it answered 0, then dropped
  EXPECT_FALSE(fakepage::timeouts.count(id));
  web_timer_fire(id);  // a stale timeout does nothing
  web_timer_fire(987654);
  EXPECT_EQ(fired, 3);
}

// A call faster than a frame runs once per animation frame, just before the
// repaint it asks for, and stops when it answers 0.
TEST_F(WebLayer, FastTimedCallsArePacedByTheAnimationFrame) {
  static int ticks;
  static int passes;
  ticks = passes = 0;
  auto tick = [](void *) {
    if (++ticks >= 3) return 0;
    fakepage::table->redraw(nullptr);
    return 1;
  };
  size_t timeouts = fakepage::timeouts.size();  // the caret's
  fakepage::frame_requests = 0;
  int id = t()->timed_call(1, tick, nullptr);
  ASSERT_NE(id, 0);
  EXPECT_EQ(fakepage::timeouts.size(), timeouts);  // no 1 ms timeout
  EXPECT_EQ(fakepage::frame_requests, 1);
  web_timer_fire(id);  // not a timeout of the page: nothing
  EXPECT_EQ(ticks, 0);
  fakepage::on_redraw = [](plat_services *) { ++passes; };
  struct Frame {
    int ticks, passes;
    bool next_frame;
  };
  const Frame expected[] = {{1, 1, true}, {2, 2, true}, {3, 2, false}, {3, 2, false}};
  for (const Frame &f : expected) {
    fakepage::frame_requests = 0;
    web_frame();
    EXPECT_EQ(ticks, f.ticks);
    EXPECT_EQ(passes, f.passes);  // one pass a frame, right after the call
    EXPECT_EQ(fakepage::frame_requests > 0, f.next_frame) << "after " << f.ticks << " calls";
  }
  // A frame nobody asked a repaint for draws nothing.
  EXPECT_EQ(fakepage::named("begin_pass").size(), 2u);
  fakepage::on_redraw = nullptr;
  // Two paced calls each run once a frame; one that stops leaves the other.
  static int a, b;
  a = b = 0;
  t()->timed_call(
      5, [](void *) { return ++a < 2 ? 1 : 0; }, nullptr);
  t()->timed_call(
      15, [](void *) { return ++b < 4 ? 1 : 0; }, nullptr);
  for (int i = 0; i < 6; ++i) web_frame();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(fakepage::timeouts.size(), timeouts);
  int slow = t()->timed_call(16, tick, nullptr);  // a frame or longer: a timeout
  ASSERT_TRUE(fakepage::timeouts.count(slow));
  EXPECT_EQ(fakepage::timeouts.at(slow), 16);
  fakepage::timeouts.erase(slow);
  web_timer_fire(slow);  // answers 0: gone
  EXPECT_EQ(fakepage::timeouts.size(), timeouts);
}

TEST_F(WebLayer, RepaintRequestsCoalesceIntoTheNextFrame) {
  EXPECT_EQ(t()->redraw(nullptr), 1);
  int rect[4] = {0, 0, 10, 10};
  EXPECT_EQ(t()->redraw(rect), 1);
  EXPECT_EQ(fakepage::frame_requests, 2);  // the page keeps at most one frame
  t()->event = EV_RESIZE;
  pass([](plat_services *) {});
  EXPECT_EQ(t()->event, 0);
}

// Key events as the page forwards them, and what the application gets.
// The page forwards no character event of a key answered 2 (the browser's).
struct KeyStep {
  enum Kind { Down, Up, Char } kind;
  const char *key;
  int ctrl = 0, shift = 0, alt = 0, meta = 0, altgr = 0;
};

TEST_F(WebLayer, KeysReachTheApplicationAsOnTheDesktop) {
  using E = std::vector<std::vector<int>>;
  const std::string long_name(5 << 20, 'k');
  struct Case {
    const char *what;
    std::vector<KeyStep> steps;
    E expected;
    std::vector<int> answers;  // of the down and up steps
  } cases[] = {
      {"Left", {{KeyStep::Down, "ArrowLeft"}, {KeyStep::Up, "ArrowLeft"}}, {{1, 5, 1}, {1, 5, 0}}, {1, 1}},
      {"Control+r is the browser's",
       {{KeyStep::Down, "Control", 1},
        {KeyStep::Down, "r", 1},
        {KeyStep::Up, "r", 1},
        {KeyStep::Up, "Control", 0}},
       {{1, 20, 1}, {1, 20, 0}},
       {0, 2, 0, 0}},
      {"Control+0, Alt+x, Meta+q",
       {{KeyStep::Down, "0", 1}, {KeyStep::Down, "x", 0, 0, 1}, {KeyStep::Down, "q", 0, 0, 0, 1}},
       {{1, 20, 1}, {1, 20, 0}, {1, 21, 1}, {1, 21, 0}},
       {2, 2, 2}},
      {"Alt+Left goes back in the browser, its release is not the program's",
       {{KeyStep::Down, "ArrowLeft", 0, 0, 1}, {KeyStep::Up, "ArrowLeft", 0, 0, 1}},
       {{1, 21, 1}},
       {2, 0}},
      {"Left held while Control goes down is released to the program",
       {{KeyStep::Down, "ArrowLeft"}, {KeyStep::Up, "ArrowLeft", 1}},
       {{1, 21, 0}, {1, 5, 1}, {1, 20, 1}, {1, 5, 0}},
       {1, 1}},
      {"AltGr's @ reported as Control and Alt",
       {{KeyStep::Down, "@", 1, 0, 1, 0, 1}, {KeyStep::Char, "@"}},
       {{1, 21, 1}, {0, '@'}},
       {0}},
      {"a is typed by its character event",
       {{KeyStep::Down, "a"}, {KeyStep::Char, "a"}},
       {{1, 20, 0}, {1, 21, 0}, {0, 'a'}},
       {0}},
      {"e acute", {{KeyStep::Down, "\xC3\xA9"}, {KeyStep::Char, "\xC3\xA9"}}, {{0, 233}}, {0}},
      {"Return", {{KeyStep::Down, "Enter"}}, {{0, '\n'}}, {1}},
      {"Control+Return", {{KeyStep::Down, "Enter", 1}}, {{1, 20, 1}}, {2}},
      {"F1", {{KeyStep::Down, "F1"}}, {{1, 20, 0}, {0, 0}}, {0}},
      {"Tab and Shift+Tab move the focus",
       {{KeyStep::Down, "Tab"},
        {KeyStep::Up, "Tab"},
        {KeyStep::Down, "Tab", 0, 1},
        {KeyStep::Up, "Tab", 0, 1}},
       {{1, 19, 1}},
       {2, 0, 2, 0}},
      {"Escape, Backspace, Delete",
       {{KeyStep::Down, "Escape"}, {KeyStep::Down, "Backspace"}, {KeyStep::Down, "Delete"}},
       {{1, 19, 0}, {1, 16, 1}, {1, 13, 1}, {1, 12, 1}},
       {1, 1, 1}},
      {"Shift released elsewhere",
       {{KeyStep::Down, "Shift", 0, 1}, {KeyStep::Down, "b", 0, 0}},
       {{1, 19, 1}, {1, 19, 0}},
       {0, 0}},
      {"a key name longer than any real one is no key",
       {{KeyStep::Down, long_name.c_str()}, {KeyStep::Up, long_name.c_str()}, {KeyStep::Down, "ArrowUp"}},
       {{1, 3, 1}},
       {0, 0, 1}},
  };
  for (const Case &c : cases) {
    fakepage::events.clear();
    std::vector<int> answers;
    for (const KeyStep &s : c.steps) {
      if (s.kind == KeyStep::Down)
        answers.push_back(web_key_down(s.key, 0, s.ctrl, s.shift, s.alt, s.meta, s.altgr));
      else if (s.kind == KeyStep::Up)
        answers.push_back(web_key_up(s.key, s.ctrl, s.shift, s.alt));
      else {
        web_key_char(int(plat::utf8_next(s.key, std::strlen(s.key)).cp));
      }
    }
    EXPECT_EQ(fakepage::events, c.expected) << c.what;
    EXPECT_EQ(answers, c.answers) << c.what;
  }
  fakepage::events.clear();
  web_key_down("Enter", 1, 0, 0, 0, 0, 0);  // the keypad's Enter
  EXPECT_EQ(fakepage::events, (E{{0, '\r'}}));
}

TEST_F(WebLayer, PointerButtonsTouchAndWheel) {
  using E = std::vector<std::vector<int>>;
  web_pointer(1, 100.7, 50.2, 0);  // a finger or the left button
  web_pointer(0, 110, 60, 0);
  web_pointer(2, 120, 70, 0);
  web_pointer(0, 130, 80, 0);
  web_pointer(1, 5, 5, 1);  // another button
  web_pointer(2, 6, 6, 1);
  web_wheel(-100, 0);
  web_wheel(100, 0);
  web_pointer(0, 1e300, -INFINITY, 0);
  EXPECT_EQ(fakepage::events, (E{{2, 100, 50, 32},
                                 {2, 110, 60, 32},
                                 {2, 120, 70, 33},
                                 {2, 130, 80, 0},
                                 {2, 5, 5, 34},
                                 {2, 6, 6, 35},
                                 {2, 6, 6, 36},
                                 {2, 6, 6, 37},
                                 {2, INT32_MAX, INT32_MIN, 0}}));
}

// The wheel steps by distance: a notch per 100 px, remainders carried, at
// most three notches from one event.
TEST_F(WebLayer, WheelStepsByDistance) {
  struct Case {
    const char *what;
    std::vector<std::pair<double, int>> events;  // deltaY, deltaMode
    int down, up;                                // notches
  } cases[] = {
      {"60 touchpad steps of 2 px", std::vector<std::pair<double, int>>(60, {2, 0}), 1, 0},
      {"100 steps of 2 px", std::vector<std::pair<double, int>>(100, {2, 0}), 2, 0},
      {"one notch of a mouse", {{100, 0}}, 1, 0},
      {"12 000 px at once", {{12000, 0}}, 3, 0},
      {"-12 000 px at once", {{-12000, 0}}, 0, 3},
      {"three lines", {{3, 1}}, 1, 0},
      {"one line", {{1, 1}}, 0, 0},
      {"a page", {{1, 2}}, 1, 0},
      {"a turn the other way starts afresh", {{90, 0}, {-20, 0}, {30, 0}}, 0, 0},
      {"not a number, infinite", {{NAN, 0}, {INFINITY, 0}, {-INFINITY, 1}}, 0, 0},
  };
  for (const Case &c : cases) {
    fakepage::events.clear();
    web_wheel(-1e-9, 0);  // forgets what the previous case left
    for (auto [delta, mode] : c.events) web_wheel(delta, mode);
    int down = 0, up = 0;
    for (const auto &e : fakepage::events) {
      down += e.back() == MOUSE_WHEEL_DOWN;
      up += e.back() == MOUSE_WHEEL_UP;
    }
    EXPECT_EQ(down, c.down) << c.what;
    EXPECT_EQ(up, c.up) << c.what;
  }
}

// The caret blinks as on the desktop: visible five eighths of the period
// (750 ms of 1200), hidden three eighths.
TEST_F(WebLayer, CaretBlinksFiveEighthsOnThreeEighthsOff) {
  pass([](plat_services *t) { t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P'); });
  ASSERT_EQ(fakepage::named("caret").size(), 1u);
  std::vector<int> periods;
  std::vector<std::string> effects;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(fakepage::timeouts.count(blink_id));
    int next = blink_id;
    fakepage::timeouts.erase(next);
    fakepage::calls.clear();
    web_timer_fire(next);
    ASSERT_EQ(fakepage::timeouts.size(), 1u);  // the next step, and nothing else
    blink_id = fakepage::timeouts.begin()->first;
    periods.push_back(fakepage::timeouts.begin()->second);
    effects.push_back(fakepage::named("caret").empty() ? (fakepage::named("caret_hide").empty() ? "" : "hide")
                                                       : "show");
  }
  EXPECT_EQ(periods, (std::vector<int>{450, 750, 450, 750}));
  EXPECT_EQ(effects, (std::vector<std::string>{"hide", "show", "hide", "show"}));
  pass([](plat_services *t) { t->caret_set(CARET_HIDE, CARET_LINE, 0, 0, 0); });
}

// The caret is an element over the canvas: nothing of the canvas is copied
// or painted for it, a repaint that sets it where it is costs no call, and
// it is cut to the view.
TEST_F(WebLayer, CaretLeavesTheCanvasAloneAndIsCutToTheView) {
  auto set_block = [](plat_services *t) { t->caret_set(CARET_SHOW, CARET_BLOCK, 10, 20, 'P'); };
  pass(set_block);
  auto carets = fakepage::named("caret");
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].args, (std::vector<double>{10, 20, 7, 18}));
  EXPECT_TRUE(fakepage::named("copy").empty());
  auto again = pass(set_block);  // what the visualiser does in every repaint
  EXPECT_TRUE(fakepage::named("caret").empty());
  EXPECT_TRUE(fakepage::named("caret_hide").empty());
  EXPECT_TRUE(fakepage::named("copy").empty());
  fakepage::calls.clear();
  web_focus(0);
  EXPECT_EQ(fakepage::named("caret_hide").size(), 1u);
  fakepage::calls.clear();
  pass([](plat_services *t) { t->caret_set(CARET_SHOW, CARET_LINE, -5, -5, 0); });
  EXPECT_TRUE(fakepage::named("caret").empty());  // no focus, no caret
  web_focus(1);
  carets = fakepage::named("caret");
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].args, (std::vector<double>{0, 0, 1, 18}));  // a line caret is one column
  // The view is 640 x 480: a huge cell is cut to it, one beyond it hides.
  struct Case {
    int size, x, y;
    std::vector<double> shown;  // empty: hidden
  };
  const Case cases[] = {{INT32_MAX, 10, 20, {10, 20, 7, 460}},
                        {10, 635, 475, {635, 475, 5, 5}},
                        {10, 640, 100, {}},
                        {10, 100, INT32_MAX, {}}};
  for (const Case &c : cases) {
    fakepage::calls.clear();
    pass([&](plat_services *t) {
      t->font_face("Sans", c.size);
      t->caret_set(CARET_SHOW, CARET_BLOCK, c.x, c.y, 'W');
    });
    carets = fakepage::named("caret");
    if (c.shown.empty()) {
      EXPECT_TRUE(carets.empty()) << c.x << "," << c.y;
    } else {
      ASSERT_EQ(carets.size(), 1u) << c.x << "," << c.y;
      EXPECT_EQ(carets[0].args, c.shown);
    }
  }
  pass([](plat_services *t) {
    t->font_face("Sans", 10);
    t->caret_set(CARET_HIDE, CARET_LINE, 0, 0, 0);
  });
}

TEST_F(WebLayer, ScreenCopiesAreCutToTheCopyAndTheView) {
  void *copy = nullptr;
  pass([&](plat_services *t) { copy = t->screencopy(0, 0, 100, 50); });
  ASSERT_NE(copy, nullptr);
  fakepage::calls.clear();
  t()->screenput(copy, 600, 470, 90, 40, 100, 100);  // 10 x 10 of the copy, all in view
  t()->screenput(copy, -5, 0, 0, 0, 10, 10);         // half outside the view
  t()->screenput(copy, 0, 0, 100, 0, 10, 10);        // beyond the copy: nothing
  int bogus = 0;
  t()->screenput(&bogus, 0, 0, 0, 0, 10, 10);  // not a copy: nothing
  auto puts = fakepage::named("put");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(std::vector<double>(puts[0].args.begin() + 1, puts[0].args.end()),
            (std::vector<double>{600, 470, 90, 40, 10, 10}));
  EXPECT_EQ(std::vector<double>(puts[1].args.begin() + 1, puts[1].args.end()),
            (std::vector<double>{0, 0, 5, 0, 5, 10}));
  EXPECT_EQ(t()->screendelete(copy), 0);
  EXPECT_EQ(t()->screendelete(copy), 0);  // a second time: ignored
  EXPECT_EQ(fakepage::named("delete_copy").size(), 1u);
  EXPECT_EQ(t()->screencopy(0, 0, 0, 10), nullptr);
}

TEST_F(WebLayer, MessageBoxesAreTheBrowsersOwn) {
  EXPECT_EQ(t()->yesno_msgbox(nullptr, "Quit %s?", "now"), MSG_YES);
  EXPECT_EQ(t()->msgbox("Note", "%d", 5), MSG_NO);
  EXPECT_EQ(t()->msgbox("Note", "%s", ""), MSG_NO);  // nothing to say: no box
  t()->error_msgbox(nullptr, "bad \xE9");
  auto shown = fakepage::calls;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Please confirm|Quit now?");
  EXPECT_EQ(shown[1].text, "Note|5");
  EXPECT_EQ(shown[2].text, "Error|bad \xC3\xA9");
}

// The page gets the cursor's CSS name; the program reads back the number
// it set, also one the page has no cursor for.
TEST_F(WebLayer, MouseCursorsReachThePageByTheirCssNames) {
  struct Case {
    int type;
    const char *css;
  } cases[] = {{CURSOR_TEXT, "text"},
               {CURSOR_WAIT, "wait"},
               {CURSOR_ARROW, "default"},
               {12345, "default"},
               {-1, "default"}};
  for (const Case &c : cases) {
    fakepage::calls.clear();
    t()->set_mouse_cursor(c.type);
    auto set = fakepage::named("set_cursor");
    ASSERT_EQ(set.size(), 1u) << c.type;
    EXPECT_EQ(set[0].text, c.css) << c.type;
    EXPECT_EQ(t()->get_mouse_cursor(), c.type);
  }
  t()->set_mouse_cursor(CURSOR_ARROW);
}

TEST_F(WebLayer, ChromeThePageCannotOfferStaysNull) {
  EXPECT_EQ(t()->toolbar_add, nullptr);
  EXPECT_EQ(t()->tabwnd_create, nullptr);
  EXPECT_EQ(t()->dlg_add_item, nullptr);
  EXPECT_EQ(t()->clipboard_set_text, nullptr);
  EXPECT_NE(t()->args, nullptr);
  EXPECT_EQ(t()->args->nused, 0u);
  EXPECT_EQ(t()->colormax, 65535);
  struct timeval a = t()->time();
  EXPECT_GE(t()->time_delta(a), 0.0f);
  EXPECT_LT(t()->time_delta(a), 1.0f);
}

}  // namespace
