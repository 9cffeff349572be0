// What the page's JavaScript library (orbelune.js) offers the web layer:
// the canvas, the animation frame, timeouts, the page's title, icon, boxes
// and end note. Coordinates are logical pixels unless said otherwise; colours
// are packed 0xRRGGBBAA. The layer's tests link a recording stand-in.
#ifndef ORBELUNE_WEB_JS_CANVAS_H
#define ORBELUNE_WEB_JS_CANVAS_H

#include <cstdint>

extern "C" {

// Finds the canvas and its 2D context; 0 when the page has none.
int orb_js_init(void);
// Size of the view in logical pixels (CSS pixels, or more where the view is
// smaller than the least size the page draws at, scaled down to fit), as the
// canvas was last fitted to it.
int orb_js_view_width(void);
int orb_js_view_height(void);
int orb_js_screen_width(void);
int orb_js_screen_height(void);

// One animation frame will call web_frame (several requests, one frame).
void orb_js_request_frame(void);
// web_timer_fire(id) is called once after ms milliseconds.
void orb_js_set_timeout(int id, int ms);
// The program has ended: no more frames, timers or input.
void orb_js_stop(void);
// After shutdown: the page shows its end note and the exit status.
void orb_js_ended(int status);
void orb_js_frame_done(void);

// A pass: scaled to the device pixel ratio, nothing else set.
void orb_js_begin_pass(void);
void orb_js_fill_rect(double x, double y, double w, double h, uint32_t rgba);
// Strokes the subpaths in buf: each is a count n, then n points (x, y).
void orb_js_stroke_path(const double *buf, int len, uint32_t rgba, double width, int dashed,
                        double dash_offset);
// Fills one closed subpath of n points (x, y).
void orb_js_fill_path(const double *buf, int n, uint32_t rgba);
void orb_js_stroke_circle(double cx, double cy, double r, uint32_t rgba, double width);

// Text: strings and fonts are handed over once and then named by number.
void orb_js_string(int id, const char *utf8, int len);
void orb_js_forget_strings(void);
// Font metrics of a CSS font: ascent, descent (below the baseline, positive).
void orb_js_font_metrics(const char *css_font, double *ascent, double *descent);
// The advance of one character (a code point) in a font named by its
// string's number; text in a font, both named by their strings' numbers.
double orb_js_char_width(int font_id, int code_point);
void orb_js_fill_text(int font_id, int string_id, double x, double baseline, uint32_t rgba);

// Screen copies in device pixels of the canvas (x, y, w, h in logical pixels,
// the library scales them). 0 when no copy could be made.
int orb_js_copy(double x, double y, double w, double h);
void orb_js_put(int copy, double x, double y, double sx, double sy, double w, double h);
void orb_js_delete_copy(int copy);
// The caret: a rectangle over the canvas that inverts what lies under it,
// shown at (x, y, w, h) or hidden. It leaves the canvas's pixels alone.
void orb_js_caret(double x, double y, double w, double h);
void orb_js_caret_hide(void);

void orb_js_set_title(const char *utf8);
void orb_js_set_icon(const char *utf8);
// A CSS cursor name.
void orb_js_set_cursor(const char *css_name);
void orb_js_alert(const char *title, const char *text);
int orb_js_confirm(const char *title, const char *text);

}  // extern "C"

#endif
