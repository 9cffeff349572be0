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

// Every slot of the table, in its order; the slot functions live in the
// concern files (win32_slots.h), the chrome's in namespace win32chrome.
void fill_slots(plat_services &t) {
  t.set_title = set_title;
  t.set_icon = set_icon;
  t.clrscr = clrscr;
  t.redraw = __win_redraw;
  t.set_intensity = set_intensity;
  t.set_fcolorn = set_fcolorn;
  t.set_bcolorn = set_bcolorn;
  t.set_alpha = set_alpha;
  t.set_sys_color = set_sys_color;
  t.swap_colors = __imp_swap_colors;
  t.caret_set = caret_set;
  t.rectangle = winrectangle;
  t.circle = wincircle;
  t.polygon = winpolygon;
  t.linepath = winlinepath;
  t.putpixel = putpixel;
  t.line = line;
  t.dashline = dashline;
  t.textmode = textmode;
  t.textout = textout;
  t.lenpixels = lenpixels;
  t.maxx = maxx;
  t.maxy = maxy;
  t.resolutionx = resolutionx;
  t.resolutiony = resolutiony;
  t.font_use = font_use_slot;
  t.font_face = font_face;
  t.fontwdt = fontwdt;
  t.fonthgt = fonthgt;
  t.screencopy = screencopy;
  t.screenput = screenput;
  t.screendelete = screendelete;
  t.set_mouse_cursor = set_mouse_cursor;
  t.get_mouse_cursor = get_mouse_cursor;
  t.toolbar_add = win32chrome::toolbar_add;
  t.toolbar_refresh = win32chrome::toolbar_refresh;
  t.sbar_show = win32chrome::sbar_show;
  t.sbar_set = win32chrome::sbar_set;
  t.tabwnd_create = win32chrome::tabwnd_create;
  t.tabwnd_set_title = win32chrome::tabwnd_set_title;
  t.tabwnd_lock = nullptr;  // the tab strip has no lock on this layer
  t.statusbar_add = win32chrome::statusbar_add;
  t.statusbar_refresh = win32chrome::statusbar_refresh;
  t.error_msgbox = win32chrome::error_msgbox;
  t.yesno_msgbox = win32chrome::yesno_msgbox;
  t.msgbox = win32chrome::msgbox;
  t.dlg_add_item = win32chrome::dlg_add_item;
  t.dlg_destroy = win32chrome::dlg_destroy;
  t.dlg_domodal = win32chrome::dlg_domodal;
  t.dlg_runtime_draw_dialog = win32chrome::dlg_runtime_draw_dialog;
  t.dlg_set_focus = win32chrome::dlg_set_focus;
  t.dlg_set_response = win32chrome::dlg_set_response;
  t.dlg_item_type = win32chrome::dlg_item_type;
  t.dlg_item_show = win32chrome::dlg_item_show;
  t.dlg_item_shown = win32chrome::dlg_item_shown;
  t.dlg_item_enable = win32chrome::dlg_item_enable;
  t.dlg_item_enabled = win32chrome::dlg_item_enabled;
  t.dlg_item_set_value = win32chrome::dlg_item_set_value;
  t.dlg_item_get_value = win32chrome::dlg_item_get_value;
  t.dlg_item_reset = win32chrome::dlg_item_reset;
  t.dlg_item_get_id = win32chrome::dlg_item_get_id;
  t.dlg_item_get_value_size = win32chrome::dlg_item_get_value_size;
  t.dlg_item_find = win32chrome::dlg_item_find;
  t.dlg_item_next = win32chrome::dlg_item_next;
  t.dlg_get_userdata = win32chrome::dlg_get_userdata;
  t.dlg_set_userdata = win32chrome::dlg_set_userdata;
  // args: the command line, set by run after platform_app_init.
  t.doevents = doevents;
  t.exit = win_impl_exit;
  t.total_memory = total_memory;
  t.clipboard_set_text = nullptr;   // no clipboard slots on this layer
  t.clipboard_text_size = nullptr;  // no clipboard slots on this layer
  t.clipboard_get_text = nullptr;   // no clipboard slots on this layer
  t.clipboard_free_text = nullptr;  // no clipboard slots on this layer
  t.time = __impl_time;
  t.time_delta = __impl_time_delta;
  t.timed_call = timed_call;
  t.get_user = get_user;
  t.get_home = get_home;
  t.get_path_seperator = get_path_seperator;
  t.makedir = makedir;
  t.ls_exists = ls_exists;
  win32chrome::install_hooks();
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
