// The geometric constructions of the six ratios on the circle through P,
// each with its label, drawn when its switch is set.
#include <cmath>

#include "geometry.h"
#include "saturate.h"
#include "text.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

struct Figure {
  int cx, cy;
  double px, py, hyp, cos_t, sin_t, tan_t, cot_t, sec_t, csc_t;
  double Xs;  // screen column of P
  int X, X1;  // truncated, and one pixel right
  int Y, Y1;  // screen row of P, and one pixel down
};

void cosine(Canvas &c, const Figure &f) {
  c.set_color(Ink::DarkRed);
  c.line(f.cx, f.cy, f.X, f.cy);
  c.line(f.cx + 1, f.cy + 1, f.X1, f.cy + 1);
  c.dashline(f.X, f.cy, f.X, f.Y);
  c.dashline(f.X1, f.cy + 1, f.X1, f.Y1);
  int w = text_widthf(c, "COS%lc %.2f", U_THETA, f.cos_t);
  // Ends at P's column right of the centre, starts there left of it.
  int x = f.px >= 0 ? saturate_int(f.Xs - w) : saturate_int(f.Xs);
  linesegment(c, x, f.cy + 4, "COS", f.px);
}

void sine(Canvas &c, const Figure &f, int fontw) {
  c.set_color(Ink::DarkGreen);
  c.line(f.cx, f.cy, f.cx, f.Y);
  c.line(f.cx + 1, f.cy + 1, f.cx + 1, f.Y1);
  c.dashline(f.cx, f.Y, f.X, f.Y);
  c.dashline(f.cx + 1, f.Y1, f.X1, f.Y1);
  int w = text_widthf(c, "SIN%lc %.2f", U_THETA, f.sin_t);
  int x = f.px >= 0 ? f.cx - (fontw + w) : f.cx;
  linesegment(c, x, f.Y, "SIN", f.py);
}

// On the vertical tangent line at the circle's rightmost point.
void tangent(Canvas &c, const Figure &f, int H, int fontw, int fonth) {
  c.set_color(Ink::Blue);
  double T = f.cx + f.hyp, Ty = f.cy - f.tan_t * f.hyp;
  line_d(c, T, f.cy, T, Ty);
  line_d(c, T + 1, f.cy + 1, T + 1, Ty + 1);
  if (std::isnan(Ty)) return;
  int ty = saturate_int(Ty);
  if (ty < 0)
    ty = 0;
  else if (ty > H - fonth)
    ty = H - fonth;
  textf(c, saturate_int(T + fontw), ty, "TAN%lc %.2f", U_THETA, f.tan_t);
}

// On the horizontal tangent line at the circle's top.
void cotangent(Canvas &c, const Figure &f, int W, int fonth) {
  c.set_color(Ink::LightBlue);
  double Cy = f.cy - f.hyp, Cx = f.cx + f.cot_t * f.hyp;
  line_d(c, f.cx, Cy, Cx, Cy);
  line_d(c, f.cx, Cy + 1, Cx, Cy + 1);
  if (std::isnan(Cx)) return;
  int w = text_widthf(c, "COT%lc %.2f", U_THETA, f.cot_t);
  int tx = saturate_int(Cx);
  if (tx < 0)
    tx = 0;
  else if (tx > W - w)
    tx = W - w;
  textf(c, tx, saturate_int(Cy - fonth), "COT%lc %.2f", U_THETA, f.cot_t);
}

// The tangent line at P between its intercepts with the axes.
void secant_cosecant(Canvas &c, const Figure &f, int W, int H, int fonth) {
  double Sx = f.cx + f.sec_t * f.hyp, Sy = f.cy - f.csc_t * f.hyp;
  c.set_color(Ink::Olive);
  line_d(c, f.cx, Sy, Sx, f.cy);
  line_d(c, f.cx, Sy + 1, Sx + 1, f.cy);

  c.set_color(Ink::Green);
  if (!std::isnan(Sy)) {
    int w1 = text_widthf(c, "CSC%lc %.2f", U_THETA, f.csc_t);
    int ty = saturate_int(Sy);
    if (ty < 0)
      ty = 0;
    else if (ty > H)
      ty = H - fonth;
    textf(c, f.cx - w1, ty, "CSC%lc %.2f", U_THETA, f.csc_t);
  }
  c.set_color(Ink::Red);
  if (!std::isnan(Sx)) {
    int w2 = text_widthf(c, "SEC%lc %.2f", U_THETA, f.sec_t);
    int tx = saturate_int(Sx);
    if (tx < 0)
      tx = 0;
    else if (tx > W - w2)  // the label would run past the right edge
      tx = W - w2;
    textf(c, tx, f.cy - fonth, "SEC%lc %.2f", U_THETA, f.sec_t);
  }
}

}  // namespace

void draw_constructions(Canvas &c, int cx, int cy, double px, double py) {
  State &st = state();
  Figure f;
  f.cx = cx;
  f.cy = cy;
  f.px = px;
  f.py = py;
  f.hyp = std::sqrt(px * px + py * py);
  f.cos_t = px / f.hyp;
  f.sin_t = py / f.hyp;
  f.sec_t = 1 / f.cos_t;
  f.csc_t = 1 / f.sin_t;
  f.tan_t = f.sin_t / f.cos_t;
  f.cot_t = 1 / f.tan_t;
  f.Xs = cx + px;
  f.X = saturate_int(f.Xs);
  f.X1 = saturate_int(f.Xs + 1);
  f.Y = saturate_int(cy - py);
  f.Y1 = saturate_int(cy - py + 1);
  int W = c.width(), H = c.height();
  if (st.swWaveCos) cosine(c, f);
  if (st.swWaveSin) sine(c, f, st.FONTW);
  if (st.swWaveTan) tangent(c, f, H, st.FONTW, st.FONTH);
  if (st.swWaveCot) cotangent(c, f, W, st.FONTH);
  if (st.swWaveSec || st.swWaveCsc) secant_cosecant(c, f, W, H, st.FONTH);
}

}  // namespace unitcircle
