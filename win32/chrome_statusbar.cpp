// The status bar: application-owned panes of equal width showing their
// text; a disabled pane shows none.
#include "chrome_parts.h"

namespace win32chrome {

namespace {

// Bounds the stack array of edges below; panes past this count stay in the list but are not shown.
constexpr int kMaxPanes = 256;

}  // namespace

void statusbar_refresh() {
  if (!hwndStatus || !lstStatusBar) return;
  int n = int(lstStatusBar->nused);
  if (n == 0) {
    SendMessageW(hwndStatus, SB_SIMPLE, TRUE, 0);
    return;
  }
  if (n > kMaxPanes) n = kMaxPanes;
  RECT rc{};
  GetClientRect(hwndStatus, &rc);
  // Whole pixels: 1000 wide with 3 panes gives edges 333, 666 and 999.
  int w = (rc.right - rc.left) / n;
  int edges[kMaxPanes];
  for (int i = 0; i < n; ++i) edges[i] = w * (i + 1);
  SendMessageW(hwndStatus, SB_SIMPLE, FALSE, 0);
  SendMessageW(hwndStatus, SB_SETPARTS, WPARAM(n), LPARAM(edges));
  for (int i = 0; i < n; ++i) {
    auto *pane = static_cast<plat_statusbar_item *>(lstStatusBar->cells[i]);
    std::wstring text;
    // An empty string is still sent for a null or disabled pane, which clears its earlier text.
    if (pane && pane->enabled && pane->text[0]) text = widen(pane->text);
    SendMessageW(hwndStatus, SB_SETTEXTW, WPARAM(i), LPARAM(text.c_str()));
  }
}

void statusbar_add(plat_statusbar_item *pane) {
  if (!pane || !hwndStatus || !lstStatusBar) return;
  // The list keeps the pointer itself, so the pane must outlive its place there.
  lstStatusBar = list_add(lstStatusBar, pane);
  // Layout comes first because the refresh divides the bar's current width.
  if (!(GetWindowLongW(hwndStatus, GWL_STYLE) & WS_VISIBLE)) resize_children();
  statusbar_refresh();
}

}  // namespace win32chrome
