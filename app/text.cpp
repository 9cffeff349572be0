// Formatting into the text buffer, and lines from double coordinates.
#include "text.h"

#include <cmath>
#include <cstdarg>

#include "format.h"
#include "saturate.h"

namespace unitcircle {

void textf(Canvas &c, int x, int y, const char *fmt, ...) {
  char buf[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, fmt);
  plat_vformat(buf, sizeof buf, fmt, ap);
  va_end(ap);
  c.text(x, y, buf);
}

void textf_at(Canvas &c, double x, double y, const char *fmt, ...) {
  // Leaves before va_start, so no va_end is owed on this path.
  if (std::isnan(x) || std::isnan(y)) return;
  char buf[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, fmt);
  plat_vformat(buf, sizeof buf, fmt, ap);
  va_end(ap);
  c.text(saturate_int(x), saturate_int(y), buf);
}

int text_widthf(Canvas &c, const char *fmt, ...) {
  char buf[PLAT_TEXT_BUFFER];
  va_list ap;
  va_start(ap, fmt);
  plat_vformat(buf, sizeof buf, fmt, ap);
  va_end(ap);
  // Measures the string after the same formatting and cut as in textf, so the width belongs to the
  // text that textf would draw from equal arguments.
  return c.text_width(buf);
}

namespace {
bool any_nan(double a, double b, double c, double d) {
  return std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d);
}
}  // namespace

void line_d(Canvas &c, double x1, double y1, double x2, double y2) {
  // One NaN end drops the whole line, because a NaN has no place in the int range to be clamped
  // to; an infinity passes this test and is left to saturate_int.
  if (any_nan(x1, y1, x2, y2)) return;
  c.line(saturate_int(x1), saturate_int(y1), saturate_int(x2), saturate_int(y2));
}

void dashline_d(Canvas &c, double x1, double y1, double x2, double y2) {
  if (any_nan(x1, y1, x2, y2)) return;
  c.dashline(saturate_int(x1), saturate_int(y1), saturate_int(x2), saturate_int(y2));
}

}  // namespace unitcircle
