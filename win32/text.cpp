// Text on the Win32 layer: the WC and UTF8 conversions, text modes, drawn
// and measured text (formatted by the project's bounded formatter, so %lc
// characters arrive as UTF-8 whatever the code page), and font selection
// from the stock fonts or the chosen one, handed to blitra.
#include <cstdarg>
#include <cstring>

#include "format.h"
#include "platform.h"
#include "win32_core.h"

namespace win32plat {

plat::TextStyle __sw;  // __sw_bold, __sw_italic, __sw_underlined, __sw_opaque
wchar_t __impl_wc[WC_UNITS] = {};
char __impl_uni[UNI_BYTES] = {};
LOGFONTA lfStock{};
LOGFONTA lfSelected{};
int __impl_winSwFontSelected = 0;
int __def_font_sze = 12;

// Converts into out, which must hold WC_UNITS units, or into the shared __impl_wc, whose contents
// last until the next call with a null out. The length -1 makes the conversion include the
// terminator, so at most 4095 units of text fit.
wchar_t *WC(const char *s, wchar_t *out) {
  wchar_t *buf = out ? out : __impl_wc;
  buf[0] = L'\0';
  if (!s || !*s) return buf;
  UINT cp = plat_utf8_valid(s) ? CP_UTF8 : CP_THREAD_ACP;
  int n = MultiByteToWideChar(cp, 0, s, -1, buf, WC_UNITS);
  if (n <= 0) buf[0] = L'\0';  // does not fit or does not convert: empty
  return buf;
}

char *UTF8(const wchar_t *s, char *out) {
  char *buf = out ? out : __impl_uni;
  buf[0] = '\0';
  if (!s || !*s) return buf;
  int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, buf, UNI_BYTES, nullptr, nullptr);
  if (n <= 0) buf[0] = '\0';
  return buf;
}

// Measures first, then converts into a string of that size. The count includes the terminator, so
// "abc" gives n = 4 and the string is resized to 3.
std::wstring widen(const char *s, size_t max_units) {
  if (!s || !*s || max_units < 2) return std::wstring();
  UINT cp = plat_utf8_valid(s) ? CP_UTF8 : CP_ACP;
  int n = MultiByteToWideChar(cp, 0, s, -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(cp, 0, s, -1, w.data(), n);
  w.resize(size_t(n - 1));
  if (w.size() >= max_units) {
    // One unit is kept back for a terminator. With max_units 4 and the text a, b, D83D, DE00, cut
    // starts at 3, finds the high surrogate at index 2 and drops to 2.
    size_t cut = max_units - 1;
    // A high surrogate whose partner falls beyond the cut goes too.
    if (cut > 0 && w[cut - 1] >= 0xD800 && w[cut - 1] <= 0xDBFF) --cut;
    w.resize(cut);
  }
  return w;
}

// With an explicit length the API adds no terminator, so len is exactly the size of the result.
// The caller must guarantee n readable units unless n is left at its default.
std::string narrow(const wchar_t *s, size_t n) {
  if (!s) return std::string();
  if (n == size_t(-1)) n = wcslen(s);
  if (n == 0) return std::string();
  int len = WideCharToMultiByte(CP_UTF8, 0, s, int(n), nullptr, 0, nullptr, nullptr);
  if (len <= 0) return std::string();
  std::string out(size_t(len), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, int(n), out.data(), len, nullptr, nullptr);
  return out;
}

namespace {

// Empty text returns before the pen and brush are touched. Otherwise both are pushed first, so
// that the text is drawn with the current colours.
int cout(int x, int y, const char *text) {
  const wchar_t *w = WC(text, nullptr);
  int n = static_cast<int>(wcslen(w));
  if (n == 0) return 0;
  push_pen();
  push_brush();
  return blitra.dllBLITRA_outtextw ? blitra.dllBLITRA_outtextw(x, y, w, n) : 0;
}

void textoutva(int x, int y, const char *fmt, va_list ap) {
  if (!fmt) return;
  char buf[PLAT_TEXT_BUFFER];
  // The formatted text is at most 4095 bytes, and a UTF-8 byte yields no more than one UTF-16
  // unit, so the conversion in cout cannot overflow its buffer.
  plat_vformat(buf, sizeof buf, fmt, ap);
  cout(x, y, buf);
}

// Zeroes the sizes first, so empty text or an unbound export measures as 0 by 0. Returns the
// length in UTF-16 units, not pixels.
int cpixels(int *w, int *h, const char *text) {
  if (w) *w = 0;
  if (h) *h = 0;
  const wchar_t *wide = WC(text, nullptr);
  int n = static_cast<int>(wcslen(wide));
  if (n > 0 && blitra.dllBLITRA_lentextw) blitra.dllBLITRA_lentextw(wide, n, w, h);
  return n;
}

int lenpixelsva(int *w, int *h, const char *fmt, va_list ap) {
  // A null format returns before cpixels runs, so *w and *h keep their previous values.
  if (!fmt) return 0;
  char buf[PLAT_TEXT_BUFFER];
  plat_vformat(buf, sizeof buf, fmt, ap);
  cpixels(w, h, buf);
  return 0;
}

// Size of a stock or chosen font for blitra: a negative LOGFONT height is
// a character height in device units, turned into points at the screen's
// resolution, halved as the library expects.
int font_size(const LOGFONTA &lf) {
  if (lf.lfHeight >= 0) return lf.lfHeight;
  int dpi = 96;
  if (HDC dc = GetDC(hwndMain)) {
    dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(hwndMain, dc);
  }
  return -(MulDiv(lf.lfHeight, dpi, 72) / 2);
}

// Loads lfStock for the given id. FONT_USER counts once a font has been chosen; until then it
// falls through to the system font, as other ids besides FONT_FIXED do.
void fill_stock(int id) {
  lfStock = LOGFONTA{};
  if (id == FONT_USER && __impl_winSwFontSelected) {
    lfStock = lfSelected;
    return;
  }
  HGDIOBJ stock = GetStockObject(id == FONT_FIXED ? SYSTEM_FIXED_FONT : SYSTEM_FONT);
  if (stock) GetObjectA(stock, sizeof lfStock, &lfStock);
}

}  // namespace

// The underline is kept but not drawn: blitra's text has none.
void textmode(int code) {
  __sw.apply(code);
  if (blitra.dllBLITRA_set_text) blitra.dllBLITRA_set_text(__sw.bold, __sw.italic, __sw.opaque);
}

void textout(int x, int y, const char *fmt, ...) {
  if (!fmt) return;
  va_list ap;
  va_start(ap, fmt);
  textoutva(x, y, fmt, ap);
  va_end(ap);
}

void font_use_slot(int id) { font_use(id); }

int font_face(const char *face, int size) {
  if (!blitra.dllBLITRA_usefont) return 0;
  if (face && blitra.dllBLITRA_usefont(face, size, __sw.bold, __sw.italic) >= 0) return 1;
  fill_stock(FONT_SANS);
  __def_font_sze = font_size(lfStock);
  blitra.dllBLITRA_usefont(lfStock.lfFaceName, __def_font_sze, __sw.bold, __sw.italic);
  return 0;
}

int lenpixels(int *w, int *h, const char *fmt, ...) {
  if (!fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  lenpixelsva(w, h, fmt, ap);
  va_end(ap);
  return 0;
}

int fontwdt() { return blitra.dllBLITRA_fontw ? blitra.dllBLITRA_fontw() : 0; }
int fonthgt() { return blitra.dllBLITRA_fonth ? blitra.dllBLITRA_fonth() : 0; }

// Describes a font without selecting it in blitra. The returned pointers refer to the shared
// lfStock, so the next call that goes through fill_stock changes what they show.
void __get_stock_font_info(int id, const char **face, int *size, LOGFONTA **font) {
  fill_stock(id);
  int sz = font_size(lfStock);
  if (face) *face = lfStock.lfFaceName;
  if (size) *size = sz;
  if (font) *font = &lfStock;
}

int font_use(int id) { return font_use_at(id, 0); }

int font_use_at(int id, int size) {
  fill_stock(id);
  __def_font_sze = size > 0 ? size : font_size(lfStock);
  if (!blitra.dllBLITRA_usefont) return -1;
  return blitra.dllBLITRA_usefont(lfStock.lfFaceName, __def_font_sze, __sw.bold, __sw.italic);
}

}  // namespace win32plat
