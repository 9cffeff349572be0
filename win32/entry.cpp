// Entry of the Win32 layer: the module state, start-up in its order, the
// windows, the message loop and the shutdown.
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "win32_cmdline.h"
#include "win32_core.h"
#include "win32_entry.h"
#include "win32_chrome.h"

namespace win32plat {

// Entry and windows.
HINSTANCE hinstMain = nullptr;
plat_services *fwplat = nullptr;
HWND hwndMain = nullptr;
HWND hwndChild = nullptr;
HWND hwndToolBar = nullptr, hwndTab = nullptr, hwndTabCloseBtn = nullptr, hwndStatus = nullptr;
list *lstToolBarItems = nullptr;
list *lstTabPages = nullptr;
list *lstStatusBar = nullptr;
int swWinExit = 0;
int TabHeight = 24;
int DialogSepHor = 8, DialogSepVer = 8;
HFONT hDialogFont = nullptr;
HICON hIconMain = nullptr;
int __exit_code = 0;
ChromeHooks chrome_hooks{};
HCURSOR cursors[CURSOR_SLOTS] = {};
HMODULE hBlitra = nullptr, hWinGdi = nullptr, hWinCtrl = nullptr, hWinDlg = nullptr, hUser32 = nullptr,
        hKernel32 = nullptr;
int dxResult = 0;
INITCOMMONCONTROLSEX initCtrl = {sizeof(INITCOMMONCONTROLSEX),
                                 ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES};
WNDCLASSEXW wndclass{}, childclass{}, tabclassbutton{}, wndClassDialog{};
ClassNames class_names{};
BlitraTable blitra{};
blitra_iface dllBLITRA_iface{};
DllTable dlls{};

namespace {

// Each class name converted once, by the 8-bit text convention.
void convert_class_names() {
  ClassNames &c = class_names;
  WC("WinApp", c.WinApp);
  WC("ToolbarWindow32", c.ToolbarWindow32);
  WC("SysTabControl32", c.SysTabControl32);
  WC("ChildClass", c.ChildClass);
  WC("tabClassButton", c.tabClassButton);
  WC("msctls_statusbar32", c.msctls_statusbar32);
  WC("DialogWindowClass", c.DialogWindowClass);
}

// Three quarters of the virtual screen, in single precision, truncated; a
// square window takes the smaller side for both.
void initial_size(const plat_services &t, int *w, int *h) {
  int sw = GetSystemMetrics(SM_CXVIRTUALSCREEN), sh = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (t.square == 1) sw = sh = sw < sh ? sw : sh;
  *w = static_cast<int>(static_cast<float>(sw) * 0.75f);
  *h = static_cast<int>(static_cast<float>(sh) * 0.75f);
}

NONCLIENTMETRICSW nonclient_metrics() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
    // Older systems know the record without the padded border width.
    m = NONCLIENTMETRICSW{};
    m.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0);
  }
  return m;
}

// Classes whose procedure the chrome has not given get default handling.
LRESULT CALLBACK default_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

WNDPROC or_default(WNDPROC p) { return p ? p : default_proc; }

void register_class(WNDCLASSEXW &c, const wchar_t *name, UINT style, WNDPROC proc, int extra,
                    HBRUSH background, HICON icon) {
  c = WNDCLASSEXW{};
  c.cbSize = sizeof c;
  c.style = style;
  c.lpfnWndProc = proc;
  c.cbWndExtra = extra;
  c.hInstance = hinstMain;
  c.hIcon = icon;
  c.hIconSm = icon;
  c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  c.hbrBackground = background;
  c.lpszClassName = name;
  RegisterClassExW(&c);
}

HWND child(const wchar_t *cls, const wchar_t *text, DWORD style, int w, int h) {
  return CreateWindowExW(0, cls, text, WS_CHILD | style, 0, 0, w, h, hwndMain, nullptr, hinstMain, nullptr);
}

void create_chrome(int w, int h) {
  const UINT redraw = CS_HREDRAW | CS_VREDRAW;
  HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  lstToolBarItems = list_new(16);
  hwndToolBar =
      child(class_names.ToolbarWindow32, nullptr, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER, 0, 0);

  lstTabPages = list_new(16);
  NONCLIENTMETRICSW m = nonclient_metrics();
  if (m.iMenuHeight > 0) TabHeight = m.iMenuHeight;
  hwndTab = child(class_names.SysTabControl32, nullptr, WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, TabHeight);

  register_class(tabclassbutton, class_names.tabClassButton, redraw, or_default(chrome_hooks.tab_button_proc),
                 0, face, nullptr);
  hwndTabCloseBtn = child(class_names.tabClassButton, nullptr, WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0);

  register_class(childclass, class_names.ChildClass, redraw, MainWndProc, 0, nullptr, nullptr);
  hwndChild = CreateWindowExW(0, class_names.ChildClass, class_names.ChildClass,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CW_USEDEFAULT, CW_USEDEFAULT, w, h,
                              hwndMain, nullptr, hinstMain, nullptr);
  if (hwndChild) {
    ShowScrollBar(hwndChild, SB_BOTH, TRUE);
    ShowScrollBar(hwndChild, SB_BOTH, FALSE);
  }

  lstStatusBar = list_new(16);
  hwndStatus = child(class_names.msctls_statusbar32, nullptr, SBARS_SIZEGRIP, 0, 0);

  register_class(wndClassDialog, class_names.DialogWindowClass, redraw, or_default(chrome_hooks.dialog_proc),
                 30, face, hIconMain);
}

// Without chrome the drawing area fills the main window's client area.
void fill_client_area() {
  if (!hwndMain || !hwndChild) return;
  RECT rc{};
  GetClientRect(hwndMain, &rc);
  MoveWindow(hwndChild, 0, 0, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void default_font_size(const plat_services &t) {
  if (t.fontsize > 9) {
    __def_font_sze = t.fontsize;
  } else if (hwndChild && dlls.dllGetTextMetrics) {
    HDC dc = GetDC(hwndChild);
    TEXTMETRICA tm{};
    if (dc && dlls.dllGetTextMetrics(dc, &tm)) __def_font_sze = tm.tmAscent;
    if (dc) ReleaseDC(hwndChild, dc);
  }
}

void shutdown(plat_services &t) {
  t.args = free_arguments(t.args);
  __kill_timers();
  platform_app_destroy(&t);
  if (lstTabPages) {
    for (uint64_t i = 0; i < lstTabPages->nused; ++i) std::free(lstTabPages->cells[i]);
  }
  lstTabPages = list_destroy(lstTabPages);
  lstToolBarItems = list_destroy(lstToolBarItems);
  lstStatusBar = list_destroy(lstStatusBar);
  if (chrome_hooks.shutdown) chrome_hooks.shutdown();
  // The windows are left to the end of the process: nothing dispatches
  // their messages any more, and destroying a shown window waits on the
  // window system (seconds under Wine without a window manager).
  hwndMain = hwndChild = nullptr;
  hwndToolBar = hwndTab = hwndTabCloseBtn = hwndStatus = nullptr;
  if (hDialogFont) DeleteObject(hDialogFont);
  hDialogFont = nullptr;
  release_libraries();
}

}  // namespace

void layout_children() {
  if (chrome_hooks.layout)
    chrome_hooks.layout();
  else
    fill_client_area();
}

void fill_slots(plat_services &t) {
  wndproc_fill_slots(t);
  draw_fill_slots(t);
  text_fill_slots(t);
  caret_fill_slots(t);
  timers_fill_slots(t);
  // ---- chrome slots -------------------------------------------------
  // The chrome, dialog and message-box slots (tool bar, scroll bars, tabs,
  // status bar, message boxes, dialogs) and chrome_hooks are filled here by
  // one call, win32chrome::fill_slots(t) (win32_chrome.h). Slots 41
  // (tabwnd_lock) and 71 to 74 (clipboard) stay null on Win32.
  // ---------------------------------------------------------------------
  win32chrome::fill_slots(t);
}

int run(HINSTANCE instance, const char *cmdline) {
  convert_class_names();
  SetProcessDPIAware();
  // Libraries loaded later by name come from the system folder only.
  SetDllDirectoryW(L"");
  hinstMain = instance;
  swWinExit = 0;
  __exit_code = 0;
  // A quit request left from an earlier run in this thread is not ours.
  MSG stale;
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  auto *t = static_cast<plat_services *>(std::calloc(1, sizeof(plat_services)));
  if (!t) return 1;
  fwplat = t;
  platform_app_init(t);
  t->args = split_command_line(cmdline, list_new(16));
  fill_slots(*t);

  if (int code = bind_blitra(*t)) return code;
  if (int code = bind_system_libraries()) return code;

  int w = 0, h = 0;
  initial_size(*t, &w, &h);
  hIconMain = LoadIconW(hinstMain, MAKEINTRESOURCEW(200));
  register_class(wndclass, class_names.WinApp, CS_HREDRAW | CS_VREDRAW, MainWndProc, 0, nullptr, hIconMain);
  hwndMain = CreateWindowExW(0, class_names.WinApp, nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, w, h, nullptr, nullptr, hinstMain, nullptr);
  if (!hwndMain) {
    startup_error("Failed to create the main window");
    return 2;
  }
  create_chrome(w, h);
  // The drawing area takes its place now, so that ongui_begin measures it.
  layout_children();

  NONCLIENTMETRICSW m = nonclient_metrics();
  DialogSepHor = DialogSepVer = 8;
  hDialogFont = CreateFontIndirectW(&m.lfCaptionFont);

  cursors[CURSOR_SLOT_ARROW] = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  cursors[CURSOR_SLOT_TEXT] = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
  cursors[CURSOR_SLOT_WAIT] = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));

  default_font_size(*t);
  // A font size the program asked for outlives the first font selection.
  font_use_at(0, t->fontsize > 9 ? t->fontsize : 0);

  t->colormax = col_maxval;
  colors.colormax = col_maxval;
  ongui_begin(t);

  ShowWindow(hwndMain, SW_SHOWNORMAL);
  UpdateWindow(hwndMain);
  layout_children();

  MSG msg;
  while (!swWinExit) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  shutdown(*t);
  fwplat = nullptr;
  std::free(t);
  return __exit_code;
}

}  // namespace win32plat
