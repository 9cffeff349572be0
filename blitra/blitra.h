/* blitra.dll: draws the Windows program's drawing area with Direct2D and
 * DirectWrite.
 *
 * The program loads the library at start and looks its exports up by name
 * (win32/): these declarations serve the library, its tests and, through
 * decltype, the types of the program's bound pointers. Integers are 32-bit,
 * floats single precision, text UTF-16 with an explicit length. Every export
 * has C linkage and accepts being called outside a frame (it then draws
 * nothing). */
#ifndef ORBELUNE_BLITRA_H
#define ORBELUNE_BLITRA_H

#include <wchar.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef BLITRA_BUILDING
#define BLITRA_API __declspec(dllexport)
#else
#define BLITRA_API __declspec(dllimport)
#endif

/* The record handed to blitra_init: the program's 8-bit to UTF-16
 * conversion first (it converts into its own buffer when out is null); the
 * other two members are null. */
typedef wchar_t *(*blitra_wc_fn)(const char *s, wchar_t *out);
typedef struct blitra_iface {
  blitra_wc_fn wc;
  void *reserved1;
  void *reserved2;
} blitra_iface;

/* Once at start; a negative status means Direct2D cannot be used. */
BLITRA_API int blitra_init(blitra_iface *r, int double_buffer);
/* Once at shutdown. */
BLITRA_API void blitra_exit(void);

/* A frame: everything drawn between these two calls reaches `window`.
 * render_start is negative (and opens no frame) before blitra_init, for a
 * missing window or a size without pixels; both are 0 when all went well. */
BLITRA_API int blitra_render_start(int width, int height, HWND window);
BLITRA_API int blitra_render_end(void);

/* Channels 0..max, already scaled by brightness. The pen serves lines,
 * outlines, polygons and text; the brush serves cls, filled shapes and the
 * box behind opaque text. */
BLITRA_API void blitra_color_pen(float max, float r, float g, float b, float alpha);
BLITRA_API void blitra_color_brush(float max, float r, float g, float b, float alpha);

/* Fonts and text. Sizes are points. blitra_usefont returns 0 when the face
 * was found, 1 when DirectWrite lacks it and another family (DejaVu Sans)
 * stands in, so that text always shows, and a negative status when no font
 * can be used at all. blitra_outtextw returns the number of units drawn. */
BLITRA_API int blitra_usefont(const char *face, int size, int bold, int italic);
BLITRA_API void blitra_set_text(int bold, int italic, int opaque);
BLITRA_API int blitra_fontw(void);
BLITRA_API int blitra_fonth(void);
BLITRA_API void blitra_lentextw(const wchar_t *text, int n, int *w, int *h);
BLITRA_API int blitra_outtextw(int x, int y, const wchar_t *text, int n);

/* Shapes. */
BLITRA_API void blitra_cls(void);
BLITRA_API void blitra_line(int x1, int y1, int x2, int y2);
BLITRA_API void blitra_dashline(int x1, int y1, int x2, int y2);
BLITRA_API void blitra_rectangle(int filled, int x, int y, int w, int h);
BLITRA_API void blitra_circle(int filled, int cx, int cy, int r);
BLITRA_API void blitra_polygon(int filled, int n, const double *xs, const double *ys);
BLITRA_API void blitra_linepath(int n, const double *xs, const double *ys);

/* Beyond the nineteen: screen copies of what the open frame has drawn, and
 * a switch for the line batching (on by default; off draws every line call
 * on its own, which the tests compare against). */
typedef struct blitra_copy blitra_copy;
BLITRA_API blitra_copy *blitra_copy_area(int x, int y, int w, int h);
BLITRA_API void blitra_put_copy(const blitra_copy *copy, int x, int y, int sx, int sy, int w, int h);
BLITRA_API void blitra_delete_copy(blitra_copy *copy);
BLITRA_API void blitra_set_batching(int on);

/* Also beyond the nineteen: the cache of texts drawn from bitmaps (on when
 * the library starts, unless the environment's BLITRA_TEXT_CACHE is 0; off
 * draws every text straight and empties the cache), and how
 * many texts it holds in how many bytes of bitmaps (either pointer may be
 * null). A text is cached once drawn in two consecutive frames of a window
 * with the same characters, font, attributes, colours and position within
 * a pixel. */
BLITRA_API void blitra_set_text_cache(int on);
BLITRA_API void blitra_text_cache_size(int *entries, int *bytes);

/* Also beyond the nineteen: a frame drawn onto a device context that the
 * caller owns and keeps (a printer's page), `width` x `height` device pixels,
 * with `scale` device pixels per drawing unit. Ended by blitra_render_end. */
BLITRA_API int blitra_render_start_dc(int width, int height, HDC dc, float scale);

#ifdef __cplusplus
}
#endif

#endif
