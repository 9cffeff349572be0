// The test program's application callbacks and the loop that runs the layer.
#include "layer_harness.h"

#include <windows.h>

#include <sstream>

#include "win32_entry.h"

namespace harness {

Hooks hooks;

namespace {

// The stand-in stays loaded between runs: the layer's FreeLibrary only
// drops its own reference, so the record survives the shutdown.
HMODULE stand_in() {
  // Loaded once, on the first call. The path is that of the test program with its file name
  // replaced, so the library beside the program is taken rather than one found by searching.
  static HMODULE lib = [] {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path);
    p.resize(p.find_last_of(L"\\/") + 1);
    p += L"blitra.dll";
    return LoadLibraryExW(p.c_str(), nullptr, 0);
  }();
  return lib;
}

// Gives null when the library did not load or lacks the export, so callers test the result before
// calling it.
template <typename Fn>
Fn lookup(const char *name) {
  HMODULE lib = stand_in();
  return lib ? reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(lib, name))) : nullptr;
}

}  // namespace

int run(Hooks h, const char *cmdline) {
  stand_in();
  hooks = std::move(h);
  int code = win32plat::run(GetModuleHandleW(nullptr), cmdline);
  hooks = Hooks{};
  return code;
}

// The text is copied into the returned string, so later calls or clear_log do not change it.
std::string log() {
  auto fn = lookup<const char *(*)()>("fake_log");
  return fn ? fn() : "";
}

void clear_log() {
  if (auto fn = lookup<void (*)()>("fake_log_clear")) fn();
}

// A plain prefix test: "line" also picks up "linepath" lines, while "line " with the space does
// not.
std::vector<std::string> calls(const std::string &prefix) {
  std::vector<std::string> out;
  std::istringstream in(log());
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}

// The signed difference keeps the comparison right when the tick count wraps: from 0xFFFFFFF0 with
// 32 ms, end is 0x10 and the difference starts at -32.
void pump(int ms) {
  DWORD end = GetTickCount() + DWORD(ms);
  MSG msg;
  while (int(GetTickCount() - end) < 0) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(2);
  }
}

}  // namespace harness

using harness::hooks;

extern "C" {

// Calling an empty std::function throws, so each callback tests its hook first and a test sets
// only those it needs.
void platform_app_init(plat_services *t) {
  if (hooks.app_init) hooks.app_init(t);
}
void ongui_begin(plat_services *t) {
  if (hooks.begin) hooks.begin(t);
}
void onredraw(plat_services *t, const int *rect) {
  if (hooks.redraw) hooks.redraw(t, rect);
}
void onkey(plat_services *t, int ch) {
  if (hooks.key) hooks.key(t, ch);
}
void onskey(plat_services *t, int code, int pressed) {
  if (hooks.skey) hooks.skey(t, code, pressed);
}
void onmouse(plat_services *t, int x, int y, int event) {
  if (hooks.mouse) hooks.mouse(t, x, y, event);
}
void onscrollbar(plat_services *t, int which, double percent) {
  if (hooks.scrollbar) hooks.scrollbar(t, which, percent);
}
// Without a hook the answer is 1.
int ongui_exit(plat_services *t) { return hooks.gui_exit ? hooks.gui_exit(t) : 1; }
void platform_app_destroy(plat_services *t) {
  if (hooks.destroy) hooks.destroy(t);
}

}  // extern "C"
