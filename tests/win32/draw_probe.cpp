// A program of the Win32 layer that draws a fixed picture through the
// table's slots with the real blitra.dll, for the test that reads it back
// from the X server (draw.sh). Prints "drawn" after its first pass; 'q'
// ends it.
#include <windows.h>

#include <cmath>
#include <cstdio>

#include "plat_services.h"
#include "win32_entry.h"

namespace {
int passes = 0;
void *table = nullptr;
}  // namespace

extern "C" {
void platform_app_init(plat_services *t) { t->dbuffer = 1; }
// Passes keep coming, as while the application rotates.
int repaint(void *) {
  if (auto *t = static_cast<plat_services *>(table)) t->redraw(nullptr);
  return 1;
}
void ongui_begin(plat_services *t) {
  t->set_title("draw probe");
  table = t;
  t->timed_call(100, repaint, nullptr);
  // A block caret, set once: every pass hides it at its start.
  t->caret_set(CARET_SHOW, CARET_BLOCK, 500, 300, 'P');
}
void onredraw(plat_services *t, const int *) {
  t->set_bcolorn(1, 1, 1);
  t->clrscr();
  // Filled rectangles take the background colour: blue, green at half
  // brightness, red at half opacity over white.
  t->set_bcolorn(0, 0, 1);
  t->rectangle(1, 10, 10, 40, 40);
  t->set_intensity(0.5);
  t->set_bcolorn(0, 1, 0);
  t->rectangle(1, 60, 10, 40, 40);
  t->set_intensity(1);
  t->set_alpha(0.5);
  t->set_bcolorn(1, 0, 0);
  t->rectangle(1, 110, 10, 40, 40);
  t->set_alpha(1);
  // Lines take the pen: black; a swap changes nothing until the next push.
  t->set_fcolorn(0, 0, 0);
  t->set_bcolorn(1, 1, 1);
  t->swap_colors();
  t->line(10, 70, 200, 70);
  t->swap_colors();
  t->set_fcolorn(1, 0, 0);
  t->putpixel(300, 300);
  t->circle(0, 400, 100, 30);
  t->dashline(10, 200, 300, 200);
  // Text in black: Greek and symbols through %lc.
  t->set_fcolorn(0, 0, 0);
  t->textout(10, 100, "%lc%lc%lc %s", 0x3b8, 0x3c0, 0x221a, "abc");
  int w = 0, h = 0;
  t->lenpixels(&w, &h, "%lc%lc%lc %s", 0x3b8, 0x3c0, 0x221a, "abc");
  if (passes++ == 0) {
    std::printf("drawn text %d %d font %d %d\n", w, h, t->fontwdt(), t->fonthgt());
    std::fflush(stdout);
  }
}
void onkey(plat_services *t, int ch) {
  if (ch == 'q') {
    std::printf("passes %d\n", passes);
    std::fflush(stdout);
    t->exit(0);
  }
}
}

int main() { return win32plat::run(GetModuleHandleW(nullptr), ""); }
