// Keys and pointer of the minimal layer, sent through the X server.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

using namespace harness;

namespace {

// One recorded key callback: special is true when it came through hooks.skey and false for
// hooks.key, and code is the value it received. The defaulted comparison lets a record be checked
// against the table whole.
struct Call {
  bool special;
  int code;
  bool operator==(const Call &) const = default;
};

TEST(Input, KeyNamesGoToOnskeyTheRestToOnkey) {
  struct Case {
    const char *key;  // xdotool key name
    Call call;
  } cases[] = {
      {"Up", {true, 1}},         {"Down", {true, 2}},       {"Left", {true, 3}},
      {"Right", {true, 4}},      {"Prior", {true, 5}},      {"Next", {true, 6}},
      {"Home", {true, 7}},       {"End", {true, 8}},        {"Insert", {true, 9}},
      {"Delete", {true, 10}},    {"BackSpace", {true, 11}}, {"Escape", {false, 27}},
      {"Return", {false, 13}},   {"Shift_L", {false, 0}},   {"a", {false, 'a'}},
      {"shift+q", {false, 'Q'}}, {"space", {false, ' '}},   {"asterisk", {false, '*'}},
      {"F5", {false, 0}},        {"Tab", {false, 9}},       {"shift+Tab", {false, 9}},
  };
  std::vector<Call> calls;
  Outcome o = run_layer([&] {
    hooks.key = [&](int c) { calls.push_back({false, c}); };
    hooks.skey = [&](int c) { calls.push_back({true, c}); };
    hooks.script = [&] {
      // A failed ASSERT leaves only this lambda, so expect_clean below still judges the run.
      ASSERT_TRUE(focus_main());
      for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, the record of the previous key could satisfy the wait for the next one, as
        // Tab and shift+Tab expect the same call.
        calls.clear();
        ASSERT_TRUE(xdotool(std::string("key --clearmodifiers ") + c.key));
        // Looks at the last call because a modifier's own call may come before it: shift+q can
        // record {false, 0} and then {false, 'Q'}.
        ASSERT_TRUE(wait_until([&] { return !calls.empty() && calls.back() == c.call; }));
        // Leaves time for a surplus call to arrive, which the checks below would then see.
        pump(0.05);
        // A modifier held for the key arrives first, as onkey(0).
        EXPECT_EQ(calls.back(), c.call);
        // Writing i + 1 < size keeps the last call out of the loop without subtracting from an
        // unsigned size.
        for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i], (Call{false, 0}));
      }
    };
  });
  expect_clean(o);
}

// In the locale of the environment, as the program runs (this test also
// runs under tr_TR.UTF-8, where I and i are not each other's case).
TEST(Input, KeyNamesIgnoreAsciiCaseInAnyLocale) {
  const char *locale = std::setlocale(LC_ALL, "");
  // Only when the variable is set must the locale match; otherwise the names are checked under
  // whatever the environment gives.
  if (const char *expected = std::getenv("ORBELUNE_EXPECT_LOCALE")) {
    ASSERT_NE(locale, nullptr) << "the locale " << expected << " is not available";
    ASSERT_STREQ(locale, expected);
  }
  struct Case {
    const char *name;
    int code;
  } cases[] = {
      {"Page_Down", 6}, {"PAGE_UP", 5}, {"backspace", 11}, {"Insert", 9}, {"INSERT", 9},
      {"Right", 4},     {"Home", 7},    {"KP_Up", 0},      {"Tab", 0},    {"\xC4\xB0nsert", 0},
  };
  // A result of 0 means the name is not a special key, as for KP_Up and Tab.
  for (const Case &c : cases) EXPECT_EQ(liteplat::special_key_code(c.name), c.code) << c.name;
  EXPECT_EQ(liteplat::special_key_code(nullptr), 0);
  std::setlocale(LC_ALL, "C");
}

TEST(Input, PointerReportsThreeWhileButtonOneIsDown) {
  struct Event {
    int x, y, code;
  };
  std::vector<Event> events;
  Outcome o = run_layer([&] {
    hooks.mouse = [&](int x, int y, int code) { events.push_back({x, y, code}); };
    hooks.script = [&] {
      std::string win = std::to_string(main_xid());
      // Compares only the newest event, so intermediate ones do no harm, and polls because input
      // sent by xdotool arrives asynchronously.
      auto last_is = [&](int x, int y, int code) {
        return wait_until([&] {
          return !events.empty() && events.back().x == x && events.back().y == y &&
                 events.back().code == code;
        });
      };
      xdotool("mousemove --window " + win + " 100 80");
      EXPECT_TRUE(last_is(100, 80, 0));
      xdotool("mousedown 1");
      // The pointer has not moved since the last check, so the press itself must be reported: same
      // place, code 3 instead of 0.
      EXPECT_TRUE(last_is(100, 80, 3));
      xdotool("mousemove --window " + win + " 150 90");
      EXPECT_TRUE(last_is(150, 90, 3));
      xdotool("mouseup 1");
      EXPECT_TRUE(last_is(150, 90, 0));
      // Other buttons do not count as the left one.
      xdotool("mousedown 3");
      // Gives the press time to be handled before the move, so that the move is judged with button
      // 3 already down.
      pump(0.1);
      xdotool("mousemove --window " + win + " 200 120");
      EXPECT_TRUE(last_is(200, 120, 0));
      xdotool("mouseup 3");
      // Read after last_is has seen the final move, so the stored position should be that of the
      // same event.
      EXPECT_EQ(liteplat::mouseX, 200);
      EXPECT_EQ(liteplat::mouseY, 120);
    };
  });
  expect_clean(o);
}

}  // namespace
