// The smallest program on the platform layer: a window, a circle that
// follows the pointer, and q (or Escape) to quit. It talks only to the
// services table; the callbacks it has no use for come from the no-op
// application (orbelune_noop_app). docs/platform.md explains each call.
#include "plat_services.h"

namespace {

constexpr int RADIUS = 40;
int pointer_x = -1, pointer_y = -1;  // -1 until the pointer first moves in

}  // namespace

extern "C" {

// The --help text (the layer's entry answers -h and --version by itself);
// its first line gives the program's own version for --version.
const char *platform_app_about(void) {
  return "Version: 1.0\n"
         "The smallest program on the Orbelune platform layer: a circle follows the\n"
         "pointer. q or Escape quits.\n";
}

// No slot is filled yet: only the header's requests can be set here.
void platform_app_init(plat_services *t) { t->dbuffer = 1; }

// The window exists; the slots are filled.
void ongui_begin(plat_services *t) { t->set_title("Follow the pointer"); }

// Every repaint draws the whole picture.
void onredraw(plat_services *t, const int *) {
  t->set_bcolorn(1, 1, 1);
  t->clrscr();
  t->set_fcolorn(0.1, 0.3, 0.8);
  if (pointer_x >= 0) t->circle(0, pointer_x, pointer_y, RADIUS);
  t->set_fcolorn(0, 0, 0);
  t->textout(10, 10, "Move the pointer; q quits.");
}

// Input only records what changed and asks for a repaint.
void onmouse(plat_services *t, int x, int y, int) {
  pointer_x = x;
  pointer_y = y;
  t->redraw(nullptr);
}

void onkey(plat_services *t, int ch) {
  if (ch == 'q' || ch == 'Q') t->exit(0);
}

void onskey(plat_services *t, int code, int pressed) {
  if (code == KEY_ESCAPE && pressed) t->exit(0);
}

}  // extern "C"
