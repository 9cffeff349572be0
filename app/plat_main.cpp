// The application's callbacks on a full layer: they wrap the table in the
// adapter and hand over to the application. The chrome callbacks are
// answered with constants: no toolbar, scroll bar, tab, drop or printing.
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

void onskey(plat_services *, int, int) {}

void onmouse(plat_services *t, int x, int y, int event) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::pointer(c, x, y, event == MOUSE_LEFT_DOWN);
}

int ongui_exit(plat_services *) { return 1; }
void platform_app_destroy(plat_services *t) {
  if (!t) return;
  PlatCanvas c(t);
  unitcircle::drop_grid_tile(c);
}

void onscrollbar(plat_services *, int, double) {}
void ontoolbar(plat_services *, plat_toolbar_item *) {}
void ontabactive(plat_services *, plat_tab) {}
int ontabclose(plat_services *, plat_tab) { return 1; }
int onprint_setup(plat_services *, const int *) { return 0; }
int onprint_page(plat_services *, const int *, int) { return 0; }
void ondrop(plat_services *, int, const char *, const char *) {}

}  // extern "C"
