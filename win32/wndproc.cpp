// The window procedure of the main window and the drawing area: paint
// passes, focus and caret, pointer, keys and characters, scroll bars, the
// close request, and the two slots on the message queue (doevents, exit).
#include "win32_core.h"

#include <windowsx.h>

namespace win32plat {

int __got_focus = 0;

namespace {

// Client position of a mouse message, signed: left of or above the window
// it is negative.
POINT message_point(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Every position the application gets is in drawing-area coordinates: a
// client position of the main window, or a screen position, is moved there.
POINT to_drawing_area(HWND from, POINT p, bool screen) {
  if (!hwndChild || (from == hwndChild && !screen)) return p;
  if (!screen && from) ClientToScreen(from, &p);
  ScreenToClient(hwndChild, &p);
  return p;
}

void mouse(HWND hwnd, LPARAM lParam, bool screen, int event) {
  if (!fwplat) return;
  POINT p = to_drawing_area(hwnd, message_point(lParam), screen);
  onmouse(fwplat, p.x, p.y, event);
}

void on_set_focus() {
  if (__got_focus) return;
  __got_focus = 1;
  if (!hwndChild) return;
  __create_caret(__sw_showCaret);
  InvalidateRect(hwndChild, nullptr, FALSE);
}

void on_kill_focus() {
  if (!__got_focus) return;
  __got_focus = 0;
  if (!hwndChild) return;
  __create_caret(0);
  InvalidateRect(hwndChild, nullptr, FALSE);
}

LRESULT on_paint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) {
    int rect[4] = {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    __begin_draw();
    if (fwplat) onredraw(fwplat, rect);
    __end_draw();
  }
  EndPaint(hwnd, &ps);
  return 0;
}

// Scroll-bar requests: line and page steps become keys; thumb tracking
// reports the position in percent of the range.
void on_scroll(HWND hwnd, int bar, WPARAM wParam) {
  bool vert = bar == SB_VERT;
  int key = 0;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      key = vert ? KEY_UP : KEY_LEFT;
      break;
    case SB_LINEDOWN:
      key = vert ? KEY_DOWN : KEY_RIGHT;
      break;
    case SB_PAGEUP:
      key = vert ? KEY_PAGE_UP : KEY_PAGE_LEFT;
      break;
    case SB_PAGEDOWN:
      key = vert ? KEY_PAGE_DOWN : KEY_PAGE_RIGHT;
      break;
    case SB_THUMBTRACK: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_RANGE | SIF_TRACKPOS;
      if (!GetScrollInfo(hwnd, bar, &si)) return;
      double span = si.nMax - si.nMin;
      if (span == 0) span = 1;
      double p = si.nTrackPos / span * 100.0;
      if (fwplat && !__is_drawing) onscrollbar(fwplat, vert ? SBAR_VERT : SBAR_HORZ, p);
      SetScrollPos(hwnd, bar, si.nTrackPos, TRUE);
      return;
    }
    default:
      return;
  }
  if (fwplat) onskey(fwplat, key, 1);
}

void on_notify(const NMHDR *nm) {
  if (!nm || nm->code != static_cast<UINT>(NM_CLICK)) return;
  if (hwndTab && nm->hwndFrom == hwndTab) {
    if (chrome_hooks.tab_click) {
      chrome_hooks.tab_click();
      return;
    }
    int index = TabCtrl_GetCurSel(hwndTab);
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (index < 0 || !SendMessageW(hwndTab, TCM_GETITEMW, WPARAM(index), LPARAM(&item))) return;
    if (!fwplat) return;
    fwplat->event = EV_CHROME;
    ontabactive(fwplat, reinterpret_cast<plat_tab>(static_cast<intptr_t>(index + 1)));
    if (hwndChild) RedrawWindow(hwndChild, nullptr, nullptr, RDW_INVALIDATE);
  }
}

}  // namespace

int translate_vkey(WPARAM vk) {
  switch (vk) {
    case VK_UP:
      return KEY_UP;
    case VK_DOWN:
      return KEY_DOWN;
    case VK_LEFT:
      return KEY_LEFT;
    case VK_RIGHT:
      return KEY_RIGHT;
    case VK_PRIOR:
      return KEY_PAGE_UP;
    case VK_NEXT:
      return KEY_PAGE_DOWN;
    case VK_HOME:
      return KEY_HOME;
    case VK_END:
      return KEY_END;
    case VK_INSERT:
      return KEY_INSERT;
    case VK_DELETE:
      return KEY_DELETE;
    case VK_BACK:
      return KEY_BACKSPACE;
    case VK_ESCAPE:
    case VK_CANCEL:
      return KEY_ESCAPE;
    case VK_TAB:
      return KEY_TAB;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
      return KEY_SHIFT;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
      return KEY_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return KEY_ALT;
    case VK_LWIN:
    case VK_RWIN:
      return KEY_SUPER;
    default:
      return 0;
  }
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      if (fwplat) fwplat->event = EV_RESIZE;
      if (hwnd == hwndMain && hwndMain) layout_children();
      break;
    case WM_SETFOCUS:
      on_set_focus();
      break;
    case WM_KILLFOCUS:
      on_kill_focus();
      break;
    case WM_PAINT:
      if (hwnd == hwndChild && hwndChild && !__is_drawing) return on_paint(hwnd);
      break;
    case WM_CLOSE:
      if (fwplat && ongui_exit(fwplat)) {
        swWinExit = 1;
        PostQuitMessage(0);
        return 1;
      }
      return 0;
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
      swUpdateColors = 1;
      break;
    case WM_NOTIFY:
      on_notify(reinterpret_cast<const NMHDR *>(lParam));
      break;
    case WM_COMMAND:
      // A tool bar button pressed and released over it. The tool bar's
      // NM_CLICK is no click of a button: it names the button under the
      // release, whichever was pressed, and on empty space, a separator or
      // a press released elsewhere carries whatever item data the control
      // left there.
      if (hwndToolBar && reinterpret_cast<HWND>(lParam) == hwndToolBar && chrome_hooks.toolbar_click)
        chrome_hooks.toolbar_click(LOWORD(wParam));
      break;
    case WM_MOUSEMOVE:
      mouse(hwnd, lParam, false, wParam == MK_LBUTTON ? MOUSE_LEFT_DOWN : MOUSE_MOVE);
      break;
    case WM_NCMOUSEMOVE:
      if (hwndTab && IsWindowVisible(hwndTab)) mouse(hwnd, lParam, true, MOUSE_MOVE);
      break;
    case WM_LBUTTONDOWN:
      // A drag keeps reporting beyond the window's edges, as on GTK.
      SetCapture(hwnd);
      mouse(hwnd, lParam, false, MOUSE_LEFT_DOWN);
      break;
    case WM_NCLBUTTONDOWN:
      mouse(hwnd, lParam, true, MOUSE_LEFT_DOWN);
      break;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      mouse(hwnd, lParam, false, MOUSE_LEFT_UP);
      break;
    case WM_NCLBUTTONUP:
      mouse(hwnd, lParam, true, MOUSE_LEFT_UP);
      break;
    case WM_MOUSEWHEEL:
      // Reported once: the default handling would hand it on to the parent.
      mouse(hwnd, lParam, true, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (int code = translate_vkey(wParam)) {
        if (fwplat) onskey(fwplat, code, msg == WM_KEYDOWN ? 1 : 0);
      }
      break;
    case WM_CHAR:
      if (fwplat) onkey(fwplat, static_cast<int>(wParam));
      break;
    case WM_VSCROLL:
      on_scroll(hwnd, SB_VERT, wParam);
      break;
    case WM_HSCROLL:
      on_scroll(hwnd, SB_HORZ, wParam);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void doevents() {
  MSG msg;
  while (!swWinExit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      swWinExit = 1;
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The exit flag stops what runs now at its next check (a print job after
// its page, a dialog's run) and keeps new dialogs and boxes from showing;
// the quit message ends the modal loops of the system's own dialogs.
void win_impl_exit(int code) {
  __exit_code = code;
  swWinExit = 1;
  PostQuitMessage(code);
}

}  // namespace win32plat
