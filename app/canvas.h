// The drawing adapter between the unit-circle application and a platform
// layer. The application (state, input, grid, figure, constructions, waves,
// help) is written once against this interface; each layer supplies one
// small Canvas over its own services and its own entry callbacks.
//
// Where the layers differ (colour encoding, fonts, how arcs and the circle
// are drawn, the caret call, the repaint timer, the clock's precision) the
// difference lives in the adapter, never in the application.
#ifndef ORBELUNE_APP_CANVAS_H
#define ORBELUNE_APP_CANVAS_H

#include <cstdint>

namespace unitcircle {

// The application's named colours. Each adapter turns a name into its
// layer's colour call (fractions 0..1, or integers scaled to the layer's
// colour maximum); ink_fraction() in inks.h gives the fractions.
enum class Ink {
  White,      // background
  Black,      // initial foreground, P's quadrant name
  GridBlue,   // background grid
  Grey,       // axes, rings, labels, circle, radius, rate read-outs
  DimGrey,    // angle arcs, line through P
  DarkRed,    // cosine, the label of P
  Red,        // secant
  DarkGreen,  // sine, the reference angle
  Green,      // cosecant
  Blue,       // tangent
  LightBlue,  // cotangent
  Olive,      // tangent line at P carrying secant and cosecant
  HelpBlue,   // help overlay
};

// Moments at which a layer that sizes its text fonts explicitly selects
// one. A layer with one current font ignores them.
enum class FontRole {
  Text,           // read-outs, labels, help: the font cell FONTW x FONTH
  DegreeRing,     // the degree numbers around the ticks
  RadianRing,     // the radian labels
  QuadrantNames,  // Q1 .. Q4, a quarter larger than the text
};

// An opaque time stamp; only the adapter that made it reads it.
struct Stamp {
  std::int64_t sec = 0;
  std::int64_t usec = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the drawing area in pixels.
  virtual int width() = 0;
  virtual int height() = 0;
  // Character cell of the text font; read at GUI start and at the start of
  // every repaint, so font changes take effect at once.
  virtual void cell_size(int &fontw, int &fonth) = 0;
  // Selects the font for what is drawn next (see FontRole). fontw and fonth
  // are the current cell, for roles sized from it.
  virtual void select_font(FontRole role, int fontw, int fonth) { (void)role, (void)fontw, (void)fonth; }

  // Colours and clearing.
  virtual void set_color(Ink ink) = 0;
  virtual void set_background(Ink ink) = 0;
  virtual void clear() = 0;

  // Lines in the foreground colour, window pixels, y downwards.
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  virtual void dashline(int x1, int y1, int x2, int y2) = 0;
  virtual void putpixel(int x, int y) = 0;
  // Open polyline through n points (nothing for n < 2). The default draws
  // it segment by segment.
  virtual void polyline(int n, const double *xs, const double *ys);

  // The circle through P, radius unrounded; and an arc of the angle marks
  // from a0 to a1 (radians, counter-clockwise). How they are traced (a
  // polyline of 15-pixel segments, a circle primitive, single pixels) is
  // the layer's choice; geometry.h has the shared tracing functions.
  virtual void circle(int cx, int cy, double r) = 0;
  virtual void arc(int cx, int cy, double r, double a0, double a1) = 0;

  // The wave traces. Between begin_traces() and end_traces() the walk over
  // the samples hands over every segment of trace k (0 cosine, 1 sine,
  // 2 tangent, 3 cotangent, 4 cosecant, 5 secant) with its colour, newest
  // first; a trace's segments join end to start except where it breaks.
  // By default each segment is drawn at once, in the walk's order; a layer
  // whose strokes are costly may collect them and draw each trace with
  // fewer strokes in end_traces().
  virtual void begin_traces() {}
  virtual void trace_segment(int trace, Ink ink, int x1, int y1, int x2, int y2);
  virtual void end_traces() {}

  // Text, already formatted, UTF-8, placed by its top-left corner.
  virtual void text(int x, int y, const char *utf8) = 0;
  virtual int text_width(const char *utf8) = 0;

  // Screen copies, for what stays the same from one repaint to the next.
  // copy_area: a copy of the w x h area at (x, y) as this repaint has drawn
  // it so far, or null when the layer cannot make one (the caller then
  // draws as if there were none). put_copy: the copy's top-left w x h
  // pixels at (x, y), replacing what is there (x and y may be negative).
  // drop_copy: releases a copy. By default a layer has none.
  virtual void *copy_area(int x, int y, int w, int h) { return (void)x, (void)y, (void)w, (void)h, nullptr; }
  virtual void put_copy(void *copy, int x, int y, int w, int h) {
    (void)copy, (void)x, (void)y, (void)w, (void)h;
  }
  virtual void drop_copy(void *copy) { (void)copy; }
  // True when the layer has remade or resized the drawing surface since the
  // last repaint, so that anything kept from earlier repaints is redrawn.
  virtual bool surface_changed() { return false; }

  // The block caret on the first help line: shown at (x, y) or removed.
  virtual void caret(bool show, int x, int y) = 0;

  // Asks for a repaint of the whole drawing area.
  virtual void request_redraw() = 0;
  // Periodic repaints for rotation and wave recording: on starts them
  // unless they already run; off lets them end.
  virtual void periodic_repaint(bool on) = 0;
  // Ends the event loop with an exit code.
  virtual void quit(int code) = 0;

  // The clock.
  virtual Stamp now() = 0;
  virtual double seconds_since(Stamp stamp) = 0;
};

}  // namespace unitcircle

#endif
