// A blitra.dll that draws nothing: the chrome tests exercise windows,
// controls and dialogs, not the picture, so they run beside a library whose
// exports only answer. Text is 8 pixels a unit wide; when the environment
// names a file in ORBELUNE_DRAWN_TEXTS, every text drawn is appended to it,
// one line each, for scripts that check what the program wrote.
#define BLITRA_BUILDING 1
#include <cstdio>
#include <cstdlib>

#include "blitra.h"

namespace {

void record(const wchar_t *text, int n) {
  const char *path = std::getenv("ORBELUNE_DRAWN_TEXTS");
  if (!path || !*path || !text || n <= 0) return;
  int len = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
  if (len <= 0) return;
  char *bytes = static_cast<char *>(std::malloc(size_t(len)));
  if (!bytes) return;
  WideCharToMultiByte(CP_UTF8, 0, text, n, bytes, len, nullptr, nullptr);
  if (FILE *f = std::fopen(path, "ab")) {
    std::fwrite(bytes, 1, size_t(len), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
  std::free(bytes);
}

}  // namespace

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
int blitra_outtextw(int, int, const wchar_t *text, int n) {
  record(text, n);
  return 0;
}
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
