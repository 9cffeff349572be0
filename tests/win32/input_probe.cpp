// A program of the Win32 layer that prints every input callback it gets,
// one line each, for the test that drives it from X (input.sh):
//   mouse X Y EVENT | key CH | skey CODE PRESSED | scroll WHICH PERCENT
// 'q' ends it with exit(0).
#include <windows.h>

#include <cstdio>

#include "plat_services.h"
#include "win32_entry.h"

namespace {
void say(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void say(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vprintf(fmt, ap);
  va_end(ap);
  std::fflush(stdout);
}
}  // namespace

extern "C" {
void platform_app_init(plat_services *t) { t->dbuffer = 1; }
void ongui_begin(plat_services *t) {
  t->set_title("input probe");
  say("ready %d %d\n", t->maxx(), t->maxy());
}
void onredraw(plat_services *t, const int *) { t->clrscr(); }
void onkey(plat_services *t, int ch) {
  say("key %d\n", ch);
  if (ch == 'q') t->exit(0);
}
void onskey(plat_services *, int code, int pressed) { say("skey %d %d\n", code, pressed); }
void onmouse(plat_services *, int x, int y, int event) { say("mouse %d %d %d\n", x, y, event); }
void onscrollbar(plat_services *, int which, double percent) { say("scroll %d %.1f\n", which, percent); }
void platform_app_destroy(plat_services *) { say("destroyed\n"); }
}

int main() {
  const char *cmdline = GetCommandLineA();
  return win32plat::run(GetModuleHandleW(nullptr), cmdline);
}
