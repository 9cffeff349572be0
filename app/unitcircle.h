// The unit-circle application: its state and the entry points that a
// layer's callbacks call. Everything draws through a Canvas (canvas.h).
#ifndef ORBELUNE_APP_UNITCIRCLE_H
#define ORBELUNE_APP_UNITCIRCLE_H

#include "canvas.h"

namespace unitcircle {

constexpr int SAMPLES = 2048;

// The window's title on every layer that lets the application set one.
constexpr const char WINDOW_TITLE[] = "Orbelune: Unit Circle";
// The closing paragraph of --help: where to read more, which depends on
// the documents shipped beside the program.
extern const char *const ABOUT_DOCS;

// The whole state of the application, one instance for the process.
struct State {
  double fix_angle = 0;                        // angle of P, radians counter-clockwise
  double fix_rad = 50.0;                       // distance of P from the centre, pixels
  double rot_dir = 1.0;                        // +1 counter-clockwise, -1 clockwise
  double angle_interval = 0.0250099990516901;  // rotation step per repaint
  int swDoRotate = 0;                          // rotation mode
  int swDoWave = 0;                            // wave recording: a sample per repaint
  int swWaveCos = 1, swWaveSin = 1, swWaveTan = 1;
  int swWaveCot = 0, swWaveSec = 0, swWaveCsc = 0;
  int sw_caret_on = 1;         // caret on the first help line
  Stamp utCaret;               // when the window came up
  Stamp utStart;               // origin of the current recording
  int ln = 0;                  // samples held, 0 .. SAMPLES
  double lcos[SAMPLES] = {};   // px of P per sample
  double lsin[SAMPLES] = {};   // py of P per sample, upwards positive
  double ltime[SAMPLES] = {};  // seconds since utStart per sample
  int druit = 0;               // scroll offset of the vertical grid lines
  double mX = 0, mY = 0;       // last pointer position
  int FONTW = 10, FONTH = 10;  // character cell of the current font
  const char *helpWave;
  const char *helpMotion;
  State();
};

State &state();
// Back to the initial values (a fresh start, used by the tests).
void reset_state();

// Start of the GUI: the font cell, then the caret clock and the starting
// radius (half the window diagonal).
void begin_fonts(Canvas &c);
void begin_caret_and_radius(Canvas &c);

// One complete repaint.
void redraw(Canvas &c);
// A character key (only the low eight bits count).
void key(Canvas &c, int ch);
// The pointer at (x, y); left_held while the left button is down.
void pointer(Canvas &c, int x, int y, bool left_held);
// The periodic repaint's body: asks for a repaint and tells whether to
// keep going (recording still on).
int periodic_tick(Canvas &c);

// The kept copy of the grid: released through the layer it came from when
// the application ends, or forgotten when a new layer hands over its table.
void drop_grid_tile(Canvas &c);
void forget_grid_tile();

// Parts of the picture, in drawing order (exposed for the tests).
// drawFrame clears the area and draws the grid, from its kept copy where it
// can, then the axes and their labels.
void drawFrame(Canvas &c, int cx, int cy);
void append_sample(Canvas &c, double px, double py);
void draw_waves(Canvas &c);
void drawGonio(Canvas &c, int cx, int cy, double px, double py);
void draw_constructions(Canvas &c, int cx, int cy, double px, double py);
void draw_help(Canvas &c);

}  // namespace unitcircle

#endif
