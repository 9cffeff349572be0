// Keys, modifiers, buttons, motion and the wheel of the real GTK layer,
// typed and clicked with xdotool or put on GDK's queue, as the application
// receives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gdk/gdkkeysyms.h>

#include "gtk_state.h"
#include "harness.h"

using namespace harness;

namespace {

// Feeds the layer from two sides: xdotool sends input through the X server, while put_key queues
// events whose key value and modifier state the test picks itself. Each test installs its hooks in
// the setup given to run_layer, and the hooks append what they receive to a log owned by the test
// body. The script then sends input, waits, and checks the log; key logs are compared as one
// space-separated string, so order counts as much as content.
std::string join(const std::vector<std::string> &v) {
  std::string s;
  for (const auto &e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

// Records onkey as "k<ch>" and onskey as "s<code>:<pressed>".
void record_keys(std::vector<std::string> &log) {
  // The hooks hold log by reference, so the vector must outlive the run.
  hooks.key = [&](int ch) { log.push_back("k" + std::to_string(ch)); };
  hooks.skey = [&](int code, int down) {
    log.push_back("s" + std::to_string(code) + ":" + std::to_string(down));
  };
}

// Queues a made-up key event on the main window. The state holds the modifiers as they were before
// the event, as X reports them: a Shift press has 0, its release GDK_SHIFT_MASK.
void put_key(GdkEventType type, guint keyval, guint state, const char *text = "") {
  GdkEvent *ev = gdk_event_new(type);
  // gdk_event_free gives back a window reference and frees the string, so the event needs its own
  // of both.
  ev->key.window = GDK_WINDOW(g_object_ref(gtkplat::wMain->window));
  ev->key.send_event = TRUE;
  ev->key.keyval = keyval;
  ev->key.state = state;
  ev->key.string = g_strdup(text);
  ev->key.length = gint(strlen(text));
  ev->key.time = GDK_CURRENT_TIME;
  gdk_event_put(ev);
  gdk_event_free(ev);
}

// With Control held, c must still come as 99, the letter, not as control code 3. Return and the
// keypad's Enter stay apart as 10 and 13.
TEST(Input, TypedKeysReachTheirCallbacks) {
  struct Case {
    const char *keys, *expected;
  } cases[] = {
      {"Left", "s5:1 s5:0"},
      {"ctrl+c", "s20:1 k99 s20:0"},
      {"shift+a", "s19:1 k65 s19:0"},
      {"alt+x", "s21:1 k120 s21:0"},
      {"Return", "k10"},
      {"KP_Enter", "k13"},
      {"F1", "k0"},
      {"Escape Tab BackSpace Delete", "s16:1 s16:0 s17:1 s17:0 s13:1 s13:0 s12:1 s12:0"},
      // With Shift, Tab's key value is ISO_Left_Tab: still Tab. xdotool lets
      // Shift go first, so Tab's release comes as plain Tab.
      {"shift+Tab", "s19:1 s17:1 s19:0 s17:0"},
      {"Up Down Prior Next Home End Insert",
       "s3:1 s3:0 s4:1 s4:0 s7:1 s7:0 s8:1 s8:0 s9:1 s9:0 s10:1 s10:0 s11:1 s11:0"},
      {"Super_L", "s22:1 s22:0"},
  };
  std::vector<std::string> log;
  Outcome o = run_layer([&] {
    setenv("LC_ALL", "C.UTF-8", 1);
    record_keys(log);
    hooks.script = [&] {
      ASSERT_TRUE(focus_main());
      for (const Case &c : cases) {
        log.clear();
        ASSERT_TRUE(xdotool(std::string("key --delay 20 ") + c.keys));
        std::string want = c.expected;
        // The result goes unchecked because the comparison below shows any shortfall. For Left the
        // wait ends at 9 characters, the length of "s5:1 s5:0"; the pump after it lets surplus
        // calls show up.
        wait_until([&] { return join(log).size() >= want.size(); }, 5);
        pump(0.05);
        EXPECT_EQ(join(log), want) << c.keys;
      }
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Input, ModifiersChangedElsewhereAreReportedFirst) {
  std::vector<std::string> log;
  Outcome o = run_layer([&] {
    record_keys(log);
    hooks.script = [&] {
      put_key(GDK_KEY_PRESS, GDK_Shift_L, 0);
      // Shift went up while another window had the keys: the next key's
      // state says so, and the release is reported before the key.
      put_key(GDK_KEY_PRESS, 'a', 0, "a");
      put_key(GDK_KEY_RELEASE, 'a', 0, "a");
      put_key(GDK_KEY_PRESS, 'b', GDK_CONTROL_MASK, "b");
      // Four events make five entries: the release of a adds none, while a and b each bring a
      // modifier change besides their own character. No Control key event was queued; s20:1 comes
      // from b's state alone.
      EXPECT_TRUE(wait_until([&] { return log.size() >= 5; }, 5));
      pump(0.05);
      EXPECT_EQ(join(log), "s19:1 s19:0 k97 s20:1 k98");
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

// The Tab events must carry GDK_SHIFT_MASK, or Shift would be reported as released ahead of them,
// as in the test above.
TEST(Input, ShiftTabIsTabOnPressAndRelease) {
  std::vector<std::string> log;
  Outcome o = run_layer([&] {
    record_keys(log);
    hooks.script = [&] {
      put_key(GDK_KEY_PRESS, GDK_Shift_L, 0);
      put_key(GDK_KEY_PRESS, GDK_ISO_Left_Tab, GDK_SHIFT_MASK, "\t");
      put_key(GDK_KEY_RELEASE, GDK_ISO_Left_Tab, GDK_SHIFT_MASK, "\t");
      put_key(GDK_KEY_RELEASE, GDK_Shift_L, GDK_SHIFT_MASK);
      EXPECT_TRUE(wait_until([&] { return log.size() >= 4; }, 5));
      pump(0.05);
      EXPECT_EQ(join(log), "s19:1 s17:1 s17:0 s19:0");
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Input, CharactersFromKeyValuesAndText) {
  std::vector<std::string> log;
  Outcome o = run_layer([&] {
    record_keys(log);
    hooks.script = [&] {
      put_key(GDK_KEY_PRESS, GDK_eacute, 0, "\xc3\xa9");  // Latin-1 arrives as itself
      // Beyond Latin-1 the code point, never a byte of the UTF-8 text (whose
      // last byte is 0x91 for both ő and ё).
      put_key(GDK_KEY_PRESS, GDK_EuroSign, 0, "\xe2\x82\xac");
      put_key(GDK_KEY_PRESS, GDK_odoubleacute, 0, "\xc5\x91");
      put_key(GDK_KEY_PRESS, GDK_Cyrillic_io, 0, "\xd1\x91");
      put_key(GDK_KEY_PRESS, 0x1000000 | 0x1f600, 0, "\xf0\x9f\x98\x80");  // a keysym made from a code point
      put_key(GDK_KEY_PRESS, GDK_KP_1, 0, "1");
      put_key(GDK_KEY_PRESS, GDK_F1, 0, "");
      put_key(GDK_KEY_RELEASE, GDK_Return, 0, "\r");  // releases never reach onkey
      put_key(GDK_KEY_PRESS, GDK_KP_Enter, 0, "\r");
      EXPECT_TRUE(wait_until([&] { return log.size() >= 8; }, 5));
      pump(0.05);
      EXPECT_EQ(join(log), "k233 k8364 k337 k1105 k128512 k49 k0 k13");
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

// The nested b must leave no k98, and the later c shows that keys are taken again once the
// callback for a has returned.
TEST(Input, KeysDispatchedFromInsideAKeyCallbackAreDropped) {
  std::vector<std::string> log;
  Outcome o = run_layer([&] {
    hooks.key = [&](int ch) {
      log.push_back("k" + std::to_string(ch));
      if (ch == 'a') {
        put_key(GDK_KEY_PRESS, 'b', 0, "b");
        table->doevents();  // dispatches 'b' while 'a' is handled
      }
    };
    hooks.script = [&] {
      put_key(GDK_KEY_PRESS, 'a', 0, "a");
      EXPECT_TRUE(wait_until([&] { return !log.empty(); }, 5));
      put_key(GDK_KEY_PRESS, 'c', 0, "c");
      EXPECT_TRUE(wait_until([&] { return log.size() >= 2; }, 5));
      pump(0.05);
      EXPECT_EQ(join(log), "k97 k99");
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

struct MouseEvent {
  int x, y, code;
};

TEST(Input, ButtonsMotionAndWheel) {
  std::vector<MouseEvent> log;
  Outcome o = run_layer([&] {
    hooks.mouse = [&](int x, int y, int code) { log.push_back({x, y, code}); };
    hooks.script = [&] {
      const std::string w = " --window " + std::to_string(area_xid()) + " ";
      // The number of moves that arrive is not fixed, so there is no log length to wait for; a
      // sync with the X server and a fixed pump take its place.
      auto settle = [&] {
        gdk_display_sync(gdk_display_get_default());
        pump(0.15);
      };
      // Another button: 34 on press and on every move while held, then 35,
      // then plain moves again.
      xdotool("mousemove" + w + "100 100");
      settle();
      log.clear();
      xdotool("mousedown 3 mousemove" + w + "120 110 mousemove" + w + "140 120 mouseup 3");
      settle();
      xdotool("mousemove" + w + "150 130");
      settle();
      // Press, one move, release and the last move make four. Two moves are sent while the button
      // is held, but one arriving is enough: the release is then at index 2.
      ASSERT_GE(log.size(), 4u);
      EXPECT_EQ(log.front().code, MOUSE_OTHER_DOWN);
      EXPECT_EQ(log.front().x, 100);
      EXPECT_EQ(log.front().y, 100);
      size_t up = 0;
      while (up < log.size() && log[up].code != MOUSE_OTHER_UP) ++up;
      ASSERT_LT(up, log.size());
      EXPECT_GE(up, 2u) << "moves while held";
      for (size_t i = 1; i < up; ++i) EXPECT_EQ(log[i].code, MOUSE_OTHER_DOWN);
      EXPECT_EQ(log[up].x, 140);
      EXPECT_EQ(log.back().code, MOUSE_MOVE);
      EXPECT_EQ(log.back().x, 150);
      EXPECT_EQ(log.back().y, 130);

      // A double click is one more press.
      log.clear();
      xdotool("click --repeat 2 --delay 60 1");
      settle();
      std::vector<std::string> clicks;
      for (const auto &e : log)
        if (e.code != MOUSE_MOVE) clicks.push_back(std::to_string(e.code));
      // GDK adds a GDK_2BUTTON_PRESS to the second GDK_BUTTON_PRESS and each gives a 32, hence two
      // in a row.
      EXPECT_EQ(join(clicks), "32 33 32 32 33");

      // The wheel: up and down, at the last position the pointer reported.
      log.clear();
      // X11 delivers the wheel as buttons 4 and 5.
      xdotool("click 4 click 5");
      settle();
      ASSERT_EQ(log.size(), 2u);
      EXPECT_EQ(log[0].code, MOUSE_WHEEL_UP);
      EXPECT_EQ(log[1].code, MOUSE_WHEEL_DOWN);
      EXPECT_EQ(log[0].x, 150);
      EXPECT_EQ(log[0].y, 130);
      log.clear();
      GdkEvent *ev = gdk_event_new(GDK_SCROLL);
      ev->scroll.window = GDK_WINDOW(g_object_ref(gtkplat::drawing_area->window));
      ev->scroll.send_event = TRUE;
      ev->scroll.direction = GDK_SCROLL_UP;
      // Differs from the pointer's 150, 130, so the log tells which position is reported.
      ev->scroll.x = 500;
      ev->scroll.y = 500;
      gdk_event_put(ev);
      // gdk_event_put queued a copy, so the first event keeps GDK_SCROLL_UP.
      ev->scroll.direction = GDK_SCROLL_LEFT;  // sideways: ignored
      gdk_event_put(ev);
      gdk_event_free(ev);
      settle();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].x, 150);
      EXPECT_EQ(log[0].y, 130);
      EXPECT_EQ(log[0].code, MOUSE_WHEEL_UP);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

}  // namespace
