// Support of the chrome probe: checks that report to standard output, one-shot
// timers that act while a modal loop holds the caller, and finding windows.
#ifndef ORBELUNE_TESTS_WIN32_PROBE_SUPPORT_H
#define ORBELUNE_TESTS_WIN32_PROBE_SUPPORT_H

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace probe {

extern int failures;

void fail_at(const char *file, int line, const std::string &what);

#define CHECK(cond)                                         \
  do {                                                      \
    if (!(cond)) probe::fail_at(__FILE__, __LINE__, #cond); \
  } while (0)
#define CHECK_EQ(a, b)                                                                             \
  do {                                                                                             \
    auto _a = (a);                                                                                 \
    auto _b = (b);                                                                                 \
    if (!(_a == _b))                                                                               \
      probe::fail_at(__FILE__, __LINE__,                                                           \
                     std::string(#a " == " #b ": ") + probe::show(_a) + " vs " + probe::show(_b)); \
  } while (0)

std::string show(const std::string &s);
std::string show(const char *s);
std::string show(long long v);
inline std::string show(int v) { return show((long long)v); }
inline std::string show(unsigned v) { return show((long long)v); }
inline std::string show(long v) { return show((long long)v); }
inline std::string show(unsigned long long v) { return show((long long)v); }
std::string show(const std::wstring &w);
inline std::string show(bool v) { return v ? "true" : "false"; }
inline std::string show(const void *p) { return show((long long)(intptr_t)p); }
inline std::string show(void *p) { return show((long long)(intptr_t)p); }

// One line to standard output, flushed (the scripts follow it).
void say(const char *fmt, ...);

// Runs fn from the message loop after ms milliseconds, once: for acting
// inside a modal run.
void after(int ms, std::function<void()> fn);
// Waits (from timers, never blocking) until find() gives a window, then
// calls fn with it; after `seconds` reports a failure.
void when_window(std::function<HWND()> find, std::function<void(HWND)> fn, double seconds = 20);

// The visible top-level window of this process with that title (and class
// when given).
HWND top_window(const wchar_t *title, const wchar_t *cls = nullptr);
// Children of a window in creation order, and their text.
std::vector<HWND> children(HWND parent);
std::wstring text_of(HWND w);
std::string utf8(const std::wstring &w);
std::wstring wide(const char *s);
RECT client_rect_in(HWND w, HWND parent);  // w's window rectangle in parent's client coordinates

}  // namespace probe

#endif
