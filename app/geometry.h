// Plane-geometry helpers shared by the figure, the waves and the pointer.
// Offsets are from the figure's centre with y upwards; screen positions
// have y downwards.
#ifndef ORBELUNE_APP_GEOMETRY_H
#define ORBELUNE_APP_GEOMETRY_H

#include "canvas.h"

namespace unitcircle {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;
constexpr double DEGREES = 57.29577951308232;  // per radian

// Quadrant 1..4 of an offset; the origin and the positive half-axes belong
// to quadrant 1, the negative x half-axis to 2, the negative y one to 3.
int kwadrant(int x, int y);
// Angle of an offset in 0 .. 2pi; y counts as negative only when it
// truncates to a negative integer. NaN at the origin.
double radians_line(double x, double y);

// Arc around (cx, cy) from a0 to a1 as a polyline of segments about n
// pixels long (n clamped to 1..360) handed to Canvas::polyline. Nothing for
// a radius that is zero, negative or not a number, or an empty arc.
void drawArc(Canvas &c, int n, int cx, int cy, double r, double a0, double a1);
// The same arc and a full circle traced pixel by pixel, for layers without
// polylines or circles.
void drawArcPixels(Canvas &c, int cx, int cy, double r, double a0, double a1);
void drawCircle(Canvas &c, int cx, int cy, double r);

// A word with its value (" %.2f") right after it and a line on the word's
// top edge, as long as the word. Returns 0.
int linesegment(Canvas &c, int x, int y, const char *word, double value);

}  // namespace unitcircle

#endif
