// Formatted text through the canvas: printf rules with %lc as a Unicode
// code point, cut at the text buffer.
#ifndef ORBELUNE_APP_TEXT_H
#define ORBELUNE_APP_TEXT_H

#include <cwchar>

#include "canvas.h"

namespace unitcircle {

// Code points used in the read-outs and labels.
constexpr wint_t U_THETA = 0x03B8, U_PHI = 0x03C6, U_PI = 0x03C0, U_OMEGA = 0x03C9;
constexpr wint_t U_INCREMENT = 0x2206, U_ANGLE = 0x2220, U_SQRT = 0x221A;
constexpr wint_t U_SQUARED = 0x00B2, U_DEGREE = 0x00B0, U_SUB_X = 0x2093, U_SUB_0 = 0x2080;

void textf(Canvas &c, int x, int y, const char *fmt, ...) __attribute__((format(printf, 4, 5)));
// Drawn only when both coordinates are numbers; converted with saturation.
void textf_at(Canvas &c, double x, double y, const char *fmt, ...) __attribute__((format(printf, 4, 5)));
int text_widthf(Canvas &c, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

// A line between double coordinates: nothing when any is not a number,
// otherwise each truncated toward zero, saturating at the int range.
void line_d(Canvas &c, double x1, double y1, double x2, double y2);
void dashline_d(Canvas &c, double x1, double y1, double x2, double y2);

}  // namespace unitcircle

#endif
