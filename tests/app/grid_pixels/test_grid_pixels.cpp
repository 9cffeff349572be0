// The grid put from its kept copy looks exactly as the grid stroked anew:
// both pictures are drawn by the real GTK layer on Xvfb and compared pixel
// by pixel, at several scroll offsets, after the window grows and shrinks
// and after a font change.
#include <gtest/gtest.h>

#include "grid_watch.h"
#include "gtk_state.h"
#include "harness.h"
#include "plat_canvas.h"
#include "unitcircle.h"

using namespace harness;

namespace {

struct GtkLayer {
  static bool draw() {
    table->redraw(nullptr);
    return wait_pass();
  }
  static void area_size(int &w, int &h) { w = table->maxx(), h = table->maxy(); }
  static bool resize_by(int dw, int dh) {
    return resize_window(gtkplat::wMain->window, main_xid(), dw, dh, xdotool, area_size, draw);
  }
  static bool change_font() { return table->font_face("DejaVu Sans Mono", 22), true; }
};

void draw_watched(plat_services *t, const int *area) {
  Watched<unitcircle::PlatCanvas> c(t, area);
  unitcircle::redraw(c);
}

TEST(GridPixels, KeptGridLooksAsTheStrokedOne) {
  Outcome o = run_layer([] {
    hooks.redraw = draw_watched;
    hooks.destroy = [] {
      unitcircle::PlatCanvas c(table);
      unitcircle::drop_grid_tile(c);
    };
    hooks.script = [] { check_grid_everywhere<Shot, GtkLayer>(); };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

// A layer whose copies answer null: every picture strokes its grid.
TEST(GridPixels, WithoutCopiesTheGridIsStroked) {
  Outcome o = run_layer([] {
    hooks.begin = [](plat_services *t) {
      t->screencopy = [](int, int, int, int) -> void * { return nullptr; };
    };
    hooks.redraw = draw_watched;
    hooks.script = [] {
      still_picture();
      for (int k = 0; k < 3; ++k) {
        watch.lines = 0;
        ASSERT_TRUE(GtkLayer::draw());
        int W = table->maxx(), H = table->maxy();
        EXPECT_GE(watch.lines, (H + 19) / 20 + (W + 19) / 20 + 1);
      }
      EXPECT_EQ(watch.made, 0);
      EXPECT_EQ(watch.puts, 0);
    };
  });
  EXPECT_FALSE(o.failed) << o.message;
  EXPECT_EQ(o.status, 0) << o.message;
}

}  // namespace
