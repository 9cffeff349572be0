// A program of the Win32 layer that is never idle, for the test that types
// into it from X (busy_input.sh): a repaint on every tick of the layer's
// timer, as while the application rotates, and every pass as slow as a heavy
// frame under Wine; a key asks for a repaint too, as in the application. It
// prints each character with the wall-clock time it arrived, "key CH MS"
// (milliseconds since the epoch); 'q' ends it.
#include <windows.h>

#include <sys/time.h>

#include <cstdio>

#include "plat_services.h"
#include "win32_entry.h"

namespace {

constexpr DWORD FRAME_MS = 200;
plat_services *table = nullptr;

long long wall_ms() {
  struct timeval tv {};
  gettimeofday(&tv, nullptr);
  return static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

int repaint(void *) {
  if (table) table->redraw(nullptr);
  return 1;
}

}  // namespace

extern "C" {
void platform_app_init(plat_services *t) { t->dbuffer = 1; }
void ongui_begin(plat_services *t) {
  table = t;
  t->set_title("busy probe");
  t->timed_call(1, repaint, nullptr);
  std::printf("ready\n");
  std::fflush(stdout);
}
void onredraw(plat_services *t, const int *) {
  t->clrscr();
  Sleep(FRAME_MS);
}
void onkey(plat_services *t, int ch) {
  std::printf("key %d %lld\n", ch, wall_ms());
  std::fflush(stdout);
  if (ch == 'q') t->exit(0);
  t->redraw(nullptr);  // as the application repaints on a key
}
}

int main() { return win32plat::run(GetModuleHandleW(nullptr), GetCommandLineA()); }
