// The text caret of the Win32 layer: the system caret on the drawing area,
// sized from the current font as on GTK (a block the width of the given
// character, else 2 pixels wide; the line height tall), existing only while
// it is wanted and the program has the focus.
#include "win32_core.h"

namespace win32plat {

int __sw_showCaret = 0;
int __caret_created = 0;
int __caret_mode = CARET_LINE;
int __caret_wdt = 0, __caret_hgt = 0, __caret_gap = 0;

namespace {

// Where the caret goes, kept for a caret made later (when the focus comes).
POINT caret_pos{0, 0};

// Size from the font: the extent of ch, or the font cell when ch is 0.
void size_from_font(int ch) {
  int w = 0, h = 0;
  if (ch > 0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF)) {
    // Above U+FFFF the character is a surrogate pair.
    wchar_t units[2];
    int n = 1;
    if (ch > 0xFFFF) {
      units[0] = static_cast<wchar_t>(0xD800 + ((ch - 0x10000) >> 10));
      units[1] = static_cast<wchar_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
      n = 2;
    } else {
      units[0] = static_cast<wchar_t>(ch);
    }
    if (blitra.dllBLITRA_lentextw) blitra.dllBLITRA_lentextw(units, n, &w, &h);
  }
  if (w <= 0) w = fontwdt();
  if (h <= 0) h = fonthgt();
  __caret_wdt = w > 0 ? w : 2;
  __caret_hgt = h > 0 ? h : 2;
  __caret_gap = 0;
}

}  // namespace

void __create_caret(int show) {
  if (!hwndChild) return;
  if (__caret_created) DestroyCaret();
  __caret_created = 0;
  if (show) {
    int w = __caret_mode == CARET_BLOCK ? __caret_wdt : 2;
    if (CreateCaret(hwndChild, nullptr, w, __caret_gap + __caret_hgt)) {
      __caret_created = 1;
      SetCaretPos(caret_pos.x, caret_pos.y);
      // A pass that is open shows it again at its end.
      if (!__is_drawing) ShowCaret(hwndChild);
    }
  }
}

void caret_set(int state, int shape, int x, int y, int ch) {
  __caret_mode = shape;
  if (state == CARET_HIDE) {
    if (hwndMain && hwndChild && __caret_created) {
      DestroyCaret();
      __caret_created = 0;
    }
    __sw_showCaret = 0;
    return;
  }
  if (!hwndMain) return;
  size_from_font(ch);
  caret_pos = POINT{x, y};
  __create_caret(__got_focus);
  __sw_showCaret = 1;
}

}  // namespace win32plat
