// Finds a window of any process on the Wine desktop and prints its screen
// rectangle "left top right bottom", for scripts that point and click with
// xdotool at controls they cannot compute:
//   win_find.exe PROGRAM TITLE            the visible top-level window
//   win_find.exe PROGRAM TITLE CLASS [N]  its N-th (from 0) child of that class
//   win_find.exe PROGRAM TITLE =TEXT      its child with that text
//   win_find.exe PROGRAM TITLE CLASS N #B the B-th (from 0) button of that
//                                         child, a tool bar, separators too
// Only windows of processes running PROGRAM (the file name of the .exe)
// count: other tests' programs share the Wine server and its desktop.
// Exits with 1 when there is no such window.
#include <windows.h>

#include <commctrl.h>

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

// The screen rectangle of a tool bar's button: the rectangle is written in
// the tool bar's process, so it is asked for there and read back.
bool button_rect(HWND bar, int index, RECT *out) {
  DWORD pid = 0;
  GetWindowThreadProcessId(bar, &pid);
  HANDLE p = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!p) return false;
  void *remote = VirtualAllocEx(p, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  // A program that no longer answers (crashed, in the debugger's box) makes
  // the query fail instead of waiting for ever.
  DWORD_PTR answer = 0;
  bool ok = remote &&
            SendMessageTimeoutW(bar, TB_GETITEMRECT, WPARAM(index), LPARAM(remote), SMTO_ABORTIFHUNG, 2000,
                                &answer) &&
            answer && ReadProcessMemory(p, remote, out, sizeof(RECT), nullptr);
  if (remote) VirtualFreeEx(p, remote, 0, MEM_RELEASE);
  CloseHandle(p);
  if (!ok) return false;
  MapWindowPoints(bar, nullptr, reinterpret_cast<POINT *>(out), 2);
  return true;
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
  if (argc > 5 && argv[5][0] == '#') {
    if (!button_rect(w, std::atoi(argv[5] + 1), &r)) return 1;
  } else {
    GetWindowRect(w, &r);
  }
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}
