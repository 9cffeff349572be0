// A program that ignores every key, for the test that the run script's
// demonstration ends a program which does not quit when asked. Its picture
// has enough colours for the script to see that it is drawn.
#include "plat_services.h"

extern "C" const char *platform_app_about(void) { return "A program that ignores the quit key.\n"; }

extern "C" void onredraw(plat_services *t, const int *) {
  t->set_bcolorn(1, 1, 1);
  t->clrscr();
  for (int i = 0; i < 12; ++i) {
    t->set_fcolorn((i & 1) ? 0.9 : 0.1, (i & 2) ? 0.8 : 0.2, (i & 4) ? 0.7 : 0.3 + i * 0.05);
    t->circle(0, 60 + 40 * i, 120, 30);
  }
}
