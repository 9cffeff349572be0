// The conversion of the application's 8-bit text before it reaches cairo,
// Pango and GTK, against the rule: text that is UTF-8 stays as it is; any
// other text is taken in the local code page (here the C locale, where the
// layer falls back to Latin-1). Whatever the input, the result must be text
// that GLib accepts as UTF-8 and, with noncharacters drawn as U+FFFD,
// that cairo draws without putting its context in an error state.
#include <cairo.h>
#include <glib.h>

#include <clocale>
#include <cstring>

#include "cairo_text.h"
#include "fuzz_check.h"
#include "gtk_core.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  std::setlocale(LC_ALL, "C");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string s(reinterpret_cast<const char *>(data), strnlen(reinterpret_cast<const char *>(data), size));
  std::string got = gtkplat::to_utf8(s.c_str());
  if (fuzz::strict_utf8(s))
    FUZZ_CHECK(got == s, "UTF-8 text of %zu bytes changed by the conversion", s.size());
  else
    FUZZ_CHECK(got == fuzz::latin1(s),
               "text of %zu bytes in the local code page converted to %zu other bytes", s.size(), got.size());
  FUZZ_CHECK(g_utf8_validate(got.c_str(), -1, nullptr), "the conversion of %zu bytes is not UTF-8", s.size());
  static cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 16);
  cairo_t *cr = cairo_create(surface);
  cairo_move_to(cr, 2, 12);
  std::string drawn = gtkplat::cairo_text(got);
  bool nonchar = false;
  for (const char *q = got.c_str(); *q; q = g_utf8_next_char(q)) {
    gunichar c = g_utf8_get_char(q);
    nonchar |= (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
  }
  FUZZ_CHECK(nonchar || drawn == got, "text without noncharacters changed on its way to cairo");
  cairo_show_text(cr, drawn.c_str());
  cairo_text_extents_t ext;
  cairo_text_extents(cr, drawn.c_str(), &ext);
  FUZZ_CHECK(cairo_status(cr) == CAIRO_STATUS_SUCCESS, "cairo refused the converted text: %s",
             cairo_status_to_string(cairo_status(cr)));
  cairo_destroy(cr);
  return 0;
}
