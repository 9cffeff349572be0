// Drawing on the Win32 layer: the redraw pass around blitra's frames, the
// drawing slots forwarded to blitra, the colours pushed as pen and brush,
// the repaint request, screen copies of what the open frame has drawn, the
// window title and icon, mouse cursors, and the sizes of the drawing area
// and the screen.

#include "platform.h"
#include "win32_core.h"

namespace win32plat {

DrawContext mdc{};
int __is_drawing = 0;
int swUpdateColors = 1;
int i_mouse_cursor = CURSOR_ARROW;
plat::ColorModel colors = [] {
  plat::ColorModel m;
  m.colormax = col_maxval;
  return m;
}();

namespace {

void push(decltype(blitra.dllBLITRA_color_pen) fn, const plat::ColorRecord &c) {
  if (!fn) return;
  float k = static_cast<float>(colors.intensity);
  fn(static_cast<float>(colors.colormax), static_cast<float>(c.red) * k, static_cast<float>(c.green) * k,
     static_cast<float>(c.blue) * k, static_cast<float>(colors.alpha));
}

plat::ColorRecord from_colorref(COLORREF c) {
  return plat::ColorRecord{GetRValue(c), GetGValue(c), GetBValue(c), col_maxval};
}

}  // namespace

void set_fcolorn(double r, double g, double b) {
  colors.set_fcolorn(r, g, b);
  push_pen();
}

void set_bcolorn(double r, double g, double b) {
  colors.set_bcolorn(r, g, b);
  push_brush();
}

void set_sys_color(int fg, int bg) {
  colors.set_sys_color(fg, bg);
  push_pen();
  push_brush();
}

// These only change the stored state; lines see them at the next colour
// call or text output.
void __imp_swap_colors() { colors.swap_colors(); }
void set_intensity(double k) { colors.set_intensity(k); }
void set_alpha(double a) { colors.set_alpha(a); }

void clrscr() {
  if (blitra.dllBLITRA_cls) blitra.dllBLITRA_cls();
}

void line(int x1, int y1, int x2, int y2) {
  if (blitra.dllBLITRA_line) blitra.dllBLITRA_line(x1, y1, x2, y2);
}

void dashline(int x1, int y1, int x2, int y2) {
  if (blitra.dllBLITRA_dashline) blitra.dllBLITRA_dashline(x1, y1, x2, y2);
}

void winrectangle(int filled, int x, int y, int w, int h) {
  if (blitra.dllBLITRA_rectangle) blitra.dllBLITRA_rectangle(filled, x, y, w, h);
}

void wincircle(int filled, int cx, int cy, int r) {
  if (blitra.dllBLITRA_circle) blitra.dllBLITRA_circle(filled, cx, cy, r);
}

// Points go to blitra as they are: it keeps non-finite and far-off
// coordinates from Direct2D and clips what lies beyond the frame.
void winpolygon(int filled, int n, const double *xs, const double *ys) {
  if (blitra.dllBLITRA_polygon && n > 0 && xs && ys) blitra.dllBLITRA_polygon(filled, n, xs, ys);
}

void winlinepath(int n, const double *xs, const double *ys) {
  if (blitra.dllBLITRA_linepath && n >= 2 && xs && ys) blitra.dllBLITRA_linepath(n, xs, ys);
}

void putpixel(int x, int y) {
  if (blitra.dllBLITRA_rectangle) blitra.dllBLITRA_rectangle(0, x, y, 1, 1);
}

int __win_redraw(const int *rect) {
  if (!hwndChild) return 0;
  if (!rect) return RedrawWindow(hwndChild, nullptr, nullptr, RDW_INVALIDATE);
  RECT r{rect[0], rect[1], rect[2], rect[3]};
  return RedrawWindow(hwndChild, &r, nullptr, RDW_INVALIDATE);
}

// Screen copies live in blitra: they hold what the open frame has drawn.
void *screencopy(int x, int y, int w, int h) {
  if (!__is_drawing || !blitra.dllBLITRA_copy_area || w <= 0 || h <= 0) return nullptr;
  return blitra.dllBLITRA_copy_area(x, y, w, h);
}

void screenput(void *copy, int x, int y, int sx, int sy, int w, int h) {
  if (!copy || !__is_drawing || !blitra.dllBLITRA_put_copy || w <= 0 || h <= 0) return;
  blitra.dllBLITRA_put_copy(static_cast<const blitra_copy *>(copy), x, y, sx, sy, w, h);
}

int screendelete(void *copy) {
  if (copy && blitra.dllBLITRA_delete_copy) blitra.dllBLITRA_delete_copy(static_cast<blitra_copy *>(copy));
  return 0;
}

void push_pen() { push(blitra.dllBLITRA_color_pen, colors.fg); }
void push_brush() { push(blitra.dllBLITRA_color_brush, colors.bg); }

void read_system_colors() {
  struct Source {
    int id, index;
  };
  // In the order window background, text, selection, tooltip, button.
  const Source order[] = {
      {SYSCOLOR_WINDOW, COLOR_WINDOW},       {SYSCOLOR_WINDOW_TEXT, COLOR_WINDOWTEXT},
      {SYSCOLOR_HIGHLIGHT, COLOR_HIGHLIGHT}, {SYSCOLOR_HIGHLIGHT_TEXT, COLOR_HIGHLIGHTTEXT},
      {SYSCOLOR_INFO, COLOR_INFOBK},         {SYSCOLOR_INFO_TEXT, COLOR_INFOTEXT},
      {SYSCOLOR_BUTTON_FACE, COLOR_BTNFACE}, {SYSCOLOR_BUTTON_TEXT, COLOR_BTNTEXT}};
  for (const Source &s : order) colors.system[size_t(s.id)] = from_colorref(GetSysColor(s.index));
}

void __begin_draw() {
  if (!fwplat || fwplat->dc || __is_drawing) return;
  __is_drawing = 1;
  fwplat->dc = &mdc;
  // The frame is for the drawing area, a child window. Under Wine 8 on
  // Xvfb a Direct2D HwndRenderTarget on a child window never reaches the
  // screen (measured: all black, while the same target on the top-level
  // window draws); a DC render target bound to the child's device context
  // does. blitra chooses its target; this only names the window.
  RECT rc{};
  if (hwndChild) GetClientRect(hwndChild, &rc);
  if (blitra.dllBLITRA_render_start) dxResult = blitra.dllBLITRA_render_start(rc.right, rc.bottom, hwndChild);
  // The caret is hidden while the frame draws and shown again at the end.
  if (__sw_showCaret && __got_focus && __caret_created) HideCaret(hwndChild);
  if (swUpdateColors) {
    fwplat->colormax = col_maxval;
    read_system_colors();
    swUpdateColors = 0;
  }
}

void __end_draw() {
  if (!__is_drawing || !fwplat || !fwplat->dc) return;
  if (blitra.dllBLITRA_render_end) blitra.dllBLITRA_render_end();
  if (__sw_showCaret && __got_focus && __caret_created) ShowCaret(hwndChild);
  mdc = DrawContext{};
  __is_drawing = 0;
  fwplat->dc = nullptr;
  fwplat->event = 0;
  if (fwplat->toolbar_refresh) fwplat->toolbar_refresh();
  if (fwplat->statusbar_refresh) fwplat->statusbar_refresh();
}

void set_title(const char *title) {
  if (!hwndMain || !title) return;
  if (IsWindowUnicode(hwndMain)) {
    // A long title is cut, at a character boundary, not emptied.
    SetWindowTextW(hwndMain, widen(title).c_str());
  } else {
    SetWindowTextA(hwndMain, title);
  }
}

// The window's icon is the program's resource 200.
int set_icon(const char *) { return 0; }

void set_mouse_cursor(int type) {
  HCURSOR c = type == CURSOR_TEXT   ? cursors[CURSOR_SLOT_TEXT]
              : type == CURSOR_WAIT ? cursors[CURSOR_SLOT_WAIT]
                                    : cursors[CURSOR_SLOT_ARROW];
  i_mouse_cursor = type;
  SetCursor(c);
}

int get_mouse_cursor() { return i_mouse_cursor; }

// Before the drawing area exists there is nothing to measure: 0.
int maxx() {
  RECT rc{};
  if (!hwndChild || !GetClientRect(hwndChild, &rc)) return 0;
  return rc.right - rc.left;
}

int maxy() {
  RECT rc{};
  if (!hwndChild || !GetClientRect(hwndChild, &rc)) return 0;
  return rc.bottom - rc.top;
}

int resolutionx() {
  RECT rc{};
  GetClientRect(GetDesktopWindow(), &rc);
  return rc.right - rc.left;
}

int resolutiony() {
  RECT rc{};
  GetClientRect(GetDesktopWindow(), &rc);
  return rc.bottom - rc.top;
}

}  // namespace win32plat
