// Samples of P while recording, the six wave traces drawn from them and the
// read-outs of the motion (angular speed, last step, intervals, set speed).
#include <cfloat>
#include <cmath>
#include <cstring>

#include "geometry.h"
#include "saturate.h"
#include "text.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

constexpr double RPM_PER_RADIAN_PER_SECOND = 9.549296585513721;  // 60 / 2pi
constexpr double PIXELS_PER_SECOND = 20.0;
// Row of a trace that left the window; the next finite value resumes it.
constexpr double BROKEN = -DBL_MAX;

void draw_readouts(Canvas &c, State &st, int n) {
  double a1 = radians_line(st.lcos[n], st.lsin[n]);
  double dt, a0;
  if (st.ln > 2) {
    dt = st.ltime[n] - st.ltime[n - 1];
    a0 = radians_line(st.lcos[n - 1], st.lsin[n - 1]);
  } else {
    dt = st.ltime[n];
    a0 = NAN;
  }
  double dtheta = std::fabs(a1 - a0);
  if (dtheta > PI) {  // the step crossed the 0/2pi seam
    if (a0 > PI)
      dtheta = std::fabs(a1 + TWO_PI - a0);
    else if (a1 > PI)
      dtheta = std::fabs(a1 - TWO_PI - a0);
  }
  double rpm = (RPM_PER_RADIAN_PER_SECOND / dt) * dtheta;
  double hz = rpm * 0.016666666666666666;

  c.set_color(Ink::Grey);
  int xr = saturate_int(0.7250000000000001 * c.width());
  double yb = 0.5714285714285714 * c.height();
  auto row = [&](int k) { return saturate_int(k * st.FONTH + yb); };
  textf(c, xr, row(1), "%lc%lc(t) = %.2f RPM (%.2fHz)", U_OMEGA, U_THETA, rpm, hz);
  textf(c, xr, row(2), "%lc%lc = %f%lc", U_INCREMENT, U_THETA, dtheta * DEGREES, U_DEGREE);
  textf(c, xr, row(3), "%lct%lc = %f sec", U_INCREMENT, U_SUB_X, dt);
  textf(c, xr, row(4), "%lct%lc = %f sec", U_INCREMENT, U_SUB_0, st.ltime[n]);
  textf(c, xr, row(5), "v%lc%lc = %.0f%%", U_OMEGA, U_THETA, 400 * st.angle_interval);
}

// One trace: its switch, colour and value at a sample (cosine and sine are
// bounded and never clipped).
struct Trace {
  int State::*sw;
  Ink ink;
  bool clipped;
};

constexpr Trace TRACES[] = {
    {&State::swWaveCos, Ink::DarkRed, false}, {&State::swWaveSin, Ink::DarkGreen, false},
    {&State::swWaveTan, Ink::Blue, true},     {&State::swWaveCot, Ink::LightBlue, true},
    {&State::swWaveCsc, Ink::Green, true},    {&State::swWaveSec, Ink::Red, true},
};

}  // namespace

void append_sample(Canvas &c, double px, double py) {
  State &st = state();
  if (st.ln > SAMPLES - 1) {  // full: drop the oldest
    std::memmove(st.lcos, st.lcos + 1, (SAMPLES - 1) * sizeof(double));
    std::memmove(st.lsin, st.lsin + 1, (SAMPLES - 1) * sizeof(double));
    std::memmove(st.ltime, st.ltime + 1, (SAMPLES - 1) * sizeof(double));
    st.ln = SAMPLES - 1;
  }
  st.ltime[st.ln] = c.seconds_since(st.utStart);
  st.lcos[st.ln] = px;
  st.lsin[st.ln] = py;
  st.ln++;
}

void draw_waves(Canvas &c) {
  State &st = state();
  if (st.ln == 0) return;
  int n = st.ln - 1;
  draw_readouts(c, st, n);

  bool any = false;
  for (const Trace &t : TRACES) any = any || st.*t.sw;
  if (!any) return;

  double x0 = c.width() / 2, ymid = c.height() / 2;
  double Wd = c.width();
  double tn = st.ltime[n];
  double prev[6] = {ymid, ymid, ymid, ymid, ymid, ymid};
  double xprev = x0;
  double last_label = -1;
  c.begin_traces();
  for (int i = n;; --i) {
    double x = (st.ltime[i] - tn) * PIXELS_PER_SECOND + x0;
    double cs = st.lcos[i], sn = st.lsin[i];
    double r = std::sqrt(cs * cs + sn * sn);
    // A sample at the centre has no angle and no ratios: skipped.
    if (r > 0) {
      double cn = cs / r, snn = sn / r, tni = snn / cn;
      double deg = std::round(radians_line(cs, sn) * DEGREES);
      c.set_color(Ink::Grey);
      if (deg != last_label && saturate_int(deg) % 90 == 0 && deg != 360) {
        textf(c, saturate_int(x), saturate_int(ymid - st.FONTH), "%.0f%lc", deg, U_DEGREE);
        last_label = deg;
      }
      const double value[6] = {r * cn, r * snn, r * tni, r / tni, r / snn, r / cn};
      for (int k = 0; k < 6; ++k) {
        const Trace &t = TRACES[k];
        if (!(st.*t.sw)) continue;
        double y = ymid - value[k];
        if (t.clipped) {
          if (!(std::fabs(y) <= Wd)) {  // off the window, or no value: break
            prev[k] = BROKEN;
            continue;
          }
          if (prev[k] == BROKEN) prev[k] = y;  // resume with a level step
        }
        c.trace_segment(k, t.ink, saturate_int(xprev), saturate_int(prev[k]), saturate_int(x),
                        saturate_int(y));
        prev[k] = y;
      }
    }
    if (!(i > 0 && x > 0)) break;
    if (r > 0) xprev = x;
  }
  c.end_traces();
}

}  // namespace unitcircle
