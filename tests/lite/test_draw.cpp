// The back buffer of the minimal layer: it follows the drawing area's size,
// drawing reaches the window only at the next expose, clrscr clears to the
// theme's white, lines and dashes, and screen copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "harness.h"

using namespace harness;

namespace {

const Rgb white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255};

void fill(sys_services *r, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j) r->line(x, j, x + w - 1, j);
}

gint pixmap_width() {
  gint w = 0, h = 0;
  if (liteplat::pixmap) gdk_drawable_get_size(liteplat::pixmap, &w, &h);
  return w;
}

TEST(Draw, ResizedBufferShowsAtTheNextExpose) {
  Outcome o = run_layer([] {
    // The application draws nothing of its own: what the window shows is
    // what the test put into the back buffer.
    hooks.redraw = [](sys_services *) {};
    hooks.script = [] {
      sys_services *r = record;
      ASSERT_EQ(pixmap_width(), 768);
      gtk_window_resize(GTK_WINDOW(liteplat::wMain), 900, 640);
      ASSERT_TRUE(wait_until([] { return pixmap_width() == 900 && record->sys_maxy() == 640; }));
      pump(0.2);  // the expose that follows the resize
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      fill(r, 800, 580, 60, 40);  // only inside the new size
      Shot before;
      EXPECT_EQ(before.width(), 900);
      EXPECT_LT(before.count(800, 580, 60, 40, red), 60 * 40 / 2);
      ASSERT_TRUE(repaint());
      Shot after;
      after.save("draw_resized");
      EXPECT_EQ(after.count(800, 580, 60, 40, red), 60 * 40);
      EXPECT_EQ(after.at(799, 579), white);
    };
  });
  expect_clean(o);
}

TEST(Draw, ClearIgnoresTheBackgroundColour) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *r) {
      r->set_fcolor(0, 0, 65535);
      fill(r, 0, 0, 100, 100);
      r->set_bcolor(0, 0, 65535);
      r->clrscr();
    };
    hooks.script = [] {
      Shot s;
      EXPECT_EQ(s.count(0, 0, 100, 100, white, 0), 100 * 100);
      EXPECT_EQ(s.at(s.width() - 1, s.height() - 1), white);
    };
  });
  expect_clean(o);
}

TEST(Draw, PixelsLinesAndDashes) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *r) {
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      r->putpixel(5, 5);
      r->line(10, 20, 109, 20);
      r->set_fcolor(0, 0, 65535);
      r->dashline(10, 40, 109, 40);
      r->line(10, 60, 109, 60);  // solid again after a dashed line, its last point left out
    };
    hooks.script = [] {
      Shot s;
      EXPECT_EQ(s.at(5, 5), red);
      EXPECT_EQ(s.at(6, 5), white);
      EXPECT_EQ(s.count(10, 20, 100, 1, red, 0), 100);
      // The X default dash list: 4 pixels on, 4 off.
      for (int x = 10; x < 106; ++x) EXPECT_EQ(s.at(x, 40), ((x - 10) / 4) % 2 == 0 ? blue : white) << x;
      EXPECT_EQ(s.count(10, 60, 99, 1, blue, 0), 99);
      EXPECT_EQ(s.at(109, 60), white);
    };
  });
  expect_clean(o);
}

// The X protocol carries 16-bit coordinates; an end point far outside the
// window must not wrap around and send the line the other way.
TEST(Draw, FarEndPointsKeepTheirDirection) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *r) {
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      r->line(100, 100, 40100, 100);       // to the right, far beyond the edge
      r->line(300, 300, 300, -40000);      // upwards
      r->line(200, 400, INT_MIN, 400);     // to the left, as far as it goes
      r->dashline(500, 50, 500, 2000000);  // downwards, dashed
      r->putpixel(66136, 500);             // would wrap onto (600, 500)
      r->set_fcolor(0, 0, 65535);
      r->line(-70000, -70000, 70000, 70000);  // through the window on the diagonal
      r->textout(65836, 200, "wrapped");      // would wrap onto (300, 200)
    };
    hooks.script = [] {
      Shot s;
      s.save("draw_far_end_points");
      EXPECT_EQ(s.count(101, 100, s.width() - 101, 1, red, 0),
                s.width() - 101);  // (100, 100) is on the diagonal
      EXPECT_EQ(s.count(0, 100, 100, 1, red, 0), 0);
      EXPECT_EQ(s.count(300, 0, 1, 300, red, 0), 300);
      EXPECT_EQ(s.count(300, 301, 1, s.height() - 301, red, 0), 0);
      EXPECT_EQ(s.count(0, 400, 201, 1, red, 0), 201);
      EXPECT_EQ(s.count(201, 400, s.width() - 201, 1, red, 0), 0);
      EXPECT_EQ(s.count(500, 0, 1, 50, red, 0), 0);
      EXPECT_GT(s.count(500, 50, 1, s.height() - 50, red, 0), (s.height() - 50) / 3);
      EXPECT_EQ(s.at(600, 500), white);
      // The diagonal, and nothing else in blue (no wrapped text).
      int diag = std::min(s.width(), s.height());
      for (int i = 0; i < diag; ++i) EXPECT_EQ(s.at(i, i), blue) << i;
      EXPECT_EQ(s.count(0, 0, s.width(), s.height(), blue, 0), diag);
    };
  });
  expect_clean(o);
}

TEST(Draw, ScreenCopiesRoundTrip) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *) {};
    hooks.script = [] {
      sys_services *r = record;
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      fill(r, 10, 10, 20, 20);
      void *img = r->screencopy(10, 10, 20, 20);
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(r->screencopy(0, 0, 0, 5), nullptr);
      r->clrscr();
      r->screenput(img, 200, 100, 5, 5, 15, 15);  // the lower right part
      r->screenput(nullptr, 0, 0, 0, 0, 10, 10);
      r->screendelete(img);
      r->screendelete(nullptr);
      ASSERT_TRUE(repaint());
      Shot s;
      EXPECT_EQ(s.count(10, 10, 20, 20, red), 0);
      EXPECT_EQ(s.count(200, 100, 15, 15, red, 0), 15 * 15);
      EXPECT_EQ(s.at(215, 100), white);
    };
  });
  expect_clean(o);
}

// Sizes the X server cannot make give null, and the program carries on
// (an X error would end it through the toolkit's handler).
TEST(Draw, ScreenCopiesTooLargeForXAreNull) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *) {};
    hooks.script = [] {
      sys_services *r = record;
      struct Case {
        int x, y, w, h;
      } cases[] = {
          {0, 0, 70000, 10}, {0, 0, 10, 70000},  {0, 0, 40000, 40000},     {0, 0, 32768, 1},
          {0, 0, 1, 32768},  {5, 5, INT_MAX, 2}, {0, 0, INT_MAX, INT_MAX},
      };
      for (const Case &c : cases) {
        void *img = r->screencopy(c.x, c.y, c.w, c.h);
        EXPECT_EQ(img, nullptr) << c.w << " x " << c.h;
        r->screendelete(img);
        gdk_display_sync(gdk_display_get_default());
      }
      // Copies that fit still work afterwards.
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      fill(r, 10, 10, 20, 20);
      void *img = r->screencopy(0, 0, 32767, 1);
      EXPECT_NE(img, nullptr);
      r->screendelete(img);
      img = r->screencopy(10, 10, 20, 20);
      ASSERT_NE(img, nullptr);
      r->clrscr();
      r->screenput(img, 100, 100, 0, 0, 20, 20);
      r->screendelete(img);
      ASSERT_TRUE(repaint());
      EXPECT_EQ(Shot().count(100, 100, 20, 20, red, 0), 20 * 20);
    };
  });
  expect_clean(o);
}

// A size X can hold that the server cannot find the memory for: its
// BadAlloc comes back asynchronously and must still make the copy null.
// Runs on a server short of memory (XVFB_MEMORY_KB, tests/lite/CMakeLists.txt).
TEST(DrawOnAServerShortOfMemory, ScreenCopiesItRefusesAreNull) {
  if (!std::getenv("XVFB_MEMORY_KB")) GTEST_SKIP() << "needs a server short of memory";
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *) {};
    hooks.script = [] {
      sys_services *r = record;
      EXPECT_EQ(r->screencopy(0, 0, 32767, 32767), nullptr);
      gdk_display_sync(gdk_display_get_default());
      void *img = r->screencopy(0, 0, 20, 20);
      EXPECT_NE(img, nullptr);
      r->screendelete(img);
    };
  });
  expect_clean(o);
}

// X carries the coordinates of a copy in 16 bits: far ones must not wrap
// onto the window. What lies inside is still copied.
TEST(Draw, ScreenCopiesKeepFarCoordinates) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *) {};
    hooks.script = [] {
      sys_services *r = record;
      r->clrscr();
      r->set_fcolor(65535, 0, 0);
      fill(r, 0, 0, 20, 20);
      void *img = r->screencopy(0, 0, 20, 20);
      ASSERT_NE(img, nullptr);
      struct Put {
        int x, y, sx, sy;
        int rx, ry, rw, rh;  // where red shows (0 x 0: nowhere)
      } puts[] = {
          {(1 << 24) + 300, 300, 0, 0, 0, 0, 0, 0},
          {65536 + 100, 100, 0, 0, 0, 0, 0, 0},
          {100, 65536 + 100, 0, 0, 0, 0, 0, 0},
          {200, 200, 65536, 65536, 0, 0, 0, 0},
          {-5, -8, 0, 0, 0, 0, 15, 12},
          {300, 100, -5, 0, 305, 100, 15, 20},
          {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0},
      };
      for (const Put &p : puts) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y) + " from " + std::to_string(p.sx) +
                     ", " + std::to_string(p.sy));
        r->clrscr();
        r->screenput(img, p.x, p.y, p.sx, p.sy, 20, 20);
        ASSERT_TRUE(repaint());
        Shot s;
        EXPECT_EQ(s.count(0, 0, s.width(), s.height(), red, 0), p.rw * p.rh);
        EXPECT_EQ(s.count(p.rx, p.ry, p.rw, p.rh, red, 0), p.rw * p.rh);
      }
      r->screendelete(img);
      // A copy from far off takes nothing from the window's pixels.
      r->clrscr();
      fill(r, 10, 10, 20, 20);
      for (int x : {65536 + 10, (1 << 24) + 10}) {
        void *far = r->screencopy(x, 10, 20, 20);
        ASSERT_NE(far, nullptr);
        r->clrscr();
        r->screenput(far, 200, 200, 0, 0, 20, 20);
        r->screendelete(far);
        ASSERT_TRUE(repaint());
        EXPECT_EQ(Shot().count(200, 200, 20, 20, red, 0), 0) << x;
        fill(r, 10, 10, 20, 20);
      }
    };
  });
  expect_clean(o);
}

// Without a back buffer every drawing slot is a no-op, and the expose
// handler neither calls the application nor touches the window.
TEST(Draw, NothingWithoutABackBuffer) {
  Outcome o = run_layer([] {
    hooks.script = [] {
      sys_services *r = record;
      liteplat::draw_release();
      r->set_fcolor(65535, 0, 0);
      r->clrscr();
      fill(r, 0, 0, 50, 50);
      r->dashline(0, 0, 50, 50);
      r->textout(0, 0, "text");
      EXPECT_EQ(r->screencopy(0, 0, 10, 10), nullptr);
      int before = passes;
      r->sys_redraw();
      pump(0.3);
      EXPECT_EQ(passes, before);
      Shot s;
      EXPECT_EQ(s.count(0, 0, 50, 50, red), 0);
      // The next configure brings a new buffer and the passes back.
      gtk_window_resize(GTK_WINDOW(liteplat::wMain), 700, 500);
      EXPECT_TRUE(wait_until([] { return liteplat::pixmap != nullptr; }));
      EXPECT_TRUE(repaint());
    };
  });
  expect_clean(o);
}

}  // namespace
