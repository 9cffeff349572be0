// The application's entry on the minimal layer: it allocates the record,
// names the window and registers its callbacks there; each callback wraps
// the record in the adapter and hands over to the application.
#include <cstdlib>

#include "lite_canvas.h"
#include "unitcircle.h"

using unitcircle::LiteCanvas;

namespace {

void onkey(sys_services *r, int ch) {
  if (!r) return;
  LiteCanvas c(r);
  unitcircle::key(c, ch);
}

void onskey(sys_services *, int) {}

void ongui_begin(sys_services *r) {
  if (!r) std::exit(1);
  LiteCanvas c(r);
  // The font cell is measured at every repaint; none is read here.
  unitcircle::begin_caret_and_radius(c);
}

void onexit(sys_services *) {}

void onredraw(sys_services *r) {
  if (!r) return;
  LiteCanvas c(r);
  unitcircle::redraw(c);
}

void onmouse(sys_services *r, int x, int y, int code) {
  if (!r) return;
  LiteCanvas c(r);
  unitcircle::pointer(c, x, y, code == SYS_MOUSE_LEFT_HELD);
}

}  // namespace

extern "C" {

sys_services *platform_app_init(void) {
  auto *r = static_cast<sys_services *>(std::calloc(1, sizeof(sys_services)));
  if (!r) return nullptr;
  r->name = unitcircle::WINDOW_TITLE;
  r->onkey = onkey;
  r->onskey = onskey;
  r->ongui_begin = ongui_begin;
  r->onexit = onexit;
  r->onredraw = onredraw;
  r->onmouse = onmouse;
  unitcircle::forget_grid_tile();
  return r;
}

int platform_app_destroy(sys_services *r) {
  if (r) {
    LiteCanvas c(r);
    unitcircle::drop_grid_tile(c);
  }
  std::free(r);
  return 0;
}

}  // extern "C"
