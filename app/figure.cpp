// The unit-circle figure: degree and radian rings, quadrant names, P
// limited to the figure, samples and waves, read-outs, circle, angle arcs,
// radius, the line through P and the reference angle.
#include <algorithm>
#include <cmath>

#include "geometry.h"
#include "saturate.h"
#include "text.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

// Draws the figure around (cx, cy) for a point P given as an offset with y upwards. The two rings
// and the quadrant names come first and use P as passed in; then P is pulled back inside the
// window, and the samples, waves, read-outs, circle, angles and constructions work from that
// limited P. Colour and font are state held by the canvas, so each step depends on the set_color
// and select_font calls before it. The font cell and the recording switch come from the shared
// state.
constexpr double DEGREE_STEP = 0.2617993941384611;  // 15 degrees
constexpr double RADIANS_PER_DEGREE = 0.017453292942564074;
constexpr double RADIAN_RING = 0.5263157960780771;   // 1 / 1.9
constexpr double LIMIT = static_cast<double>(0.7f);  // of min(cx, cy)

void degree_ring(Canvas &c, int cx, int cy, double R) {
  double a = 0;
  for (int k = 0; k < 24; ++k, a += DEGREE_STEP) {
    double cs = k == 0 ? 1 : std::cos(a), sn = k == 0 ? 0 : std::sin(a);
    int x1 = saturate_int(cx + 0.4 * R * cs), y1 = saturate_int(cy - 0.4 * R * sn);
    c.line(x1, y1, saturate_int(cx + 0.5 * R * cs), saturate_int(cy - 0.5 * R * sn));
    // The angle is a running sum, so it may drift slightly; printing no decimals hides that, and
    // the last tick reads 345.
    textf(c, x1, y1, "%.0f", a * DEGREES);
  }
}

// Labels of the multiples of 15 degrees below 345; null where none.
const char *radian_label(int d) {
  // Each string is a format with exactly one %lc, which radian_ring fills with the pi sign.
  switch (d) {
    case 0:
      return "2%lc";
    case 30:
      return "%lc/6";
    case 45:
      return "%lc/4";
    case 60:
      return "%lc/3";
    case 90:
      return "%lc/2";
    case 120:
      return "2%lc/3";
    case 135:
      return "3%lc/4";
    case 150:
      return "5%lc/6";
    case 180:
      return "%lc";
    case 210:
      return "7%lc/6";
    case 225:
      return "5%lc/4";
    case 240:
      return "4%lc/3";
    case 270:
      return "3%lc/2";
    case 300:
      return "5%lc/3";
    case 315:
      return "7%lc/4";
    case 330:
      return "11%lc/6";
  }
  return nullptr;
}

void radian_ring(Canvas &c, int cx, int cy, double R) {
  // About 0.526 R, just outside the ticks, which end at 0.5 R.
  double rho = R * RADIAN_RING;
  for (int d = 0; d < 345; d += 15) {
    const char *label = radian_label(d);
    if (!label) continue;
    double cs = d == 0 ? 1 : std::cos(d * RADIANS_PER_DEGREE);
    double sn = d == 0 ? 0 : std::sin(d * RADIANS_PER_DEGREE);
    textf(c, saturate_int(cx + cs * rho), saturate_int(cy - sn * rho), label, U_PI);
  }
}

void quadrant_names(Canvas &c, int cx, int cy, int q) {
  int h = cx / 2, v = cy / 2;
  const struct {
    const char *name;
    int x, y;
  } names[4] = {
      {"Q1", cx + h, cy - v}, {"Q2", cx - h, cy - v}, {"Q3", cx - h, cy + v}, {"Q4", cx + h, cy + v}};
  for (int i = 0; i < 4; ++i) {
    c.set_color(i + 1 == q ? Ink::Black : Ink::Grey);
    c.text(names[i].x, names[i].y, names[i].name);
  }
}

}  // namespace

void drawGonio(Canvas &c, int cx, int cy, double px, double py) {
  State &st = state();
  double R = 0.4 * (static_cast<double>(cx) + cy);

  c.select_font(FontRole::DegreeRing, st.FONTW, st.FONTH);
  c.set_color(Ink::Grey);
  degree_ring(c, cx, cy, R);
  c.select_font(FontRole::RadianRing, st.FONTW, st.FONTH);
  radian_ring(c, cx, cy, R);
  c.select_font(FontRole::QuadrantNames, st.FONTW, st.FONTH);
  quadrant_names(c, cx, cy, kwadrant(saturate_int(px), saturate_int(py)));

  // Limit P to the figure; fix_rad itself keeps its value.
  int m = std::min(cx, cy);
  double hyp = std::sqrt(px * px + py * py);
  double cos_t = px / hyp, sin_t = py / hyp;
  // A window without area ends here, before a sample is stored.
  if (m <= 0) return;
  double L = m * LIMIT;
  // P slides along its own ray, so its angle stays. With cx 400 and cy 300, L is about 210, and an
  // offset of (300, 400), length 500, becomes about (126, 168).
  if (hyp > L) {
    px = cos_t * L;
    py = L * sin_t;
    hyp = std::sqrt(px * px + py * py);
    cos_t = px / hyp;
    sin_t = py / hyp;
  }
  int q = kwadrant(saturate_int(px), saturate_int(py));
  double theta = std::acos(cos_t);
  double sec_t = 1 / cos_t, csc_t = 1 / sin_t, tan_t = sin_t / cos_t, cot_t = 1 / tan_t;

  c.select_font(FontRole::Text, st.FONTW, st.FONTH);
  // Samples take the limited P, so the waves match the circle drawn below.
  if (st.swDoWave) append_sample(c, px, py);
  draw_waves(c);

  // Read-outs at the upper right.
  int xr = saturate_int(1.4 * cx);
  int row = st.FONTH;
  c.set_color(Ink::Grey);
  textf(c, xr, 1 * row, "point P is in quadrant %d", q);
  textf(c, xr, 2 * row, "hyp = %lc (cos%lc + sin%lc) = %.0f", U_SQRT, U_SQUARED, U_SQUARED, hyp);
  c.set_color(Ink::DarkRed);
  textf(c, xr, 3 * row, "cos%lc = cos / hyp = %f", U_THETA, cos_t);
  textf(c, xr, 4 * row, "%lc = arccos(cos%lc) => %.2f%lc", U_THETA, U_THETA, theta * DEGREES, U_DEGREE);
  c.set_color(Ink::Red);
  textf(c, xr, 5 * row, "sec%lc = 1 / cos%lc = %f", U_THETA, U_THETA, sec_t);
  c.set_color(Ink::DarkGreen);
  textf(c, xr, 6 * row, "sin%lc = sin / hyp = %f", U_THETA, sin_t);
  textf(c, xr, 7 * row, "%lc = arcsin(sin%lc) = %.2f%lc", U_PHI, U_THETA, std::asin(sin_t) * DEGREES,
        U_DEGREE);
  c.set_color(Ink::Green);
  textf(c, xr, 8 * row, "csc%lc = 1 / sin%lc = %f", U_THETA, U_THETA, csc_t);
  c.set_color(Ink::Blue);
  textf(c, xr, 9 * row, "tan%lc = sin / cos = %f", U_THETA, tan_t);
  c.set_color(Ink::LightBlue);
  textf(c, xr, 10 * row, "cot%lc = 1 / tan%lc = %f", U_THETA, U_THETA, cot_t);

  c.select_font(FontRole::Text, st.FONTW, st.FONTH);
  c.set_color(Ink::Grey);
  c.circle(cx, cy, hyp);

  // acos gives only 0 to pi, so below the axis the angle is mirrored: for (100, -100), 45 degrees
  // becomes 315. The arccos read-out above is printed earlier and keeps the 45.
  if (saturate_int(py) < 0) theta = TWO_PI - theta;
  double A = std::fabs(theta * DEGREES);

  c.set_color(Ink::DimGrey);
  double ra = (static_cast<double>(cx) + cy) * 0.18181818181818182;
  c.arc(cx, cy, ra, 0, theta);
  c.arc(cx, cy, ra - 2, 0, theta);

  c.set_color(Ink::Grey);
  textf(c, cx + st.FONTW, cy - st.FONTH, "%lc%lc %.2f%lc", U_ANGLE, U_THETA, A, U_DEGREE);

  // The radius, two pixels wide, and its label half way.
  int X = saturate_int(cx + px), Y = saturate_int(cy - py);
  c.line(cx, cy, X, Y);
  c.line(cx + 1, cy + 1, saturate_int(cx + px + 1), saturate_int(cy - py + 1));
  linesegment(c, saturate_int(cx + 0.5 * px), saturate_int(cy + st.FONTH - 0.5 * py), "HYP", hyp);

  // The line through P across the whole window.
  c.set_color(Ink::DimGrey);
  // Distance from the centre to the window's top-left corner; the products are 64-bit so that
  // large sizes cannot overflow an int.
  double D =
      std::sqrt(static_cast<double>(static_cast<long long>(cx) * cx + static_cast<long long>(cy) * cy));
  line_d(c, X, Y, cx + px + D * cos_t, cy - py - D * sin_t);
  // Ends 2D - hyp beyond the centre on the far side, which exceeds D because hyp stays below D.
  // Starting at the centre leaves the radius itself in its own colour.
  line_d(c, cx, cy, cx + px - 2 * D * cos_t, cy - py + 2 * D * sin_t);

  c.set_color(Ink::DarkRed);
  textf_at(c, cx + (st.FONTW + hyp) * cos_t, cy - (st.FONTH + hyp) * sin_t, "P");

  // The reference angle, between the nearest horizontal half-axis and the radius.
  double phi = std::asin(sin_t);
  // phi runs from -90 to 90 degrees and is negative below the axis. With a sine of 0.5 in quadrant
  // 2 the arc goes from 180 to 150; with -0.5 it goes from 180 to 210 in quadrant 3 and from 360
  // to 330 in quadrant 4.
  double start = 0, end = phi;
  if (q == 2 || q == 3) {
    start = PI;
    end = PI - phi;
  } else if (q == 4) {
    start = TWO_PI;
    end = TWO_PI + phi;
  }
  c.set_color(Ink::DarkGreen);
  c.arc(cx, cy, 0.2 * hyp, start, end);
  c.arc(cx, cy, 0.2 * hyp + 2, start, end);
  textf_at(c, cx + 0.2 * hyp * cos_t, cy - 0.2 * hyp * sin_t, "%lc", U_PHI);

  // Gets the limited P and works out the ratios again from it, so the constructions meet the
  // circle drawn here.
  draw_constructions(c, cx, cy, px, py);
}

}  // namespace unitcircle
