// Fonts and text with DirectWrite. A face is looked up in the system font
// collection; one that is missing there would give a text format that draws
// nothing, so the library substitutes a family that exists ("DejaVu Sans",
// else the collection's first) and text always shows. Sizes are points;
// the cell metrics follow the Linux layer: the width is ascent minus
// descent, the line height the font's height plus 2, text sits with its
// baseline at the line height minus the descent below y.
#include <cmath>
#include <string>

#include "lines.h"
#include "platform.h"
#include "text_cache.h"

namespace blitra {

namespace {

struct Font {
  std::wstring family;  // the family actually used
  float size = 0;       // in pixels (DIPs at 96 dpi)
  bool bold = false, italic = false;
  float ascent = 0, descent = 0, gap = 0;  // pixels
  int cell_w = 0, cell_h = 0;
  bool ready = false;
};

struct Text {
  Font font;
  bool text_bold = false, text_italic = false, opaque = false;
  Com<IDWriteTextFormat> formats[4];  // by bold and italic, for the current font
  float baselines[4] = {};            // where each puts a line's baseline
};

Text &text() {
  static Text &t = *new Text;  // see state()
  return t;
}

constexpr float kDefaultPoints = 12;
const wchar_t *const kFallbackFamily = L"DejaVu Sans";

// The 8-bit face name as UTF-16: through the program's own conversion when
// it gave one, else UTF-8 or the local code page.
std::wstring face_name(const char *face) {
  if (!face || !*face) return {};
  State &s = state();
  if (s.wc) {
    static wchar_t buf[4096];
    buf[0] = 0;
    const wchar_t *w = s.wc(face, buf);
    return w ? std::wstring(w) : std::wstring();
  }
  UINT cp = plat_utf8_valid(face) ? CP_UTF8 : CP_ACP;
  int n = MultiByteToWideChar(cp, 0, face, -1, nullptr, 0);
  if (n <= 1) return {};
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(cp, 0, face, -1, w.data(), n);
  w.resize(size_t(n - 1));
  return w;
}

// Index of a family of the collection: the one asked for (found = true), or
// the substitute. False when the collection is empty or missing.
bool find_family(const std::wstring &name, UINT32 *index, bool *found) {
  IDWriteFontCollection *fonts = state().fonts.get();
  if (!fonts || fonts->GetFontFamilyCount() == 0) return false;
  BOOL exists = FALSE;
  *found = false;
  if (!name.empty() && SUCCEEDED(fonts->FindFamilyName(name.c_str(), index, &exists)) && exists) {
    *found = true;
    return true;
  }
  if (SUCCEEDED(fonts->FindFamilyName(kFallbackFamily, index, &exists)) && exists) return true;
  *index = 0;
  return true;
}

std::wstring family_name(IDWriteFontFamily *family) {
  Com<IDWriteLocalizedStrings> names;
  if (FAILED(family->GetFamilyNames(names.out()))) return {};
  UINT32 i = 0;
  BOOL exists = FALSE;
  if (FAILED(names->FindLocaleName(L"en-us", &i, &exists)) || !exists) i = 0;
  UINT32 len = 0;
  if (FAILED(names->GetStringLength(i, &len))) return {};
  std::wstring s(size_t(len) + 1, L'\0');
  if (FAILED(names->GetString(i, s.data(), len + 1))) return {};
  s.resize(len);
  return s;
}

DWRITE_FONT_WEIGHT weight(bool bold) { return bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL; }
DWRITE_FONT_STYLE style(bool italic) { return italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL; }

// Selects the font; 0 when the face was found, 1 when substituted,
// negative when nothing can be used.
int select(const char *face, int points, bool bold, bool italic) {
  State &s = state();
  if (!s.initialised) return -1;
  UINT32 index = 0;
  bool found = false;
  if (!find_family(face_name(face), &index, &found)) return -2;
  Com<IDWriteFontFamily> family;
  Com<IDWriteFont> match;
  if (FAILED(s.fonts->GetFontFamily(index, family.out())) ||
      FAILED(
          family->GetFirstMatchingFont(weight(bold), DWRITE_FONT_STRETCH_NORMAL, style(italic), match.out())))
    return -3;
  DWRITE_FONT_METRICS m{};
  match->GetMetrics(&m);
  if (m.designUnitsPerEm == 0) return -3;
  double pts = points > 0 ? points : kDefaultPoints;
  pts = pts > 1000 ? 1000 : pts;
  Text &t = text();
  Font f;
  f.family = family_name(family.get());
  if (f.family.empty()) return -3;
  f.size = float(pts * 96.0 / 72.0);
  f.bold = bold;
  f.italic = italic;
  float em = f.size / float(m.designUnitsPerEm);
  f.ascent = m.ascent * em;
  f.descent = m.descent * em;
  f.gap = m.lineGap * em;
  f.cell_w = int(f.ascent - f.descent);
  f.cell_h = int(f.ascent + f.descent + f.gap) + 2;
  f.ready = true;
  if (!t.font.ready || f.family != t.font.family || f.size != t.font.size || f.bold != t.font.bold ||
      f.italic != t.font.italic)
    text_cache_reset();  // bitmaps of another font are of no use
  t.font = f;
  for (auto &fmt : t.formats) fmt.reset();
  return found ? 0 : 1;
}

Font &font() {
  Text &t = text();
  if (!t.font.ready) select(nullptr, 0, false, false);
  return t.font;
}

// The text format for the current font and attributes; *baseline (when
// asked) is how far below the top of a layout its line's baseline lies.
IDWriteTextFormat *format(float *baseline = nullptr) {
  Text &t = text();
  Font &f = font();
  if (!f.ready) return nullptr;
  bool bold = f.bold || t.text_bold, italic = f.italic || t.text_italic;
  int k = (bold ? 1 : 0) + (italic ? 2 : 0);
  Com<IDWriteTextFormat> &fmt = t.formats[k];
  if (!fmt) {
    if (FAILED(state().dwrite->CreateTextFormat(f.family.c_str(), nullptr, weight(bold), style(italic),
                                                DWRITE_FONT_STRETCH_NORMAL, f.size, L"", fmt.out()))) {
      fmt.reset();
      return nullptr;
    }
    fmt->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    // The same for every one-line text of this format: measured once.
    t.baselines[k] = f.ascent;
    Com<IDWriteTextLayout> l;
    DWRITE_LINE_METRICS line{};
    UINT32 lines = 0;
    if (SUCCEEDED(state().dwrite->CreateTextLayout(L"x", 1, fmt.get(), 1e6f, 1e6f, l.out())) &&
        SUCCEEDED(l->GetLineMetrics(&line, 1, &lines)) && lines == 1)
      t.baselines[k] = line.baseline;
  }
  if (baseline) *baseline = t.baselines[k];
  return fmt.get();
}

// A one-line layout of the text; its advance in *width.
bool layout(const wchar_t *s, int n, Com<IDWriteTextLayout> &out, float *width) {
  IDWriteTextFormat *fmt = format();
  if (!fmt) return false;
  if (FAILED(state().dwrite->CreateTextLayout(s, UINT32(n), fmt, 1e6f, 1e6f, out.out()))) return false;
  DWRITE_TEXT_METRICS m{};
  if (FAILED(out->GetMetrics(&m))) return false;
  *width = m.widthIncludingTrailingWhitespace;
  return true;
}

int text_width(float advance, int n) {
  if (advance == 0) return int(double(n) * font().cell_w);  // nothing measurable
  return int(std::fmin(advance, 2e9f));
}

// Texts far beyond the drawing area are not drawn or measured: their
// size is bounded, so nothing of them could be seen.
constexpr int kMaxUnits = 1 << 20;

}  // namespace

void text_reset() {
  text_cache_reset();
  Text &t = text();
  for (auto &fmt : t.formats) fmt.reset();
  t.font = Font{};
  t.text_bold = t.text_italic = t.opaque = false;
}

}  // namespace blitra

using namespace blitra;

extern "C" {

int blitra_usefont(const char *face, int size, int bold, int italic) {
  return select(face, size, bold != 0, italic != 0);
}

void blitra_set_text(int bold, int italic, int opaque) {
  Text &t = text();
  t.text_bold = bold != 0;
  t.text_italic = italic != 0;
  t.opaque = opaque != 0;
}

int blitra_fontw(void) { return state().initialised ? font().cell_w : 0; }
int blitra_fonth(void) { return state().initialised ? font().cell_h : 0; }

void blitra_lentextw(const wchar_t *s, int n, int *w, int *h) {
  int width = 0, height = 0;
  Com<IDWriteTextLayout> l;
  float advance = 0;
  if (state().initialised && s && n > 0 && n <= kMaxUnits && layout(s, n, l, &advance)) {
    width = text_width(advance, n);
    height = font().cell_h;
  }
  if (w) *w = width;
  if (h) *h = height;
}

int blitra_outtextw(int x, int y, const wchar_t *s, int n) {
  if (!drawing() || !s || n <= 0 || n > kMaxUnits) return 0;
  if (!frame_guard().contains({double(x), double(y)})) return 0;
  flush_lines();
  float baseline = 0;
  IDWriteTextFormat *fmt = format(&baseline);
  if (!fmt) return 0;
  Font &f = font();
  Text &t = text();
  State &st = state();
  // Where the text's line puts its baseline: at the line height minus the
  // descent below the cell's top.
  const float line_top = float(f.cell_h) - f.descent - baseline;
  // The width of the box behind opaque text (and of a cached bitmap) needs
  // a layout of the text, made only when asked for.
  int box_w = -1;
  auto cell_width = [&] {
    Com<IDWriteTextLayout> l;
    float advance = 0;
    if (box_w < 0) box_w = layout(s, n, l, &advance) ? text_width(advance, n) : 0;
    return box_w;
  };
  auto paint = [&](ID2D1RenderTarget *target, float ox, float oy) {
    if (t.opaque)
      target->FillRectangle(D2D1::RectF(ox, oy, ox + float(cell_width()), oy + float(f.cell_h)), brush());
    float top = oy + line_top;
    target->DrawText(s, UINT32(n), fmt, D2D1::RectF(ox, top, ox + 1e6f, top + 1e6f), pen(),
                     D2D1_DRAW_TEXT_OPTIONS_NONE);
  };
  if (text_cache_serves()) {
    TextKey key;
    key.text.assign(s, size_t(n));
    key.family = f.family;
    key.size = f.size;
    key.bold = f.bold || t.text_bold;
    key.italic = f.italic || t.text_italic;
    key.opaque = t.opaque;
    const D2D1_COLOR_F &p = st.pen_color, &b = st.brush_color;
    key.pen[0] = p.r, key.pen[1] = p.g, key.pen[2] = p.b, key.pen[3] = p.a;
    if (t.opaque) key.box[0] = b.r, key.box[1] = b.g, key.box[2] = b.b, key.box[3] = b.a;
    key.sub_y = line_top;
    if (draw_cached_text(key, x, y, cell_width, f.cell_h, paint)) return n;
  }
  if (t.opaque && cell_width() == 0) return 0;  // no layout: nothing drawn, as before
  paint(st.canvas, float(x), float(y));
  return n;
}

}  // extern "C"
