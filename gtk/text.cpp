// Fonts, text modes and formatted text on the GTK layer: Pango font
// descriptions name the font, cairo's text functions measure and draw it.
#include <cstdarg>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "cairo_text.h"
#include "clip.h"
#include "dialog_text.h"
#include "format.h"
#include "gtk_core.h"
#include "platform.h"
#include "saturate.h"
#include "text_style.h"
#include "utf8_text.h"

namespace gtkplat {

char __font_name[FONT_NAME_SIZE] = "Sans 12";

namespace {

double __font_size = 0;
int __fontw = 0;
int __fonth = 0;
plat::TextStyle __sw;  // __sw_opaque, __sw_bold, __sw_italic, __sw_underline
cairo_font_options_t *font_options = nullptr;

struct PangoDesc {
  PangoFontDescription *d;
  explicit PangoDesc(const char *s) : d(s ? pango_font_description_from_string(s) : nullptr) {}
  ~PangoDesc() {
    if (d) pango_font_description_free(d);
  }
  PangoDesc(const PangoDesc &) = delete;
  PangoDesc &operator=(const PangoDesc &) = delete;
  // Pango takes almost any text; one that names no family is no font.
  bool usable() const {
    const char *family = d ? pango_font_description_get_family(d) : nullptr;
    return family && *family;
  }
};

// Desktop font size in whole points, 12 without a Pango context.
int desktop_points() {
  if (!wMain) return 12;
  PangoContext *pc = gtk_widget_get_pango_context(wMain);
  const PangoFontDescription *d = pc ? pango_context_get_font_description(pc) : nullptr;
  if (!d) return 12;
  return pango_font_description_get_size(d) / PANGO_SCALE;
}

double resolution_factor() {
  if (!wMain) return 1.0;
  PangoContext *pc = gtk_widget_get_pango_context(wMain);
  double res = pc ? pango_cairo_context_get_resolution(pc) : 0;
  return res > 0 ? res / 72.0 : 1.0;
}

// Advance of UTF-8 text; byte count times the cell width when cairo gives
// no advance (a font without the glyphs).
int text_width(const std::string &utf8) {
  cairo_text_extents_t ext{};
  cairo_text_extents(ctxCairo, utf8.c_str(), &ext);
  if (ext.x_advance == 0) return saturate_int(double(utf8.size()) * __fontw);
  return saturate_int(ext.x_advance);
}

int vlenpixels(int *w, int *h, const char *fmt, va_list ap) {
  if (!ctxCairo || !fmt) return 0;
  char buf[PLAT_TEXT_BUFFER];
  plat_vformat(buf, sizeof buf, fmt, ap);
  if (!buf[0]) {
    if (w) *w = 0;
    if (h) *h = 0;
    return 1;
  }
  int width = text_width(cairo_text(to_utf8(buf)));
  if (w) *w = width;
  if (h) *h = __fonth;
  return 1;
}

int clamp_to_int(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Shows the glyphs of a text whose ends lie beyond the guard box: only those
// that start inside it reach cairo, whose fixed-point coordinates would wrap.
void show_glyphs_in_guard(const std::string &utf8, double x, double baseline, const GuardBox &g) {
  cairo_glyph_t *glyphs = nullptr;
  int n = 0;
  cairo_scaled_font_t *font = cairo_get_scaled_font(ctxCairo);
  if (cairo_scaled_font_text_to_glyphs(font, x, baseline, utf8.c_str(), int(utf8.size()), &glyphs, &n,
                                       nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
    int kept = 0;
    for (int i = 0; i < n; ++i)
      if (g.contains({glyphs[i].x, glyphs[i].y})) glyphs[kept++] = glyphs[i];
    if (kept) cairo_show_glyphs(ctxCairo, glyphs, kept);
  }
  cairo_glyph_free(glyphs);
}

}  // namespace

int font_face(const char *face, int size) {
  if (!face) return 0;
  std::string name = to_utf8(face);
  PangoDesc desc(name.c_str());
  if (!desc.usable()) return 0;  // keep the current font
  __font_size = size > 0 ? size : 13;
  g_strlcpy(__font_name, plat::dlgtext::cut_text(name, sizeof __font_name - 1).c_str(), sizeof __font_name);
  font_apply();
  return 1;
}

// Before the window exists the switch is ignored: there is no text yet to
// take the attributes.
void textmode(int code) {
  if (!drawing_area) return;
  __sw.apply(code);
  font_apply();
}

void textout(int x, int y, const char *fmt, ...) {
  if (!drawing_area || !fmt) return;
  char buf[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, fmt);
  plat_vformat(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (!buf[0] || !ctxCairo || __quitting) return;
  std::string utf8 = cairo_text(to_utf8(buf));
  int width = text_width(utf8);
  int height = __fonth;
  // Dropped only when none of it can be visible: its cell, with a line's
  // height around it for glyphs that reach out of their cell, misses the
  // pass's clip.
  double vx0, vy0, vx1, vy1;
  cairo_clip_extents(ctxCairo, &vx0, &vy0, &vx1, &vy1);
  double pad = height;
  if (double(x) + width + pad < vx0 || double(x) - pad > vx1 || double(y) + height + pad < vy0 ||
      double(y) - pad > vy1)
    return;
  GuardBox g = guard_around(vx0, vy0, vx1, vy1);  // guard(), from the clip read above
  if (__sw.opaque) {
    // The box's far edges are moved onto the guard box, out of sight.
    double bx0 = std::max(double(x), g.x0), bx1 = std::min(double(x) + width, g.x1);
    double by0 = std::max(double(y), g.y0), by1 = std::min(double(y) + height, g.y1);
    if (bx1 > bx0 && by1 > by0) {
      cairo_new_path(ctxCairo);
      cairo_rectangle(ctxCairo, bx0, by0, bx1 - bx0, by1 - by0);
      set_source(ctxCairo, colors.bg);
      cairo_fill(ctxCairo);
    }
  }
  cairo_font_extents_t fe{};
  cairo_font_extents(ctxCairo, &fe);
  set_source(ctxCairo, colors.fg);
  cairo_new_path(ctxCairo);
  double baseline = double(y) + __fonth - fe.descent;
  if (g.contains({double(x), baseline}) && g.contains({double(x) + width, baseline})) {
    cairo_move_to(ctxCairo, x, baseline);
    cairo_show_text(ctxCairo, utf8.c_str());
  } else {
    show_glyphs_in_guard(utf8, x, baseline, g);
  }
  cairo_new_path(ctxCairo);
  if (__sw.underline) {
    __line_factor = __sw.bold ? 3.0f : 1.0f;
    int under = clamp_to_int(0LL + y + __fonth);
    line(x, under, clamp_to_int(0LL + x + width), under);
    __line_factor = 1.0f;
  }
}

std::string to_utf8(const char *s) { return text_as_utf8(s); }

void font_apply() {
  if (!ctxCairo) return;
  PangoDesc desc(__font_name);
  if (!desc.usable()) return;
  double ux = 1, uy = 1;
  cairo_device_to_user_distance(ctxCairo, &ux, &uy);
  __pixel_size = static_cast<float>(std::max(std::fabs(ux), std::fabs(uy)));
  double points = __font_size != 0 ? __font_size : pango_font_description_get_size(desc.d) / PANGO_SCALE;
  if (points <= 0) points = 12;  // a description without a size
  cairo_select_font_face(ctxCairo, pango_font_description_get_family(desc.d),
                         __sw.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         __sw.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(ctxCairo, resolution_factor() * points);
  if (font_options) cairo_set_font_options(ctxCairo, font_options);
  cairo_font_extents_t fe{};
  cairo_font_extents(ctxCairo, &fe);
  __fonth = saturate_int(fe.height + 2);
  __fontw = saturate_int(fe.ascent - fe.descent);
}

void font_use(int which) {
  int size = desktop_points();
  char name[PLAT_TEXT_BUFFER];
  if (which == FONT_FIXED)
    plat_format(name, sizeof name, "%s %d", "Monospace", size);
  else if (which == FONT_SANS || !__font_user[0])
    plat_format(name, sizeof name, "%s %d", "Sans", size);
  else {
    // The chooser's description carries style words and a size of its own;
    // only its family goes with the desktop size.
    PangoDesc user(__font_user);
    plat_format(name, sizeof name, "%s %d",
                user.usable() ? pango_font_description_get_family(user.d) : "Sans", size);
  }
  g_strlcpy(__font_name, name, sizeof __font_name);
  font_apply();
}

int lenpixels(int *w, int *h, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = vlenpixels(w, h, fmt, ap);
  va_end(ap);
  return r;
}

int fontwdt() { return __fontw; }
int fonthgt() { return __fonth; }

void create_font_options() {
  if (font_options) return;
  font_options = cairo_font_options_create();
  cairo_font_options_set_hint_style(font_options, CAIRO_HINT_STYLE_MEDIUM);
  cairo_font_options_set_hint_metrics(font_options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(font_options, CAIRO_ANTIALIAS_SUBPIXEL);
  cairo_font_options_set_subpixel_order(font_options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
}

void release_font_options() {
  if (font_options) cairo_font_options_destroy(font_options);
  font_options = nullptr;
}

}  // namespace gtkplat
