// A blitra.dll that draws nothing: the chrome tests exercise windows,
// controls and dialogs, not the picture, so they run beside a library whose
// exports only answer.
#define BLITRA_BUILDING 1
#include "blitra.h"

extern "C" {
int blitra_init(blitra_iface *, int) { return 0; }
void blitra_exit(void) {}
int blitra_render_start(int, int, HWND) { return 0; }
int blitra_render_end(void) { return 0; }
void blitra_color_pen(float, float, float, float, float) {}
void blitra_color_brush(float, float, float, float, float) {}
int blitra_usefont(const char *, int, int, int) { return 1; }
void blitra_set_text(int, int, int) {}
int blitra_fontw(void) { return 8; }
int blitra_fonth(void) { return 16; }
void blitra_lentextw(const wchar_t *, int n, int *w, int *h) {
  if (w) *w = 8 * (n > 0 ? n : 0);
  if (h) *h = 16;
}
int blitra_outtextw(int, int, const wchar_t *, int) { return 0; }
void blitra_cls(void) {}
void blitra_line(int, int, int, int) {}
void blitra_dashline(int, int, int, int) {}
void blitra_rectangle(int, int, int, int, int) {}
void blitra_circle(int, int, int, int) {}
void blitra_polygon(int, int, const double *, const double *) {}
void blitra_linepath(int, const double *, const double *) {}
blitra_copy *blitra_copy_area(int, int, int, int) { return nullptr; }
void blitra_put_copy(const blitra_copy *, int, int, int, int, int, int) {}
void blitra_delete_copy(blitra_copy *) {}
void blitra_set_batching(int) {}
}
