// Reads a message box as a user sees it: waits for a top-level dialog
// captioned CAPTION (default "Error"), prints its caption, whether it shows
// an icon, and its text, then presses its OK button.
//   msgbox_reader.exe [CAPTION] [SECONDS]
// Exit status 0 when a box was found, 1 when none showed up in time; then
// it lists the top-level windows it sees instead, for the failure report.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string utf8(const std::wstring &w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n > 0 ? n : 1), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  s.resize(std::strlen(s.c_str()));
  return s;
}

struct BoxContent {
  std::wstring text;
  bool icon = false;
};

BOOL CALLBACK visit_child(HWND child, LPARAM data) {
  auto *box = reinterpret_cast<BoxContent *>(data);
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (_wcsicmp(cls, L"Static") != 0) return TRUE;
  LONG style = GetWindowLongW(child, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON) {
    box->icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
    return TRUE;
  }
  wchar_t text[4096] = {};
  GetWindowTextW(child, text, 4096);
  if (text[0] && box->text.empty()) box->text = text;
  return TRUE;
}

BOOL CALLBACK list_window(HWND window, LPARAM) {
  wchar_t cls[64] = {}, title[256] = {};
  GetClassNameW(window, cls, 64);
  GetWindowTextW(window, title, 256);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  std::printf("window: class %s, title \"%s\", %s, process %lu\n", utf8(cls).c_str(), utf8(title).c_str(),
              IsWindowVisible(window) ? "visible" : "hidden", static_cast<unsigned long>(pid));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
  const wchar_t *caption = argc > 1 ? argv[1] : L"Error";
  double seconds = argc > 2 ? _wtof(argv[2]) : 30.0;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    const ULONGLONG waited = GetTickCount64() - start;
    if (waited > seconds * 1000) break;
    HWND box = FindWindowW(L"#32770", caption);
    if (box && IsWindowVisible(box)) {
      BoxContent content;
      EnumChildWindows(box, visit_child, reinterpret_cast<LPARAM>(&content));
      std::printf("caption: %s\nicon: %s\ntext: %s\nwaited: %llu ms\n", utf8(caption).c_str(),
                  content.icon ? "yes" : "no", utf8(content.text).c_str(), waited);
      std::fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(50);
  }
  std::printf("no box captioned %s in %g s; the desktop window is %p\n", utf8(caption).c_str(), seconds,
              static_cast<void *>(GetDesktopWindow()));
  EnumWindows(list_window, 0);
  return 1;
}
