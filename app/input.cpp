// Keys and pointer: the modes, speed, direction, ratio switches, quitting,
// and P following the pointer.
#include <cmath>

#include "geometry.h"
#include "unitcircle.h"

namespace unitcircle {

namespace {

// The speed step, the single-precision 0.0025 the keys have always used.
constexpr double SPEED_STEP = static_cast<double>(0.0025f);
constexpr double SPEED_MAX = 0.25;

// Distance and angle of the last pointer position from the centre of the
// drawing area (the exact half, not rounded). The angle is left alone when
// the pointer is at the centre, where it has none.
double pointer_radius(Canvas &c, State &st, bool set_angle) {
  double dx = st.mX - 0.5 * c.width();
  double dy = 0.5 * c.height() - st.mY;
  if (set_angle) {
    double a = radians_line(dx, dy);
    if (!std::isnan(a)) st.fix_angle = a;
  }
  return std::sqrt(dx * dx + dy * dy);
}

void toggle(int &sw) { sw = sw == 0 ? 1 : 0; }

// A key changed what the picture shows: repaint, unless recording, where
// the next periodic repaint shows it.
void show_change(Canvas &c, const State &st) {
  if (!st.swDoWave) c.request_redraw();
}

void switch_ratios(Canvas &c, State &st, int ch) {
  switch (ch) {
    case '0':
    case '*': {
      int v = ch == '*' ? 1 : 0;
      st.swWaveCos = st.swWaveSin = st.swWaveTan = v;
      st.swWaveCot = st.swWaveSec = st.swWaveCsc = v;
      break;
    }
    case '1':
      toggle(st.swWaveCos);
      break;
    case '2':
      toggle(st.swWaveSin);
      break;
    case '3':
      toggle(st.swWaveTan);
      break;
    case '4':
      toggle(st.swWaveCot);
      break;
    case '5':
      toggle(st.swWaveSec);
      break;
    case '6':
      toggle(st.swWaveCsc);
      break;
    default:
      return;
  }
  show_change(c, st);
}

void restart_recording(Canvas &c, State &st) {
  st.ln = 0;
  st.utStart = c.now();
}

void rotation_key(Canvas &c, State &st) {
  st.swDoRotate = st.swDoRotate ? 0 : 1;
  st.swDoWave = st.swDoRotate;
  // On: starts the periodic repaint unless mouse-wave recording already
  // runs one. Off: the running one ends after one more repaint.
  c.periodic_repaint(st.swDoRotate != 0);
  if (st.swDoRotate) {
    restart_recording(c, st);
    pointer_radius(c, st, true);  // rotation starts where the pointer is
  }
}

void space_key(Canvas &c, State &st) {
  if (st.swDoRotate) return;
  st.swDoWave = st.swDoWave ? 0 : 1;
  c.periodic_repaint(st.swDoWave != 0);
  // Starting empties the samples; stopping leaves them frozen on screen,
  // as stopping the rotation does.
  if (st.swDoWave) restart_recording(c, st);
}

}  // namespace

void pointer(Canvas &c, int x, int y, bool left_held) {
  State &st = state();
  st.mX = x;
  st.mY = y;
  double r = pointer_radius(c, st, !st.swDoRotate);
  if (left_held) st.fix_rad = r;
  if (!st.swDoRotate && !st.swDoWave) c.request_redraw();
}

void key(Canvas &c, int ch) {
  State &st = state();
  // The keys are Latin-1 characters, judged by their low eight bits (a layer
  // may hand a byte over as a signed char). A character beyond Latin-1, such
  // as U+0151 or U+0430, is no key: its low bits must not quit the program or
  // switch constructions.
  if (ch < -128 || ch > 0xff) return;
  ch &= 0xff;
  if ((ch & ~0x20) == 'X' || (ch & ~0x20) == 'Q') c.quit(0);
  switch (ch) {
    case 'c':
      // Clears the samples; later ones keep counting from the recording's start.
      st.ln = 0;
      c.request_redraw();
      break;
    case 'r':
      rotation_key(c, st);
      break;
    case ' ':
      space_key(c, st);
      break;
    case '+':
      st.angle_interval =
          st.angle_interval > SPEED_MAX - SPEED_STEP ? SPEED_MAX : st.angle_interval + SPEED_STEP;
      show_change(c, st);  // the set speed's read-out
      break;
    case '-':
      st.angle_interval = st.angle_interval < SPEED_STEP ? 0 : st.angle_interval - SPEED_STEP;
      show_change(c, st);
      break;
    case 'd':
      st.rot_dir = -st.rot_dir;
      show_change(c, st);
      break;
    default:
      switch_ratios(c, st, ch);
      break;
  }
}

}  // namespace unitcircle
