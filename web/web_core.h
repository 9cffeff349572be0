// Internal interfaces between the files of the web layer: the slot fillers
// of each concern file and what the entry calls at start, in a pass, on
// resize and on focus changes.
#ifndef ORBELUNE_WEB_CORE_H
#define ORBELUNE_WEB_CORE_H

#include <cstdint>

#include "web_state.h"

namespace webplat {

// Slot fillers, one per concern file.
void draw_fill_slots(plat_services *t);
void text_fill_slots(plat_services *t);
void caret_fill_slots(plat_services *t);
void timers_fill_slots(plat_services *t);
void msgbox_fill_slots(plat_services *t);

// Drawing (draw.cpp).
// A colour to draw as 0xRRGGBBAA.
uint32_t pack_color(const plat::DrawColor &d);
int redraw(const int *rect);
// True once since the last repaint was asked for; the frame then repaints.
bool take_repaint_request();
void load_system_colors();
void set_sys_color(int fg, int bg);
void line(int x1, int y1, int x2, int y2);
// Sends the lines collected for one stroke to the canvas; every other
// drawing call, and the end of a pass, does it first.
void flush_lines();
void release_copies();
int maxx();
int maxy();

// Text and fonts (text.cpp).
void font_use(int which);
int lenpixels(int *w, int *h, const char *fmt, ...);
int fontwdt();
int fonthgt();
// The strings handed to the page are forgotten (the page was reset).
void forget_text_cache();

// Caret (caret.cpp).
void caret_set(int mode, int shape, int x, int y, int ch);
void caret_start_blink(int period_ms);
// The view changed size: the caret is cut to it again.
void caret_view_changed();
void caret_focus(bool in);

// Timers (timers.cpp): a call of fn(user) after ms, repeated while fn
// returns non-zero; 0 when nothing was scheduled.
int timed_call(int ms, int (*fn)(void *), void *user);
void stop_timers();
// Runs each call paced by the animation frame once; true while some remain
// (they need the next frame).
bool run_paced_timers();

}  // namespace webplat

#endif
