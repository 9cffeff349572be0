// The drawing area's two scroll bars: shown and hidden, and moved by the
// program without a report. The user's moves reach onscrollbar through the
// window procedure.
#include "chrome_parts.h"

namespace win32chrome {

namespace {

int bar_of(int kind) { return kind == SBAR_HORZ ? SB_HORZ : kind == SBAR_VERT ? SB_VERT : -1; }

}  // namespace

void sbar_show(int kind, int show) {
  int bar = bar_of(kind);
  if (bar < 0 || !hwndChild) return;
  EnableScrollBar(hwndChild, UINT(bar), ESB_ENABLE_BOTH);
  ShowScrollBar(hwndChild, bar, show ? TRUE : FALSE);
}

void sbar_set(int kind, double percent) {
  int bar = bar_of(kind);
  if (bar < 0 || !hwndChild) return;
  // Held in 0 .. 100; not a number counts as 0.
  if (!(percent >= 0)) percent = 0;
  if (percent > 100) percent = 100;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS;
  if (!GetScrollInfo(hwndChild, bar, &si)) return;
  si.fMask = SIF_POS;
  si.nPos = si.nMin + int(double(si.nMax - si.nMin) * percent * 0.01);
  SetScrollInfo(hwndChild, bar, &si, TRUE);
}

}  // namespace win32chrome
