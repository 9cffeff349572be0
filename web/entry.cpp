// Start-up, the repaint pass, resizes and the end of the web program. There
// is no event loop of our own: after start-up the page's events, animation
// frames and timeouts call in, until the program agrees to end; then the
// page stops calling and the program shuts down.
#include <cstdlib>

#include "js_canvas.h"
#include "web_core.h"
#include "web_exports.h"
#include "web_entry.h"

namespace webplat {

plat_services *fwplat = nullptr;
int __exit_code = 0;
int __quitting = 0;
int __is_drawing = 0;
plat::ColorModel colors;

namespace {

// A page cannot run its own events from inside a callback: the browser
// delivers them once the callback has returned.
void doevents() {}

void exit_slot(int code) {
  __exit_code = code;
  if (__quitting || !fwplat) return;
  if (!ongui_exit(fwplat)) return;  // the program keeps running
  __quitting = 1;
  stop_timers();
  // The callback that asked is still running on the table: the page calls
  // web_shutdown once it has returned.
  orb_js_stop();
}

}  // namespace

int run() {
  auto *t = static_cast<plat_services *>(std::calloc(1, sizeof(plat_services)));
  if (!t) return 1;
  fwplat = t;
  platform_app_init(t);
  t->args = list_new(16);  // a page has no command line
  t->colormax = col_maxval;
  load_system_colors();
  draw_fill_slots(t);
  text_fill_slots(t);
  caret_fill_slots(t);
  timers_fill_slots(t);
  msgbox_fill_slots(t);
  t->doevents = doevents;
  t->exit = exit_slot;
  if (!orb_js_init()) {
    // The page says why; nothing else runs.
    __quitting = 1;
    t->args = list_destroy(t->args);
    platform_app_destroy(t);
    std::free(t);
    fwplat = nullptr;
    return 255;
  }
  caret_set(CARET_HIDE, CARET_LINE, 0, 0, 0);
  caret_start_blink(1200);  // the desktop's usual blink period
  font_use(FONT_SANS);
  set_sys_color(SYSCOLOR_WINDOW_TEXT, SYSCOLOR_WINDOW);
  ongui_begin(t);
  redraw(nullptr);  // the first picture
  return 0;
}

}  // namespace webplat

using namespace webplat;

extern "C" {

// An animation frame: the calls paced by it, then, when a repaint was asked
// for (by them or since the last frame), one pass over the whole view.
void web_frame() {
  if (!fwplat || __quitting || __is_drawing) return;
  bool more = run_paced_timers();
  if (!fwplat || __quitting) return;
  if (more) orb_js_request_frame();
  if (!take_repaint_request()) return;
  orb_js_begin_pass();
  __is_drawing = 1;
  int rect[4] = {0, 0, maxx(), maxy()};
  onredraw(fwplat, rect);
  flush_lines();
  __is_drawing = 0;
  if (fwplat) {
    toolbar_and_panes_after_pass(fwplat);
    fwplat->event = 0;
  }
  orb_js_frame_done();
}

// The canvas was fitted to a new view size (its picture is gone).
void web_resize() {
  if (!fwplat || __quitting) return;
  fwplat->event = EV_RESIZE;
  caret_view_changed();
  redraw(nullptr);
}

// After the program agreed to end: release everything, then the page shows
// its end note.
void web_shutdown() {
  plat_services *t = fwplat;
  if (!t) return;
  t->args = list_destroy(t->args);
  platform_app_destroy(t);
  release_copies();  // what the application left
  std::free(t);
  fwplat = nullptr;
  orb_js_ended(__exit_code);
}

}  // extern "C"
