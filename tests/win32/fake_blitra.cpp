// A stand-in for blitra.dll that draws nothing and records every call as a
// line of text, so the layer's tests can check what reaches the library.
// Built in variants: FAKE_OMIT_LINEPATH leaves one of the nineteen exports
// out, FAKE_INIT_STATUS sets what blitra_init returns.
#include <cstdio>
#include <cstring>
#include <string>

#include "blitra.h"
#include "fake_blitra.h"

#ifndef FAKE_INIT_STATUS
#define FAKE_INIT_STATUS 0
#endif

namespace {

// One line per recorded call, in call order, growing until fake_log_clear.
std::string log_text;
// Frames begun and not yet ended; blitra_copy_area gives a copy only while this is above zero.
int frames_open = 0;

void add(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// A call longer than 8191 bytes is cut by vsnprintf, but still gets its own newline.
void add(const char *fmt, ...) {
  char buf[8192];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  log_text += buf;
  log_text += '\n';
}

// The length is passed explicitly, so text needs no terminator; null text or a count of zero or
// less gives an empty string.
std::string utf8(const wchar_t *text, int n) {
  if (!text || n <= 0) return {};
  int len = WideCharToMultiByte(CP_UTF8, 0, text, n, nullptr, 0, nullptr, nullptr);
  std::string s(size_t(len > 0 ? len : 0), '\0');
  if (len > 0) WideCharToMultiByte(CP_UTF8, 0, text, n, s.data(), len, nullptr, nullptr);
  return s;
}

}  // namespace

extern "C" {

// The first number logged is 1 only when r is given, its wc is set and both reserved fields are
// zero. The call is logged whatever status is returned.
BLITRA_API int blitra_init(blitra_iface *r, int double_buffer) {
  add("init %d %d", r && r->wc && !r->reserved1 && !r->reserved2 ? 1 : 0, double_buffer);
  return FAKE_INIT_STATUS;
}
BLITRA_API void blitra_exit(void) { add("exit"); }
// The window is logged as 1 or 0, since a handle's value differs from run to run and could not be
// compared with fixed text.
BLITRA_API int blitra_render_start(int width, int height, HWND window) {
  ++frames_open;
  add("render_start %d %d %d", width, height, window ? 1 : 0);
  return 0;
}
BLITRA_API int blitra_render_end(void) {
  --frames_open;
  add("render_end");
  return 0;
}
BLITRA_API void blitra_color_pen(float max, float r, float g, float b, float alpha) {
  add("pen %g %g %g %g %g", max, r, g, b, alpha);
}
BLITRA_API void blitra_color_brush(float max, float r, float g, float b, float alpha) {
  add("brush %g %g %g %g %g", max, r, g, b, alpha);
}
// One face name, "No Such Face", fails with -1, which lets a test reach the caller's error path; a
// null face succeeds and is logged as "(null)".
BLITRA_API int blitra_usefont(const char *face, int size, int bold, int italic) {
  add("usefont %s %d %d %d", face ? face : "(null)", size, bold, italic);
  return face && std::strcmp(face, "No Such Face") == 0 ? -1 : 0;
}
BLITRA_API void blitra_set_text(int bold, int italic, int opaque) {
  add("set_text %d %d %d", bold, italic, opaque);
}
// The two font size queries leave no line in the record.
BLITRA_API int blitra_fontw(void) { return FAKE_CELL_W; }
BLITRA_API int blitra_fonth(void) { return FAKE_CELL_H; }
// Each UTF-16 unit counts as one cell: three units measure 21 by 15, and a surrogate pair is two
// cells wide.
BLITRA_API void blitra_lentextw(const wchar_t *text, int n, int *w, int *h) {
  add("lentextw %d %s", n, utf8(text, n).c_str());
  if (w) *w = FAKE_CELL_W * n;
  if (h) *h = FAKE_CELL_H;
}
BLITRA_API int blitra_outtextw(int x, int y, const wchar_t *text, int n) {
  add("outtextw %d %d %d %s", x, y, n, utf8(text, n).c_str());
  return n;
}
BLITRA_API void blitra_cls(void) { add("cls"); }
BLITRA_API void blitra_line(int x1, int y1, int x2, int y2) { add("line %d %d %d %d", x1, y1, x2, y2); }
BLITRA_API void blitra_dashline(int x1, int y1, int x2, int y2) {
  add("dashline %d %d %d %d", x1, y1, x2, y2);
}
BLITRA_API void blitra_rectangle(int filled, int x, int y, int w, int h) {
  add("rectangle %d %d %d %d %d", filled, x, y, w, h);
}
BLITRA_API void blitra_circle(int filled, int cx, int cy, int r) {
  add("circle %d %d %d %d", filled, cx, cy, r);
}
// Every point brings its own leading space, hence no space before %s in the format. std::to_string
// writes six decimals, so the point 1.5, 2 is logged as " 1.500000,2.000000".
BLITRA_API void blitra_polygon(int filled, int n, const double *xs, const double *ys) {
  std::string pts;
  for (int i = 0; i < n; ++i) pts += " " + std::to_string(xs[i]) + "," + std::to_string(ys[i]);
  add("polygon %d %d%s", filled, n, pts.c_str());
}
#ifndef FAKE_OMIT_LINEPATH
BLITRA_API void blitra_linepath(int n, const double *xs, const double *ys) {
  std::string pts;
  for (int i = 0; i < n; ++i) pts += " " + std::to_string(xs[i]) + "," + std::to_string(ys[i]);
  add("linepath %d%s", n, pts.c_str());
}
#endif

// Copies remember only their rectangle.
struct blitra_copy {
  int x, y, w, h;
};
// The call is logged even when no frame is open and null is returned. A copy that is returned
// belongs to the caller until blitra_delete_copy.
BLITRA_API blitra_copy *blitra_copy_area(int x, int y, int w, int h) {
  add("copy_area %d %d %d %d", x, y, w, h);
  return frames_open > 0 ? new blitra_copy{x, y, w, h} : nullptr;
}
// The first number is the width of the copy, or -1 for a null copy.
BLITRA_API void blitra_put_copy(const blitra_copy *copy, int x, int y, int sx, int sy, int w, int h) {
  add("put_copy %d %d %d %d %d %d %d", copy ? copy->w : -1, x, y, sx, sy, w, h);
}
BLITRA_API void blitra_delete_copy(blitra_copy *copy) {
  add("delete_copy");
  delete copy;
}
BLITRA_API void blitra_set_batching(int on) { add("set_batching %d", on); }

// The pointer is into the live record: another recorded call or a clear may invalidate it, so
// callers should copy the text at once.
__declspec(dllexport) const char *fake_log(void) { return log_text.c_str(); }
__declspec(dllexport) void fake_log_clear(void) { log_text.clear(); }

}  // extern "C"
