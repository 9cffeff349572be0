// Replacement of what cairo's text calls refuse (cairo_text.h).
#include "cairo_text.h"

#include <glib.h>

namespace gtkplat {

namespace {

bool cairo_accepts(gunichar c) {
  return c < 0x110000 && (c & 0xFFFFF800) != 0xD800 && (c < 0xFDD0 || c > 0xFDEF) && (c & 0xFFFE) != 0xFFFE;
}

}  // namespace

std::string cairo_text(const std::string &utf8) {
  const char *p = utf8.c_str();
  const char *end = p + utf8.size();
  // The usual case costs one pass: text with nothing to replace is kept.
  bool clean = g_utf8_validate(p, gssize(utf8.size()), nullptr);
  for (const char *q = p; clean && q < end; q = g_utf8_next_char(q))
    clean = cairo_accepts(g_utf8_get_char(q));
  if (clean) return utf8;
  std::string out;
  out.reserve(utf8.size() + 8);
  while (p < end) {
    gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == gunichar(-1) || c == gunichar(-2)) {
      out += "\xEF\xBF\xBD";
      ++p;
      continue;
    }
    const char *next = g_utf8_next_char(p);
    if (cairo_accepts(c))
      out.append(p, size_t(next - p));
    else
      out += "\xEF\xBF\xBD";
    p = next;
  }
  return out;
}

}  // namespace gtkplat
