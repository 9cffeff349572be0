// The caret of the minimal layer inverts the pixels under it while it shows
// and gives them back when it hides, blinks and follows the focus.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>

#include <climits>
#include <string>

#include "harness.h"

using namespace harness;

namespace {

const Rgb back{0x20, 0x40, 0x80}, inverted{0xDF, 0xBF, 0x7F};

void paint_back(sys_services *r) {
  r->set_fcolor(0x2020, 0x4040, 0x8080);
  for (int y = 0; y < r->sys_maxy(); ++y) r->line(0, y, r->sys_maxx(), y);
}

TEST(Caret, InvertsAndRestoresThePixelsUnderIt) {
  Outcome o = run_layer([] {
    hooks.redraw = paint_back;
    hooks.script = [] {
      sys_services *r = record;
      stop_blinking();
      ASSERT_TRUE(focus_main());
      ASSERT_TRUE(repaint());
      int cw = r->sys_fontwdt(), ch = r->sys_fonthgt();
      ASSERT_GT(cw, 2);
      ASSERT_GT(ch, 5);
      // Block caret at (10, 10): a character cell, inverted at once.
      r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, 10, 10);
      Shot on;
      on.save("caret_block");
      EXPECT_EQ(on.count(10, 10, cw, ch, inverted, 0), cw * ch);
      EXPECT_EQ(on.at(9, 10), back);
      EXPECT_EQ(on.at(10 + cw, 10), back);
      EXPECT_EQ(on.at(10, 10 + ch), back);
      // An expose repaints the window and the caret stays on it, also when
      // the exposed part leaves the caret out.
      ASSERT_TRUE(repaint());
      EXPECT_EQ(Shot().count(10, 10, cw, ch, inverted, 0), cw * ch);
      int before = passes;
      GdkRectangle far_off{300, 200, 50, 50};
      gdk_window_invalidate_rect(liteplat::drawing_area->window, &far_off, FALSE);
      ASSERT_TRUE(wait_until([&] { return passes > before; }));
      pump(0.05);
      EXPECT_EQ(Shot().count(10, 10, cw, ch, inverted, 0), cw * ch);
      // The next blink gives the pixels back, the one after inverts again.
      liteplat::__caret_blink(nullptr);
      EXPECT_EQ(Shot().count(10, 10, cw, ch, back, 0), cw * ch);
      liteplat::__caret_blink(nullptr);
      EXPECT_EQ(Shot().count(10, 10, cw, ch, inverted, 0), cw * ch);
      // Moving it leaves nothing behind; a line caret is two pixels wide.
      r->caret_set(SYS_CARET_SHOW, SYS_CARET_LINE, 100, 50);
      Shot moved;
      EXPECT_EQ(moved.count(10, 10, cw, ch, back, 0), cw * ch);
      EXPECT_EQ(moved.count(100, 50, 2, ch, inverted, 0), 2 * ch);
      EXPECT_EQ(moved.at(102, 50), back);
      // Hiding restores it.
      r->caret_set(SYS_CARET_HIDE, SYS_CARET_LINE, 100, 50);
      EXPECT_EQ(Shot().count(100, 50, 2, ch, back, 0), 2 * ch);
      liteplat::__caret_blink(nullptr);  // a hidden caret does not blink
      EXPECT_EQ(Shot().count(100, 50, 2, ch, back, 0), 2 * ch);
    };
  });
  expect_clean(o);
}

// Only the part of the caret inside the drawing area is inverted; the part
// outside is never read or drawn.
TEST(Caret, StraddlingTheEdgesInvertsWhatIsInside) {
  Outcome o = run_layer([] {
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    hooks.redraw = paint_back;
    hooks.script = [] {
      sys_services *r = record;
      stop_blinking();
      ASSERT_TRUE(focus_main());
      ASSERT_TRUE(repaint());
      const int cw = r->sys_fontwdt(), ch = r->sys_fonthgt(), W = r->sys_maxx(), H = r->sys_maxy();
      struct Case {
        int x, y;
        int vx, vy, vw, vh;  // what shows of it
      } cases[] = {
          {-3, 20, 0, 20, cw - 3, ch},    {30, -5, 30, 0, cw, ch - 5}, {W - 2, 40, W - 2, 40, 2, ch},
          {50, H - 4, 50, H - 4, cw, 4},  {-cw, 60, 0, 0, 0, 0},       {INT_MAX, INT_MAX, 0, 0, 0, 0},
          {INT_MIN, INT_MIN, 0, 0, 0, 0},
      };
      for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, c.x, c.y);
        Shot on;
        EXPECT_EQ(on.count(0, 0, W, H, inverted, 0), c.vw * c.vh);
        EXPECT_EQ(on.count(c.vx, c.vy, c.vw, c.vh, inverted, 0), c.vw * c.vh);
        liteplat::__caret_blink(nullptr);
        EXPECT_EQ(Shot().count(0, 0, W, H, back, 0), W * H);
        liteplat::__caret_blink(nullptr);
        EXPECT_EQ(Shot().count(0, 0, W, H, inverted, 0), c.vw * c.vh);
        ASSERT_TRUE(repaint());
        EXPECT_EQ(Shot().count(0, 0, W, H, inverted, 0), c.vw * c.vh);
        r->caret_set(SYS_CARET_HIDE, SYS_CARET_BLOCK, c.x, c.y);
        EXPECT_EQ(Shot().count(0, 0, W, H, back, 0), W * H);
      }
    };
  });
  expect_clean(o);
}

// Drawing areas smaller than a caret, a caret as large as a huge font: the
// caret keeps to the window's pixels (criticals end the test's program).
TEST(Caret, KeepsToTinyAreasAndHugeFonts) {
  struct Case {
    int w, h;
  } sizes[] = {{300, 2}, {1, 1}, {1, 800}, {800, 1}, {600, 400}};
  for (const Case &size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    Outcome o = run_layer([&] {
      g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
      hooks.redraw = [](sys_services *r) {
        paint_back(r);
        // As the application does: a block caret four lines above the bottom.
        r->sys_fontmetric("", 28, 0);
        r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, 8, r->sys_maxy() - 4 * r->sys_fonthgt());
      };
      hooks.script = [&] {
        sys_services *r = record;
        ASSERT_TRUE(focus_main());
        // The layer asks for 200 x 200 pixels at least; the test lets the
        // area become as small as the window.
        gtk_widget_set_size_request(liteplat::drawing_area, 1, 1);
        xdotool("windowsize --sync " + std::to_string(main_xid()) + " " + std::to_string(size.w) + " " +
                std::to_string(size.h));
        ASSERT_TRUE(wait_until([&] { return r->sys_maxx() == size.w && r->sys_maxy() == size.h; }));
        ASSERT_TRUE(repaint());
        pump(0.2);
        for (int i = 0; i < 4; ++i) liteplat::__caret_blink(nullptr);
        // A font of 30000 pixels asked for, a caret at (10, 10).
        r->sys_fontmetric("", 60000, 0);
        r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, 10, 10);
        for (int i = 0; i < 3; ++i) liteplat::__caret_blink(nullptr);
        r->sys_fontmetric("", INT_MAX, INT_MAX);
        r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, -5, -5);
        liteplat::__caret_blink(nullptr);
        EXPECT_GT(r->sys_fonthgt(), 0);
        ASSERT_TRUE(repaint());
      };
    });
    expect_clean(o);
  }
}

TEST(Caret, ShowsOnlyWithTheFocus) {
  Outcome o = run_layer([] {
    hooks.redraw = paint_back;
    hooks.script = [] {
      sys_services *r = record;
      stop_blinking();
      ASSERT_TRUE(focus_main());
      ASSERT_TRUE(repaint());
      int cw = r->sys_fontwdt(), ch = r->sys_fonthgt();
      r->caret_set(SYS_CARET_SHOW, SYS_CARET_BLOCK, 30, 30);
      EXPECT_EQ(Shot().count(30, 30, cw, ch, inverted, 0), cw * ch);
      // Focus to another window: the caret goes; back: it returns.
      GtkWidget *other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_window_move(GTK_WINDOW(other), 1000, 700);
      gtk_widget_show(other);
      ASSERT_TRUE(wait_until([&] { return other->window && gdk_window_is_viewable(other->window); }));
      xdotool("windowfocus --sync " + std::to_string(GDK_WINDOW_XID(other->window)));
      ASSERT_TRUE(wait_until([] { return liteplat::__got_focus == 0; }));
      EXPECT_EQ(Shot().count(30, 30, cw, ch, back, 0), cw * ch);
      ASSERT_TRUE(focus_main());
      EXPECT_EQ(Shot().count(30, 30, cw, ch, inverted, 0), cw * ch);
      gtk_widget_destroy(other);
    };
  });
  expect_clean(o);
}

}  // namespace
