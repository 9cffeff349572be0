/*
 * Counts and prints failed checks, runs deferred callbacks from thread timers, and finds and reads
 * windows. A deferred callback waits in a map keyed by timer id until the thread's message loop, a
 * modal one included, dispatches its timer. Waiting for a window is a chain of such callbacks,
 * each looking once and scheduling the next.
 */
#include "probe_support.h"

#include <cstdarg>
#include <map>

namespace probe {

int failures = 0;

void fail_at(const char *file, int line, const std::string &what) {
  ++failures;
  const char *base = file;
  for (const char *p = file; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  say("FAIL %s:%d: %s", base, line, what.c_str());
}

std::string show(const std::string &s) { return "\"" + s + "\""; }
std::string show(const char *s) { return s ? show(std::string(s)) : std::string("null"); }
std::string show(long long v) { return std::to_string(v); }
std::string show(const std::wstring &w) { return show(utf8(w)); }

void say(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vprintf(fmt, ap);
  va_end(ap);
  std::printf("\n");
  std::fflush(stdout);
}

namespace {

std::map<UINT_PTR, std::function<void()>> &pending() {
  static std::map<UINT_PTR, std::function<void()>> m;
  return m;
}

// Windows timers repeat, so the timer is killed first. The function is moved out and its entry
// erased before the call, because fn may call after() or pump messages itself and so change the
// map.
void CALLBACK fire(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto it = pending().find(id);
  if (it == pending().end()) return;
  std::function<void()> fn = std::move(it->second);
  pending().erase(it);
  fn();
}

}  // namespace

// Storing fn after SetTimer is in time: fire runs only when this thread dispatches messages.
void after(int ms, std::function<void()> fn) {
  UINT_PTR id = SetTimer(nullptr, 0, UINT(ms > 0 ? ms : 1), fire);
  if (id) pending()[id] = std::move(fn);
}

// Each miss takes 0.05 off seconds, so the default 20 allows about 400 looks, 50 ms or more apart.
void when_window(std::function<HWND()> find, std::function<void(HWND)> fn, double seconds) {
  after(50, [find, fn, seconds] {
    if (HWND w = find()) {
      fn(w);
    } else if (seconds <= 0) {
      fail_at(__FILE__, __LINE__, "window did not appear");
    } else {
      when_window(find, fn, seconds - 0.05);
    }
  });
}

struct TopSearch {
  const wchar_t *title;
  const wchar_t *cls;
  HWND found;
};

// TRUE goes on to the next window; FALSE ends the enumeration at the first match.
BOOL CALLBACK match_top(HWND w, LPARAM lp) {
  auto *s = reinterpret_cast<TopSearch *>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid != GetCurrentProcessId() || !IsWindowVisible(w)) return TRUE;
  if (s->cls) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if (wcscmp(cls, s->cls) != 0) return TRUE;
  }
  if (text_of(w) != s->title) return TRUE;
  s->found = w;
  return FALSE;
}

HWND top_window(const wchar_t *title, const wchar_t *cls) {
  TopSearch s{title, cls, nullptr};
  EnumWindows(match_top, LPARAM(&s));
  return s.found;
}

std::vector<HWND> children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

std::wstring text_of(HWND w) {
  wchar_t buf[4096] = {};
  GetWindowTextW(w, buf, 4096);
  return buf;
}

// The explicit length keeps the terminator out of n, so s holds just the text.
std::string utf8(const std::wstring &w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// With -1 the count includes the terminator, which the final resize cuts off.
std::wstring wide(const char *s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  w.resize(wcslen(w.c_str()));
  return w;
}

// The RECT is mapped as two points, its top left and bottom right corners.
RECT client_rect_in(HWND w, HWND parent) {
  RECT r{};
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
  return r;
}

}  // namespace probe
