// The tab strip: tabs with their titles, the close button beside the strip
// and its close protocol. A tab handle stays the tab's own for its life, as
// on the GTK layer: a number given at creation and kept with the tab, never
// reused, so closing a tab does not shift the others' handles.
#include <cstdlib>
#include <cstring>

#include "chrome_parts.h"

namespace win32chrome {

namespace {

intptr_t next_tab = 1;  // the handle of the next tab made
int mouseTabBtnIn = 0, mouseTabBtnB = 0, swTrackTabCloseBtn = 0;

plat_tab handle_of(intptr_t id) { return reinterpret_cast<plat_tab>(id); }

int tab_count() { return hwndTab ? int(SendMessageW(hwndTab, TCM_GETITEMCOUNT, 0, 0)) : 0; }

// The tab's handle at a position, 0 when there is none.
intptr_t id_at(int position) {
  if (!hwndTab || position < 0) return 0;
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  if (!SendMessageW(hwndTab, TCM_GETITEMW, WPARAM(position), LPARAM(&item))) return 0;
  return intptr_t(item.lParam);
}

// The position of the tab with that handle, -1 when no tab has it. The
// handle comes from the application and is only compared.
int position_of(plat_tab tab) {
  intptr_t id = reinterpret_cast<intptr_t>(tab);
  if (id <= 0) return -1;
  for (int i = 0, n = tab_count(); i < n; ++i)
    if (id_at(i) == id) return i;
  return -1;
}

char *copy_of(const char *s) {
  size_t n = std::strlen(s);
  auto *c = static_cast<char *>(std::malloc(n + 1));
  if (c) std::memcpy(c, s, n + 1);
  return c;
}

void report_current() {
  if (!fwplat || swWinExit) return;
  intptr_t id = id_at(hwndTab ? int(SendMessageW(hwndTab, TCM_GETCURSEL, 0, 0)) : -1);
  if (id) ontabactive(fwplat, handle_of(id));
}

// Close protocol: the application decides; the current tab goes only on a
// non-zero answer, and the tab that takes its place is reported. Without
// tabs the strip hides.
void close_current_tab() {
  if (!hwndTab || !fwplat || swWinExit) return;
  int c = int(SendMessageW(hwndTab, TCM_GETCURSEL, 0, 0));
  intptr_t id = id_at(c);
  if (!id) return;
  if (!ontabclose(fwplat, handle_of(id))) return;
  c = position_of(handle_of(id));  // the callback may have changed the strip
  if (c < 0 || !SendMessageW(hwndTab, TCM_DELETEITEM, WPARAM(c), 0)) return;
  if (lstTabPages && uint64_t(c) < lstTabPages->nused) {
    std::free(lstTabPages->cells[c]);
    list_del(lstTabPages, uint64_t(c));
  }
  int n = tab_count();
  if (n > 0) {
    SendMessageW(hwndTab, TCM_SETCURSEL, WPARAM(c < n ? c : n - 1), 0);
    report_current();
    if (hwndChild) InvalidateRect(hwndChild, nullptr, FALSE);
  } else {
    resize_children();
  }
}

void paint_close_button(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc && dlls.dllCreatePen && dlls.dllCreateSolidBrush && dlls.dllSelectObject && dlls.dllRectangle &&
      dlls.dllGetTextExtentPoint && dlls.dllTextOut) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    SIZE sz{};
    dlls.dllGetTextExtentPoint(dc, "x", 1, &sz);
    COLORREF text = GetSysColor(mouseTabBtnIn ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    COLORREF fill = GetSysColor(mouseTabBtnB    ? COLOR_BTNSHADOW
                                : mouseTabBtnIn ? COLOR_HIGHLIGHT
                                                : COLOR_BTNFACE);
    COLORREF frame = GetSysColor(mouseTabBtnIn ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    HPEN pen = dlls.dllCreatePen(PS_SOLID, 0, frame);
    HBRUSH brush = dlls.dllCreateSolidBrush(fill);
    HGDIOBJ old_pen = dlls.dllSelectObject(dc, pen);
    HGDIOBJ old_brush = dlls.dllSelectObject(dc, brush);
    dlls.dllRectangle(dc, rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    if (dlls.dllSetTextColor) dlls.dllSetTextColor(dc, text);
    if (dlls.dllSetBkMode) dlls.dllSetBkMode(dc, TRANSPARENT);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    dlls.dllTextOut(dc, (w - sz.cx) / 2, (h - sz.cy) / 2, "x", 1);
    dlls.dllSelectObject(dc, old_pen);
    dlls.dllSelectObject(dc, old_brush);
    if (dlls.dllDeleteObject) {
      dlls.dllDeleteObject(pen);
      dlls.dllDeleteObject(brush);
    }
  }
  EndPaint(hwnd, &ps);
}

void repaint(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT); }

}  // namespace

plat_tab tabwnd_create(const char *title) {
  if (!title || !*title || !hwndTab || !lstTabPages) return nullptr;
  char *copy = copy_of(title);
  if (!copy) return nullptr;
  std::wstring text = widen(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text.data();
  item.lParam = LPARAM(next_tab);
  int at = int(SendMessageW(hwndTab, TCM_INSERTITEMW, WPARAM(tab_count()), LPARAM(&item)));
  if (at < 0) {
    std::free(copy);
    return nullptr;
  }
  intptr_t id = next_tab++;
  // Tabs are appended, so each title copy stands at its tab's position.
  lstTabPages = list_add(lstTabPages, copy);
  if (!(GetWindowLongW(hwndTab, GWL_STYLE) & WS_VISIBLE)) resize_children();
  SendMessageW(hwndTab, TCM_SETCURSEL, WPARAM(at), 0);
  // The new tab is current: reported like every change of the current tab.
  if (fwplat && !swWinExit) ontabactive(fwplat, handle_of(id));
  if (hwndChild) InvalidateRect(hwndChild, nullptr, FALSE);
  return handle_of(id);
}

// The tab handle, or null when it names no tab.
void *tabwnd_set_title(plat_tab tab, const char *title) {
  int at = position_of(tab);
  if (at < 0) return nullptr;
  if (!title || !*title) return tab;
  char *copy = copy_of(title);
  if (!copy) return tab;
  std::wstring text = widen(title);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  if (!SendMessageW(hwndTab, TCM_SETITEMW, WPARAM(at), LPARAM(&item))) {
    std::free(copy);
    return tab;
  }
  if (lstTabPages && uint64_t(at) < lstTabPages->nused) {
    std::free(lstTabPages->cells[at]);
    lstTabPages->cells[at] = copy;
  } else {
    std::free(copy);
  }
  return tab;
}

LRESULT CALLBACK WinProcTabCloseBtn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      paint_close_button(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (!swTrackTabCloseBtn) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd;
        if (TrackMouseEvent(&tme)) swTrackTabCloseBtn = 1;
      }
      mouseTabBtnIn = 1;
      repaint(hwnd);
      break;
    case WM_LBUTTONDOWN:
      mouseTabBtnIn = mouseTabBtnB = 1;
      SetCapture(hwnd);
      repaint(hwnd);
      break;
    case WM_LBUTTONUP: {
      bool pressed = mouseTabBtnB != 0;
      if (GetCapture() == hwnd) ReleaseCapture();
      mouseTabBtnIn = 1;
      mouseTabBtnB = 0;
      repaint(hwnd);
      // Released over the button: the current tab is asked to close.
      RECT rc{};
      GetClientRect(hwnd, &rc);
      POINT p{short(LOWORD(lParam)), short(HIWORD(lParam))};
      if (pressed && PtInRect(&rc, p)) close_current_tab();
      break;
    }
    case WM_MOUSELEAVE:
      mouseTabBtnIn = mouseTabBtnB = 0;
      swTrackTabCloseBtn = 0;
      repaint(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void on_tab_selected() {
  if (!fwplat || !hwndTab || swWinExit) return;
  intptr_t id = id_at(int(SendMessageW(hwndTab, TCM_GETCURSEL, 0, 0)));
  if (!id) return;
  fwplat->event = EV_CHROME;
  ontabactive(fwplat, handle_of(id));
  if (fwplat && fwplat->redraw) fwplat->redraw(nullptr);
}

}  // namespace win32chrome
