// Internal interfaces between the core files of the GTK layer: the signal
// handlers the entry connects, and the drawing, text and caret state they
// share. The slot functions are in gtk_slots.h.
#ifndef ORBELUNE_GTK_CORE_H
#define ORBELUNE_GTK_CORE_H

#include <string>

#include "clip.h"
#include "gtk_slots.h"
#include "gtk_state.h"

namespace gtkplat {

// Drawing (draw.cpp).
extern float __pixel_size;   // user units per device pixel of ctxCairo
extern float __line_factor;  // line width multiplier (bold underline: 3)
gboolean on_draw(GtkWidget *w, GdkEventExpose *ev, gpointer);
gboolean on_configure(GtkWidget *w, GdkEventConfigure *ev, gpointer);
void on_state_changed(GtkWidget *w, GtkStateType previous, gpointer);
void load_theme_colors();
void create_cursors();
void release_cursors();
// A rectangle of the window in 64 bits with exclusive ends: places near the
// int range neither overflow nor reach cairo, whose fixed-point coordinates
// wrap around.
struct WindowSpan {
  long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
// The part of the rectangle (x, y, w, h) inside `win`.
WindowSpan window_part(GdkWindow *win, int x, int y, int w, int h);
// The guard box around what `cr` can show: geometry beyond it never
// reaches cairo, whose fixed-point coordinates would wrap around.
using plat::circle_points;
using plat::clamp_rect;
using plat::clip_polygon;
using plat::clip_segment;
using plat::ClippedPath;
using plat::guard_around;
using plat::GuardBox;
using plat::PathStep;
using plat::Point;
GuardBox guard(cairo_t *cr);
// Source colour from the colour rule (channels * intensity / max, alpha).
void set_source(cairo_t *cr, const plat::ColorRecord &c);

// Text and fonts (text.cpp).
void font_apply();
void create_font_options();
void release_font_options();
// 8-bit text as UTF-8: kept when valid UTF-8, else converted from the
// local code page (Latin-1 when that fails too).
std::string to_utf8(const char *s);

// Caret (caret.cpp).
// End of an expose pass that drew `area`: the caret settles once the pass
// has reached the window (from the main loop, or from caret_settle).
void caret_after_pass(const GdkRegion *area);
void caret_settle();                    // settles a caret left due by a pass, now
void caret_start_blink(int period_ms);  // the desktop's blink period
void caret_shutdown();
gboolean on_focus_in(GtkWidget *w, GdkEventFocus *ev, gpointer);
gboolean on_focus_out(GtkWidget *w, GdkEventFocus *ev, gpointer);

// Input (input.cpp).
gboolean on_key(GtkWidget *w, GdkEventKey *ev, gpointer);
gboolean on_key_release(GtkWidget *w, GdkEventKey *ev, gpointer);
gboolean on_button_press(GtkWidget *w, GdkEventButton *ev, gpointer);
gboolean on_button_release(GtkWidget *w, GdkEventButton *ev, gpointer);
gboolean on_motion(GtkWidget *w, GdkEventMotion *ev, gpointer);
gboolean on_scroll(GtkWidget *w, GdkEventScroll *ev, gpointer);

// The context made for fonts while ongui_begin runs (entry.cpp); a pass
// started from there runs on a context of its own.
extern cairo_t *startup_context;

// True while drawing_area is a realised, drawable widget.
bool drawing_area_drawable();

}  // namespace gtkplat

#endif
