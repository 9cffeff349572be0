// The grid put from its kept copy looks exactly as the grid stroked anew on
// the minimal layer: both pictures are drawn by the real layer on Xvfb and
// compared pixel by pixel, at several scroll offsets, after the window
// grows and shrinks and after a font change.
#include <gtest/gtest.h>

#include "grid_watch.h"
#include "harness.h"
#include "lite_canvas.h"
#include "lite_state.h"
#include "unitcircle.h"

using namespace harness;

namespace {

struct LiteLayer {
  static bool draw() { return repaint(); }
  static void area_size(int &w, int &h) { w = record->sys_maxx(), h = record->sys_maxy(); }
  static bool resize_by(int dw, int dh) {
    return resize_window(liteplat::wMain->window, main_xid(), dw, dh, xdotool, area_size, draw);
  }
  // The layer's text font is the window's font at the application's size.
  static bool change_font() {
    PangoFontDescription *mono = pango_font_description_from_string("DejaVu Sans Mono 12");
    gtk_widget_modify_font(liteplat::wMain, mono);
    pango_font_description_free(mono);
    return true;
  }
};

TEST(LiteGridPixels, KeptGridLooksAsTheStrokedOne) {
  Outcome o = run_layer([] {
    hooks.redraw = [](sys_services *r) {
      Watched<unitcircle::LiteCanvas> c(r);
      unitcircle::redraw(c);
    };
    hooks.script = [] {
      check_grid_everywhere<Shot, LiteLayer>();
      unitcircle::LiteCanvas c(record);
      unitcircle::drop_grid_tile(c);
    };
  });
  expect_clean(o);
}

}  // namespace
