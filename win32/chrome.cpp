// Window chrome of the Win32 layer: the one call that fills the chrome,
// dialog and message-box slots and plugs the chrome into the core, the
// layout of the main window's children, and the text conversions the
// chrome files share. Each concern lives in its own chrome_*/dialog*/
// msgbox*/commdlg* file.
#include "win32_chrome.h"

#include "chrome_parts.h"
#include "platform.h"

namespace win32chrome {

namespace {

bool has_items(list *l) { return l && l->nused > 0; }

void show(HWND w, bool on) {
  if (w && (IsWindowVisible(w) != FALSE) != on) ShowWindow(w, on ? SW_SHOW : SW_HIDE);
}

void shutdown() {
  dialog_shutdown();
  toolbar_shutdown();
}

}  // namespace

void resize_children() {
  if (!hwndMain) return;
  RECT rc{};
  GetClientRect(hwndMain, &rc);
  const int L = rc.left, R = rc.right, B = rc.bottom;
  int y = 0;
  if (hwndToolBar) {
    if (has_items(lstToolBarItems)) {
      // The tool bar keeps its own height; TB_AUTOSIZE sets it from the buttons.
      SendMessageW(hwndToolBar, TB_AUTOSIZE, 0, 0);
      RECT tb{};
      GetWindowRect(hwndToolBar, &tb);
      int h = tb.bottom - tb.top;
      MoveWindow(hwndToolBar, L, 0, R - L, h, TRUE);
      show(hwndToolBar, true);
      y += h;
    } else {
      show(hwndToolBar, false);
    }
  }
  if (hwndTab) {
    if (has_items(lstTabPages)) {
      MoveWindow(hwndTab, L, y, R - L - TabHeight, TabHeight, TRUE);
      if (hwndTabCloseBtn) MoveWindow(hwndTabCloseBtn, R - TabHeight, y, TabHeight, TabHeight, TRUE);
      show(hwndTab, true);
      show(hwndTabCloseBtn, true);
      y += TabHeight;
    } else {
      show(hwndTab, false);
      show(hwndTabCloseBtn, false);
    }
  }
  int s = 0;
  if (hwndStatus) {
    if (has_items(lstStatusBar)) {
      // The status bar places itself at the bottom edge on WM_SIZE.
      SendMessageW(hwndStatus, WM_SIZE, 0, 0);
      RECT sr{};
      GetWindowRect(hwndStatus, &sr);
      s = sr.bottom - sr.top;
    } else {
      show(hwndStatus, false);
    }
  }
  if (hwndChild) {
    int h = B - y - s;
    MoveWindow(hwndChild, L, y, R - L, h > 0 ? h : 0, TRUE);
    show(hwndChild, true);
  }
  if (hwndStatus && has_items(lstStatusBar)) show(hwndStatus, true);
}

void install_hooks() {
  chrome_hooks.layout = resize_children;
  chrome_hooks.tab_button_proc = WinProcTabCloseBtn;
  chrome_hooks.dialog_proc = DialogWndProc;
  chrome_hooks.toolbar_click = on_toolbar_command;
  chrome_hooks.tab_click = on_tab_selected;
  chrome_hooks.shutdown = shutdown;
}

}  // namespace win32chrome
