// The application's callbacks on a full layer: they wrap the table in the
// adapter and hand over to the application. The others (onskey, the chrome
// callbacks, ongui_exit) come from the no-op application's sources.
#include "plat_canvas.h"
#include "unitcircle.h"

using unitcircle::PlatCanvas;

extern "C" {

void platform_app_init(plat_services *t) {
  if (!t) return;
  unitcircle::plat = t;
  unitcircle::forget_periodic();
  unitcircle::forget_grid_tile();
  t->dbuffer = 1;
}

void ongui_begin(plat_services *t) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::begin_fonts(c);
  unitcircle::begin_caret_and_radius(c);
  if (t->set_icon) t->set_icon("./art/Orbelune.ico");
  // One title for every program, whatever file it was started from.
  if (t->set_title) t->set_title(unitcircle::WINDOW_TITLE);
}

void onredraw(plat_services *t, const int *area) {
  if (!t) return;
  PlatCanvas c(t, area);
  unitcircle::redraw(c);
}

void onkey(plat_services *t, int ch) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::key(c, ch);
}

void onmouse(plat_services *t, int x, int y, int event) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::pointer(c, x, y, event == MOUSE_LEFT_DOWN);
}

void platform_app_destroy(plat_services *t) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::drop_grid_tile(c);
}

}  // extern "C"
