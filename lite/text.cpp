// Text of the minimal layer: one Pango layout, made anew at every expose
// from the main window's context, carries the text, the font chosen with
// sys_fontmetric and the metrics; text is drawn into the back buffer.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "format.h"
#include "lite_state.h"

namespace liteplat {

PangoLayout *layout = nullptr;
PangoContext *ctxPango = nullptr;
int __sw_opaque = 0;

namespace {

// The largest font, in pixels: no glyph taller than X can address
// (X_COORD_LIMIT) could be shown whole. Far larger sizes cannot be made at
// all (FreeType stops at 65535 pixels per em), and their metrics in Pango
// units overflow an int.
constexpr int MAX_FONT_PIXELS = X_COORD_LIMIT;

struct Metrics {
  int char_width = 0, digit_width = 0, ascent = 0, descent = 0;
  bool ok = false;
};

// The font the layout's text is drawn in: the context's description with
// what the layout's own sets in place of it (a name without a size keeps
// the context's size, as Pango does when it draws).
PangoFontDescription *effective_font() {
  PangoContext *ctx = pango_layout_get_context(layout);
  const PangoFontDescription *base = ctx ? pango_context_get_font_description(ctx) : nullptr;
  PangoFontDescription *desc = base ? pango_font_description_copy(base) : pango_font_description_new();
  if (const PangoFontDescription *own = pango_layout_get_font_description(layout))
    pango_font_description_merge(desc, own, TRUE);
  return desc;
}

Metrics layout_metrics() {
  Metrics m;
  if (!layout) return m;
  PangoFontDescription *desc = effective_font();
  PangoFontMetrics *fm = pango_context_get_metrics(pango_layout_get_context(layout), desc, nullptr);
  pango_font_description_free(desc);
  if (!fm) return m;
  m.char_width = pango_font_metrics_get_approximate_char_width(fm);
  m.digit_width = pango_font_metrics_get_approximate_digit_width(fm);
  m.ascent = pango_font_metrics_get_ascent(fm);
  m.descent = pango_font_metrics_get_descent(fm);
  m.ok = true;
  pango_font_metrics_unref(fm);
  return m;
}

// Pixels per point at the context's resolution (96 dpi when it has none).
double pixels_per_point(PangoContext *ctx) {
  double dpi = ctx ? pango_cairo_context_get_resolution(ctx) : -1;
  return (dpi > 0 ? dpi : 96.0) / 72.0;
}

// Keeps a font within MAX_FONT_PIXELS, however its size was given.
void bound_font_size(PangoFontDescription *desc, PangoContext *ctx) {
  double size = pango_font_description_get_size(desc);
  if (size <= 0) return;
  double pixels = size / PANGO_SCALE;
  if (!pango_font_description_get_size_is_absolute(desc)) pixels *= pixels_per_point(ctx);
  if (pixels > MAX_FONT_PIXELS) pango_font_description_set_absolute_size(desc, MAX_FONT_PIXELS * PANGO_SCALE);
}

// Formats into the layout's text; false without a layout or a format.
bool set_layout_text(const char *format, va_list ap) {
  if (!layout || !format) return false;
  static char buf[SYS_TEXT_BUFFER];  // main-loop thread only
  plat_vformat(buf, sizeof buf, format, ap);
  std::string text = to_utf8(buf);
  pango_layout_set_text(layout, text.c_str(), int(text.size()));
  return true;
}

}  // namespace

int lenpixelsva(int *w, int *h, const char *format, va_list ap) {
  if (!set_layout_text(format, ap)) return 0;
  int pw = 0, ph = 0;
  pango_layout_get_pixel_size(layout, &pw, &ph);
  if (w) *w = pw;
  if (h) *h = ph;
  return 1;
}

int lenpixels(int *w, int *h, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = lenpixelsva(w, h, format, ap);
  va_end(ap);
  return r;
}

void textoutva(int x, int y, const char *format, va_list ap) {
  if (!set_layout_text(format, ap)) return;
  GdkGC *gc = is_widget(drawing_area) ? drawing_area->style->black_gc : nullptr;
  if (!pixmap || !gc || !fits_x_protocol(x, y)) return;
  if (__sw_opaque) {
    int pw = 0, ph = 0;
    pango_layout_get_pixel_size(layout, &pw, &ph);
    double max = fwplat && fwplat->colormax > 0 ? fwplat->colormax : 65535.0;
    cairo_t *cr = gdk_cairo_create(pixmap);
    cairo_set_source_rgba(cr, colb.red / max, colb.green / max, colb.blue / max, 1.0);
    cairo_rectangle(cr, x, y, pw, ph);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  gdk_draw_layout(pixmap, gc, x, y, layout);
}

void textout(int x, int y, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  textoutva(x, y, format, ap);
  va_end(ap);
}

int textmode(int mode) {
  __sw_opaque = mode == SYS_TEXT_OPAQUE ? 1 : 0;
  return __sw_opaque;
}

int sys_fontmetric(const char *name, int a, int b) {
  if (!layout) return 0;
  PangoFontDescription *desc = nullptr;
  if (name && *name) {
    desc = pango_font_description_from_string(name);
    if (desc && pango_font_description_get_set_fields(desc) == 0) {
      pango_font_description_free(desc);
      desc = nullptr;
    }
  }
  if (!desc) desc = pango_font_description_copy(pango_context_get_font_description(ctxPango));
  if (!desc) return 0;
  // (a + b) / 2 pixels, in Pango units; summed wide so no int overflows.
  std::int64_t size = std::llabs(std::int64_t(a) + std::int64_t(b)) * 512;
  if (size != 0)
    pango_font_description_set_absolute_size(
        desc, double(std::min<std::int64_t>(size, std::int64_t(MAX_FONT_PIXELS) * PANGO_SCALE)));
  bound_font_size(desc, ctxPango);
  pango_layout_set_font_description(layout, desc);
  pango_layout_context_changed(layout);
  pango_font_description_free(desc);
  return 0;
}

std::string to_utf8(const char *text) {
  if (!text) return {};
  if (g_utf8_validate(text, -1, nullptr)) return text;
  if (gchar *conv = g_locale_to_utf8(text, -1, nullptr, nullptr, nullptr)) {
    std::string s = conv;
    g_free(conv);
    if (g_utf8_validate(s.c_str(), -1, nullptr)) return s;
  }
  gchar *valid = g_utf8_make_valid(text, -1);
  std::string s = valid;
  g_free(valid);
  return s;
}

int sys_fontwdt() {
  Metrics m = layout_metrics();
  return m.ok ? std::max(m.char_width / PANGO_SCALE, m.digit_width / PANGO_SCALE) : 0;
}

int sys_fonthgt() {
  Metrics m = layout_metrics();
  return m.ok ? (m.ascent + m.descent) / PANGO_SCALE : 0;
}

int __pango_font_metrix(int which) { return which ? sys_fonthgt() : sys_fontwdt(); }

void text_new_layout() {
  if (layout) g_object_unref(layout);
  layout = nullptr;
  ctxPango = is_widget(wMain) ? gtk_widget_get_pango_context(wMain) : nullptr;
  if (ctxPango) layout = pango_layout_new(ctxPango);
}

void text_release() {
  if (layout) g_object_unref(layout);
  layout = nullptr;
  ctxPango = nullptr;
}

}  // namespace liteplat
