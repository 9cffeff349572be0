// The application's periodic repaint on the Win32 layer's shared 10 ms
// timer, where a 0 ms call fires at the next tick: switching rotation and
// recording off and on, fast, leaves exactly one periodic call alive while
// a mode is on and none once both are off.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "plat_canvas.h"
#include "win32_core.h"
#include "win32_entry.h"

namespace {

int alive_periodic() {
  int n = 0;
  list *l = win32plat::lstTimer;
  for (uint64_t i = 0; l && i < l->nused; ++i) {
    auto *fn = *static_cast<int (**)(void *)>(l->cells[i]);  // the entry's first member
    if (fn == unitcircle::timed_draw) ++n;
  }
  return n;
}

// Keys as the window gets them, through the window procedure.
void keys(const char *s) {
  for (; *s; ++s) SendMessageW(win32plat::hwndMain, WM_CHAR, WPARAM(*s), 0);
}

void settle() {
  DWORD end = GetTickCount() + 80;
  MSG msg;
  while (int(GetTickCount() - end) < 0) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(2);
  }
}

struct Step {
  const char *keys;
  int alive;  // periodic calls alive once the timer has ticked
  const char *what;
};
const Step steps[] = {
    {"r", 1, "rotation on"},
    {"rr", 1, "rotation off and on within one tick"},
    {"rrrr", 1, "twice off and on within one tick"},
    {"r", 0, "rotation off"},
    {"rrr", 1, "on, off, on"},
    {"r ", 1, "rotation off, recording on within one tick"},
    {" ", 0, "recording off"},
    {" ", 1, "recording on"},
    {"  r", 1, "recording off and on, rotation on"},
    {"r", 0, "rotation off ends its recording too"},
    {" ", 1, "recording on again"},
    {" ", 0, "all off"},
};

std::string failures;
size_t next_step = 0;

void CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  for (const Step &s : steps) {
    keys(s.keys);
    settle();
    int n = alive_periodic();
    if (n != s.alive)
      failures +=
          std::string(s.what) + ": " + std::to_string(n) + " alive, want " + std::to_string(s.alive) + "\n";
    ++next_step;
  }
  keys("q");
}

TEST(AppPeriodic, OneCallAliveWhileAModeIsOn) {
  SetTimer(nullptr, 0, 300, drive);
  EXPECT_EQ(win32plat::run(GetModuleHandleW(nullptr), ""), 0) << "q ends with status 0";
  EXPECT_EQ(next_step, std::size(steps));
  EXPECT_EQ(failures, "");
}

}  // namespace
