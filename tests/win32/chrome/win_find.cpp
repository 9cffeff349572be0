// Finds a window of any process on the Wine desktop and prints its screen
// rectangle "left top right bottom", for scripts that point and click with
// xdotool at controls they cannot compute:
//   win_find.exe PROGRAM TITLE            the visible top-level window
//   win_find.exe PROGRAM TITLE CLASS [N]  its N-th (from 0) child of that class
//   win_find.exe PROGRAM TITLE =TEXT      its child with that text
// Only windows of processes running PROGRAM (the file name of the .exe)
// count: other tests' programs share the Wine server and its desktop.
// Exits with 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

std::wstring wide(const char *s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  w.resize(wcslen(w.c_str()));
  return w;
}

std::wstring text_of(HWND w) {
  wchar_t buf[1024] = {};
  GetWindowTextW(w, buf, 1024);
  return buf;
}

std::wstring class_of(HWND w) {
  wchar_t buf[128] = {};
  GetClassNameW(w, buf, 128);
  return buf;
}

struct Search {
  std::wstring program, title;
  HWND found = nullptr;
};

// The file name of the program that made the window.
std::wstring program_of(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) return std::wstring();
  wchar_t path[MAX_PATH] = {};
  DWORD n = MAX_PATH;
  BOOL ok = QueryFullProcessImageNameW(p, 0, path, &n);
  CloseHandle(p);
  if (!ok) return std::wstring();
  std::wstring s(path);
  size_t slash = s.find_last_of(L"\\/");
  return slash == std::wstring::npos ? s : s.substr(slash + 1);
}

BOOL CALLBACK top(HWND w, LPARAM lp) {
  auto *s = reinterpret_cast<Search *>(lp);
  if (IsWindowVisible(w) && text_of(w) == s->title &&
      _wcsicmp(program_of(w).c_str(), s->program.c_str()) == 0) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

struct ChildSearch {
  std::wstring cls, text;
  int index;
  HWND found = nullptr;
};

BOOL CALLBACK child(HWND w, LPARAM lp) {
  auto *s = reinterpret_cast<ChildSearch *>(lp);
  if (!IsWindowVisible(w)) return TRUE;
  bool match = s->cls.empty() ? text_of(w) == s->text : class_of(w) == s->cls;
  if (match && s->index-- == 0) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  Search s;
  s.program = wide(argv[1]);
  s.title = wide(argv[2]);
  EnumWindows(top, LPARAM(&s));
  HWND w = s.found;
  if (w && argc > 3) {
    ChildSearch c;
    if (argv[3][0] == '=')
      c.text = wide(argv[3] + 1);
    else
      c.cls = wide(argv[3]);
    c.index = argc > 4 ? std::atoi(argv[4]) : 0;
    EnumChildWindows(w, child, LPARAM(&c));
    w = c.found;
  }
  if (!w) return 1;
  RECT r{};
  GetWindowRect(w, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}
