// Drawing of the real GTK layer read back from the window's pixels: passes,
// primitives, colours, intensity and opacity, far-off coordinates, screen
// copies, repaint requests, the event code and the mouse cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "gtk_state.h"
#include "harness.h"

using namespace harness;

namespace {

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Runs the layer, draws `scene` in every pass and hands a shot of the first
// pass to `check`.
void check_scene(const std::function<void(plat_services *)> &scene,
                 const std::function<void(const Shot &)> &check, const char *name) {
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      t->set_intensity(1);
      t->set_alpha(1);
      t->set_bcolorn(0, 0, 0);
      t->clrscr();
      scene(t);
    };
    hooks.script = [&] {
      table->redraw(nullptr);
      ASSERT_TRUE(wait_pass());
      Shot s;
      s.save(name);
      check(s);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

// Brightest red seen in a small window around (x, y): tolerant of how
// antialiasing spreads a one-pixel line over two rows.
int red_near(const Shot &s, int x, int y, int r = 1) {
  int best = 0;
  for (int j = y - r; j <= y + r; ++j)
    for (int i = x - r; i <= x + r; ++i) best = std::max(best, s.at(i, j).r);
  return best;
}

TEST(Draw, PrimitivesUseTheirColours) {
  check_scene(
      [](plat_services *t) {
        t->set_fcolorn(1, 0, 0);
        t->set_bcolorn(0, 0, 1);
        t->rectangle(1, 10, 10, 40, 30);  // filled: background colour
        t->rectangle(0, 60, 10, 40, 30);  // outline: foreground colour
        t->circle(1, 150, 50, 30);        // always an outline
        double tx[] = {200, 260, 230}, ty[] = {10, 10, 60};
        t->set_fcolorn(0, 1, 0);
        t->polygon(1, 3, tx, ty);
        double ox[] = {280, 340, 310}, oy[] = {10, 10, 60};
        t->polygon(0, 3, ox, oy);
        t->set_fcolorn(1, 0, 0);
        double lx[] = {10, 110}, ly[] = {100, 100};
        t->linepath(1, lx, ly);  // one point: nothing
        double mx[] = {10, 110}, my[] = {120, 120};
        t->linepath(2, mx, my);
        t->putpixel(300, 100);
        t->line(10, 150, 110, 150);
        t->dashline(10, 200, 110, 200);
        t->polygon(1, 0, tx, ty);  // nothing without points
        t->polygon(1, 3, nullptr, ty);
        t->linepath(3, lx, nullptr);
      },
      [](const Shot &s) {
        EXPECT_EQ(s.at(30, 25), kBlue);
        EXPECT_EQ(s.at(60, 25), kRed);
        EXPECT_EQ(s.at(80, 25), kBlack);
        EXPECT_EQ(s.at(150, 50), kBlack) << "a circle is never filled";
        EXPECT_GT(red_near(s, 180, 50), 200);
        EXPECT_GT(red_near(s, 150, 20), 200);
        EXPECT_EQ(s.at(230, 25), kGreen);
        EXPECT_EQ(s.at(310, 30), kBlack) << "an outlined polygon is hollow";
        EXPECT_GT(s.at(310, 10).g, 200);
        EXPECT_EQ(s.count(5, 95, 110, 10, kBlack, 0), 110 * 10) << "linepath with one point";
        EXPECT_GT(red_near(s, 60, 120), 100);
        EXPECT_EQ(s.at(300, 100), kRed);
        EXPECT_EQ(s.at(299, 100), kBlack);
        EXPECT_EQ(s.at(301, 101), kBlack);
        EXPECT_GT(red_near(s, 60, 150), 100);
        EXPECT_EQ(red_near(s, 60, 145, 2), 0);
        // Dashes of 10 on and 10 off, starting 10 into the pattern.
        for (int x : {25, 45, 65, 85}) EXPECT_GT(red_near(s, x, 200, 0) + red_near(s, x, 199, 0), 100) << x;
        for (int x : {15, 35, 55, 75}) EXPECT_LT(red_near(s, x, 200, 1), 30) << x;
      },
      "draw_primitives");
}

TEST(Draw, IntensityAndOpacity) {
  check_scene(
      [](plat_services *t) {
        t->set_bcolorn(1, 1, 1);
        t->set_intensity(0.5);
        t->rectangle(1, 10, 10, 20, 20);  // mid grey
        t->set_intensity(1);
        t->set_bcolorn(1, 0, 0);
        t->set_alpha(0.5);
        t->rectangle(1, 40, 10, 20, 20);  // red half over black
        t->set_alpha(1);
        // Out-of-range values are stored clamped; negative and NaN give 0.
        t->set_bcolorn(1, 1, 1);
        t->set_intensity(-0.5);
        t->rectangle(1, 70, 10, 20, 20);  // black
        t->set_intensity(2);
        t->rectangle(1, 100, 10, 20, 20);  // white
        t->set_alpha(NAN);
        t->rectangle(1, 130, 10, 20, 20);  // invisible
        t->set_alpha(1);
        t->set_intensity(NAN);
        t->rectangle(1, 160, 10, 20, 20);  // black
        t->set_intensity(1);
        t->set_bcolorn(0, 0, 1);
        t->set_fcolorn(0, 1, 0);
        t->swap_colors();
        t->rectangle(1, 190, 10, 20, 20);  // green after the swap
        t->set_sys_color(9, 10);           // palette black on white
        t->rectangle(1, 220, 10, 20, 20);
      },
      [](const Shot &s) {
        EXPECT_TRUE(near(s.at(20, 20), {128, 128, 128}, 2));
        EXPECT_TRUE(near(s.at(50, 20), {128, 0, 0}, 2));
        EXPECT_EQ(s.at(80, 20), kBlack);
        EXPECT_EQ(s.at(110, 20), kWhite);
        EXPECT_EQ(s.at(140, 20), kBlack);
        EXPECT_EQ(s.at(170, 20), kBlack);
        EXPECT_EQ(s.at(200, 20), kGreen);
        EXPECT_EQ(s.at(230, 20), kWhite);
      },
      "draw_colours");
}

TEST(Draw, FarCoordinatesStayOnTheTrueLine) {
  check_scene(
      [](plat_services *t) {
        t->set_fcolorn(1, 0, 0);
        t->line(-2000000000, -1000000000, 2000000000, 1000000000);  // y = x / 2
        t->line(INT_MIN, 300, INT_MAX, 300);
        // Starts 1000005 pixels off screen: the dashes keep their phase.
        t->dashline(-1000005, 400, 1000000, 400);
        double px[] = {-2e9, 2e9, 2e9, -2e9}, py[] = {600, 600, 2e9, 2e9};
        t->set_fcolorn(0, 0, 1);
        t->polygon(1, 4, px, py);  // everything below y = 600
        double lx[] = {-3e9, 500, 3e9}, ly[] = {-3e9, 500, -3e9};
        t->set_fcolorn(0, 1, 0);
        t->linepath(3, lx, ly);  // a V with its tip at (500, 500)
        t->set_fcolorn(1, 1, 1);
        t->circle(0, 800, 100000000 + 700, 100000000);  // top of a huge circle
        t->rectangle(0, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX);
        // cairo's coordinates wrap every 2^24 pixels: these must not show up
        // at (50, 50) and (100, 100).
        t->set_fcolorn(1, 0, 1);
        for (int k : {4, 64, 127}) {
          t->putpixel(16777216 * k + 50, 50);
          t->textout(16777216 * k + 100, 100, "XXXX");
          t->textout(100, -16777216 * k + 100, "XXXX");
        }
      },
      [](const Shot &s) {
        for (int x : {100, 400, 900}) {
          EXPECT_GT(red_near(s, x, x / 2), 100) << x;
          EXPECT_EQ(red_near(s, x, x / 2 + 6, 2), 0) << x;
        }
        EXPECT_GT(red_near(s, 700, 300), 100);
        for (int x : {10, 30, 50, 70}) EXPECT_GT(red_near(s, x, 400, 1), 100) << x;
        for (int x : {20, 40, 60, 80}) EXPECT_LT(red_near(s, x, 400, 1), 30) << x;
        EXPECT_EQ(s.at(100, 620), kBlue);
        EXPECT_EQ(s.at(100, 580).b, 0);
        EXPECT_GT(s.at(500, 499).g + s.at(500, 500).g, 100);
        EXPECT_GT(s.at(400, 399).g + s.at(400, 400).g + s.at(400, 401).g, 100);  // on the left arm
        EXPECT_GT(s.at(600, 399).g + s.at(600, 400).g + s.at(600, 401).g, 100);  // and the right one
        Rgb top = s.at(800, 700), above = s.at(800, 690);
        EXPECT_GT(top.r + s.at(800, 699).r + s.at(800, 701).r, 200);
        EXPECT_EQ(above.r, 0);
        EXPECT_EQ(s.count(0, 0, 300, 300, {255, 0, 255}, 60), 0);
      },
      "draw_far");
}

TEST(Draw, OnlyInsidePasses) {
  Outcome o = run_layer([] {
    hooks.redraw = [](plat_services *t, const int *) {
      t->set_bcolorn(0, 0, 0);
      t->clrscr();
    };
    hooks.script = [] {
      EXPECT_EQ(gtkplat::ctxCairo, nullptr);
      // From a timer: nothing reaches the window.
      table->set_fcolorn(1, 1, 1);
      table->set_bcolorn(1, 1, 1);
      table->line(0, 50, 500, 50);
      table->rectangle(1, 10, 10, 100, 30);
      table->clrscr();
      table->textout(10, 100, "text");
      pump(0.05);
      Shot s;
      EXPECT_EQ(s.count(0, 0, 600, 200, kBlack, 0), 600 * 200);

      // redraw with a rectangle repaints before it returns ...
      int before = passes;
      int r[4] = {0, 0, 50, 50};
      EXPECT_EQ(table->redraw(r), 1);
      EXPECT_EQ(passes, before + 1);
      // ... without one it only schedules.
      EXPECT_EQ(table->redraw(nullptr), 1);
      EXPECT_EQ(passes, before + 1);
      EXPECT_TRUE(wait_pass());
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

// Rectangles anywhere in the int range: the part on the window is repainted
// before redraw returns; one wholly off the window or empty repaints nothing.
TEST(Draw, RedrawRectanglesNearTheIntLimits) {
  std::vector<std::array<int, 4>> seen;
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *, const int *r) {
      if (r) seen.push_back({r[0], r[1], r[2], r[3]});
    };
    hooks.script = [&] {
      const int w = table->maxx(), h = table->maxy();
      ASSERT_GT(w, 20);
      ASSERT_GT(h, 20);
      constexpr int lo = INT_MIN, hi = INT_MAX;
      struct Case {
        std::array<int, 4> rect;
        std::array<int, 4> pass;  // all 0: no pass
      } cases[] = {
          {{-1, 0, hi, 10}, {0, 0, w, 10}},
          {{lo, lo, hi, hi}, {0, 0, w, h}},
          {{w - 10, h - 10, hi, hi}, {w - 10, h - 10, w, h}},
          {{lo, 5, 7, 9}, {0, 5, 7, 9}},
          {{10, 20, 60, 40}, {10, 20, 60, 40}},
          {{hi - 5, 0, hi, 10}, {}},
          {{lo, lo, lo + 5, lo + 5}, {}},
          {{0, 0, w, -1}, {}},
          {{hi, hi, lo, lo}, {}},
          {{50, 50, 10, 10}, {}},
      };
      for (const Case &c : cases) {
        pump(0.05);
        seen.clear();
        int before = passes;
        EXPECT_EQ(table->redraw(c.rect.data()), 1);
        bool expect_pass = c.pass != std::array<int, 4>{};
        EXPECT_EQ(passes, before + (expect_pass ? 1 : 0))
            << c.rect[0] << ", " << c.rect[1] << ", " << c.rect[2] << ", " << c.rect[3];
        if (expect_pass && !seen.empty()) {
          EXPECT_EQ(seen.back(), c.pass);
        }
      }
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Draw, NestedPassesDoNotDraw) {
  int depth = 0, deepest = 0, calls = 0;
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) {
      ++calls;
      deepest = std::max(deepest, ++depth);
      if (calls == 2) {
        // A repaint asked for and dispatched from inside the pass.
        int r[4] = {0, 0, 100, 100};
        t->redraw(r);
        t->redraw(nullptr);
        t->doevents();
      }
      --depth;
    };
    hooks.script = [&] {
      table->redraw(nullptr);
      EXPECT_TRUE(wait_pass());
      pump(0.1);
      EXPECT_EQ(deepest, 1);
      EXPECT_EQ(table->event, 0);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Draw, ResizeSetsTheEventCodeForOnePass) {
  struct Pass {
    int code, width;
  };
  std::vector<Pass> passes_seen;
  Outcome o = run_layer([&] {
    hooks.redraw = [&](plat_services *t, const int *) { passes_seen.push_back({t->event, t->maxx()}); };
    hooks.script = [&] {
      passes_seen.clear();
      table->event = EV_CHROME;
      table->redraw(nullptr);
      ASSERT_TRUE(wait_pass());
      ASSERT_FALSE(passes_seen.empty());
      EXPECT_EQ(passes_seen.front().code, EV_CHROME);
      EXPECT_EQ(table->event, 0);
      gtk_window_resize(GTK_WINDOW(gtkplat::wMain), 600, 400);
      EXPECT_TRUE(wait_until([&] { return !passes_seen.empty() && passes_seen.back().width == 600; }));
      pump(0.1);
      auto first =
          std::find_if(passes_seen.begin(), passes_seen.end(), [](const Pass &p) { return p.width == 600; });
      ASSERT_NE(first, passes_seen.end());
      EXPECT_EQ(first->code, EV_RESIZE);
      EXPECT_EQ(table->event, 0);
      EXPECT_EQ(table->maxy(), 400);
      // The scroll ranges follow the new size.
      EXPECT_EQ(gtkplat::widgets.hadjust->upper, 600);
      EXPECT_EQ(gtkplat::widgets.vadjust->upper, 400);
      EXPECT_EQ(gtkplat::widgets.vadjust->page_increment, 4);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Draw, ScreenCopiesHonourTheirSourceOffsets) {
  Outcome o = run_layer([] {
    hooks.redraw = [](plat_services *t, const int *) {
      t->set_bcolorn(0, 0, 0);
      t->clrscr();
      // Four quadrants of 10 x 10 at (500, 500).
      const double q[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
      for (int i = 0; i < 4; ++i) {
        t->set_bcolorn(q[i][0], q[i][1], q[i][2]);
        t->rectangle(1, 500 + 10 * (i % 2), 500 + 10 * (i / 2), 10, 10);
      }
    };
    hooks.script = [] {
      void *copy = table->screencopy(500, 500, 20, 20);
      ASSERT_NE(copy, nullptr);
      table->screenput(copy, 600, 500, 5, 5, 10, 10);
      table->screenput(copy, 700, 500, 15, 15, 20, 20);  // only 5 x 5 exist
      table->screenput(copy, 800, 500, 0, 0, 20, 20);
      pump(0.05);
      Shot s;
      s.save("draw_copies");
      EXPECT_EQ(s.at(602, 502), kRed);
      EXPECT_EQ(s.at(607, 502), kGreen);
      EXPECT_EQ(s.at(602, 507), kBlue);
      EXPECT_EQ(s.at(607, 507), kWhite);
      EXPECT_EQ(s.at(611, 502), kBlack);
      EXPECT_EQ(s.at(702, 502), kWhite);
      EXPECT_EQ(s.at(706, 502), kBlack);
      EXPECT_EQ(s.at(815, 515), kWhite);
      EXPECT_EQ(s.at(805, 505), kRed);
      // Bad handles and sizes are ignored.
      EXPECT_EQ(table->screencopy(0, 0, 0, 10), nullptr);
      table->screenput(nullptr, 0, 0, 0, 0, 10, 10);
      EXPECT_EQ(table->screendelete(copy), 0);
      EXPECT_EQ(table->screendelete(copy), 0);  // already released
      table->screenput(copy, 0, 0, 0, 0, 10, 10);
      EXPECT_EQ(table->screendelete(nullptr), 0);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Draw, CirclesOnlyForPositiveRadii) {
  check_scene(
      [](plat_services *t) {
        t->set_fcolorn(1, 0, 0);
        t->circle(0, 100, 100, 30);
        t->circle(0, 300, 100, -30);  // as a negative arc of radius -30: nothing
        t->circle(0, 500, 100, 0);
        t->circle(0, 700, 100, INT_MIN);
      },
      [](const Shot &s) {
        EXPECT_GT(red_near(s, 130, 100), 200);
        EXPECT_GT(red_near(s, 100, 70), 200);
        EXPECT_EQ(s.count(250, 50, 100, 100, kBlack, 0), 100 * 100);
        EXPECT_EQ(s.count(450, 50, 100, 100, kBlack, 0), 100 * 100);
        EXPECT_EQ(s.count(600, 0, 200, 200, kBlack, 0), 200 * 200);
      },
      "draw_circle_radius");
}

TEST(Draw, ScreenCopiesXCannotHoldAreNull) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      // Sizes beyond what X holds are refused before the server is asked:
      // an X error there would end the program.
      struct Size {
        int w, h;
      } sizes[] = {{32768, 10}, {10, 32768}, {40000, 40000}, {70000, 10}, {INT_MAX, INT_MAX}, {-5, 10}};
      for (const Size &z : sizes)
        EXPECT_EQ(table->screencopy(0, 0, z.w, z.h), nullptr) << z.w << " x " << z.h;
      void *fine = table->screencopy(0, 0, 32767, 2);
      EXPECT_NE(fine, nullptr);
      table->screendelete(fine);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

// A size X can hold that the server cannot find the memory for: its BadAlloc
// comes back asynchronously, and must still be seen as the copy's failure
// rather than end the program later. Runs on a server short of memory
// (XVFB_MEMORY_KB, see tests/gtk/CMakeLists.txt); elsewhere such a copy
// simply succeeds.
TEST(DrawOnAServerShortOfMemory, ScreenCopiesItRefusesAreNull) {
  if (!std::getenv("XVFB_MEMORY_KB")) GTEST_SKIP() << "needs a server short of memory";
  Outcome o = run_layer([] {
    hooks.script = [] {
      EXPECT_EQ(table->screencopy(0, 0, 32767, 32767), nullptr);
      gdk_display_sync(gdk_display_get_default());
      void *fine = table->screencopy(0, 0, 20, 20);
      EXPECT_NE(fine, nullptr);
      table->screendelete(fine);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

TEST(Draw, ScreenPutFarOffPaintsNothing) {
  Outcome o = run_layer([] {
    hooks.redraw = [](plat_services *t, const int *) {
      t->set_bcolorn(0, 0, 0);
      t->clrscr();
      t->set_bcolorn(1, 0, 0);
      t->rectangle(1, 500, 500, 20, 20);
    };
    hooks.script = [] {
      void *copy = table->screencopy(500, 500, 20, 20);
      ASSERT_NE(copy, nullptr);
      // cairo's coordinates wrap every 2^24 pixels: none of these may land
      // at (300, 300).
      const int far = 1 << 24;
      struct At {
        int x, y;
      } places[] = {{far + 300, 300},
                    {300, far + 300},
                    {-far + 300, 300},
                    {300, -far + 300},
                    {INT_MAX, 300},
                    {INT_MIN, 300},
                    {300, INT_MAX},
                    {INT_MIN + 10, INT_MIN + 10},
                    {4 * far + 300, 4 * far + 300}};
      for (const At &p : places) table->screenput(copy, p.x, p.y, 0, 0, 20, 20);
      pump(0.05);
      EXPECT_EQ(Shot(0, 0, 400, 400).count(0, 0, 400, 400, kBlack, 0), 400 * 400);
      // Partly inside: only that part shows.
      table->screenput(copy, -10, 300, 0, 0, 20, 20);
      table->screenput(copy, 300, 300, 0, 0, 20, 20);
      pump(0.05);
      Shot s(0, 0, 400, 400);
      s.save("draw_put_far");
      EXPECT_EQ(s.count(300, 300, 20, 20, kRed, 0), 20 * 20);
      EXPECT_EQ(s.count(0, 300, 10, 20, kRed, 0), 10 * 20);
      EXPECT_EQ(s.at(10, 310), kBlack);
      table->screendelete(copy);
      // A copy taken far off holds nothing of what is at the wrapped place.
      for (int x : {far + 500, INT_MAX - 5, -far + 500}) {
        void *off = table->screencopy(x, 500, 20, 20);
        ASSERT_NE(off, nullptr);
        table->screenput(off, 350, 350, 0, 0, 20, 20);
        table->screendelete(off);
        pump(0.05);
        EXPECT_EQ(Shot(350, 350, 20, 20).count(350, 350, 20, 20, kBlack, 0), 20 * 20) << x;
      }
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

TEST(Draw, WindowSlots) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      EXPECT_EQ(table->get_mouse_cursor(), CURSOR_ARROW);
      struct Case {
        int type;
        GdkCursorType shape;  // GDK_X_CURSOR: no cursor of its own
      } cases[] = {{CURSOR_TEXT, GDK_XTERM},
                   {CURSOR_WAIT, GDK_WATCH},
                   {99, GDK_X_CURSOR},
                   {CURSOR_ARROW, GDK_X_CURSOR}};
      for (const Case &c : cases) {
        table->set_mouse_cursor(c.type);
        EXPECT_EQ(table->get_mouse_cursor(), c.type);
      }
      table->set_title("Orbelune \xce\xb8");
      EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(gtkplat::wMain)), "Orbelune \xce\xb8");
      table->set_title("caf\xe9");  // Latin-1 bytes arrive as UTF-8
      EXPECT_TRUE(g_utf8_validate(gtk_window_get_title(GTK_WINDOW(gtkplat::wMain)), -1, nullptr));
      table->set_title(nullptr);
      EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(gtkplat::wMain)), "GtkApp");
      EXPECT_EQ(table->set_icon("/nonexistent/icon.png"), 0);
      EXPECT_EQ(table->set_icon(nullptr), 0);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
}

}  // namespace
