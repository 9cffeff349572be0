// Internal interfaces between the files of the web layer beside the slot
// functions (web_slots.h): what the entry calls at start, in a pass, on
// resize and on focus changes.
#ifndef ORBELUNE_WEB_CORE_H
#define ORBELUNE_WEB_CORE_H

#include <cstdint>
#include <string>

#include "web_slots.h"
#include "web_state.h"

namespace webplat {

// Drawing (draw.cpp).
// A colour to draw as 0xRRGGBBAA.
uint32_t pack_color(const plat::DrawColor &d);
// True once since the last repaint was asked for; the frame then repaints.
bool take_repaint_request();
void load_system_colors();
// Sends the lines collected for one stroke to the canvas; every other
// drawing call, and the end of a pass, does it first.
void flush_lines();
void release_copies();

// Caret (caret.cpp).
void caret_start_blink(int period_ms);
// The view changed size: the caret is cut to it again.
void caret_view_changed();
void caret_focus(bool in);

// Text (text.cpp).
// "Family Size": the family, and the size in points (0 when the last word
// is not a positive number, which then belongs to the family).
void split_font_name(const std::string &name, std::string *family, double *points);

// Timers (timers.cpp).
void stop_timers();
// Runs each call paced by the animation frame once; true while some remain
// (they need the next frame).
bool run_paced_timers();

}  // namespace webplat

#endif
