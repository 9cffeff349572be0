// Fonts, text modes and formatted text on the web layer: a font is named
// "Family Size" as on the desktop and drawn as a CSS font; the browser
// measures it. Metrics are measured once per font, and each text is handed
// to the page once and measured once per font, then named by number.
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <strings.h>
#include <string>

#include "dialog_text.h"
#include "format.h"
#include "js_canvas.h"
#include "latin1_text.h"
#include "saturate.h"
#include "small_map.h"
#include "string_ids.h"
#include "text_style.h"
#include "utf8_decode.h"
#include "web_core.h"

namespace webplat {

namespace {

enum { FONT_NAME_SIZE = 4096 };
char __font_name[FONT_NAME_SIZE] = "Sans 10";
double __font_size = 0;  // points; 0 takes the size of the name
int __fontw = 0;
int __fonth = 0;
double __descent = 0;
plat::TextStyle __sw;  // __sw_opaque, __sw_bold, __sw_italic, __sw_underline

// The browser has no desktop font size: the usual desktop's 10 points.
constexpr int kDesktopPoints = 10;

// Texts handed to the page, by content; the page keeps them by number. The
// read-outs change every frame, so the table is emptied when it grows large.
StringIds page_texts;
int next_text_id = 1;
constexpr size_t kMaxPageTexts = 4096;

// What is known of each font, by its CSS: its metrics, measured once, and
// the advances of its characters, each measured once. A text's width is
// the sum of its characters' advances, each rounded to a whole pixel, as
// the desktop's hinted metrics give them: the read-outs change every frame,
// and measuring each new text would cost more than drawing it.
struct Advances {
  double ascii[128];
  bool known[128] = {};
  SmallMap<uint32_t, double> other;
};
struct FontData {
  bool measured = false;
  double ascent = 0, descent = 0;
  Advances advances;
};
SmallMap<std::string, FontData> fonts;
// Of the current font; set again whenever the table grows, which moves it.
FontData *font = nullptr;

std::string css_font;  // the current font as CSS
int css_font_id = 0;   // its number on the page, 0 until handed over

// The text's number on the page, handing it over the first time.
int intern(const std::string &utf8) {
  auto [id, added] = page_texts.find_or_add(utf8, next_text_id);
  if (added) {
    ++next_text_id;
    orb_js_string(id, utf8.data(), int(utf8.size()));
  }
  return id;
}

int current_font_id() {
  if (!css_font_id) css_font_id = intern(css_font);
  return css_font_id;
}

// The strings handed to the page are forgotten, so that the table and the
// page's list of strings stay small.
void forget_text_cache() {
  page_texts.clear();
  css_font_id = 0;
  orb_js_forget_strings();
}

// A text and the current font, both known to the page. The table is
// emptied only here, before either is looked up, so that neither number
// goes stale while it is used.
struct TextInFont {
  int text, font;
};

TextInFont page_text(const std::string &utf8) {
  if (page_texts.size() + 2 > kMaxPageTexts) forget_text_cache();
  int font = current_font_id();
  return {intern(utf8), font};
}

// A family as a quoted CSS name; the desktop's generic names become the
// DejaVu families that draw Greek letters and the degree sign, with the
// browser's generic family behind them.
std::string css_family(const std::string &family) {
  auto is = [&](const char *name) { return strcasecmp(family.c_str(), name) == 0; };
  if (is("Sans") || is("Sans-Serif")) return "\"DejaVu Sans\", sans-serif";
  if (is("Monospace") || is("Mono")) return "\"DejaVu Sans Mono\", monospace";
  if (is("Serif")) return "\"DejaVu Serif\", serif";
  std::string quoted = "\"";
  for (char c : family) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c != '\n' && c != '\r' && c != '\f') quoted += c;
  }
  return quoted + "\", sans-serif";
}

// The size a font name ends with: decimal digits with an optional fraction
// ("12", "10.5", ".5"); 0 for any other word, which then belongs to the
// family. No strtod: it would bring the whole exponent and long double
// machinery into the page's program for this one word.
double name_points(const std::string &word) {
  double digits = 0;  // the first significant digits, as a whole number
  int significant = 0, exponent = 0;
  bool dot = false, any = false;
  for (char c : word) {
    if (c == '.' && !dot) {
      dot = true;
      continue;
    }
    if (c < '0' || c > '9') return 0;
    any = true;
    if (significant < 19) {
      digits = digits * 10 + (c - '0');
      if (digits > 0) ++significant;
      if (dot) --exponent;
    } else if (!dot) {
      ++exponent;
    }
  }
  if (!any) return 0;
  // Powers of ten up to 1e22 are exact: "10.5" comes out as 105 / 10.
  double scale = 1;
  for (int e = exponent < 0 ? -exponent : exponent; e > 0 && scale <= 1e308; --e) scale *= 10;
  double size = exponent < 0 ? digits / scale : digits * scale;
  return std::isfinite(size) ? size : 0;
}

}  // namespace

void split_font_name(const std::string &name, std::string *family, double *points) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t space = s.find_last_of(' ');
  double size = name_points(space == std::string::npos ? s : s.substr(space + 1));
  *points = size;
  *family = size > 0 ? (space == std::string::npos ? std::string() : s.substr(0, space)) : s;
  while (!family->empty() && family->back() == ' ') family->pop_back();
  while (!family->empty() && family->front() == ' ') family->erase(0, 1);
}

namespace {

void font_apply() {
  std::string family;
  double named = 0;
  split_font_name(__font_name, &family, &named);
  if (family.empty()) return;
  double points = __font_size != 0 ? __font_size : named;
  if (points <= 0) points = 12;  // a name without a size
  double px = std::min(points, 10000.0) * 96.0 / 72.0;
  char size[64];
  plat_format(size, sizeof size, "%.4fpx ", px);
  std::string style = std::string(__sw.italic ? "italic " : "") + (__sw.bold ? "bold " : "");
  std::string css = style + size + css_family(family);
  if (css != css_font) {
    css_font = css;
    css_font_id = 0;
    font = fonts.try_emplace(css_font).first;
  }
  if (!font->measured) {
    // The browser reports the metrics in whole pixels: measured on the font
    // at 1000 pixels, they come out exact enough to round as below.
    std::string probe = style + "1000px " + css_family(family);
    orb_js_font_metrics(probe.c_str(), &font->ascent, &font->descent);
    font->ascent *= px / 1000.0;
    font->descent *= px / 1000.0;
    font->measured = true;
  }
  // Rounded as the desktop's hinted font metrics are: ascent and descent up
  // to whole pixels, the line height to the nearest.
  const FontData &m = *font;
  double ascent = std::ceil(m.ascent - 1e-6), descent = std::ceil(m.descent - 1e-6);
  __fonth = saturate_int(std::round(m.ascent + m.descent) + 2);
  __fontw = saturate_int(ascent - descent);
  __descent = descent;
}

}  // namespace

int font_face(const char *face, int size) {
  if (!face) return 0;
  std::string name = plat::utf8_or_latin1(face, std::strlen(face));
  std::string family;
  double points = 0;
  split_font_name(name, &family, &points);
  if (family.empty()) return 0;  // keep the current font
  __font_size = size > 0 ? size : 13;
  std::string kept = plat::dlgtext::cut_text(name, sizeof __font_name - 1);
  std::memcpy(__font_name, kept.c_str(), kept.size() + 1);
  font_apply();
  return 1;
}

// No guard for a missing canvas as on the desktop: the application runs
// only once the page's canvas was found.
void textmode(int code) {
  __sw.apply(code);
  font_apply();
}

namespace {

// Formatted text as valid UTF-8, the only kind that reaches the page.
std::string formatted(const char *fmt, va_list ap) {
  char buf[PLAT_TEXT_BUFFER];
  size_t n = plat_vformat(buf, sizeof buf, fmt, ap);
  return plat::utf8_or_latin1(buf, n);
}

double advance(uint32_t cp) {
  if (!font) return 0;
  Advances *advances = &font->advances;
  if (cp < 128) {
    if (!advances->known[cp]) {
      advances->ascii[cp] = std::round(orb_js_char_width(current_font_id(), int(cp)));
      advances->known[cp] = true;
    }
    return advances->ascii[cp];
  }
  auto [width, added] = advances->other.try_emplace(cp);
  if (added) *width = std::round(orb_js_char_width(current_font_id(), int(cp)));
  return *width;
}

// Advance of valid UTF-8 text in the current font; byte count times the
// cell width when the browser gives none.
int text_width(const std::string &utf8) {
  double width = 0;
  for (size_t i = 0; i < utf8.size();) {
    plat::Utf8Char c = plat::utf8_next(utf8.data() + i, utf8.size() - i);
    width += advance(c.cp);
    i += c.len;
  }
  if (width == 0) return saturate_int(double(utf8.size()) * __fontw);
  return saturate_int(width);
}

}  // namespace

void textout(int x, int y, const char *fmt, ...) {
  if (!fmt) return;
  va_list ap;
  va_start(ap, fmt);
  std::string utf8 = formatted(fmt, ap);
  va_end(ap);
  if (utf8.empty() || !__is_drawing || __quitting) return;
  int width = text_width(utf8);
  int height = __fonth;
  // Dropped when none of it can be visible: its cell, with a line's height
  // around it for glyphs that reach out of their cell, misses the view.
  double pad = height;
  if (double(x) + width + pad < 0 || double(x) - pad > maxx() || double(y) + height + pad < 0 ||
      double(y) - pad > maxy())
    return;
  flush_lines();
  TextInFont tf = page_text(utf8);
  plat::DrawColor fg = colors.foreground();
  if (__sw.opaque) orb_js_fill_rect(x, y, width, height, pack_color(colors.background()));
  orb_js_fill_text(tf.font, tf.text, x, double(y) + __fonth - __descent, pack_color(fg));
  if (__sw.underline) {
    __line_factor = __sw.bold ? 3.0f : 1.0f;
    long long under = 0LL + y + __fonth;
    line(x, int(std::min<long long>(under, INT32_MAX)), int(std::min<long long>(0LL + x + width, INT32_MAX)),
         int(std::min<long long>(under, INT32_MAX)));
    flush_lines();
    __line_factor = 1.0f;
  }
}

void font_use(int which) {
  char name[FONT_NAME_SIZE];
  plat_format(name, sizeof name, "%s %d", which == FONT_FIXED ? "Monospace" : "Sans", kDesktopPoints);
  std::memcpy(__font_name, name, std::strlen(name) + 1);
  font_apply();
}

int lenpixels(int *w, int *h, const char *fmt, ...) {
  if (!fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  std::string utf8 = formatted(fmt, ap);
  va_end(ap);
  bool empty = utf8.empty();
  if (w) *w = empty ? 0 : text_width(utf8);
  if (h) *h = empty ? 0 : __fonth;
  return 1;
}

int fontwdt() { return __fontw; }
int fonthgt() { return __fonth; }

}  // namespace webplat
